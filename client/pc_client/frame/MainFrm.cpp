/*
 * Routes the main frame's window messages: the timer, the two service-failure messages and the
 * channel messages. The channel messages go through a table built from CORVINA_MAIN_FRAME_HANDLERS
 * and indexed by their offset from kFirstChannelMessage. The frame owns the hall window it
 * creates, and the login window while that runs modally. m_roomBeatMisses is shared by the timer
 * and the dropped-connection handler to decide when to reconnect.
 */
#include "frame/MainFrm.h"

#include "chat/AppChatMessage.h"
#include "controls/ViewPropUI.h"
#include "core/AppContext.h"
#include "model/RoomObj.h"
#include "model/UserObj.h"
#include "facade/AppSendMsg.h"
#include "frame/AppPopupMgr.h"
#include "frame/WndHall.h"
#include "frame/WndLogin.h"

CWndMainFrm* g_pMainFrm = nullptr;

namespace {

#define CORVINA_ROUTE(message, handler) {message, &CWndMainFrm::handler, #handler},
// Each macro entry becomes a Route with its message, member pointer and name, in the macro's
// order.
const CWndMainFrm::Route kRoutes[] = {CORVINA_MAIN_FRAME_HANDLERS(CORVINA_ROUTE)};
#undef CORVINA_ROUTE

constexpr std::size_t kRouteCount = sizeof kRoutes / sizeof kRoutes[0];
// Only the count is checked, so the macro must list the messages in the order of their values:
// entry i must handle kFirstChannelMessage + i.
static_assert(kRouteCount == kLastChannelMessage - kFirstChannelMessage + 1, "one handler for every channel message");

constexpr ui::UINT kLoginStyle =
    ui::WS_POPUPWINDOW | ui::WS_VISIBLE | ui::WS_CLIPSIBLINGS | ui::WS_CLIPCHILDREN | ui::WS_DLGFRAME;

}  // namespace

CWndMainFrm::CWndMainFrm(CAppContext& context) : m_context(context) {}

CWndMainFrm::CWndMainFrm() : CWndMainFrm(CAppContext::instance()) {}

CWndMainFrm::~CWndMainFrm() {
    // The hall leaves the skin observer before it is deleted, so the observer keeps no deleted
    // window.
    if (m_hall) {
        m_context.m_skinObserver.removeReceiver(m_hall);
        delete m_hall;
        m_hall = nullptr;
    }
}

const CWndMainFrm::Route* CWndMainFrm::dispatchTable(std::size_t& count) {
    count = kRouteCount;
    return kRoutes;
}

std::wstring CWndMainFrm::GetWindowClassName() const { return L"_MainWnd"; }

std::wstring CWndMainFrm::GetSkinFolder() { return L"skin"; }

std::wstring CWndMainFrm::GetSkinFile() { return L"WndMainFrm.xml"; }

void CWndMainFrm::InitWindow() {
    if (m_context.m_pSendMsg) {
        m_context.m_pSendMsg->setWindow(GetHWND());
    }
}

ui::LRESULT CWndMainFrm::HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) {
    if (uMsg == ui::WM_TIMER) {
        bHandled = true;
        return onTimer(uMsg, wParam, lParam, bHandled);
    }
    if (uMsg == WM_LOGIN_SERVICE_FAILED) {
        bHandled = true;
        return onLoginServiceFailed(uMsg, wParam, lParam, bHandled);
    }
    if (uMsg == WM_ROOM_SERVICE_DROPPED) {
        bHandled = true;
        return onRoomServiceDropped(uMsg, wParam, lParam, bHandled);
    }
    // Example: uMsg == kFirstChannelMessage + 2 picks kRoutes[2], onWechatCode.
    if (uMsg >= kFirstChannelMessage && uMsg <= kLastChannelMessage) {
        bHandled = true;
        const Route& route = kRoutes[uMsg - kFirstChannelMessage];
        return (this->*route.handler)(uMsg, wParam, lParam, bHandled);
    }
    // Any other message is left to the base window.
    bHandled = false;
    return 0;
}

