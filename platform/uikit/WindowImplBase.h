// The base of the program's windows: a window whose content is built from a
// skin layout file, with a paint manager, notifications, message filters and
// the builder callback for the program's own element names.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/uikit/DialogBuilder.h"
#include "platform/uikit/PaintManagerUI.h"
#include "platform/uikit/WindowWnd.h"

namespace ui {

class WindowImplBase : public CWindowWnd, public INotifyUI, public IMessageFilterUI, public IDialogBuilderCallback {
public:
    WindowImplBase();
    ~WindowImplBase() override;

    // The skin folder below the installation root (or an absolute folder),
    // and the layout file in it (or layout text starting with '<').
    virtual std::wstring GetSkinFolder() = 0;
    virtual std::wstring GetSkinFile() = 0;
    // Runs once the layout is built and attached.
    virtual void InitWindow() {}

    void Notify(TNotifyUI& msg) override;
    CControlUI* CreateControl(const std::wstring& pstrClass) override;
    LRESULT MessageHandler(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) override;

    LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override;
    // Messages the window handles itself; leave `bHandled` false for the
    // kit's handling.
    virtual LRESULT HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled);
    virtual LRESULT OnCreate(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled);
    virtual LRESULT OnClose(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled);
    virtual LRESULT OnDestroy(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled);
    virtual LRESULT OnSize(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled);
    // Close, minimise, maximise and restore.
    virtual LRESULT OnSysCommand(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled);
    void OnFinalMessage(HWND hWnd) override;
    void PaintClient(cairo_t* cr, const Rect& rc) override;

    // Why the layout could not be built (empty when it was).
    const std::wstring& GetSkinError() const { return m_skinError; }
    CPaintManagerUI& GetPaintManager() { return m_PaintManager; }

    // Window timers: WM_TIMER reaches HandleCustomMessage.
    bool SetTimer(uintptr_t id, unsigned elapse);
    bool KillTimer(uintptr_t id);

protected:
    Size GetInitialSize() const override;

    CPaintManagerUI m_PaintManager;

private:
    class Host;
    // Presses and drags on the caption band: see HandleMessage.
    bool HandleCaptionMouse(UINT uMsg, WPARAM wParam, Point pt);

    std::unique_ptr<Host> m_host;
    std::wstring m_skinError;
    // Where the left button went down on the caption band, while it is held
    // and the pointer has not moved off far enough to move the window.
    std::optional<Point> m_captionPress;
};

}  // namespace ui
