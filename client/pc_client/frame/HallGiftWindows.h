// The room window as the gift windows see it (the mass gift, the gift
// details, the run button): found by its handle on every call, so that a
// window that outlives the room window reaches nothing.
#pragma once

#include "dialogs/GiftWindowsHost.h"
#include "platform/win/WindowTypes.h"

class CAppPopupMgr;
class CWndHall;

class CHallGiftWindows : public IGiftWindowsHost {
public:
    explicit CHallGiftWindows(CAppPopupMgr& popups) : m_popups(popups) {}

    // Takes `window` as the room window when it is one; other windows
    // change nothing.
    void noteHall(win::HWND window);

    void setGiftTargetEnabled(bool enabled) override;
    void sendGift(int giftId) override;
    void chooseGiftPeer(int userId) override;
    // The track-gift picker over the room window.
    void showBigProp(int userId) override;

private:
    CWndHall* hall() const;

    CAppPopupMgr& m_popups;
    win::HWND m_hall{};
};