// The room beat counts the beats the room service left unanswered; from the
// fourth tick without a reply on, every tick connects the room anew.
ui::LRESULT CWndMainFrm::onTimer(UINT, WPARAM wParam, LPARAM, bool& bHandled) {
    CAppSendMsg* sendMsg = m_context.m_pSendMsg;
    if (wParam == TIMER_ROOM_HEART_BEAT) {
        if (m_roomBeatMisses < kMissedBeatThreshold) {
            ++m_roomBeatMisses;
        } else {
            reconnectRoom();
        }
        // The beat is sent on every tick, also after a reconnect.
        if (sendMsg) {
            sendMsg->sendRoomHeartBeat();
        }
        return 0;
    }
    if (wParam == TIMER_LOGIN_WAIT) {
        // The wait timer runs once; a tick while no greeting or sign-in is awaited, as after a
        // give-up, only stops it.
        stopTimer(TIMER_LOGIN_WAIT);
        if (m_loginWait == LoginWait::Greeting || m_loginWait == LoginWait::SignIn) {
            failLogin(kTimeoutText);
        }
        return 0;
    }
    if (wParam == TIMER_LOGIN_HEART_BEAT) {
        if (sendMsg) {
            sendMsg->sendLoginHeartBeat();
        }
        return 0;
    }
    // Unknown timer ids clear the bHandled that HandleCustomMessage had set, so they reach the
    // base window.
    bHandled = false;
    return 0;
}

// A connection known to be gone is not waited for beat by beat: the user is
// told at once and the room connected anew, and every later beat tries
// again until the room takes the user back.
ui::LRESULT CWndMainFrm::onRoomServiceDropped(UINT, WPARAM, LPARAM, bool&) {
    const auto room = m_context.getCurrentRoom();
    // Without a current room, or with room id 0, nothing is reconnected.
    if (!room || room->getRoomId() == 0) {
        return 0;
    }
    m_roomBeatMisses = kMissedBeatThreshold;
    reconnectRoom();
    return 0;
}

void CWndMainFrm::reconnectRoom() {
    const auto user = m_context.getCurrentUser();
    const auto room = m_context.getCurrentRoom();
    // The hall's reconnect needs the hall, the user and the room; the tip is shown in any case.
    if (m_hall && user && room) {
        m_hall->reconnectRoom(room->getRoomId(), user->getOnlineStatus());
    }
    showChatTip(kReconnectTip);
}

void CWndMainFrm::showLogin() {
    // The login window gets the frame as its waits before it is created. ShowModal blocks until it
    // closes, so m_login is set only while it runs, which lets createHall close it.
    m_login = new CWndLogin(m_context);
    m_login->setWaits(this);
    m_login->Create(ui::HWND(), L"用户登录", kLoginStyle, 0);
    m_login->CenterWindow();
    m_login->ShowModal();
    delete m_login;
    m_login = nullptr;
}

void CWndMainFrm::createHall() {
    // Closing the login first ends its modal run in showLogin, which then deletes it; an existing
    // hall is kept and not opened twice.
    if (m_login) {
        m_login->Close(ui::IDOK);
    }
    if (m_hall) {
        return;
    }
    m_hall = newHall();
    m_hall->Create(ui::HWND(), CWndHall::kCaption, ui::WS_VISIBLE | ui::WS_OVERLAPPEDWINDOW, 0);
    m_context.m_skinObserver.addReceiver(m_hall);
    CWndHall* hall = m_hall;
    // The callback holds its own copy of the hall pointer and tells the hall when the gift panel
    // is ready.
    CViewPropUI::buildLayout(m_context, [hall](bool) { hall->onGiftPanelReady(); });
    m_hall->CenterWindow();
    m_hall->showHallHome();
    m_hall->setupTrayIcon();
    m_hall->ShowWindow(true);
    m_hall->SendMessage(ui::WM_SYSCOMMAND, ui::SC_MAXIMIZE);
}

CWndHall* CWndMainFrm::newHall() { return new CWndHall(m_context); }

void CWndMainFrm::stopRoomHeartBeat() { stopTimer(TIMER_ROOM_HEART_BEAT); }

bool CWndMainFrm::startTimer(std::uintptr_t id, unsigned milliseconds) { return SetTimer(id, milliseconds); }

bool CWndMainFrm::stopTimer(std::uintptr_t id) { return KillTimer(id); }

int CWndMainFrm::showToolTip(ui::HWND owner, const std::wstring& text) { return ShowToolTip(owner, text); }

void CWndMainFrm::showChatTip(const std::wstring& text) {
    if (m_context.m_pChatMessage) {
        m_context.m_pChatMessage->showLimitsTip(text);
    }
}
