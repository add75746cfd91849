// The popup manager's gift pickers.
#include "frame/AppPopupMgr.h"

#include <functional>
#include <memory>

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

}  // namespace

void CAppPopupMgr::showMoreProp(win::HWND owner, int userId, bool show) {
    if (!show) return ShowPicker(findKept<CWndMoreProp>(), userId, false);
    ShowPicker(keep<CWndMoreProp>(MakePicker<CWndMoreProp>(context(), m_giftPickerFrame, owner), true), userId, true);
}

void CAppPopupMgr::showBigProp(win::HWND owner, int userId, bool show) {
    if (!show) return ShowPicker(findKept<CWndShowProp>(), userId, false);
    ShowPicker(keep<CWndShowProp>(MakePicker<CWndShowProp>(context(), m_giftPickerFrame, owner), true), userId, true);
}
