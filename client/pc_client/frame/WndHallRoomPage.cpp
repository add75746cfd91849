// The hall window's room page: switching between the hall and the room
// page, setting the page up after a join, resetting it when the room is
// left, its header, title and mic buttons.
#include "frame/WndHall.h"

#include <cstdio>
#include <memory>

#include "av/AppAvModel.h"
#include "av/AppVideo.h"
#include "chat/AppChatMessage.h"
#include "controls/HtmlContainerUI.h"
#include "config/AppConfig.h"
#include "core/AppContext.h"
#include "core/LaunchQueue.h"
#include "model/GiftTally.h"
#include "model/RoomObj.h"
#include "model/UserObj.h"
#include "frame/AppItems.h"
#include "frame/AppPopupMgr.h"
#include "frame/RoomActions.h"
#include "platform/uikit/UIlib.h"

namespace {

// Bit of the user's display options that hides the room picture.
constexpr int kHideRoomPicture = 1 << 3;

// Builds the header's id text, e.g. room 1234 gives "ID:1234".
std::wstring RoomIdText(int roomId) { return L"ID:" + std::to_wstring(roomId); }

}  // namespace

// The return button is hidden on the room page and shown on the hall. The room tab is picked only
// when the current room has a nonzero id; otherwise the tab stays where it was. m_roomPageVisible
// is stored after the selection, so it records the page that actually shows.
void CWndHall::switchView(bool room) {
    hideToasts();
    if (m_context.m_pVideo) m_context.m_pVideo->showActive(room);
    if (m_context.m_pPopupMgr) m_context.m_pPopupMgr->showHallPopups(room);
    if (room) {
        showControl(L"btn_room_return", false);
        std::shared_ptr<CRoomObj> current = m_context.getCurrentRoom();
        if (m_tabPages && current && current->getRoomId() != 0) m_tabPages->SelectItem(1);
    } else {
        showControl(L"btn_room_return", true);
        if (m_tabPages) m_tabPages->SelectItem(0);
    }
    m_roomPageVisible.store(isRoomPageShown());
}

// Clears what a room left behind in the window and in the shared models. Turning off m_roomTimers
// and m_giftTimerRunning together with stopping the gift-queue timer means wakeGiftTimer starts
// nothing until showRoom turns m_roomTimers on again.
void CWndHall::leaveRoom() {
    resetChatTargets();
    resetGiftTargets();
    clearTrackAndSiege();
    for (ui::CHtmlContainerUI* pane : {m_pubChat, m_priChat, m_vteChat, m_hornChat}) {
        if (pane) pane->clearContent();
    }
    if (m_richSend) m_richSend->SetText(L"");
    if (m_propChat) m_propChat->clearContent();
    dropToastNotices();
    // Out of a room the track's button has nothing to follow: it is hidden
    // once rather than on every tick of the hover timer.
    for (ui::WPARAM timer : {TIMER_HALL_ROOM_BROADCAST, TIMER_HALL_TIP_HIDE, TIMER_HALL_GIFT_QUEUE,
                             TIMER_HALL_WEALTH_REFRESH, TIMER_HALL_TRACK_HOVER})
        stopHallTimer(timer);
    TrackHoverTest(false, *this, chatTargetUserId(), {}, {});
    m_roomTimers = false;
    m_giftTimerRunning = false;
    if (m_context.m_pFontNames) m_context.m_pFontNames->clear();
    if (std::shared_ptr<CRoomObj> room = m_context.getCurrentRoom()) room->reset();
    if (m_context.m_pItems) m_context.m_pItems->clear();
    if (m_context.m_pGiftTally) m_context.m_pGiftTally->clear();
    // Tab titles are updated only after the items and the gift tally have been emptied, so they
    // show the empty counts.
    if (m_context.m_pItems) m_context.m_pItems->updateTabTitles();
    // The next room opens on the list of all its users.
    showUserListPage(0);
    if (m_context.m_pVideo) m_context.m_pVideo->hideAll();
    if (m_context.m_pChatMessage) m_context.m_pChatMessage->releaseAll();
    setMicButtons(0);
    // Releases every image the paint manager loaded since showRoom took its mark. The mark is then
    // reset so the next showRoom takes a new one.
    if (m_roomImageMark) m_PaintManager.ReleaseImagesSince(*m_roomImageMark);
    m_roomImageMark.reset();
    // Out of the room the window is the hall again, as when it was made.
    SetWindowText(kCaption);
}

