// The program's layout elements, enciphered skins and the installation root.
#include "client/pc_client/controls/ClientElements.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "client/pc_client/controls/ClientKit.h"
#include "client/pc_client/controls/EncipheredSkinReader.h"
#include "client/pc_client/controls/HtmlContainerUI.h"
#include "files/CipherFile.h"
#include "files/FileKey.h"
#include "platform/uikit/UIlib.h"
#include "platform/uikit/tests/TestWindow.h"
#include "platform/win/TextCodec.h"

namespace ui {
namespace {

namespace fs = std::filesystem;

// A window using one element of each kind that the enciphered-skin test looks up. The tests write
// it enciphered or plain under skin/.
constexpr const char* kSkin = R"(<?xml version="1.0" encoding="UTF-8"?>
<Window size="300,200">
  <VerticalLayout name="root">
    <HTMLContainer name="ie_pubChat" vscrollbar="true"/>
    <WebBrowser name="ie_HallHome" height="20"/>
    <SliderTabLayout name="tabs" direction="vertical"><Label name="page0"/></SliderTabLayout>
  </VerticalLayout>
</Window>)";

// Each test gets a temporary installation root with Bin and skin folders. The program path lies
// under Bin, so the instance path is that root.
class ClientElementsTest : public ::testing::Test {
protected:
    void SetUp() override {
        CWindowWnd::SetHostKind(HostKind::Offscreen);
        // The process id keeps the roots of concurrently running test processes apart.
        root_ = fs::temp_directory_path() / ("controls_root_" + std::to_string(::getpid()));
        fs::create_directories(root_ / "Bin");
        fs::create_directories(root_ / "skin");
        ClientKit::setUp((root_ / "Bin" / "corvina_client").wstring());
    }
    void TearDown() override {
        // The skin loader goes back to reading plain files, so tests that follow do not inherit
        // the one in use here.
        CMarkup::SetSkinLoader(&CMarkup::LoadPlainFile);
        fs::remove_all(root_);
    }
    // Writes `xml` enciphered with the key text from CFileKey; both calls return 0 on success.
    void writeEnciphered(const std::string& name, const std::string& xml) {
        CCipherFile writer;
        CFileKey key;
        ASSERT_EQ(writer.setKey(key.text()), 0);
        ASSERT_EQ(writer.writeFile((root_ / "skin" / name).c_str(), xml), 0);
    }
    fs::path root_;
};

TEST_F(ClientElementsTest, InstancePathIsTheFolderAboveTheProgramsFolder) {
    EXPECT_EQ(CPaintManagerUI::GetInstancePath(), root_.wstring() + L"/");
    // The instance path is the folder above the program's folder. A program at the filesystem
    // root, or with no folder at all, gives an empty path.
    const std::pair<std::wstring, std::wstring> cases[] = {
        {L"/opt/App/Bin/corvina_client", L"/opt/App/"},
        {L"/corvina_client", L""},
        {L"corvina_client", L""},
    };
    for (const auto& [module, expected] : cases) {
        CPaintManagerUI::SetInstance(module);
        EXPECT_EQ(CPaintManagerUI::GetInstancePath(), expected) << win::WideToUtf8(module);
    }
}

// The chat skin loads through the enciphered reader. The HTML container answers to both its own
// interface and WebBrowser. An empty `asked` shows the window itself was asked to make none of the
// elements.
TEST_F(ClientElementsTest, EncipheredSkinBuildsAWindowWithTheProgramsElements) {
    writeEnciphered("WndChat.xml", kSkin);
    uitest::TestWindow window(L"WndChat.xml", L"skin/");
    ASSERT_TRUE(window.Create({}, L"chat")) << win::WideToUtf8(window.GetSkinError());
    EXPECT_EQ(window.Find(L"ie_pubChat")->GetClass(), L"HtmlContainerUI");
    EXPECT_NE(window.Find(L"ie_pubChat")->GetInterface(L"HtmlContainer"), nullptr);
    EXPECT_NE(window.Find(L"ie_pubChat")->GetInterface(L"WebBrowser"), nullptr);
    EXPECT_EQ(window.Find(L"ie_HallHome")->GetClass(), L"WebBrowserUI");
    EXPECT_EQ(window.Find(L"tabs")->GetClass(), L"SliderTabLayoutUI");
    EXPECT_NE(window.Find(L"tabs")->GetInterface(L"DUI_CTR_SLIDERTABLAYOUT"), nullptr);
    EXPECT_TRUE(window.asked.empty());
}

// A plain XML file, an enciphered file missing its last three bytes and an absent file each fail
// to build a window, and each leaves an error message.
TEST_F(ClientElementsTest, PlainOrDamagedSkinFilesDoNotLoad) {
    std::ofstream(root_ / "skin" / "Plain.xml") << kSkin;
    writeEnciphered("Cut.xml", kSkin);
    fs::resize_file(root_ / "skin" / "Cut.xml", fs::file_size(root_ / "skin" / "Cut.xml") - 3);
    for (const wchar_t* name : {L"Plain.xml", L"Cut.xml", L"Missing.xml"}) {
        uitest::TestWindow window(name, L"skin/");
        EXPECT_FALSE(window.Create({}, L"chat")) << win::WideToUtf8(name);
        EXPECT_FALSE(window.GetSkinError().empty());
    }
    std::string xml;
    std::wstring error;
    // Read directly, an absent file gives the reader's own message.
    EXPECT_FALSE(EncipheredSkinReader::readEnciphered((root_ / "skin" / "Missing.xml").wstring(), xml, error));
    EXPECT_EQ(error, L"Error opening file");
}

// Neither name has a pending class, and an unknown-element message passes through unchanged.
TEST_F(ClientElementsTest, UnknownElementsKeepTheBuildersError) {
    EXPECT_EQ(ClientElements::pendingClassOf(L"VideoPlayer"), L"");
    EXPECT_EQ(ClientElements::pendingClassOf(L"LEDLabel"), L"");
    EXPECT_EQ(ClientElements::explainLayoutError(L"Unknown layout element <Nothing>"),
              L"Unknown layout element <Nothing>");
}

TEST_F(ClientElementsTest, DisplayControlsAnswerToTheirClassAndInterfaceNames) {
    writeEnciphered("Display.xml", R"(<Window size="300,200"><VerticalLayout>
        <LEDLabel name="LEDLabel"/><HeadPhoto name="HeadPhoto"/><ScrollText name="ScrollText"/>
        <GifAnimTimer name="GifAnimTimer"/><GifAnimation name="GifAnimation"/>
        <HorSlidePage name="HorSlidePage"/><VerSlidePage name="VerSlidePage"/><SlidePageItem name="SlidePageItem"/>
        <VideoPlayer name="VideoPlayer"/><AudioPlayer name="AudioPlayer"/>
      </VerticalLayout></Window>)");
    uitest::TestWindow window(L"Display.xml", L"skin/");
    ASSERT_TRUE(window.Create({}, L"display")) << win::WideToUtf8(window.GetSkinError());
    // A class name need not repeat its element name; ScrollText gives RollTextUI. The slide pages
    // have a null interface name, so only their class is checked.
    const struct Case {
        const wchar_t* element;
        const wchar_t* className;
        const wchar_t* interfaceName;
    } cases[] = {
        {L"LEDLabel", L"LEDLabelUI", L"LEDLabel"},
        {L"HeadPhoto", L"HeadPhotoUI", L"HeadPhoto"},
        {L"ScrollText", L"RollTextUI", L"scrolltext"},
        {L"GifAnimTimer", L"CGifAnimTimerUI", L"GifAnimTimer"},
        {L"GifAnimation", L"CGifAnimationUI", L"GifAnimation"},
        {L"HorSlidePage", L"HorSlidePage", nullptr},
        {L"VerSlidePage", L"VerSlidePage", nullptr},
        {L"SlidePageItem", L"SlidePageItem", nullptr},
        {L"VideoPlayer", L"VideoPlayerUI", L"VideoPlayer"},
        {L"AudioPlayer", L"AudioPlayerUI", L"AudioPlayer"},
    };
    for (const Case& c : cases) {
        CControlUI* control = window.Find(c.element);
        ASSERT_NE(control, nullptr) << win::WideToUtf8(c.element);
        EXPECT_EQ(control->GetClass(), c.className);
        if (c.interfaceName) {
            // Each interface lookup must return the control itself.
            EXPECT_EQ(control->GetInterface(c.interfaceName), control);
        }
    }
    EXPECT_TRUE(window.asked.empty());
}

// The lower-case "htmlcontainer" matches no element of the program, so it is handed to the window,
// which makes nothing. Create then fails with the builder's message.
TEST_F(ClientElementsTest, ElementNamesAreCaseSensitiveAndOthersGoToTheWindow) {
    writeEnciphered("Case.xml", R"(<Window size="100,100"><VerticalLayout><htmlcontainer/></VerticalLayout></Window>)");
    uitest::TestWindow window(L"Case.xml", L"skin/");
    EXPECT_FALSE(window.Create({}, L"case"));
    EXPECT_EQ(window.asked, std::vector<std::wstring>{L"htmlcontainer"});
    EXPECT_EQ(window.GetSkinError(), L"Unknown layout element <htmlcontainer>");
}

}  // namespace
}  // namespace ui
