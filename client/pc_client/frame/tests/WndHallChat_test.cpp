// The room's chat in the hall window, offscreen: page skeletons written into
// the panes, lines of the chat renderer landing in them, the links of the
// client's own schemes, the chat and gift targets, the chat font, and what
// the chat input sends.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "WebService.h"
#include "channels/ChannelRecords.h"
#include "chat/AppChatMessage.h"
#include "controls/ClientKit.h"
#include "controls/HtmlContainerUI.h"
#include "controls/WebBrowserUI.h"
#include "config/AppConfig.h"
#include "core/AppContext.h"
#include "files/AppRoute.h"
#include "frame/tests/InstallRoot.h"
#include "model/RoomObj.h"
#include "model/UserObj.h"
#include "facade/AppSendMsg.h"
#include "frame/AppPopupMgr.h"
#include "frame/ChatFrameImpl.h"
#include "frame/ContextHost.h"
#include "frame/GiftPickerFrame.h"
#include "frame/WndHall.h"
#include "frame/tests/ClosedHall.h"
#include "platform/uikit/ComboUI.h"
#include "platform/uikit/MenuWnd.h"
#include "platform/uikit/OffscreenSurface.h"
#include "platform/uikit/OptionUI.h"
#include "platform/uikit/RichEditUI.h"
#include "platform/uikit/UIlib.h"
#include "platform/uikit/tests/TestWindow.h"
#include "platform/win/TextCodec.h"

