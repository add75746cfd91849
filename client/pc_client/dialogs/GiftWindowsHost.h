// What the gift windows need of the room window they serve: its own gift
// target switched off while the mass window chooses the receivers, its
// checked gift send, a user made the chat and gift target, and the big gift
// panel. The frame gives the real one; tests give their own.
#pragma once

class IGiftWindowsHost {
public:
    virtual ~IGiftWindowsHost() = default;
    // False: mass mode, the room window's receiver combo is disabled and its
    // gift sends go to the mass window's choice.
    virtual void setGiftTargetEnabled(bool enabled) = 0;
    // The room window's send of a gift, with all its checks.
    virtual void sendGift(int giftId) = 0;
    // The user becomes the chat and gift target and is shown in the room's
    // user list.
    virtual void chooseGiftPeer(int userId) = 0;
    // The big gift panel, opened for the user.
    virtual void showBigProp(int userId) = 0;
};
