// The checks the gift pickers make before a gift goes to the room service,
// and what they share of the gift request.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "core/AppContext.h"
#include "model/RoomObj.h"
#include "model/UserObj.h"

namespace giftrules {

// Permissions of the limits catalogue.
constexpr int kMayReceiveGifts = 9;
constexpr int kMaySendGifts = 10;
// Gift attributes: a gift that may go secretly; the big firework, which
// goes to the whole room.
constexpr int kSecretAllowed = 0;
constexpr int kGiftToAll = 4;

inline constexpr const wchar_t* kNoPermission = L"对不起，你的操作权限不够！";

// The refusal for a receiver who guards a mic or is the sender; empty when
// neither.
std::wstring refuseReceiver(CAppContext& context, int receiverId);
// The refusal for a receiver who is not in the room or may not receive
// gifts; empty when he may.
std::wstring refuseAbsentReceiver(CAppContext& context, int receiverId);
// What a gift costs `persons` receivers, saturated at the ends of 64 bits.
int64_t massTotal(int price, int count, std::size_t persons);

}  // namespace giftrules

// A gift request stamped with the current room and the signed-in sender.
template <class Request>
Request SignedInGiftRequest(const CAppContext& context) {
    Request request;
    if (const std::shared_ptr<CRoomObj> room = context.getCurrentRoom()) request.roomid = room->getRoomId();
    if (const std::shared_ptr<CUserObj> self = context.getCurrentUser()) {
        request.fromid = self->getUserId();
        request.fromToken = self->getUserToken();
    }
    return request;
}