namespace {

using ::testing::ElementsAre;
using Calls = std::vector<std::wstring>;

// Records popup requests into the shared calls list. Gift-picker requests go to its own
// pickerCalls, so link tests never see picker traffic.
class ChatRecordingPopups : public CAppPopupMgr {
public:
    explicit ChatRecordingPopups(Calls& calls) : m_calls(calls) {}
    // Entries read "showPersonal:page". std::to_wstring on a bool gives "0" or "1" in the other
    // entries.
    void showPersonal(win::HWND, int page) override { m_calls.push_back(L"showPersonal:" + std::to_wstring(page)); }
    void showRedPager(win::HWND, int page, int id) override {
        m_calls.push_back(L"showRedPager:" + std::to_wstring(page) + L":" + std::to_wstring(id));
    }
    void showRoomBroad(win::HWND, const std::wstring& text) override { m_calls.push_back(L"showRoomBroad:" + text); }
    void showMoreProp(win::HWND, int userId, bool show) override {
        pickerCalls.push_back(L"showMoreProp:" + std::to_wstring(userId) + L":" + std::to_wstring(show));
    }
    void showBigProp(win::HWND, int userId, bool show) override {
        pickerCalls.push_back(L"showBigProp:" + std::to_wstring(userId) + L":" + std::to_wstring(show));
    }
    // What reached the gift pickers.
    Calls pickerCalls;

private:
    Calls& m_calls;
};

// Records room entry, user menus, row selection, mic-queue requests and opened addresses. The
// using-declarations make the hall's protected members callable from tests.
class ChatRecordingHall : public CWndHall {
public:
    ChatRecordingHall(CAppContext& context, Calls& calls) : CWndHall(context), m_calls(calls) {}
    void enterRoom(int roomId, bool hidden) override {
        m_calls.push_back(L"enterRoom:" + std::to_wstring(roomId) + L":" + std::to_wstring(hidden));
    }
    using CWndHall::addChatTarget;
    using CWndHall::addGiftTarget;
    using CWndHall::changeFontEffect;
    using CWndHall::chatTargetUserId;
    using CWndHall::sendChat;
    using CWndHall::sendDice;
    using CWndHall::sendFlower;
    // Lets sends take the hall's own way, through the room actions' checks.
    bool m_throughRoomActions = false;

protected:
    void sendRoomChat(int target, int type, const std::wstring& text) override {
        // When set, the base send runs, so the room actions' checks (self as target, banned user)
        // apply and post their tips. Otherwise it records "chat:target:type:text".
        if (m_throughRoomActions) return CWndHall::sendRoomChat(target, type, text);
        m_calls.push_back(L"chat:" + std::to_wstring(target) + L":" + std::to_wstring(type) + L":" + text);
    }
    void showUserMenu(int id) override { m_calls.push_back(L"showUserMenu:" + std::to_wstring(id)); }
    void selectUserRow(int id) override { m_calls.push_back(L"selectUserRow:" + std::to_wstring(id)); }
    void applyMicQueue(int type, bool action, int target) override {
        m_calls.push_back(L"applyMicQueue:" + std::to_wstring(type) + L":" + std::to_wstring(action) + L":" +
                          std::to_wstring(target));
    }
    void openAddress(const std::wstring& url) override { m_calls.push_back(L"open:" + url); }

private:
    Calls& m_calls;
};

// Records the thank-you and share requests of the chat links.
class LinkSendMsg : public CAppSendMsg {
public:
    // The base is given the same host for both of its constructor arguments. Each override records
    // the request's fields and answers true.
    LinkSendMsg(CContextHost& host, Calls& calls) : CAppSendMsg(host, host), m_calls(calls) {}
    bool sendThankYou(_msg_thank_you_req r) override {
        m_calls.push_back(L"thank:" + std::to_wstring(r.roomid) + L":" + std::to_wstring(r.fromid) + L":" +
                          std::to_wstring(r.toid) + L":" + std::to_wstring(r.propid) + L":" +
                          std::to_wstring(r.propnum));
        return true;
    }
    bool sendForward(_msg_forward_req r) override {
        m_calls.push_back(L"forward:" + std::to_wstring(r.userid) + L":" + std::to_wstring(r.propid) + L":" +
                          r.content + L":" + std::to_wstring(r.propmoney));
        return true;
    }
    bool sendRoomMic(_msg_room_mic_req r) override {
        m_calls.push_back(L"mic:" + std::to_wstring(r.type) + L":" + std::to_wstring(r.action) + L":" +
                          std::to_wstring(r.toid));
        return true;
    }

private:
    Calls& m_calls;
};

class HallChat : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ::setenv("XDG_DATA_HOME", (std::string(::testing::TempDir()) + "hall-chat-data").c_str(), 1);
        // The offscreen host kind is chosen before any window exists. The kit is set up once for
        // the suite with the installed program path.
        ui::CWindowWnd::SetHostKind(ui::HostKind::Offscreen);
        ui::ClientKit::setUp(Wide(InstallRoot()) + L"Bin/corvina_client");
    }

    void SetUp() override {
        ASSERT_FALSE(InstallRoot().empty()) << "CORVINA_ROOT names the built installation";
        // The web service is started before its address is written into the config, and the
        // context is initialised before its config is used.
        web.start();
        context.init(Wide(InstallRoot()));
        context.m_pConfig->setAppUrl(Wide(web.url()));
        context.m_pConfig->setAppDown(L"");
        self = context.getCurrentUser();
        self->setUserId(10001);
        // User 20002 is added with an empty name. The chat combo then shows it by id, as
        // "20002:20002".
        self->setUserName(L"小明");
        self->setUserToken(L"demo-token");
        room = std::make_shared<CRoomObj>();
        room->setHost(&context);
        room->setRoomId(8001);
        context.m_spRoom = room;
        room->addUser(10001, self);
        addUser(20001, L"小红");
        addUser(20002, L"");
        // The fixture's send, popup and chat objects are installed before the hall is created.
        context.m_pSendMsg = &sendMsg;
        context.m_pPopupMgr = &popups;
        context.m_pChatMessage = &chat;
        ASSERT_TRUE(hall.Create(ui::HWND(), CWndHall::kCaption, ui::WS_VISIBLE | ui::WS_OVERLAPPEDWINDOW, 0));
        hall.ShowWindow(true);
        uitest::Pump();
        // Targets are reset and calls cleared after creation, so each test starts with only the
        // default combo entries and no setup calls in the journal.
        hall.resetChatTargets();
        hall.resetGiftTargets();
        calls.clear();
    }

    void TearDown() override {
        // Menus are closed and their messages pumped before the hall goes. The context pointers
        // are cleared because they point at fixture members.
        ui::CMenuWnd::CloseAll();
        uitest::Pump();
        frametest::CloseHallAndTakeItsQuit(hall);
        context.m_pChatMessage = nullptr;
        context.m_pSendMsg = nullptr;
        context.m_pPopupMgr = nullptr;
        web.stop();
    }

    void addUser(int id, const std::wstring& name) {
        auto user = std::make_shared<CUserObj>();
        user->setUserId(id);
        user->setUserName(name);
        room->addUser(id, user);
    }
    template <typename T>
    T* find(const wchar_t* name) {
        // This is a static_cast with no type check, so the caller must name a control of type T. A
        // name that is not found gives null.
        return static_cast<T*>(hall.GetPaintManager().FindControl(name));
    }
    bool navigate(const wchar_t* pane, const std::wstring& url) {
        // Starts false, so a link the hall does not handle reports false. The return value is true
        // only when the hall cancelled the navigation itself.
        bool cancel = false;
        // Panes are chat containers or plain browsers (the hall's home page).
        hall.BeforeNavigate2(find<ui::CWebBrowserUI>(pane), url, cancel);
        return cancel;
    }
    std::vector<std::wstring> comboItems(const wchar_t* name) {
        std::vector<std::wstring> items;
        auto* combo = find<ui::CComboUI>(name);
        for (int i = 0; i < combo->GetCount(); ++i) {
            ui::CControlUI* item = combo->GetItemAt(i);
            // Each item reads "tag:text", for example "20001:小红".
            items.push_back(std::to_wstring(item->GetTag()) + L":" + item->GetText());
        }
        return items;
    }

    webservice::WebService web{webservice::WebServiceOptions{CORVINA_WEB_DEMO_FILE, {}, 0}};
    CAppContext context;
    CContextHost host{context};
    Calls calls;
    LinkSendMsg sendMsg{host, calls};
    ChatRecordingPopups popups{calls};
    CAppChatMessage chat{context};
    // Members are built in declaration order, so the hall comes after its context, host, send,
    // popup and chat objects and is destroyed before them.
    ChatRecordingHall hall{context, calls};
    std::shared_ptr<CUserObj> self;
    std::shared_ptr<CRoomObj> room;
};

