// What the main frame asks of the hall for a gift of the room, a lucky win
// and a turntable result: play the gift, show the backpack anew, list the
// win; records of another room and of no gift do nothing.
#include "frame/tests/FrameTestIds.h"
#include "frame/tests/MainFrmRecordedRoom.h"

#include <functional>

#include "channels/ChannelMessages.h"
#include "channels/ChannelRecords.h"
#include "config/AppConfig.h"
#include "config/CatalogueReplies.h"
#include "frame/WndHall.h"

namespace mainfrmtest {
namespace {

using roomtest::Journal;
using roomtest::Only;

// Hall that writes its gift playing and backpack refresh to the journal instead of doing them. A
// played gift is written as "hall.playGift <propid> <fromid>".
class JournalHall : public CWndHall {
public:
    JournalHall(CAppContext& context, Journal& journal) : CWndHall(context), m_journal(journal) {}
    void playGift(const _tagSendPropResp& gift) override {
        m_journal.push_back("hall.playGift " + std::to_string(gift.propid) + " " + std::to_string(gift.fromid));
    }
    void refreshRucksack() override { m_journal.push_back("hall.refreshRucksack"); }

private:
    Journal& m_journal;
};

class MainFrmGiftPlay : public MainFrmRecordedRoom<roomtest::RecordingChat> {
protected:
    // Order matters here. The catalogue lists kRose before the room is entered, and hallMaker is
    // set before createHall so the hall built is a JournalHall. The journal is then cleared so
    // calls made during setup are not counted against the first case.
    void SetUp() override {
        MainFrmRecordedRoom::SetUp();
        _msg_prop_data_resp catalogue;
        catalogue.childitems.push_back({});
        catalogue.childitems.back().nGiftId = kRose;
        context.m_pConfig->savePropXml(catalogue, 1);
        enterRoom(kRoom, kSelf, {kPeer});
        frame->hallMaker = [this] { return new JournalHall(context, journal()); };
        frame->createHall();
        ASSERT_NE(frame->getHall(), nullptr);
        journal().clear();
    }

    // Hands back only the hall calls and lucky-list additions recorded since the last call, as
    // filtered by Only, and clears the journal so each case sees just its own calls.
    Journal calls() {
        Journal kept = Only(journal(), {"hall.", "popup.addLuckyEntry"});
        journal().clear();
        return kept;
    }
};

// The receiver is always the other of the two users, and rucksack 1 marks a gift sent from the
// backpack.
win::Payload GiftPayload(int room, int from, int rucksack, int count) {
    auto gift = std::make_unique<_tagSendPropResp>();
    gift->roomid = room;
    gift->fromid = from;
    gift->toid = from == kSelf ? kPeer : kSelf;
    gift->propid = kRose;
    gift->propnum = count;
    gift->rucksack = rucksack;
    return win::Payload(std::move(gift));
}

win::Payload Rotary(int userid) {
    auto rotary = std::make_unique<_tagStartRotaryResp>();
    rotary->userid = userid;
    return win::Payload(std::move(rotary));
}

win::Payload LuckyPayloadFrom(int from) {
    auto lucky = std::make_unique<_tagLuckyPropResp>();
    lucky->roomid = kRoom;
    lucky->fromid = from;
    lucky->propid = kRose;
    lucky->usermoney = 500;
    return win::Payload(std::move(lucky));
}

struct GiftPlayCase {
    const char* what;
    ui::UINT message;
    ui::WPARAM code;
    std::function<win::Payload()> record;
    Journal calls;
};

// Traced through the table: any counted gift of this room plays (kRose is 5, kPeer 20001, kSelf
// 10001), but only the user's own backpack gift also refreshes the backpack. Another room, a count
// of 0, and a refusal (code 4, empty payload) ask nothing. A turntable result refreshes only for
// kSelf, and a lucky win lists its winner.
TEST_F(MainFrmGiftPlay, EachResultAsksTheHallForWhatItChanged) {
    const GiftPlayCase cases[] = {
        {"a peer's gift", WM_SEND_PROP, 0, [] { return GiftPayload(kRoom, kPeer, 0, 1); }, {"hall.playGift 5 20001"}},
        {"a peer's gift from his backpack",
         WM_SEND_PROP,
         0,
         [] { return GiftPayload(kRoom, kPeer, 1, 1); },
         {"hall.playGift 5 20001"}},
        {"the user's bought gift",
         WM_SEND_PROP,
         0,
         [] { return GiftPayload(kRoom, kSelf, 0, 2); },
         {"hall.playGift 5 10001"}},
        {"the user's gift from his backpack",
         WM_SEND_PROP,
         0,
         [] { return GiftPayload(kRoom, kSelf, 1, 2); },
         {"hall.playGift 5 10001", "hall.refreshRucksack"}},
        {"a gift of another room", WM_SEND_PROP, 0, [] { return GiftPayload(9999, kSelf, 1, 1); }, {}},
        {"a gift of no count", WM_SEND_PROP, 0, [] { return GiftPayload(kRoom, kSelf, 1, 0); }, {}},
        {"a refused gift", WM_SEND_PROP, 4, [] { return win::Payload(); }, {}},
        {"the user's turntable prize", WM_START_ROTARY, 0, [] { return Rotary(kSelf); }, {"hall.refreshRucksack"}},
        {"a peer's turntable prize", WM_START_ROTARY, 0, [] { return Rotary(kPeer); }, {}},
        {"a lucky win", WM_LUCKY_PROP, 0, [] { return LuckyPayloadFrom(kPeer); }, {"popup.addLuckyEntry 20001"}},
    };
    for (const GiftPlayCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The case's code goes in as wParam; the refused gift sends 4 with no record at all.
        send(c.message, c.code, 0, c.record());
        EXPECT_EQ(calls(), c.calls);
    }
}

}  // namespace
}  // namespace mainfrmtest
