// The updater's window: the change notes, the progress bar and the progress
// text, and the end of the update (message box, the client started again or
// the full installer's address opened). The worker's calls arrive as posted
// messages and run here, on the window's thread.
#pragma once

#include "ControlSink.h"

#include "platform/uikit/WindowImplBase.h"

class CAppControl;

namespace ui {
class CControlUI;
class CProgressUI;
}  // namespace ui

class CWndMainFrm : public ui::WindowImplBase, public CControlSink {
public:
    explicit CWndMainFrm(CAppControl& control);

    std::wstring GetWindowClassName() const override;
    std::wstring GetSkinFolder() override;
    std::wstring GetSkinFile() override;
    void InitWindow() override;
    void Notify(ui::TNotifyUI& msg) override;
    ui::LRESULT HandleCustomMessage(ui::UINT uMsg, ui::WPARAM wParam, ui::LPARAM lParam, bool& bHandled) override;
    void OnFinalMessage(ui::HWND hWnd) override;

    void onError() override;
    void onSuccess() override;
    void setHintText(const std::wstring& text) override;
    void setProgress(int percent) override;
    void close() override;

    static constexpr ui::UINT WM_UPDATE_SINK_CALL = ui::WM_APP + 0x101;

protected:
    // The message box of the end, owned by this window.
    virtual void showMessage(const std::wstring& text);

private:
    void onClick(ui::TNotifyUI& msg);

    CAppControl& m_control;
    ui::CControlUI* m_updateHint = nullptr;
    ui::CControlUI* m_downloadHint = nullptr;
    ui::CProgressUI* m_progress = nullptr;
};