TEST_F(HallChat, PanesTakeTheirSkeletonsAndTheRenderersLines) {
    for (const wchar_t* name :
         {L"ie_pubChat", L"ie_priChat", L"ie_vteChat", L"ie_myiChat", L"ie_min_horn_chat", L"ie_propChat"})
        EXPECT_TRUE(find<ui::CHtmlContainerUI>(name)->isPageReady()) << win::WideToUtf8(name);

    _tagChatMsgResp line;
    line.roomid = 8001;
    line.fromid = 20001;
    line.msgtype = 0;
    // The content carries a font wrapper and a script. The public pane must show the sender's name
    // and the text but not the script's body.
    line.content = L"<font style=\"font-family:Sans;font-size:12pt;color:#FF0000\">大家好<script>x()</script></font>";
    chat.showChatMessage(line);
    auto* pub = find<ui::CHtmlContainerUI>(L"ie_pubChat");
    ASSERT_EQ(pub->getBlockCount(), 1);
    EXPECT_NE(pub->getText().find(L"小红"), std::wstring::npos);
    EXPECT_NE(pub->getText().find(L"大家好"), std::wstring::npos);
    EXPECT_EQ(pub->getText().find(L"x()"), std::wstring::npos);

    // A line from the user's own id lands in the private pane and in the "my" pane as well.
    line.fromid = 10001;
    chat.showChatMessage(line);
    EXPECT_EQ(find<ui::CHtmlContainerUI>(L"ie_priChat")->getBlockCount(), 1);
    EXPECT_EQ(find<ui::CHtmlContainerUI>(L"ie_myiChat")->getBlockCount(), 1);

    line.fromid = 20001;
    // Addressed to the user by someone else, the line flashes the hall's surface exactly once.
    line.toid = 10001;
    chat.showChatMessage(line);
    EXPECT_EQ(dynamic_cast<ui::OffscreenSurface*>(hall.GetSurface())->GetFlashCount(), 1);
}