void CWndHall::showRoom() {
    // A mark is taken only when there is none, so a second showRoom with no leaveRoom in between
    // keeps the first mark, and leaving releases everything loaded since then.
    if (!m_roomImageMark) m_roomImageMark = m_PaintManager.ImageMark();
    if (m_pubChat) m_pubChat->clearContent();
    if (m_priChat) m_priChat->clearContent();
    if (m_closeInput) m_closeInput->Selected(true);
    loadChatFaces();
    // m_roomTimers must be set before wakeGiftTimer, which returns early while it is false; gifts
    // queued before the join start playing here.
    m_roomTimers = true;
    wakeGiftTimer();
    // The wealth and track-hover checks tick every 300 ms; the room broadcast repeats every 300000
    // ms (five minutes).
    startHallTimer(TIMER_HALL_WEALTH_REFRESH, 300);
    startHallTimer(TIMER_HALL_TRACK_HOVER, 300);
    startHallTimer(TIMER_HALL_ROOM_BROADCAST, 300000);
    const std::shared_ptr<CAppAvModel> av = m_context.getAvModel();
    // Each join starts with the microphone muted, and the published stream's audio is muted
    // further down.
    if (av) av->muteMicrophone(true);
    if (m_context.m_pChatMessage) {
        m_context.m_pChatMessage->showRoomBroadcast();
        m_context.m_pChatMessage->showRoomLanguage();
    }
    if (av) av->mutePublishStreamAudio(true);
    if (const std::shared_ptr<CRoomObj> room = m_context.getCurrentRoom()) {
        if (m_roomId) m_roomId->SetText(RoomIdText(room->getRoomId()));
        if (m_roomName) m_roomName->SetText(room->getRoomName());
    }
    updateTitle();
    applyChatFont();
    ShowUserWealth(m_minuteMoney, m_userMoney, m_propMoney);
    resetChatTargets();
    resetGiftTargets();
    // A reconnect is done only once the room took the user in again.
    if (m_rejoining) {
        m_rejoining = false;
        if (m_context.m_pChatMessage) m_context.m_pChatMessage->showLimitsTip(kReconnectedTip);
    }
}

void CWndHall::giftQueued() { wakeGiftTimer(); }

// Out of a room the queues wait for the next one.
void CWndHall::wakeGiftTimer() {
    // The 50 ms timer starts only when it is not already running and a launch or a gift is
    // waiting; otherwise nothing happens.
    if (!m_roomTimers || m_giftTimerRunning) return;
    const bool programs = m_context.m_pLaunchQueue && m_context.m_pLaunchQueue->size() > 0;
    const bool gifts = m_context.m_pChatMessage && m_context.m_pChatMessage->giftQueueCount() > 0;
    if (!programs && !gifts) return;
    m_giftTimerRunning = true;
    startHallTimer(TIMER_HALL_GIFT_QUEUE, 50);
}

// Each tick launches one queued program and shows one queued gift. When both queues are empty the
// timer stops and m_giftTimerRunning is cleared, so the next giftQueued can start it again.
void CWndHall::onGiftTick() {
    if (m_context.m_pLaunchQueue) m_context.m_pLaunchQueue->launchNext();
    if (m_context.m_pChatMessage) m_context.m_pChatMessage->showNextGift();
    const bool programs = m_context.m_pLaunchQueue && m_context.m_pLaunchQueue->size() > 0;
    const bool gifts = m_context.m_pChatMessage && m_context.m_pChatMessage->giftQueueCount() > 0;
    if (programs || gifts) return;
    stopHallTimer(TIMER_HALL_GIFT_QUEUE);
    m_giftTimerRunning = false;
}

void CWndHall::refreshRoomHeader() {
    const std::shared_ptr<CRoomObj> room = m_context.getCurrentRoom();
    const std::shared_ptr<CUserObj> user = m_context.getCurrentUser();
    if (!room) return;
    if (m_roomId) m_roomId->SetText(RoomIdText(room->getRoomId()));
    if (m_roomName) m_roomName->SetText(room->getRoomName());
    // The room picture becomes the public pane's background only when bit 3 of the user's
    // attributes is clear: with attributes 7 it is applied, with 8 it is skipped.
    if (user && (user->getUserAttr() & kHideRoomPicture) == 0 && m_pubChat) {
        m_pubChat->setBodyBackground(room->getRoomPubs(), false);
        m_pubChat->Invalidate();
    }
}

void CWndHall::updateTitle() {
    const std::shared_ptr<CRoomObj> room = m_context.getCurrentRoom();
    const std::shared_ptr<CUserObj> user = m_context.getCurrentUser();
    if (!room || !user) return;
    // Example: room "Room", user "Guest" with id 42 gives "Room->Guest(42)".
    SetWindowText(room->getRoomName() + L"->" + user->getUserName() + L"(" + std::to_wstring(user->getUserId()) + L")");
}

// Only states 0, 1 and 4 change the buttons, and each shows exactly one of the three; any other
// state returns without touching a control.
void CWndHall::setMicButtons(int state) {
    struct Shown {
        bool upper;
        bool lower;
        bool leave;
    };
    Shown shown{};
    switch (state) {
        case 0:
            shown = {true, false, false};
            break;
        case 1:
            shown = {false, true, false};
            break;
        case 4:
            shown = {false, false, true};
            break;
        default:
            return;
    }
    showControl(L"btn_menu_upper", shown.upper);
    showControl(L"btn_lower_mic", shown.lower);
    showControl(L"btn_leave_mic", shown.leave);
    if (state == 0 && m_closeInput) m_closeInput->Selected(true);
}

// With no track view an empty rectangle is passed; the same rectangle goes in both rectangle
// arguments.
void CWndHall::checkTrackHover() {
    const ui::Rect track = m_viewTrack ? m_viewTrack->GetPos() : ui::Rect{};
    TrackHoverTest(isRoomPageShown(), *this, chatTargetUserId(), track, track);
}
