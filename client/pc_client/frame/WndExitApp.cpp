/*
 * The exit dialog: InitWindow enables the buttons by whether the hall window shows the room page,
 * and Notify turns each click into one of three exits. Each step that touches the hall, the
 * channels or the process is a virtual method, and the hall steps do nothing without a hall
 * window. Log-out starts a fresh copy first and leaves the room and closes the hall only after
 * that succeeds.
 */
#include "frame/WndExitApp.h"

#include <unistd.h>

#include "core/AppContext.h"
#include "facade/AppSendMsg.h"
#include "frame/AppPopupMgr.h"
#include "frame/MainFrm.h"
#include "frame/WndHall.h"
#include "platform/uikit/ControlUI.h"
#include "platform/uikit/TabLayoutUI.h"
#include "platform/win/Paths.h"
#include "platform/win/Process.h"

namespace {

// Null when there is no main frame or when it has no hall.
CWndHall* Hall() { return g_pMainFrm ? g_pMainFrm->getHall() : nullptr; }

}  // namespace

CWndExitApp::CWndExitApp() = default;

std::wstring CWndExitApp::GetWindowClassName() const { return L"_ExitAppWnd"; }

std::wstring CWndExitApp::GetSkinFolder() { return L"skin/"; }

std::wstring CWndExitApp::GetSkinFile() { return L"WndExitApp.xml"; }

void CWndExitApp::InitWindow() {
    m_btnExitRoom = m_PaintManager.FindControl(L"btn_exit_room");
    m_btnExitHall = m_PaintManager.FindControl(L"btn_exit_hall");
    m_btnExitLogin = m_PaintManager.FindControl(L"btn_exit_login");
    // In the room only leaving the room is offered; on the hall page only leaving the program or
    // the account.
    bool inRoom = hallPage() != 0;
    if (m_btnExitRoom) m_btnExitRoom->SetEnabled(inRoom);
    if (m_btnExitHall) m_btnExitHall->SetEnabled(!inRoom);
    if (m_btnExitLogin) m_btnExitLogin->SetEnabled(!inRoom);
}

void CWndExitApp::Notify(ui::TNotifyUI& msg) {
    if (msg.sType == L"windowinit") {
        // The skin is applied at init only; without a config the layout keeps its own look.
        if (CAppConfig* config = CAppContext::instance().m_pConfig) ApplyChangeSkin(m_PaintManager, *config);
        return;
    }
    if (msg.sType != L"click" || !msg.pSender) return;
    const std::wstring& name = msg.pSender->GetName();
    if (name == L"btn_close") {
        Close(1);
    } else if (name == L"btn_exit_room") {
        Close(1);
        exitRoom();
    } else if (name == L"btn_exit_hall") {
        Close(1);
        exitProgram();
    } else if (name == L"btn_exit_login") {
        // Log-out closes this window itself, both on success and on failure.
        logOut();
    }
}

void CWndExitApp::exitProgram() {
    // Resets the room view, closes the hall window, closes the room then the login channel, and
    // then ends the process.
    leaveRoom();
    closeHallWindow();
    closeChannels();
    endProcess();
}

void CWndExitApp::logOut() {
    // Without a fresh copy the user would be left with no client at all:
    // he stays signed in and is told so, over this window while it is open.
    if (!startProgram(programPath())) {
        reportStartFailure();
        Close(1);
        return;
    }
    Close(1);
    leaveRoom();
    closeHall();
}

int CWndExitApp::hallPage() const {
    CWndHall* hall = Hall();
    if (!hall) return 0;
    auto* pages = dynamic_cast<ui::CTabLayoutUI*>(hall->GetPaintManager().FindControl(L"btn_tab_pages"));
    // A missing tab control counts as the hall page.
    return pages ? pages->GetCurSel() : 0;
}

void CWndExitApp::exitRoom() {
    if (CWndHall* hall = Hall()) hall->exitRoom();
}

void CWndExitApp::leaveRoom() {
    if (CWndHall* hall = Hall()) hall->leaveRoom();
}

void CWndExitApp::closeHall() {
    if (CWndHall* hall = Hall()) hall->closeHall();
}

void CWndExitApp::closeHallWindow() {
    if (CWndHall* hall = Hall()) hall->Close(1);
}

void CWndExitApp::closeChannels() {
    if (CAppSendMsg* sendMsg = CAppContext::instance().m_pSendMsg) {
        sendMsg->closeRoom();
        sendMsg->closeLogin();
    }
}

// _exit skips atexit handlers and static destructors, so any cleanup must happen in the steps
// before it.
void CWndExitApp::endProcess() { _exit(0); }

bool CWndExitApp::startProgram(const std::wstring& program) {
    // An empty path is refused without trying to launch.
    return !program.empty() && win::LaunchProcess(program, {});
}

std::wstring CWndExitApp::programPath() const { return win::ModuleFilePath(); }

void CWndExitApp::reportStartFailure() { ShowToolTip(GetHWND(), L"无法启动新的客户端，请稍后再试"); }