TEST_F(HallChat, LinksOfTheChatPanes) {
    struct LinkCase {
        const wchar_t* pane;
        std::wstring url;
        bool cancelled;
        std::vector<std::wstring> calls;
    };
    const std::wstring root = Wide(InstallRoot());
    const LinkCase cases[] = {
        {L"ie_pubChat", L"chatid://20001", true, {L"selectUserRow:20001"}},
        {L"ie_pubChat", L"chatid://10001", true, {}},
        {L"ie_pubChat", L"chatid://abc", true, {}},
        {L"ie_pubChat", L"chatid://99999999999", true, {}},
        {L"ie_pubChat", L"chatid://30000", true, {}},
        {L"ie_priChat", L"helloid://chatid://20001", true, {L"selectUserRow:20001"}},
        {L"ie_priChat", L"helloid://20001", true, {L"showRoomBroad:欢迎 小红(20001) 进入房间"}},
        {L"ie_pubChat", L"opencar://x", true, {L"showPersonal:6"}},
        {L"ie_pubChat", L"agreeid://20001", true, {L"applyMicQueue:7:0:20001"}},
        {L"ie_pubChat", L"refuseid://20001", true, {L"applyMicQueue:6:1:20001"}},
        {L"ie_pubChat", L"refusedrequestid://20001", true, {L"applyMicQueue:3:1:20001"}},
        {L"ie_pubChat", L"onsentrequestid://20001", true, {L"applyMicQueue:8:0:20001"}},
        {L"ie_pubChat", L"agreeid://0", true, {}},
        // A private mic the user must be let into is asked for; nobody
        // else's is.
        {L"ie_pubChat", L"connectvideo://20002", true, {L"mic:3:0:20002"}},
        {L"ie_pubChat", L"connectvideo://20001", true, {}},
        {L"ie_pubChat", L"connectvideo://0", true, {}},
        {L"ie_vteChat", L"gameid://77", true, {L"showRedPager:3:77"}},
        {L"ie_propChat", L"immchatredpager://0", true, {}},
        {L"ie_pubChat", L"thankyouuser://20001,5,1/", true, {L"thank:8001:10001:20001:5:1"}},
        {L"ie_priChat", L"forwarduser://20001,5,10;3|,300/", true, {L"forward:20001:5:10;3|:300"}},
        {L"ie_priChat", L"forwarduser://20001,5", true, {}},
        {L"ie_pubChat", L"btnphoto://https://example.org/a.png", true, {L"open:https://example.org/a.png"}},
        {L"ie_pubChat", L"btnphoto:///etc/passwd", true, {}},
        {L"ie_pubChat", L"btnphoto://" + root + L"config/../../../../etc/passwd", true, {}},
        {L"ie_pubChat",
         L"btnphoto://" + root + L"config/Chat.xml",
         true,
         {L"open:file://" + std::filesystem::weakly_canonical(root + L"config/Chat.xml").wstring()}},
        {L"ie_pubChat", L"tryroom://8002", false, {}},
        {L"ie_pubChat", L"http://example.org/", false, {}},
        {L"ie_min_horn_chat", L"tryroom://8002", true, {L"enterRoom:8002:0"}},
        {L"ie_min_horn_chat", L"tryroom://x", true, {}},
        {L"ie_min_horn_chat", L"chatid://20001", false, {}},
        {L"ie_HallHome", L"chatid://20001", false, {}},
    };
    // Mic status 3 is what makes the 20002 connectvideo case send. 20001 keeps its default status
    // and sends nothing.
    room->findUser(20002)->setMicStatus(3);
    for (const LinkCase& c : cases) {
        // The journal is cleared per case, so each case's calls are compared alone.
        calls.clear();
        EXPECT_EQ(navigate(c.pane, c.url), c.cancelled) << win::WideToUtf8(c.url);
        EXPECT_EQ(calls, c.calls) << win::WideToUtf8(c.url);
    }
    // The handled chatid links for 20001 also leave 20001 as the chat target.
    EXPECT_EQ(hall.chatTargetUserId(), 20001);
}

// The rolling gift display and the lucky wins follow the labels that tell
// whether the gift and lucky panes are shown.
TEST_F(HallChat, GiftLinesFollowTheShownPanes) {
    auto* giftLabel = find<ui::CControlUI>(L"label_show_prop");
    auto* luckyLabel = find<ui::CControlUI>(L"label_show_vte");
    ASSERT_NE(giftLabel, nullptr);
    ASSERT_NE(luckyLabel, nullptr);
    _tagSendPropResp gift;
    gift.roomid = 8001;
    gift.fromid = 20001;
    gift.toid = 20002;
    gift.propid = 116;
    gift.propnum = 1;
    for (bool shown : {false, true}) {
        // The labels' visibility is what isGiftPaneShown and isLuckyPaneShown report. Each round
        // queues one gift and then shows it.
        giftLabel->SetVisible(shown);
        luckyLabel->SetVisible(shown);
        EXPECT_EQ(hall.isGiftPaneShown(), shown);
        EXPECT_EQ(hall.isLuckyPaneShown(), shown);
        chat.showGift(gift);
        chat.showNextGift();
    }
    // The second line went to the gift pane.
    EXPECT_EQ(find<ui::CHtmlContainerUI>(L"ie_pubChat")->getBlockCount(), 1);
}

