// The seal, emotion and head pickers built from small catalogues: names,
// groups, selection, permissions, tool tips, pictures, and what hostile
// catalogue texts and picture names can and cannot do to the layout.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "controls/ViewEmotonUI.h"
#include "controls/ViewHeadUI.h"
#include "controls/ViewSealUI.h"
#include "config/AppConfig.h"
#include "core/AppContext.h"
#include "files/AppRoute.h"
#include "config/CatalogueReplies.h"
#include "model/UserObj.h"
#include "platform/uikit/UIlib.h"
#include "platform/uikit/tests/TestWindow.h"
#include "platform/win/TextCodec.h"

namespace {

namespace fs = std::filesystem;

// Would close an attribute and add a Button named evil if spliced unescaped; the pickers must show
// it as plain text.
constexpr const wchar_t* kHostilePickerText = L"a\"/><Button name=\"evil\"/><Label text=\"&";

class PickerViews : public ::testing::Test {
protected:
    void SetUp() override {
        ui::CWindowWnd::SetHostKind(ui::HostKind::Offscreen);
        // Naming the folder by process id gives test processes that run at the same time separate
        // config folders.
        root = fs::path(::testing::TempDir()) / ("picker-views-" + std::to_string(::getpid()));
        fs::create_directories(root / "config");
        context.init(win::Utf8ToWide(root.string()) + L"/");
        context.m_pConfig->setAppMoney(L"金币");
        _msg_limits_items_resp limits;
        // One permission entry for kPermittedLevel; the emotion test shows that level enabling
        // every page, while the default of one level above it leaves only the first page enabled.
        limits.grouproomitems = {{kPermittedLevel, CViewEmotonUI::kAllClassesPermission, 0}};
        ASSERT_TRUE(context.m_pConfig->saveLimitsXml(limits, 1));
        context.getCurrentUser()->setUserLevel(kPermittedLevel + 1);
        // The window is created after the config is saved and the user level is set.
        ASSERT_TRUE(window.Create(ui::HWND(), L"pickers", ui::WS_VISIBLE, 0));
        host = static_cast<ui::CContainerUI*>(window.Find(L"root")->GetInterface(L"IContainer"));
    }
    void TearDown() override { fs::remove_all(root); }

    template <class View>
    View* place() {
        auto* view = new View(window.GetPaintManager());
        host->Add(view);
        view->loadLayout();
        return view;
    }
    // The emoticon, seal and head pickers, each from the catalogues as they are.
    void placeAllThree() {
        CViewEmotonUI::buildLayout(context, nullptr);
        CViewSealUI::buildLayout(context);
        CViewHeadUI::buildLayout(context);
        place<CViewEmotonUI>();
        place<CViewSealUI>();
        place<CViewHeadUI>();
    }
    ui::CControlUI* find(const std::wstring& name) { return window.Find(name); }
    ui::COptionUI* option(const std::wstring& name) {
        ui::CControlUI* found = find(name);
        return found ? static_cast<ui::COptionUI*>(found->GetInterface(L"Option")) : nullptr;
    }
    int pages(const std::wstring& tabName) {
        ui::CControlUI* tab = find(tabName);
        return tab ? static_cast<ui::CContainerUI*>(tab->GetInterface(L"IContainer"))->GetCount() : -1;
    }
    // The save helpers write a catalogue reply through the config, as a server reply would arrive;
    // all three pickers then read it back.
    void saveEmotions(std::vector<_tagEmotionClass> classes, std::vector<_tagEmotionItems> emotions) {
        _msg_emotion_items_resp reply;
        reply.classitems = std::move(classes);
        reply.childitems = std::move(emotions);
        ASSERT_TRUE(context.m_pConfig->saveEmotionXml(reply, 1));
    }
    void saveSeals(std::vector<_tagSealClass> classes, std::vector<_tagSealItems> seals) {
        _msg_seal_data_resp reply;
        reply.classitems = std::move(classes);
        reply.childitems = std::move(seals);
        ASSERT_TRUE(context.m_pConfig->saveSealXml(reply, 1));
    }
    void loadHeads(const std::string& groups) {
        std::ofstream(root / "config" / "Head.xml") << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root>\n"
                                                    << groups << "</root>\n";
        context.m_pConfig->loadHeadXml();
    }

