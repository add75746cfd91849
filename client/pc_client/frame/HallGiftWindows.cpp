/*
 * Keeps only the room window's handle and resolves it to a CWndHall on each call, so each action
 * is dropped once the handle no longer maps to a hall.
 */
#include "frame/HallGiftWindows.h"

#include "frame/AppPopupMgr.h"
#include "frame/WndHall.h"

void CHallGiftWindows::noteHall(win::HWND window) {
    if (dynamic_cast<CWndHall*>(ui::CWindowWnd::FromHandle(window))) m_hall = window;
}

CWndHall* CHallGiftWindows::hall() const { return dynamic_cast<CWndHall*>(ui::CWindowWnd::FromHandle(m_hall)); }

void CHallGiftWindows::setGiftTargetEnabled(bool enabled) {
    if (CWndHall* room = hall()) room->setGiftTargetEnabled(enabled);
}

void CHallGiftWindows::sendGift(int giftId) {
    if (CWndHall* room = hall()) room->sendGiftChecked(giftId, false, false);
}

void CHallGiftWindows::chooseGiftPeer(int userId) {
    CWndHall* room = hall();
    if (!room) return;
    // Through the video hall's interface, the user becomes chat target and gift target, and then
    // his row is sought.
    IVideoHall& targets = *room;
    targets.addChatTarget(userId);
    targets.addGiftTarget(userId);
    targets.findUserRow(userId);
}

void CHallGiftWindows::showBigProp(int userId) {
    if (hall()) m_popups.showBigProp(m_hall, userId, true);
}