TEST_F(HallChat, TargetsAreOrderedByTheLatestChoice) {
    hall.addChatTarget(20001);
    // Adding 20001 again moves it ahead of 20002. 30000 is not in the room and is never added, so
    // 20001 stays selected.
    hall.addChatTarget(20002);
    hall.addChatTarget(20001);
    hall.addChatTarget(30000);
    EXPECT_THAT(comboItems(L"btn_combo_chat_user"), ElementsAre(L"0:所有人", L"20001:小红", L"20002:20002"));
    EXPECT_EQ(hall.chatTargetUserId(), 20001);
    // Removing the selected target drops the selection back to entry 0.
    hall.removeChatTarget(20001);
    EXPECT_EQ(hall.chatTargetUserId(), 0);
    EXPECT_THAT(comboItems(L"btn_combo_chat_user"), ElementsAre(L"0:所有人", L"20002:20002"));

    hall.addGiftTarget(20002);
    EXPECT_THAT(comboItems(L"room_combo_min_prop_user"), ElementsAre(L"0:请选择！", L"20002:20002"));
    // While the gift combo is disabled, new gift targets are not added to it.
    find<ui::CComboUI>(L"room_combo_min_prop_user")->SetEnabled(false);
    hall.addGiftTarget(20001);
    EXPECT_THAT(comboItems(L"room_combo_min_prop_user"), ElementsAre(L"0:请选择！", L"20002:20002"));
    hall.resetChatTargets();
    EXPECT_THAT(comboItems(L"btn_combo_chat_user"), ElementsAre(L"0:所有人"));
}

// The open gift pickers take every new gift target, also while the mass
// window holds the hall's own choice.
TEST_F(HallChat, AGiftTargetReachesTheGiftPickers) {
    hall.addGiftTarget(20002);
    find<ui::CComboUI>(L"room_combo_min_prop_user")->SetEnabled(false);
    hall.addGiftTarget(20001);
    // Each addGiftTarget, including the one while the combo is disabled, calls showBigProp and
    // then showMoreProp with that user and a false show flag.
    EXPECT_EQ(popups.pickerCalls, (Calls{L"showBigProp:20002:0", L"showMoreProp:20002:0", L"showBigProp:20001:0",
                                         L"showMoreProp:20001:0"}));
}

// The gift pickers send to the mass window's choice while the hall's own
// gift target is disabled.
TEST_F(HallChat, TheGiftPickersFollowTheHallsGiftTarget) {
    CGiftPickerFrame frame(popups, &context);
    // Without a hall there is nothing to follow. With one, mass mode tracks whether the hall's
    // gift combo is disabled.
    EXPECT_FALSE(frame.isMassMode()) << "no hall";
    frame.setHall(&hall);
    EXPECT_FALSE(frame.isMassMode());
    find<ui::CComboUI>(L"room_combo_min_prop_user")->SetEnabled(false);
    EXPECT_TRUE(frame.isMassMode());
}

TEST_F(HallChat, TheChatWindowsReadTheHallsTargetAndPrivateOption) {
    CChatFrame frame(popups, &context);
    frame.setHall(&hall);
    EXPECT_EQ(frame.hallWindow(), hall.GetHWND());
    // The frame reads the target and the private option from the hall's controls at each call, so
    // later changes in the hall show up without any notification.
    EXPECT_EQ(frame.chatTargetUserId(), 0);
    EXPECT_FALSE(frame.isSendDense());
    hall.addChatTarget(20001);
    find<ui::COptionUI>(L"btn_send_dense")->Selected(true);
    EXPECT_EQ(frame.chatTargetUserId(), 20001);
    EXPECT_TRUE(frame.isSendDense());
}

