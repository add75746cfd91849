/*
 * Checks CMarkup: documents whose attributes have no blank between them, the quote-aware spacing
 * pass on its own, errors for malformed, empty and unopenable input, and file loading through a
 * replaceable skin loader.
 */
#include "platform/uikit/Markup.h"

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "platform/uikit/PaintManagerUI.h"

namespace ui {
namespace {

TEST(Markup, AcceptsAttributesWithoutSeparatingBlanks) {
    CMarkup markup;
    ASSERT_TRUE(markup.Load(std::string_view(R"(<Window><Label name="a"text="b"width="3"/></Window>)")));
    pugi::xml_node label = markup.GetRoot().first_child();
    EXPECT_STREQ(label.attribute("text").value(), "b");
    EXPECT_EQ(label.attribute("width").as_int(), 3);
}

TEST(Markup, LeavesQuotesInTextAndCommentsAlone) {
    // Only quotes inside a tag end an attribute; quotes in text and comments get no blank added,
    // and single quotes count like double ones.
    EXPECT_EQ(CMarkup::SeparateAttributes(R"(<a x="1"/>"q"r<!-- "c"d -->)"), R"(<a x="1"/>"q"r<!-- "c"d -->)");
    EXPECT_EQ(CMarkup::SeparateAttributes(R"(<a x='1'y="2"/>)"), R"(<a x='1' y="2"/>)");
}

TEST(Markup, ReportsMalformedAndEmptyDocuments) {
    CMarkup markup;
    EXPECT_FALSE(markup.Load(std::string_view("<Window><Label></Window>")));
    EXPECT_NE(markup.GetLastErrorMessage().find(L"Error parsing XML"), std::wstring::npos);
    EXPECT_FALSE(markup.Load(std::string_view("")));
    EXPECT_FALSE(markup.IsValid());
}

TEST(Markup, FilesGoThroughTheSkinLoader) {
    std::wstring askedFor;
    // The loader gets the resource path joined with the file name and fills in the XML itself.
    CMarkup::SetSkinLoader([&](const std::wstring& path, std::string& xml, std::wstring&) {
        askedFor = path;
        xml = "<Window><Control name=\"x\"/></Window>";
        return true;
    });
    CPaintManagerUI::SetResourcePath(L"/skins/here");
    CMarkup markup;
    EXPECT_TRUE(markup.LoadFromFile(L"WndLogin.xml"));
    EXPECT_EQ(askedFor, L"/skins/here/WndLogin.xml");

    CMarkup::SetSkinLoader([](const std::wstring&, std::string&, std::wstring& error) {
        error = L"not an enciphered file";
        return false;
    });
    // A failing loader's own message becomes the markup's last error.
    EXPECT_FALSE(markup.LoadFromFile(L"WndLogin.xml"));
    EXPECT_EQ(markup.GetLastErrorMessage(), L"not an enciphered file");
    // With no loader the file is opened directly, and a missing one gives "Error opening file".
    CMarkup::SetSkinLoader(nullptr);
    EXPECT_FALSE(markup.LoadFromFile(L"/no/such/file.xml"));
    EXPECT_EQ(markup.GetLastErrorMessage(), L"Error opening file");
    // The resource path is set through a static call, so it is cleared for later tests.
    CPaintManagerUI::SetResourcePath(L"");
}

}  // namespace
}  // namespace ui
