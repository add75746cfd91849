// The popup manager's broadcast and horn windows.
#include "frame/AppPopupMgr.h"

#include <memory>

#include "chat/RoomLines.h"
#include "chat/WndEditBroad.h"
#include "chat/WndRoomBroad.h"
#include "chat/WndSendHorn.h"

int CAppPopupMgr::showEditBroad(win::HWND owner) {
    CWndEditBroad window(context());
    // The list is loaded through runModal's callback, not before the call.
    return static_cast<int>(window.runModal(owner, [&] { window.loadBroadList(1); }));
}

void CAppPopupMgr::showRoomBroad(win::HWND owner, const std::wstring& text) {
    CAppContext& ctx = context();
    CWndRoomBroad* window = keep<CWndRoomBroad>(
        [&]() -> std::unique_ptr<CWndRoomBroad> {
            auto made = std::make_unique<CWndRoomBroad>(ctx, chatFrame());
            // When the window cannot be made nothing is kept, so the next call tries again.
            if (!made->createHidden(owner)) return nullptr;
            made->CenterWindow();
            return made;
        },
        true);
    if (!window) return;
    // Font, lists and input text are reread on every call, for a new or a kept window.
    window->loadFontSettings();
    window->loadMessageList();
    window->setInputText(text);
    window->showWithFocus();
    window->setShown(true);
}

void CAppPopupMgr::showSendHorn(win::HWND owner) {
    CAppContext& ctx = context();
    CWndSendHorn* window = keep<CWndSendHorn>(
        [&]() -> std::unique_ptr<CWndSendHorn> {
            auto made = std::make_unique<CWndSendHorn>(ctx, chatFrame());
            if (!made->createHidden(owner)) return nullptr;
            // The room font is applied only when the window is made; later calls reuse the window
            // without rereading it.
            made->applyFont(kRoomFont);
            return made;
        },
        true);
    if (!window) return;
    // Centred on every call, not only when made.
    window->CenterWindow();
    window->showWithFocus();
    window->setShown(true);
}
