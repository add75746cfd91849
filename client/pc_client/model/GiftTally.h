// The gifts the signed-in user sent and received during the room visit: one
// line per other user and gift, in order of first appearance, with the
// summed counts and values and the two totals. Values are 64-bit throughout,
// so that large counts of dear gifts never wrap. UI thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CUserObj;

struct _tagGiftTallyItems {
    int peerId = 0;    // the other user; 0 for a gift to all managers
    int propId = 0;    // the gift's catalogue id
    int sendType = 0;  // 4 for a gift the signed-in user sent to all managers
    int64_t count = 0;
    int64_t value = 0;
    std::wstring peerName;

    void clear() { peerName.clear(); }
};

// What the tally looks up: the signed-in user, the gift catalogue and the
// users of the current room. The application context provides it.
class IGiftTallyHost {
public:
    struct GiftPrices {
        int price = 0;   // paid by the sender
        int income = 0;  // credited to the receiver
    };
    virtual int getSignedInUserId() const = 0;
    // Nothing when the catalogue has no gift with that id.
    virtual std::optional<GiftPrices> findGiftPrices(int propId) const = 0;
    virtual std::shared_ptr<CUserObj> findRoomUser(int userId) const = 0;

protected:
    ~IGiftTallyHost() = default;
};

class CGiftTally {
public:
    using Lines = std::vector<std::shared_ptr<_tagGiftTallyItems>>;

    // The send type of a gift to all managers.
    static constexpr int kSendToManagers = 4;
    static constexpr const wchar_t* kAllManagersName = L"所有管理员";

    explicit CGiftTally(const IGiftTallyHost& host);

    void clear();

    // Counts one successful gift of the current room; a gift missing from the
    // catalogue, or whose needed user is not in the room, counts nothing.
    void addProp(int propid, int propnum, int propprice, int toid, int fromid, int sendtype);
    // The same for a send-prop result record.
    template <typename SendPropRecord>
    void addProp(const SendPropRecord& record) {
        addProp(record.propid, record.propnum, record.propprice, record.toid, record.fromid, record.sendtype);
    }

    // Copies of the lists; the copies share the line records.
    Lines getReceivedList() const { return m_receivedList; }
    Lines getSentList() const { return m_sentList; }
    int64_t getReceivedTotal() const { return m_receivedTotal; }
    int64_t getSentTotal() const { return m_sentTotal; }

private:
    // Adds to the line of that peer and gift, or appends a new one.
    static void addToLine(Lines& lines, int peerId, int propId, int sendType, int64_t count, int64_t value,
                          const std::wstring& peerName);
    std::optional<std::wstring> roomUserName(int userId) const;

    const IGiftTallyHost& m_host;
    int64_t m_receivedTotal = 0;
    int64_t m_sentTotal = 0;
    Lines m_receivedList;
    Lines m_sentList;
};
