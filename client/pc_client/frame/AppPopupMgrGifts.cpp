// The popup manager's gift pickers, and the room's popups shown and hidden
// with the room page.
#include "frame/AppPopupMgr.h"

#include <functional>
#include <memory>

#include "av/WndSettingsAudio.h"
#include "chat/WndRoomBroad.h"
#include "chat/WndSendHorn.h"
#include "dialogs/WndMoreProp.h"
#include "dialogs/WndShowProp.h"

namespace {

// A kept gift picker, made hidden over `owner` on the first call.
template <class Window>
std::function<std::unique_ptr<Window>()> MakePicker(CAppContext& context, CGiftPickerFrame& frame, win::HWND owner) {
    return [&context, &frame, owner]() -> std::unique_ptr<Window> {
        auto made = std::make_unique<Window>(context, frame);
        if (!made->createHidden(owner)) return nullptr;
        return made;
    };
}

// A picker that was never shown, or was closed, keeps its receiver until it
// is shown again.
template <class Window>
void ShowPicker(Window* window, int userId, bool show) {
    if (!window) return;
    if (!show) {
        if (window->isShown()) window->setReceiver(userId);
        return;
    }
    window->CenterWindow();
    window->setReceiver(userId);
    window->showWithFocus();
    window->setShown(true);
}

// A room popup the user left open comes back with the room page; one he
// closed stays hidden.
template <class Window>
void FollowRoomPage(Window* window, bool room) {
    if (!window) return;
    if (room && window->isShown()) window->ShowWindow(true, true);
    else if (room || window->isShown()) window->ShowWindow(false, false);
}

}  // namespace

void CAppPopupMgr::showMoreProp(win::HWND owner, int userId, bool show) {
    if (!show) return ShowPicker(findKept<CWndMoreProp>(), userId, false);
    ShowPicker(keep<CWndMoreProp>(MakePicker<CWndMoreProp>(context(), m_giftPickerFrame, owner), true), userId, true);
}

void CAppPopupMgr::showBigProp(win::HWND owner, int userId, bool show) {
    if (!show) return ShowPicker(findKept<CWndShowProp>(), userId, false);
    ShowPicker(keep<CWndShowProp>(MakePicker<CWndShowProp>(context(), m_giftPickerFrame, owner), true), userId, true);
}

void CAppPopupMgr::showHallPopups(bool show) {
    FollowRoomPage(findKept<CWndSettingsAudio>(), show);
    FollowRoomPage(findKept<CWndSendHorn>(), show);
    FollowRoomPage(findKept<CWndRoomBroad>(), show);
    FollowRoomPage(findKept<CWndMoreProp>(), show);
}