TEST_F(HallChat, TheInputsMenuCommandsActOnTheInput) {
    // The input sits on tab page 1. The layout is updated so the input has a real position to
    // click at.
    find<ui::CTabLayoutUI>(L"btn_tab_pages")->SelectItem(1);
    hall.GetPaintManager().UpdateLayout();
    auto* input = find<ui::CRichEditUI>(L"btn_rich_send");
    input->SetText(L"你好");
    const ui::Rect rc = input->GetPos();
    const ui::LPARAM at = ui::MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    // A mouse move to the input's centre comes before the right button press, so the press lands
    // on the input and opens its menu.
    hall.SendMessage(ui::WM_MOUSEMOVE, 0, at);
    hall.SendMessage(ui::WM_RBUTTONDOWN, 0, at);
    ui::CMenuWnd* menu = ui::CMenuWnd::GetActiveMenu();
    ASSERT_NE(menu, nullptr);
    menu->ItemClicked(menu->FindMenuItem(L"_menu_chat_selall"));
    uitest::Pump();
    EXPECT_EQ(input->GetSelText(), L"你好");
}

TEST_F(HallChat, TheInputSendsFontWrappedHtmlToTheTarget) {
    CHARFORMATW font;
    font.cbSize = 12;
    // COLORREF order is 0x00BBGGRR, so 0x000000FF is red and appears as "#FF0000". Effect bit 1 is
    // bold, which adds the inner <b>.
    font.crTextColor = 0x000000FF;
    font.dwEffects = 1;
    std::wcscpy(font.szFaceName, L"Sans");
    context.m_pConfig->saveFont(0, font);
    auto* input = find<ui::CRichEditUI>(L"btn_rich_send");
    // An empty input sends nothing.
    hall.sendChat();
    EXPECT_TRUE(calls.empty());
    input->SetText(L"你好 <b>");
    hall.addChatTarget(20001);
    find<ui::COptionUI>(L"btn_send_dense")->Selected(true);
    hall.sendChat();
    // Type 1 comes from the private option. The typed "<b>" is escaped to "&lt;b&gt;" inside the
    // font and bold wrappers.
    EXPECT_THAT(calls, ElementsAre(L"chat:20001:1:<font style=\"font-family:Sans;font-size:12pt;color:#FF0000\">"
                                   L"<b>你好 &lt;b&gt;</b></font>"));
    EXPECT_EQ(input->GetText(), L"");

    calls.clear();
    hall.sendDice();
    // Only the dice records a call here; the flower records nothing. "chat:0:6:" is nine
    // characters, so substr(9) is the thrown number, which must be from 1 to 6.
    hall.sendFlower();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_TRUE(calls[0].starts_with(L"chat:0:6:"));
    const int thrown = std::stoi(calls[0].substr(9));
    EXPECT_GE(thrown, 1);
    EXPECT_LE(thrown, 6);
}

TEST_F(HallChat, RefusedSendsLeaveATipInThePrivatePaneAndTheInputEmptied) {
    // The base send runs, so its refusals post a tip into the private pane. The input is emptied
    // even when the send is refused.
    hall.m_throughRoomActions = true;
    auto* input = find<ui::CRichEditUI>(L"btn_rich_send");
    auto* pri = find<ui::CHtmlContainerUI>(L"ie_priChat");
    const struct {
        int target;
        bool dense;
        bool banned;
        const wchar_t* tip;
    } cases[] = {
        {10001, false, false, L"对不起，您不能对自己发言！"},
        {20001, false, true, L"对不起，您已被管理员禁止了发言！"},
    };
    for (const auto& c : cases) {
        self->setBanChat(c.banned);
        input->SetText(L"你好");
        hall.addChatTarget(c.target);
        find<ui::COptionUI>(L"btn_send_dense")->Selected(c.dense);
        const int before = pri->getBlockCount();
        hall.sendChat();
        EXPECT_EQ(pri->getBlockCount(), before + 1) << win::WideToUtf8(c.tip);
        EXPECT_NE(pri->getText().find(c.tip), std::wstring::npos) << win::WideToUtf8(c.tip);
        EXPECT_EQ(input->GetText(), L"");
    }
    // Clears the ban on the shared current user again.
    self->setBanChat(false);
}

