/*
 * Tests CDialogBuilder turning skin XML into control trees. Kit element names map to control
 * classes and attributes are applied. An unknown name fails with an error naming the element.
 * Registered factories are asked before the callback, and names match case-sensitively. Window
 * settings go to the paint manager, Include repeats another file, and the builder keeps its last
 * document so it can build again.
 */
#include "platform/uikit/DialogBuilder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

#include "platform/uikit/UIlib.h"

namespace ui {
namespace {

// Records every class name it is asked for, and makes a container only for ItemsPropElement, so
// any other name stays unknown.
class RecordingCallback : public IDialogBuilderCallback {
public:
    CControlUI* CreateControl(const std::wstring& pstrClass) override {
        asked.push_back(pstrClass);
        return pstrClass == L"ItemsPropElement" ? new CContainerUI : nullptr;
    }
    std::vector<std::wstring> asked;
};

// Reports its own class, so a control made by a registered factory can be told apart from kit
// controls.
class OwnControl : public CLabelUI {
public:
    std::wstring GetClass() const override { return L"RollTextUI"; }
};

TEST(DialogBuilder, BuildsTheTreeWithKitControlsAndAttributes) {
    CDialogBuilder builder;
    std::unique_ptr<CControlUI> root(
        builder.Create(LR"(<?xml version="1.0" encoding="UTF-8"?>
<Window size="300,200"><VerticalLayout name="root" bkcolor="#FF102030">
  <Label name="title" text="你好" tooltip="tip" userdata="42"/>
  <HorizontalLayout height="30"><Button name="ok"text="OK"/><Option name="opt" group="g" selected="true"/></HorizontalLayout>
  <TabLayout name="tabs"><Control/><Progress name="prog" value="30"/></TabLayout>
  <TileLayout columns="2"/><Slider name="sld"/><CheckBox name="chk"/><Text name="txt"/>
</VerticalLayout></Window>)"));
    // On failure, the error text is narrowed one code unit at a time for printing.
    ASSERT_TRUE(root) << std::string(builder.GetLastErrorMessage().begin(), builder.GetLastErrorMessage().end());
    auto* layout = static_cast<CContainerUI*>(root->GetInterface(L"IContainer"));
    ASSERT_TRUE(layout);
    // Seven direct children: Label, HorizontalLayout, TabLayout, TileLayout, Slider, CheckBox and
    // Text. CheckBox reports OptionUI, as item 5 shows.
    EXPECT_EQ(layout->GetCount(), 7);
    EXPECT_EQ(layout->GetItemAt(6)->GetClass(), L"TextUI");
    EXPECT_EQ(root->GetBkColor(), 0xFF102030u);
    CControlUI* title = layout->GetItemAt(0);
    EXPECT_EQ(title->GetClass(), L"LabelUI");
    EXPECT_EQ(title->GetText(), L"你好");
    EXPECT_EQ(title->GetUserData(), L"42");
    auto* row = static_cast<CContainerUI*>(layout->GetItemAt(1));
    // The Button was written as name="ok"text="OK" with no blank, and its text is still read.
    EXPECT_EQ(row->GetItemAt(0)->GetText(), L"OK");
    EXPECT_TRUE(static_cast<COptionUI*>(row->GetItemAt(1))->IsSelected());
    EXPECT_EQ(layout->GetItemAt(2)->GetClass(), L"TabLayoutUI");
    EXPECT_EQ(layout->GetItemAt(4)->GetClass(), L"SliderUI");
    EXPECT_EQ(layout->GetItemAt(5)->GetClass(), L"OptionUI");
    EXPECT_TRUE(builder.HasDocument());
}

TEST(DialogBuilder, UnknownElementFailsAndNamesIt) {
    CDialogBuilder builder;
    RecordingCallback callback;
    // The callback is asked once about Marquee, returns null, and the build fails.
    EXPECT_EQ(builder.Create(L"<Window><VerticalLayout><Marquee/></VerticalLayout></Window>", &callback), nullptr);
    EXPECT_NE(builder.GetLastErrorMessage().find(L"<Marquee>"), std::wstring::npos);
    EXPECT_EQ(callback.asked, std::vector<std::wstring>{L"Marquee"});
}

TEST(DialogBuilder, OwnElementsComeFromRegistrationThenCallbackCaseSensitively) {
    // Registration is process-wide, so it is undone at the end of the test.
    CDialogBuilder::RegisterControl(L"ScrollText", [] { return new OwnControl; });
    CDialogBuilder builder;
    RecordingCallback callback;
    std::unique_ptr<CControlUI> root(builder.Create(
        L"<Window><VerticalLayout><ScrollText name='s'/><ItemsPropElement name='p'/></VerticalLayout></Window>",
        &callback));
    ASSERT_TRUE(root);
    auto* layout = static_cast<CContainerUI*>(root.get());
    EXPECT_EQ(layout->GetItemAt(0)->GetClass(), L"RollTextUI");
    EXPECT_EQ(layout->GetItemAt(1)->GetName(), L"p");
    // Only ItemsPropElement reached the callback; the registration answered for ScrollText.
    EXPECT_EQ(callback.asked, std::vector<std::wstring>{L"ItemsPropElement"});

    // The lowercase name misses the registration, goes to the callback, gets null and fails.
    EXPECT_EQ(builder.Create(L"<Window><scrolltext/></Window>", &callback), nullptr);
    EXPECT_EQ(callback.asked.back(), L"scrolltext");
    CDialogBuilder::UnregisterControl(L"ScrollText");
}

TEST(DialogBuilder, WindowElementSetsUpFontsDefaultsAndSize) {
    CPaintManagerUI manager;
    CDialogBuilder builder;
    std::unique_ptr<CControlUI> root(
        builder.Create(LR"(<Window size="640,480" caption="0,0,0,30" mininfo="200,100">
  <Font id="3" name="WenQuanYi Micro Hei" size="14" bold="true"/>
  <Default name="Button" value="bkcolor=&quot;#FF00FF00&quot; height=&quot;25&quot;"/>
  <Image name="unused.png"/>
  <VerticalLayout><Button name="b" font="3"/></VerticalLayout></Window>)",
                       nullptr, &manager));
    ASSERT_TRUE(root);
    EXPECT_EQ(manager.GetInitSize(), (Size{640, 480}));
    EXPECT_EQ(manager.GetCaptionRect(), (Rect{0, 0, 0, 30}));
    EXPECT_EQ(manager.GetMinInfo(), (Size{200, 100}));
    CControlUI* button = static_cast<CContainerUI*>(root.get())->GetItemAt(0);
    EXPECT_EQ(button->GetBkColor(), 0xFF00FF00u);
    // Both the colour and the height come from the Default entry, since the Button sets neither.
    EXPECT_EQ(button->GetFixedHeight(), 25);
    EXPECT_EQ(static_cast<CLabelUI*>(button)->GetFont(), 3);
}

TEST(DialogBuilder, IncludeBuildsAnotherFileCountTimes) {
    std::string dir = ::testing::TempDir();
    // Writes the included file into the temporary directory and points the resource path there.
    // The path is reset at the end.
    std::ofstream(dir + "/row.xml") << "<Window><Label text='row'/></Window>";
    CPaintManagerUI::SetResourcePath(std::wstring(dir.begin(), dir.end()));
    CDialogBuilder builder;
    std::unique_ptr<CControlUI> root(
        builder.Create(L"<Window><VerticalLayout><Include source='row.xml' count='3'/></VerticalLayout></Window>"));
    ASSERT_TRUE(root) << std::string(builder.GetLastErrorMessage().begin(), builder.GetLastErrorMessage().end());
    EXPECT_EQ(static_cast<CContainerUI*>(root.get())->GetCount(), 3);
    // A missing include fails, and the error names the file.
    EXPECT_EQ(builder.Create(L"<Window><VerticalLayout><Include source='none.xml'/></VerticalLayout></Window>"),
              nullptr);
    EXPECT_NE(builder.GetLastErrorMessage().find(L"none.xml"), std::wstring::npos);
    CPaintManagerUI::SetResourcePath(L"");
}

TEST(DialogBuilder, KeptDocumentBuildsAgainAndIntoAParent) {
    CDialogBuilder builder;
    // With two top-level elements, Create returns the first.
    std::unique_ptr<CControlUI> first(builder.Create(L"<Window><Label name='a'/><Label name='b'/></Window>"));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetName(), L"a");
    CVerticalLayoutUI parent;
    // Null text builds the kept document again. Given a parent, every top-level element is added
    // to it.
    CControlUI* again = builder.Create(nullptr, nullptr, &parent);
    ASSERT_TRUE(again);
    EXPECT_EQ(parent.GetCount(), 2);
    EXPECT_EQ(parent.GetItemAt(1)->GetName(), L"b");
}

}  // namespace
}  // namespace ui
