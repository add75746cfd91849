// The popup manager's chat input windows: common messages, the automatic
// reply, quick send, and the colour and font dialogs.
#include "frame/AppPopupMgr.h"

#include "chat/WndAddMsg.h"
#include "chat/WndAutoReply.h"
#include "chat/WndEditMsg.h"
#include "chat/WndShortcut.h"

int CAppPopupMgr::showEditMsg(win::HWND owner) {
    CWndEditMsg window(context(), m_chatFrame);
    return static_cast<int>(window.runModal(owner, [&] { window.loadMessageList(); }));
}

int CAppPopupMgr::showAddMsg(win::HWND owner, int addFlag, int messageId) {
    CWndAddMsg window(context(), m_chatFrame, addFlag, messageId);
    return static_cast<int>(window.runModal(owner));
}

int CAppPopupMgr::showAutoReply(win::HWND owner) {
    CWndAutoReply window(context(), m_chatFrame);
    return static_cast<int>(window.runModal(owner));
}

// The anchor is in the owner's client coordinates; the list opens above and
// to the left of it.
void CAppPopupMgr::showShortcut(win::HWND owner, const ui::Rect& anchor) {
    CAppContext& ctx = context();
    CWndShortcut* window = keep<CWndShortcut>([&]() -> std::unique_ptr<CWndShortcut> {
        auto made = std::make_unique<CWndShortcut>(ctx, m_chatFrame);
        if (!made->createHidden(owner)) return nullptr;
        return made;
    });
    if (!window) return;
    window->loadMessageList();
    ui::Point corner{anchor.left, anchor.top};
    if (ui::CWindowWnd* ownerWindow = ui::CWindowWnd::FromHandle(owner)) corner = ownerWindow->ClientToScreen(corner);
    const int left = corner.x - 100;
    const int top = corner.y - 400;
    window->MoveWindow({left, top, left + CWndShortcut::kWidth, top + CWndShortcut::kHeight});
    window->showWithFocus();
}

void CAppPopupMgr::chooseColor(win::HWND, const ui::Rect&) {}

void CAppPopupMgr::chooseFont(win::HWND, ui::CRichEditUI*) {}