TEST_F(HallChat, FontControlsShowAndChangeTheSavedFont) {
    CHARFORMATW font;
    font.cbSize = 14;
    font.crTextColor = 0x00332211;
    // Effect bit 2 is italic, so after applying the font, italic is selected and bold is not.
    font.dwEffects = 2;
    std::wcscpy(font.szFaceName, L"Sans");
    context.m_pConfig->saveFont(0, font);
    hall.applyChatFont();
    EXPECT_FALSE(find<ui::COptionUI>(L"btn_font_bold")->IsSelected());
    EXPECT_TRUE(find<ui::COptionUI>(L"btn_font_italic")->IsSelected());
    EXPECT_EQ(find<ui::CRichEditUI>(L"btn_rich_send")->GetDefaultCharFormat(), font);

    // Turning bold on and italic off leaves the saved effects at 1.
    hall.changeFontEffect(L"btn_font_bold");
    hall.changeFontEffect(L"btn_font_italic");
    EXPECT_EQ(context.m_pConfig->loadFont(0).dwEffects, 1u);

    // The message's lParam is read as 0xRRGGBB and stored in COLORREF order. 0x112233 becomes
    // 0x00332211, the colour already saved, while 0xAABBCC becomes 0x00CCBBAA.
    hall.SendMessage(CWndHall::WM_FONT_COLOR_SELECTED, 0, 0x112233);
    EXPECT_EQ(context.m_pConfig->loadFont(0).crTextColor, 0x00332211u);
    hall.SendMessage(CWndHall::WM_FONT_COLOR_SELECTED, 0, 0xAABBCC);
    EXPECT_EQ(context.m_pConfig->loadFont(0).crTextColor, 0x00CCBBAAu);
    EXPECT_EQ(find<ui::CRichEditUI>(L"btn_rich_send")->GetDefaultCharFormat().crTextColor, 0x00CCBBAAu);
}

TEST_F(HallChat, PaneMenusOfTheThreePanesThatHaveOne) {
    struct MenuCase {
        const wchar_t* pane;
        const wchar_t* file;
        const wchar_t* cut;
        const wchar_t* copy;
        const wchar_t* paste;
    };
    const MenuCase cases[] = {
        {L"ie_pubChat", L"MenuClearScreenPub.xml", L"MenuPubCut", L"MenuPubCopy", L"MenuPubPaste"},
        {L"ie_priChat", L"MenuClearScreenPri.xml", L"MenuPriCut", L"MenuPriCopy", L"MenuPriPaste"},
        {L"ie_min_horn_chat", L"MenuClearScreenHorn.xml", L"MenuHronCut", L"MenuHronCopy", L"MenuHronPaste"},
    };
    for (const MenuCase& c : cases) {
        auto* pane = find<ui::CHtmlContainerUI>(c.pane);
        // A line is added so the pane is not empty when its menu opens.
        pane->appendHtml(L"<div>line</div>");
        // The previous pane's menu is closed first, so GetActiveMenu returns this pane's menu.
        ui::CMenuWnd::CloseAll();
        uitest::Pump();
        EXPECT_TRUE(hall.ShowContextMenu(pane, {1, 1}));
        ui::CMenuWnd* menu = ui::CMenuWnd::GetActiveMenu();
        ASSERT_NE(menu, nullptr) << win::WideToUtf8(c.file);
        EXPECT_EQ(menu->GetSkinFile(), c.file);
        // Cut and paste are disabled for the read-only panes, and copy is disabled while nothing
        // is selected.
        EXPECT_FALSE(menu->FindMenuItem(c.cut)->IsEnabled());
        EXPECT_FALSE(menu->FindMenuItem(c.paste)->IsEnabled());
        EXPECT_FALSE(menu->FindMenuItem(c.copy)->IsEnabled()) << "nothing selected";
    }
    ui::CMenuWnd::CloseAll();
    uitest::Pump();
    for (const wchar_t* quiet : {L"ie_vteChat", L"ie_myiChat", L"ie_propChat"}) {
        // These three panes report the event as handled but open no menu.
        EXPECT_TRUE(hall.ShowContextMenu(find<ui::CHtmlContainerUI>(quiet), {1, 1}));
        EXPECT_EQ(ui::CMenuWnd::GetActiveMenu(), nullptr);
    }
}

}  // namespace
