/*
 * Gift checks against the current room and the signed-in user: the receiver is refused as a mic
 * guard or as the sender himself, or as absent or without the receive-gifts permission. The mass
 * total is computed with saturation.
 */
#include "dialogs/GiftSendRules.h"

#include <limits>

#include "config/AppConfig.h"

namespace giftrules {

namespace {

constexpr int kMicGuardRole = 0;

int64_t SaturatedProduct(int64_t a, int64_t b) {
    int64_t product = 0;
    // On overflow the result is clamped to the end that the true sign points to. For example, 2^62
    // times -4 gives INT64_MIN.
    if (!__builtin_mul_overflow(a, b, &product)) return product;
    return (a < 0) != (b < 0) ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
}

}  // namespace

std::wstring refuseReceiver(CAppContext& context, int receiverId) {
    const std::shared_ptr<CRoomObj> room = context.getCurrentRoom();
    const std::shared_ptr<CUserObj> self = context.getCurrentUser();
    // The mic-guard check comes first, so a sender who is himself a mic guard gets the mic-guard
    // refusal.
    if (room && room->isUserRole(receiverId, kMicGuardRole)) return L"对不起，不能给守麦员赠送礼物";
    if (self && receiverId == self->getUserId()) return L"对不起，不能给自己赠送礼物";
    return {};
}

std::wstring refuseAbsentReceiver(CAppContext& context, int receiverId) {
    const std::shared_ptr<CRoomObj> room = context.getCurrentRoom();
    const std::shared_ptr<CUserObj> receiver = room ? room->findUser(receiverId) : nullptr;
    if (!receiver) return L"请选择礼物的赠送对象！";
    if (!context.m_pConfig || !context.m_pConfig->checkUserLimit(kMayReceiveGifts, receiver))
        return L"对不起，您选择的赠送对象没有接受道具权限！";
    return {};
}

int64_t massTotal(int price, int count, std::size_t persons) {
    const int64_t people = persons > static_cast<std::size_t>(std::numeric_limits<int64_t>::max())
                               ? std::numeric_limits<int64_t>::max()
                               : static_cast<int64_t>(persons);
    return SaturatedProduct(SaturatedProduct(price, count), people);
}

}  // namespace giftrules
