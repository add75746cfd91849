/*
 * Keeps the running gift tally for one room visit. addProp prices each gift from the host's
 * catalogue and uses the signed-in user id and the send type to decide whether the gift was sent
 * or received. It names the other user from the host's room users. addToLine then adds the gift to
 * the line with the same peer and gift id, or appends a new line. Every sum goes through AddTo, so
 * the lines and the totals stop at the 64-bit bounds instead of wrapping.
 */
#include "model/GiftTally.h"

#include <limits>

#include "model/UserObj.h"

namespace {

// Adds `amount` to `sum`, stopping at the ends of the 64-bit range: a tally
// of a long evening's castles stays the largest figure rather than wrapping.
void AddTo(int64_t& sum, int64_t amount) {
    // __builtin_add_overflow leaves the wrapped result in sum and returns true on overflow. The
    // sign of amount shows which bound was crossed: max minus 5, plus 10, becomes max.
    if (__builtin_add_overflow(sum, amount, &sum))
        sum = amount > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

}  // namespace

CGiftTally::CGiftTally(const IGiftTallyHost& host) : m_host(host) {}

void CGiftTally::clear() {
    m_receivedList.clear();
    m_sentList.clear();
    m_receivedTotal = 0;
    m_sentTotal = 0;
}

void CGiftTally::addToLine(Lines& lines, int peerId, int propId, int sendType, int64_t count, int64_t value,
                           const std::wstring& peerName) {
    // The search is linear, so a line keeps its first position. A later gift for the same peer and
    // gift keeps that line's first sendType and name.
    for (const auto& line : lines) {
        if (line->peerId == peerId && line->propId == propId) {
            AddTo(line->count, count);
            AddTo(line->value, value);
            return;
        }
    }
    auto line = std::make_shared<_tagGiftTallyItems>();
    line->peerId = peerId;
    line->propId = propId;
    line->sendType = sendType;
    line->count = count;
    line->value = value;
    line->peerName = peerName;
    lines.push_back(std::move(line));
}

std::optional<std::wstring> CGiftTally::roomUserName(int userId) const {
    std::shared_ptr<CUserObj> user = m_host.findRoomUser(userId);
    if (!user) return std::nullopt;
    return user->getUserName();
}

void CGiftTally::addProp(int propid, int propnum, int propprice, int toid, int fromid, int sendtype) {
    const std::optional<IGiftTallyHost::GiftPrices> prices = m_host.findGiftPrices(propid);
    if (!prices) return;
    const int self = m_host.getSignedInUserId();
    const int64_t count = propnum;
    // count is 64-bit, so the product is computed in 64 bits. For example, 2,000,000 gifts at
    // 5,000 each give 10,000,000,000, which is past the int range.
    const int64_t paid = count * prices->price;

    // A gift to all managers counts as sent, under peer 0 and kAllManagersName, when the signed-in
    // user gave it. From anyone else it counts as received only when toid is 0, valued at
    // propprice as passed. Any other case adds nothing.
    if (sendtype == kSendToManagers) {
        if (fromid == self) {
            AddTo(m_sentTotal, paid);
            addToLine(m_sentList, 0, propid, kSendToManagers, count, paid, kAllManagersName);
        } else if (toid == 0) {
            std::optional<std::wstring> sender = roomUserName(fromid);
            if (!sender) return;
            AddTo(m_receivedTotal, propprice);
            addToLine(m_receivedList, fromid, propid, 0, count, propprice, *sender);
        }
        return;
    }

    // A gift from the signed-in user to himself takes only the sent branch. A gift between two
    // other users counts nowhere.
    if (fromid == self) {
        std::optional<std::wstring> receiver = roomUserName(toid);
        if (!receiver) return;
        AddTo(m_sentTotal, paid);
        addToLine(m_sentList, toid, propid, 0, count, paid, *receiver);
    } else if (toid == self) {
        std::optional<std::wstring> sender = roomUserName(fromid);
        if (!sender) return;
        // Received gifts are valued at the catalogue's income per piece; sent gifts at its price.
        const int64_t credited = count * prices->income;
        AddTo(m_receivedTotal, credited);
        addToLine(m_receivedList, fromid, propid, 0, count, credited, *sender);
    }
}
