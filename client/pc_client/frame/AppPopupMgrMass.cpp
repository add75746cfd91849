// The popup manager's mass gift: the window that chooses the receivers, the
// count it gives the room window, and the confirmation of a mass send.
#include "frame/AppPopupMgr.h"

#include <memory>

#include "dialogs/WndShowMass.h"
#include "dialogs/WndShowPrompt.h"

void CAppPopupMgr::showMass(win::HWND owner) {
    // The hall handle is noted in the shared gift-window state before the chooser that shares that
    // state is built.
    m_giftWindows.noteHall(owner);
    auto* window = keep<CWndShowMass>(
        [&]() -> std::unique_ptr<CWndShowMass> {
            auto made = std::make_unique<CWndShowMass>(context(), m_giftWindows);
            if (!made->createHidden(owner)) return nullptr;
            made->CenterWindow();
            return made;
        },
        true);
    if (!window) return;
    window->refreshUsers();
    window->showWithFocus();
    // The gift target is disabled only after the chooser is shown. This is skipped when no chooser
    // could be made.
    m_giftWindows.setGiftTargetEnabled(false);
}

int CAppPopupMgr::massGiftCount() {
    const CWndShowMass* window = findKept<CWndShowMass>();
    // A chooser that is missing or hidden gives 0, so a closed chooser contributes no count. A
    // negative count is clamped to 0 as well.
    if (!window || !window->IsWindowVisible()) return 0;
    const int count = window->getGiftCount();
    return count > 0 ? count : 0;
}

std::vector<int> CAppPopupMgr::getMassSelection() {
    const CWndShowMass* window = findKept<CWndShowMass>();
    // Unlike massGiftCount, this reads the selection even from a hidden chooser. Without a chooser
    // it returns an empty list.
    return window ? window->getUserList() : std::vector<int>{};
}

int CAppPopupMgr::showGiftPrompt(win::HWND owner, int giftId, int count, int persons) {
    CWndShowPrompt window(context());
    // The prompt is filled with gift, count and persons in the lambda handed to runModal. The
    // modal result is returned as an int.
    return static_cast<int>(window.runModal(owner, {}, [&] { window.setPrompt(giftId, count, persons); }));
}
