// The application object: factories, provider order, "TYPE:name", strings,
// installation paths.
#include <gtest/gtest.h>

#include <fstream>

#include "TestPackage.h"
#include "platform/sui/Application.h"
#include "platform/sui/Interpolator.h"
#include "platform/sui/ResProviderZip.h"
#include "platform/sui/Window.h"
#include "platform/win/TextCodec.h"

namespace sui {
namespace {

// Returns null when Init fails, so a test can assert on the pointer.
std::shared_ptr<SResProviderZip> Open(const std::wstring& path, const std::string& password = "") {
    auto provider = std::make_shared<SResProviderZip>();
    return provider->Init(path, password) ? provider : nullptr;
}

TEST(FactoryMgr, RegistersWithoutReplacingAndUnregisters) {
    SObjectFactoryMgr factories;
    EXPECT_TRUE(factories.Register<SWindow>(L"Window", kTypeWindow));
    EXPECT_FALSE(factories.Register<SLinearInterpolator>(L"window", kTypeWindow));
    EXPECT_NE(factories.Create<SWindow>(L"WINDOW", kTypeWindow), nullptr);
    // A name registered for windows gives nothing when asked for a skin.
    EXPECT_EQ(factories.CreateObject(L"window", kTypeSkin), nullptr);
    EXPECT_TRUE(factories.Register<SLinearInterpolator>(L"window", kTypeWindow, true));
    // The replacement now makes an SLinearInterpolator, and Create<SWindow> yields null for it.
    EXPECT_EQ(factories.Create<SWindow>(L"window", kTypeWindow), nullptr);
    EXPECT_TRUE(factories.UnregisterFactory(L"Window", kTypeWindow));
    EXPECT_FALSE(factories.UnregisterFactory(L"Window", kTypeWindow));
    // Unregistering by "Window" removed the replacement too, so nothing is left under that name.
    EXPECT_EQ(factories.CreateObject(L"window", kTypeWindow), nullptr);
}

TEST(Application, KitClassesAreRegistered) {
    SApplication app;
    // Constructing SApplication registers the built-in window, skin and interpolator classes;
    // lookups ignore case.
    for (auto [name, type] : {std::pair{L"window", kTypeWindow},
                              {L"text", kTypeWindow},
                              {L"button", kTypeWindow},
                              {L"imgframe", kTypeSkin},
                              {L"imglist", kTypeSkin},
                              {L"Linear", kTypeInterpolator},
                              {L"Bounce", kTypeInterpolator},
                              {L"overshoot", kTypeInterpolator}})
        EXPECT_TRUE(app.GetFactoryMgr().HasFactory(name, type)) << name;
    EXPECT_EQ(SApplication::getSingletonPtr(), &app);
}

TEST(Application, ProvidersAreSearchedNewestFirstAndTheNewestIsRemoved) {
    test::TempDir dir;
    SPackageWriter first, second;
    first.AddResource("LAYOUT", "main", "a.xml", "<SOUI from=\"first\"/>");
    first.AddResource("LAYOUT", "only", "o.xml", "<SOUI from=\"first\"/>");
    second.AddResource("LAYOUT", "main", "b.xml", "<SOUI from=\"second\"/>");
    auto p1 = Open(test::WritePackage(first, dir, "1.zip", ""));
    auto p2 = Open(test::WritePackage(second, dir, "2.zip", ""));
    ASSERT_TRUE(p1 && p2);
    SApplication app;
    app.AddResProvider(p1);
    // The provider added last is searched first.
    app.AddResProvider(p2);
    auto from = [&](const wchar_t* id) {
        pugi::xml_document doc;
        return app.LoadXmlDocument(doc, id) ? std::string(doc.child("SOUI").attribute("from").value()) : "";
    };
    EXPECT_EQ(from(L"LAYOUT:main"), "second");
    // The type matches without case ("layout" finds "LAYOUT") but the name does not ("Main" misses
    // "main"), and a bare name without a type finds nothing.
    EXPECT_EQ(from(L"layout:only"), "first");
    EXPECT_EQ(from(L"LAYOUT:Main"), "");
    EXPECT_EQ(from(L"main"), "");
    // Removing the newest provider lets "main" fall back to the first package.
    app.RemoveLastResProvider();
    EXPECT_EQ(from(L"LAYOUT:main"), "first");
    EXPECT_EQ(app.GetResProviderCount(), 1u);
}

TEST(Application, UiDefGivesStringsAndSkins) {
    test::TempDir dir;
    SPackageWriter writer;
    writer.AddResource("uidef", "xml_init", "init.xml",
                       "<UIDEF><string><title value=\"Gifts\"/></string>"
                       "<skin><imgframe name=\"dot\" src=\"img:dot\" states=\"2\"/></skin></UIDEF>");
    writer.AddResource("img", "dot", "dot.png", test::SolidPng(8, 4, 0xFFFF0000));
    auto provider = Open(test::WritePackage(writer, dir, "p.zip", ""));
    ASSERT_TRUE(provider);
    SApplication app;
    // The second argument names a uidef resource read when the provider is added; its string and
    // skin sections fill the string table and the skin pool.
    app.AddResProvider(provider, L"uidef:xml_init");
    EXPECT_EQ(app.TranslateString(L"@string/title"), L"Gifts");
    // An unknown key comes back unchanged.
    EXPECT_EQ(app.TranslateString(L"@string/none"), L"@string/none");
    auto skin = app.GetSkinPoolMgr().GetSkin(L"dot");
    ASSERT_TRUE(skin);
    // The 8 by 4 picture split into 2 states gives 4 by 4 per state.
    EXPECT_EQ(skin->GetSkinSize(), (CSize{4, 4}));
    EXPECT_EQ(app.GetSkinPoolMgr().GetSkin(L"dot", 150), nullptr);
}

TEST(Application, BrokenOrDeepXmlIsRefused) {
    std::string deep;
    // kMaxXmlDepth + 2 nested elements is well-formed XML but is still refused for its depth.
    for (int i = 0; i < SApplication::kMaxXmlDepth + 2; ++i) deep += "<a>";
    for (int i = 0; i < SApplication::kMaxXmlDepth + 2; ++i) deep += "</a>";
    pugi::xml_document doc;
    EXPECT_FALSE(SApplication::ParseXml(doc, deep, L"deep"));
    EXPECT_FALSE(SApplication::ParseXml(doc, "<SOUI><root>", L"broken"));
    EXPECT_TRUE(SApplication::ParseXml(doc, "<SOUI><root/></SOUI>", L"good"));
}

TEST(Application, InstallPathsStayInTheInstallation) {
    test::TempDir dir;
    std::filesystem::create_directories(dir.path() / "Bin");
    std::filesystem::create_directories(dir.path() / "prop" / "rose");
    SApplication app;
    std::wstring out;
    // With no install root set, no path resolves.
    EXPECT_FALSE(app.ResolveInstallPath(L"../prop/rose", out)) << "no root set";
    // The root holds Bin and prop/rose; "../prop/rose" resolves to root/prop/rose (checked at 730
    // after canonicalising) while paths that climb above the root, absolute paths, and paths that
    // leave it midway are refused.
    app.SetInstallRoot(win::Utf8ToWide(dir.path().string()));
    struct Case {
        const wchar_t* path;
        bool ok;
    } cases[] = {{L"../prop/rose", true},
                 {L"frames", true},
                 {L"../../etc", false},
                 {L"/etc/passwd", false},
                 {L"../prop/../../x", false}};
    for (const auto& c : cases) EXPECT_EQ(app.ResolveInstallPath(c.path, out), c.ok) << c.path;
    ASSERT_TRUE(app.ResolveInstallPath(L"../prop/rose", out));
    EXPECT_EQ(std::filesystem::path(win::WideToUtf8(out)), std::filesystem::canonical(dir.path() / "prop" / "rose"));
}

}  // namespace
}  // namespace sui
