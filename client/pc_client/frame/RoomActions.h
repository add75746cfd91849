// The actions of the signed-in user in the current room, each checking on
// the client what it can before the request goes to the room service. A
// refusal is a tip line in the private chat pane or a code for the caller's
// continuation, and nothing is sent after it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/uikit/UIBase.h"

namespace ui {
class CControlUI;
class CLabelUI;
}  // namespace ui

class CUserObj;
class CWndHall;
class IRoomActionHost;

// Continuation codes of the gift sends: 0 the target left, 1 nothing to send
// to, 2 not allowed or not enough money.
using GiftContinuation = std::function<void(int32_t code)>;

// The three wealth labels: currency name and amount with separators, and
// the plain amount as user data.
void ShowUserWealth(IRoomActionHost& host, ui::CControlUI* minuteLabel, ui::CControlUI* moneyLabel,
                    ui::CControlUI* valueLabel);
// Rewrites a label, as ShowUserWealth does, only when the user's amount
// differs from its user data.
void RefreshSelfWealth(IRoomActionHost& host, ui::CControlUI* minuteLabel, ui::CControlUI* moneyLabel,
                       ui::CControlUI* valueLabel);
// Shows the run button while the cursor is over the gift track.
void TrackHoverTest(IRoomActionHost& host, bool inRoom, uintptr_t tag, const ui::Rect& track, const ui::Rect& button);
// Type 0 room manager, 1 temporary manager.
void RoomSetManager(IRoomActionHost& host, int type, bool add, std::shared_ptr<CUserObj> target);
void SendGift(IRoomActionHost& host, int giftId, int sendType, int count, int targetUserId, bool rucksack,
              ui::CControlUI* giftTarget, const GiftContinuation& done);
void SendMassGift(IRoomActionHost& host, int giftId, int sendType, int count, bool rucksack,
                  const GiftContinuation& done);
void ForceMicUp(IRoomActionHost& host, int type, int targetUserId, int micPos);
void ForceMicUpQueued(IRoomActionHost& host, int type, int action, int targetUserId);
void ApplyMicQueue(IRoomActionHost& host, int type, int action, int targetUserId);
void ConnectPrivateMic(IRoomActionHost& host, int userId);
void SendRoomChat(IRoomActionHost& host, int targetUserId, int msgType, const std::wstring& text);

// The same actions in the process's room, with the main frame's hall window
// as their host.
void ShowUserWealth(ui::CLabelUI* minuteLabel, ui::CLabelUI* moneyLabel, ui::CLabelUI* valueLabel);
void RefreshSelfWealth(ui::CLabelUI* minuteLabel, ui::CLabelUI* moneyLabel, ui::CLabelUI* valueLabel);
void TrackHoverTest(bool inRoom, CWndHall& hall, int tag, const ui::Rect& track, const ui::Rect& button);
void ConnectPrivateMic(int userId);