    static constexpr int kPermittedLevel = 7;
    fs::path root;
    CAppContext context;
    uitest::TestWindow window{L"<Window size=\"600,400\"><VerticalLayout name=\"root\"/></Window>"};
    ui::CContainerUI* host = nullptr;
};

// Every seal built here costs 300 and lasts 60, which the tool tips show as 300 plus the money
// word and 60分钟.
_tagSealItems Seal(int id, int classId, int type, std::wstring name) {
    _tagSealItems seal;
    seal.nSealId = id;
    seal.nClassId = classId;
    seal.nSealType = type;
    seal.nSealTimer = 60;
    seal.nSealMoney = 300;
    seal.nSealName = std::move(name);
    return seal;
}

TEST_F(PickerViews, EmotionPagesFollowTheCatalogueAndThePermission) {
    saveEmotions({{1, L"默认"}, {2, L"动物"}, {3, L"VIP"}},
                 {{1, 1, L"微笑", L"1.gif"}, {2, 1, L"撇嘴", L"2.gif"}, {101, 2, L"小猫", L"101.gif"}});
    for (bool permitted : {false, true}) {
        // Level kPermittedLevel is the permitted case; one above it is not.
        context.getCurrentUser()->setUserLevel(permitted ? kPermittedLevel : kPermittedLevel + 1);
        int calls = 0;
        CViewEmotonUI::buildLayout(context, [&](bool ok) { calls += ok ? 1 : 100; });
        EXPECT_EQ(calls, 1);
        // The layout text starts with the XML declaration followed directly by the Window element.
        EXPECT_EQ(CViewEmotonUI::layoutText().rfind(L"<?xml version=\"1.0\" encoding=\"UTF-8\"?><Window>", 0), 0u);
        // Views from the previous pass are removed so the names found below belong to the new
        // view.
        host->RemoveAll();
        place<CViewEmotonUI>();
        ASSERT_NE(option(L"btn_emotion_page_0"), nullptr);
        EXPECT_TRUE(option(L"btn_emotion_page_0")->IsSelected());
        EXPECT_TRUE(option(L"btn_emotion_page_0")->IsEnabled());
        EXPECT_EQ(option(L"btn_emotion_page_0")->GetGroup(), L"emotionlist");
        EXPECT_EQ(option(L"btn_emotion_page_1")->GetText(), L"动物");
        for (const wchar_t* other : {L"btn_emotion_page_1", L"btn_emotion_page_2"}) {
            EXPECT_FALSE(option(other)->IsSelected()) << other;
            // The first page is always enabled and selected; the other pages follow the
            // permission.
            EXPECT_EQ(option(other)->IsEnabled(), permitted) << other;
        }
        EXPECT_EQ(pages(L"tab_emotion_page"), 3);
    }
    const struct {
        const wchar_t* name;
        int side;
        const wchar_t* icon;
    } cells[] = {{L"btn_emotion_send_1", 19, L"1.gif"},
                 {L"btn_emotion_send_2", 19, L"2.gif"},
                 {L"btn_emotion_send_101", 24, L"101.gif"}};
    for (const auto& cell : cells) {
        ui::CControlUI* button = find(cell.name);
        ASSERT_NE(button, nullptr) << cell.name;
        EXPECT_EQ(button->GetFixedWidth(), cell.side) << cell.name;
        EXPECT_EQ(button->GetFixedHeight(), cell.side) << cell.name;
        EXPECT_EQ(button->GetBkImage(), L"file='" + context.m_pRoute->getEmotionPath() + cell.icon + L"'") << cell.name;
    }
}

TEST_F(PickerViews, EmotionPicturesOutsideTheFolderGetNoCell) {
    const std::vector<std::wstring> refused = {L"",         L"..",          L".",       L"../1.gif", L"a/1.gif",
                                               L"a\\1.gif", L"/etc/passwd", L"x'y.gif", L"a\n.gif"};
    std::vector<_tagEmotionItems> emotions = {{1, 1, L"ok", L"a b=c.gif"}};
    // Refused entries take ids from 2 upward, so the loop below can look each one up by name.
    for (size_t i = 0; i < refused.size(); ++i) emotions.push_back({int(i) + 2, 1, L"bad", refused[i]});
    saveEmotions({{1, L"默认"}}, emotions);
    CViewEmotonUI::buildLayout(context, nullptr);
    place<CViewEmotonUI>();
    ASSERT_NE(find(L"btn_emotion_send_1"), nullptr);
    EXPECT_EQ(find(L"btn_emotion_send_1")->GetBkImage(),
              L"file='" + context.m_pRoute->getEmotionPath() + L"a b=c.gif'");
    for (size_t i = 0; i < refused.size(); ++i) {
        EXPECT_EQ(find(L"btn_emotion_send_" + std::to_wstring(i + 2)), nullptr) << win::WideToUtf8(refused[i]);
    }
}

TEST_F(PickerViews, CatalogueTextsStayTextInEveryPicker) {
    saveEmotions({{1, kHostilePickerText}}, {{1, 1, kHostilePickerText, L"1.gif"}});
    saveSeals({{0, kHostilePickerText}}, {Seal(1, 0, 1, kHostilePickerText)});
    // The money word is hostile too, and it reaches the seal tool tip unchanged.
    context.m_pConfig->setAppMoney(L"<b>&");
    loadHeads(
        "<head-group id=\"0\" name=\"a&quot;/&gt;&lt;Button name=&quot;evil&quot;/&gt;&lt;Label text=&quot;&amp;\">"
        "<head sort=\"1\" id=\"3\"/></head-group>\n");
    placeAllThree();
    EXPECT_EQ(find(L"evil"), nullptr);
    EXPECT_EQ(option(L"btn_emotion_page_0")->GetText(), kHostilePickerText);
    EXPECT_EQ(option(L"btn_seal_class_0")->GetText(), kHostilePickerText);
    EXPECT_EQ(option(L"btn_head_class_0")->GetText(), kHostilePickerText);
    // Tool tips are plain text, so the raw text and money word appear in them; seal type 1 reads
    // 全站.
    EXPECT_EQ(find(L"btn_seal_child_1")->GetToolTip(), std::wstring(L"印章类型：全站\r\n印章名字：") +
                                                           kHostilePickerText +
                                                           L"\r\n印章价格：300<b>&\r\n有效时间：60分钟");
}

TEST_F(PickerViews, SealPagesTellKindNameAndPriceAndSelectClassZero) {
    saveSeals({{0, L"普通印章"}, {2, L"高级印章"}},
              {Seal(1, 0, 1, L"猪头"), Seal(2, 0, 2, L"乌龟"), Seal(5, 2, 0, L"帅哥")});
    CViewSealUI::buildLayout(context);
    place<CViewSealUI>();
    EXPECT_TRUE(option(L"btn_seal_class_0")->IsSelected());
    EXPECT_FALSE(option(L"btn_seal_class_2")->IsSelected());
    // Class tabs use the group Seallist and seal cells use seallist; the names differ only by
    // case.
    EXPECT_EQ(option(L"btn_seal_class_2")->GetGroup(), L"Seallist");
    // One page for each seal class.
    EXPECT_EQ(pages(L"btn_seal_page"), 2);
    ui::COptionUI* seal = option(L"btn_seal_child_2");
    ASSERT_NE(seal, nullptr);
    EXPECT_EQ(seal->GetGroup(), L"seallist");
    // Seal cells show the seal folder plus the id and .png.
    EXPECT_EQ(seal->GetBkImage(), L"file='" + context.m_pRoute->getSealPath() + L"2.png'");
    EXPECT_EQ(seal->GetToolTip(), L"印章类型：房间\r\n印章名字：乌龟\r\n印章价格：300金币\r\n有效时间：60分钟");
    EXPECT_EQ(option(L"btn_seal_child_5")->GetToolTip().substr(0, 7), L"印章类型：房间");
}

TEST_F(PickerViews, WithoutIdZeroNoSealOrHeadClassIsSelected) {
    saveSeals({{1, L"普通印章"}, {2, L"高级印章"}}, {Seal(1, 1, 1, L"猪头")});
    loadHeads(
        "<head-group id=\"1\" name=\"男生\"><head sort=\"1\" id=\"1\"/><head sort=\"2\" id=\"2\"/></head-group>\n"
        "<head-group id=\"2\" name=\"女生\"><head sort=\"1\" id=\"13\"/></head-group>\n");
    CViewSealUI::buildLayout(context);
    CViewHeadUI::buildLayout(context);
    place<CViewSealUI>();
    place<CViewHeadUI>();
    // No class has id 0 here, so none of them starts selected in either picker.
    for (const wchar_t* name : {L"btn_seal_class_1", L"btn_seal_class_2", L"btn_head_class_1", L"btn_head_class_2"}) {
        ASSERT_NE(option(name), nullptr) << name;
        EXPECT_FALSE(option(name)->IsSelected()) << name;
    }
    EXPECT_EQ(pages(L"btn_head_page"), 2);
    ui::CControlUI* head = find(L"btn_head_child_13");
    ASSERT_NE(head, nullptr);
    // Head pictures take the photo folder, the id and _3.png, drawn inset 3 px inside a 44 px
    // cell.
    EXPECT_EQ(head->GetBkImage(), L"file='" + context.m_pRoute->getPhotoPath() + L"13_3.png' dest='3,3,41,41'");
    EXPECT_EQ(head->GetFixedWidth(), 44);
    EXPECT_EQ(option(L"btn_head_class_1")->GetGroup(), L"Headlist");
}

TEST_F(PickerViews, EmptyCataloguesGiveEmptyTabRowsAndPages) {
    // Nothing is saved and no Head.xml exists, so every picker builds from empty catalogues.
    placeAllThree();
    EXPECT_EQ(pages(L"tab_emotion_page"), 0);
    EXPECT_EQ(pages(L"btn_seal_page"), 0);
    EXPECT_EQ(pages(L"btn_head_page"), 0);
    EXPECT_EQ(find(L"btn_emotion_page_0"), nullptr);
}

TEST_F(PickerViews, LoadingAgainReplacesTheChildren) {
    saveEmotions({{1, L"默认"}}, {{1, 1, L"微笑", L"1.gif"}});
    CViewEmotonUI::buildLayout(context, nullptr);
    auto* view = place<CViewEmotonUI>();
    // Loading a second time replaces the children, so the view still has a single child.
    view->loadLayout();
    EXPECT_EQ(view->GetCount(), 1);
}

}  // namespace
