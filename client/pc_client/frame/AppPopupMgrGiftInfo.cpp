// The popup manager's small gift windows: the gift tip, the gift details,
// the gift track's run button, automatic gifts and the seal gallery; and the
// room's popups, hidden with the room page and brought back with it.
#include "frame/AppPopupMgr.h"

#include <memory>

#include "av/WndSettingsAudio.h"
#include "chat/WndRoomBroad.h"
#include "chat/WndSendHorn.h"
#include "dialogs/WndAddSeal.h"
#include "dialogs/WndAutoProp.h"
#include "dialogs/WndGiftInfo.h"
#include "dialogs/WndMoreProp.h"
#include "dialogs/WndRunButton.h"
#include "dialogs/WndShowDetail.h"
#include "platform/uikit/WindowSurface.h"

namespace {

// A popup the user left open shows again with the room page; one he closed
// stays hidden.
template <class Window>
void FollowRoomPage(Window* window, bool roomShown) {
    if (!window) return;
    if (roomShown && window->isShown())
        window->ShowWindow(true, true);
    else if (window->IsWindowVisible())
        window->ShowWindow(false, false);
}

}  // namespace

void CAppPopupMgr::showHallPopups(bool show) {
    FollowRoomPage(findKept<CWndShowDetail>(), show);
    FollowRoomPage(findKept<CWndSettingsAudio>(), show);
    FollowRoomPage(findKept<CWndSendHorn>(), show);
    FollowRoomPage(findKept<CWndRoomBroad>(), show);
    FollowRoomPage(findKept<CWndMoreProp>(), show);
    showLuckyListWithHall(show);
}

void CAppPopupMgr::createGiftInfo(win::HWND owner) {
    m_giftWindows.noteHall(owner);
    keep<CWndGiftInfo>(
        [&]() -> std::unique_ptr<CWndGiftInfo> {
            auto made = std::make_unique<CWndGiftInfo>(context());
            if (!made->createPicker(owner)) return nullptr;
            return made;
        },
        true);
}

void CAppPopupMgr::moveGiftInfo(const ui::Rect& button, int giftId, bool show) {
    const CWndGiftInfo* tip = findKept<CWndGiftInfo>();
    if (tip) moveGiftInfo(tip->GetOwner(), button, giftId, show);
}

// The tip is shown without the focus: the pointer stays over the gift it
// tells of, and the button keeps its hover.
void CAppPopupMgr::moveGiftInfo(win::HWND owner, const ui::Rect& button, int giftId, bool show) {
    CWndGiftInfo* tip = findKept<CWndGiftInfo>();
    if (giftId < 0 || !tip) return;
    if (!show) {
        tip->ShowWindow(false, false);
        return;
    }
    const ui::CWindowWnd* ownerWindow = ui::CWindowWnd::FromHandle(owner);
    if (!ownerWindow) return;
    ui::Point at = ownerWindow->ClientToScreen({button.right, button.top + CWndGiftInfo::kBelowButtonTop});
    const ui::IWindowSurface* surface = tip->GetSurface();
    const int screenRight = surface ? surface->GetWorkArea().right : at.x + CWndGiftInfo::kWidth + 1;
    if (at.x + CWndGiftInfo::kWidth >= screenRight) at.x = screenRight - CWndGiftInfo::kPulledBack;
    tip->MoveWindow({at.x, at.y, at.x + CWndGiftInfo::kWidth, at.y + CWndGiftInfo::kHeight}, true);
    tip->showGift(giftId);
    tip->ShowWindow(true, false);
}

void CAppPopupMgr::showDetail(win::HWND owner) {
    m_giftWindows.noteHall(owner);
    auto* window = keep<CWndShowDetail>([&]() -> std::unique_ptr<CWndShowDetail> {
        auto made = std::make_unique<CWndShowDetail>(context(), m_giftWindows);
        if (!made->createHidden(owner)) return nullptr;
        made->CenterWindow();
        return made;
    });
    if (!window) return;
    window->showDetails();
    window->showWithFocus();
    window->setShown(true);
}

void CAppPopupMgr::createRunButton(win::HWND owner) {
    m_giftWindows.noteHall(owner);
    keep<CWndRunButton>([&]() -> std::unique_ptr<CWndRunButton> {
        auto made = std::make_unique<CWndRunButton>(context(), m_giftWindows);
        if (!made->createPicker(owner)) return nullptr;
        return made;
    });
}

// The button is shown without the focus: the room window keeps the
// keyboard while the pointer crosses the track.
void CAppPopupMgr::showRunButtonAt(const ui::Rect& button, int userId, bool show) {
    CWndRunButton* run = findKept<CWndRunButton>();
    if (!run) return;
    if (!show) {
        if (run->IsWindowVisible()) run->ShowWindow(false, false);
        return;
    }
    const ui::CWindowWnd* owner = ui::CWindowWnd::FromHandle(run->GetOwner());
    if (!owner) return;
    const ui::Point at =
        owner->ClientToScreen({button.right - CWndRunButton::kWidth, button.bottom - CWndRunButton::kHeight});
    run->MoveWindow({at.x, at.y, at.x + CWndRunButton::kWidth, at.y + CWndRunButton::kHeight}, true);
    run->setUserId(userId);
    run->ShowWindow(true, false);
}

void CAppPopupMgr::showAutoProp(win::HWND owner) {
    if (findKept<CWndAutoProp>()) return;
    CWndAutoProp* window = keep<CWndAutoProp>([&] { return std::make_unique<CWndAutoProp>(context()); });
    if (!window) return;
    window->runModal(owner);
    release<CWndAutoProp>();
}

void CAppPopupMgr::showAddSeal(win::HWND owner) {
    CWndAddSeal window(context());
    window.runModal(owner, {}, [&] { window.loadSeals(); });
}
