/*
 * Builds the updater window from skin/WndUpdate.xml and makes it the controller's sink. InitWindow
 * routes the environment's post to a window message, HandleCustomMessage runs each posted call on
 * this thread, and onSuccess or onError show a message box, act on the outcome and close.
 * windowinit starts the controller; OnFinalMessage clears the sink, ends the message loop and
 * deletes the window.
 */
#include "WndMainFrm.h"

#include "AppControl.h"
#include "HintList.h"
#include "UpdateOutcome.h"

#include "platform/uikit/ControlUI.h"
#include "platform/uikit/MessageBoxWnd.h"
#include "platform/uikit/ProgressUI.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/Window.h"

namespace {

const wchar_t* const kSuccessText = L"软件升级成功";
const wchar_t* const kErrorText = L"由于网络原因，升级文件出错，请点击确定，下载最新安装包，并重新安装";

}  // namespace

CWndMainFrm::CWndMainFrm(CAppControl& control) : m_control(control) {}

std::wstring CWndMainFrm::GetWindowClassName() const { return L"_MainWnd"; }

std::wstring CWndMainFrm::GetSkinFolder() { return L"skin/"; }

std::wstring CWndMainFrm::GetSkinFile() { return L"WndUpdate.xml"; }

void CWndMainFrm::InitWindow() {
    m_control.m_hWnd = GetHWND();
    m_control.m_sink = this;
    // Each worker call is wrapped in a payload and posted to this window, so calls run on its
    // thread in posting order; the lambda captures the handle, not this.
    m_control.m_environment.post = [hwnd = GetHWND()](UpdateEnvironment::SinkCall call) {
        win::PostMessage(hwnd, WM_UPDATE_SINK_CALL, 0, 0,
                         win::Payload::Make<UpdateEnvironment::SinkCall>(std::move(call)));
    };
    SetWindowText(m_control.m_titleName);
    if (ui::CControlUI* title = m_PaintManager.FindControl(L"lab_title")) title->SetText(m_control.m_titleName);
    m_updateHint = m_PaintManager.FindControl(L"update_hint");
    m_downloadHint = m_PaintManager.FindControl(L"download_hint");
    // Controls missing from the skin stay null, and every update to them is skipped.
    m_progress = dynamic_cast<ui::CProgressUI*>(m_PaintManager.FindControl(L"down_progress"));
    if (m_updateHint) m_updateHint->SetText(NumberedHints(m_control.m_updateHint));
}

void CWndMainFrm::Notify(ui::TNotifyUI& msg) {
    // The update starts only once the window is initialised, so posted calls find the post hook
    // set and the controls already looked up.
    if (msg.sType == L"windowinit")
        m_control.start();
    else if (msg.sType == L"click")
        onClick(msg);
}

void CWndMainFrm::onClick(ui::TNotifyUI& msg) {
    if (!msg.pSender) return;
    const std::wstring& name = msg.pSender->GetName();
    if (name == L"closebtn")
        Close(2);
    else if (name == L"minbtn")
        SendMessage(ui::WM_SYSCOMMAND, ui::SC_MINIMIZE, 0);
    else if (name == L"btn_confirm")
        Close(1);
}

ui::LRESULT CWndMainFrm::HandleCustomMessage(ui::UINT uMsg, ui::WPARAM wParam, ui::LPARAM lParam, bool& bHandled) {
    if (uMsg != WM_UPDATE_SINK_CALL) return WindowImplBase::HandleCustomMessage(uMsg, wParam, lParam, bHandled);
    bHandled = true;
    // The call is taken out of the payload, so it runs at most once; a message without one is
    // still marked handled.
    if (win::Payload* payload = GetCurrentPayload())
        if (auto call = payload->Take<UpdateEnvironment::SinkCall>()) (*call)(*this);
    return 0;
}

void CWndMainFrm::OnFinalMessage(ui::HWND hWnd) {
    WindowImplBase::OnFinalMessage(hWnd);
    // The sink is cleared before the window deletes itself; PostQuitMessage(0) ends
    // RunMessageLoop, after which UpdaterMain waits for the swap guard.
    m_control.m_sink = nullptr;
    win::PostQuitMessage(0);
    delete this;
}

void CWndMainFrm::showMessage(const std::wstring& text) {
    ui::CMessageBoxWnd::Show(GetHWND(), text, m_control.m_titleName);
}

void CWndMainFrm::onSuccess() {
    showMessage(kSuccessText);
    StartUpdatedClient(m_control);
    close();
}

void CWndMainFrm::onError() {
    showMessage(kErrorText);
    HandleFailedUpdate(m_control);
    close();
}

void CWndMainFrm::setHintText(const std::wstring& text) {
    if (m_downloadHint) m_downloadHint->SetText(text);
}

void CWndMainFrm::setProgress(int percent) {
    if (!m_progress) return;
    m_progress->SetValue(percent);
    // For 42 the bar is set to 42 and its text to "42%".
    m_progress->SetText(std::to_wstring(percent) + L"%");
}

void CWndMainFrm::close() { Close(1); }
