// Gift, thank-you, share, track, siege, lucky and lottery results reach the
// chat renderer through the main frame; gifts of another room do not, the
// rest are the service's and the renderer decides by the record's room.
#include "frame/tests/FrameTestIds.h"
#include "frame/tests/MainFrmPanesTest.h"

#include "channels/ChannelRecords.h"
#include "chat/AppChatMessage.h"
#include "config/AppConfig.h"
#include "config/CatalogueReplies.h"
#include "model/RoomObj.h"

#include <gmock/gmock.h>

#include <functional>

namespace mainfrmtest {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

// A room the test user never entered, used to check which results are still rendered when their
// record names another room.
constexpr int kOtherRoom = 9999;

class MainFrmGiftsTest : public MainFrmPanesTest {
protected:
    void SetUp() override {
        MainFrmPanesTest::SetUp();
        // Each template renders to a short marker, with its placeholders filled in, so every
        // rendered line shows both which template was used and which pane ("pane|text") received
        // it.
        setUpPanes(
            "[CONFIG]\n"
            "GIFT_ATTR_GIFTS=all:<{MSG_FROM_USER_NAME}>\n"
            "GIFT_THANKYOU_GIFTS=thanks:<{MSG_CONTENT}>\n"
            "SYS_HINT_BALANCE=balance\n"
            "CHAT_ROOM_MSG_HORN=horn:<{MSG_CHAT_CONTENT}>\n"
            "GIFT_THANKYOU_CONTENT=thanked\n"
            "SYS_LUCKY_FORWARD=shared\n"
            "GIFT_BIG_GIFTS=big\n"
            "GIFT_HORN_GIFTS=bighorn\n"
            "SYS_LUCKY_VOTE_HORN=lucky:<{MSG_CONTENT}>\n"
            "SYS_LUCKY_SMALL_HORN=lottery\n");
        // Registers kRose in the gift catalogue so that gift records naming it refer to a known
        // gift.
        _msg_prop_data_resp catalogue;
        catalogue.childitems.push_back({});
        catalogue.childitems.back().nGiftId = kRose;
        context.m_pConfig->savePropXml(catalogue, 1);
        enterRoom(kRoom, kSelf, {kPeer});
    }
};

// One result to send. record builds the payload for the given room, and lines is the exact
// sequence the panes must receive, each line as "pane|text".
struct EventCase {
    const char* name;
    ui::UINT message;
    ui::WPARAM wParam;
    std::function<win::Payload(int room)> record;
    int room;
    std::vector<std::wstring> lines;
};

// sendtype 4 with a count of 2 gives two lines: "all:user20001" in the public chat, and a
// thank-you prompt "20001,5,2" built from sender, gift id and count.
win::Payload GiftToAll(int room) {
    auto gift = std::make_unique<_tagSendPropResp>();
    gift->roomid = room;
    gift->sendtype = 4;
    gift->fromid = kPeer;
    gift->propid = kRose;
    gift->propnum = 2;
    return win::Payload(std::move(gift));
}

win::Payload ThankYou(int room) {
    auto thanks = std::make_unique<_tagThankYouResp>();
    thanks->roomid = room;
    thanks->fromid = kPeer;
    thanks->toid = kSelf;
    thanks->propid = kRose;
    return win::Payload(std::move(thanks));
}

win::Payload Share(int room) {
    auto share = std::make_unique<_tagForwardResp>();
    share->roomid = room;
    share->fromid = kPeer;
    share->userid = kSelf;
    share->propid = kRose;
    return win::Payload(std::move(share));
}

win::Payload Track(int room) {
    auto track = std::make_unique<_tagTrackListResp>();
    track->roomid = room;
    track->fromid = 555;
    return win::Payload(std::move(track));
}

win::Payload LuckyPayloadIn(int room) {
    auto lucky = std::make_unique<_tagLuckyPropResp>();
    lucky->roomid = room;
    lucky->fromid = kSelf;
    lucky->propid = kRose;
    lucky->items = {{10, 1, 100}};
    return win::Payload(std::move(lucky));
}

win::Payload Lottery(int room) {
    auto lottery = std::make_unique<_tagLotteryPropResp>();
    lottery->roomid = room;
    lottery->fromid = 555;
    lottery->count = 1;
    return win::Payload(std::move(lottery));
}

// Only gifts depend on the room; thank-yous, shares, tracks, lucky wins and lotteries of
// kOtherRoom still render. A refusal code of 4 prints the balance hint, while code 3 prints
// nothing. The lucky line "10001,5,10;1|,100" is built from winner, gift and the single item {10,
// 1, 100}.
const EventCase kEventCases[] = {
    {"gift of this room",
     WM_SEND_PROP,
     0,
     GiftToAll,
     kRoom,
     {L"ie_pubChat|all:user20001", L"ie_priChat|thanks:20001,5,2"}},
    {"gift of another room", WM_SEND_PROP, 0, GiftToAll, kOtherRoom, {}},
    {"gift refused for the balance",
     WM_SEND_PROP,
     4,
     [](int) { return win::Payload(); },
     kRoom,
     {L"ie_priChat|balance"}},
    {"gift refused otherwise", WM_SEND_PROP, 3, [](int) { return win::Payload(); }, kRoom, {}},
    {"thank-you of this room", WM_THANK_YOU, 0, ThankYou, kRoom, {L"ie_priChat|horn:thanked"}},
    {"thank-you of another room", WM_THANK_YOU, 0, ThankYou, kOtherRoom, {L"ie_priChat|horn:thanked"}},
    {"share of this room", WM_FORWARD, 0, Share, kRoom, {L"ie_priChat|horn:shared"}},
    {"share of another room", WM_FORWARD, 0, Share, kOtherRoom, {L"ie_priChat|horn:shared"}},
    {"track of any room", WM_TRACK_LIST, 0, Track, kOtherRoom, {L"ie_pubChat|big", L"ie_min_horn_chat|bighorn"}},
    {"own lucky win of any room",
     WM_LUCKY_PROP,
     0,
     LuckyPayloadIn,
     kOtherRoom,
     {L"ie_priChat|lucky:10001,5,10;1|,100"}},
    {"lottery of any room", WM_LOTTERY_PROP, 0, Lottery, kOtherRoom, {L"ie_min_horn_chat|lottery"}},
};

// Lines are cleared before each case so it is compared against its own output only, in order.
TEST_F(MainFrmGiftsTest, EachResultReachesItsRenderer) {
    for (const EventCase& c : kEventCases) {
        SCOPED_TRACE(c.name);
        panes.lines.clear();
        send(c.message, c.wParam, 0, c.record(c.room));
        EXPECT_THAT(panes.lines, ElementsAreArray(c.lines));
    }
}

// The other room comes first and must leave both seats at 0. The siege of kRoom then seats the
// sender kPeer as male and the receiver kSelf as female. Neither siege writes a chat line.
TEST_F(MainFrmGiftsTest, SiegeOfThisRoomMovesTheSeats) {
    for (int room : {kOtherRoom, kRoom}) {
        auto siege = std::make_unique<_tagSiegeListResp>();
        siege->roomid = room;
        siege->fromid = kPeer;
        siege->toid = kSelf;
        siege->propid = kRose;
        siege->captured = true;
        send(WM_SIEGE_LIST, 0, 0, win::Payload(std::move(siege)));
        const bool moved = room == kRoom;
        EXPECT_EQ(context.getCurrentRoom()->getSiteMaleId(), moved ? kPeer : 0);
        EXPECT_EQ(context.getCurrentRoom()->getSiteFemaleId(), moved ? kSelf : 0);
    }
    EXPECT_THAT(panes.lines, IsEmpty());
}

}  // namespace
}  // namespace mainfrmtest
