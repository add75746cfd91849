// Gift notices by send type, role, visibility and the thank-you shield: the
// lines, their panes, the flash, and what the rolling display keeps.
#include "GiftTestContext.h"

#include "channels/ChannelRecords.h"

#include <gmock/gmock.h>

#include <climits>

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// Expected fragments: count, unit and escaped gift name, the fixed time of gift lines, and the
// picture tag for rose.png.
const std::wstring kRoseSum = L"|g=3:枝:Rose&lt;i&gt;";
const std::wstring kGiftLineTime = L"|t=09:05:07";
const std::wstring kRosePicture = L"<img src='ROOT/prop/rose.png'/>";

// from and to are user ids: 100 is kSelf, 200 kAnn, 300 kBob, 400 the hidden kGhost, and 999 an id
// not in the room. propid 5 is an ordinary gift, 7 one the cases treat as a track gift, and 77 one
// the catalogue lacks. queued and pooled are the rolling counts after the call.
struct GiftCase {
    const char* name;
    int sendtype;
    int from;
    int to;
    int propid;
    int count;
    int attr;                          // the signed-in user's display options
    std::vector<std::wstring> events;  // flashes and appends, in order
    std::vector<std::wstring> heads;   // the lines up to their icons
    size_t queued;
    size_t pooled;
};

// The a field repeats sender id, gift id and count. A hidden sender's ordinary gift turns it into
// 0,5,3, while the to-all row keeps 400.
const std::wstring kThanksFromAnn =
    L"GIFT_THANKYOU_GIFTS|from=200:Ann&lt;b&gt;|tip=送给" + kRoseSum + L"|p=300:金币|a=200,5,3" + kGiftLineTime;

// Ordinary gifts (0) roll, leaving one record queued and 29 pooled, except a gift of no units or a
// track gift. A thank-you with a flash needs the signed-in user as receiver and bit 11 clear.
// Secret gifts (1) show only to sender or receiver and never roll. Gifts to all (4) show a public
// line, plus the thanks unless the signed-in user sent it or bit 11 is set. Pooled 0 means the
// pool was never touched.
const GiftCase kGiftCases[] = {
    {"ordinary gift between others", 0, 200, 300, 5, 3, 0, {}, {}, 1, 29},
    {"ordinary gift to me",
     0,
     200,
     100,
     5,
     3,
     0,
     {L"flash", L"append ie_priChat"},
     {L"ie_priChat|" + kThanksFromAnn},
     1,
     29},
    {"ordinary gift to me under bit 11", 0, 200, 100, 5, 3, 2048, {}, {}, 1, 29},
    {"ordinary gift to me from a hidden sender",
     0,
     400,
     100,
     5,
     3,
     0,
     {L"flash", L"append ie_priChat"},
     {L"ie_priChat|GIFT_THANKYOU_GIFTS|from=0:神秘人|tip=送给" + kRoseSum + L"|p=300:金币|a=0,5,3" + kGiftLineTime},
     1,
     29},
    {"track gift to me is not rolled",
     0,
     200,
     100,
     7,
     3,
     0,
     {L"flash", L"append ie_priChat"},
     {L"ie_priChat|GIFT_THANKYOU_GIFTS|from=200:Ann&lt;b&gt;|tip=送给" + kRoseSum + L"|p=15000:金币|a=200,7,3" +
      kGiftLineTime},
     0,
     30},
    {"ordinary gift of no units", 0, 200, 300, 5, 0, 0, {}, {}, 0, 30},
    {"secret gift from me",
     1,
     100,
     300,
     5,
     3,
     2048,
     {L"append ie_priChat"},
     {L"ie_priChat|GIFT_FROM_GIFTS|to=300:Bob|tip=悄悄的送给" + kRoseSum + L"|img=" + kRosePicture + kGiftLineTime},
     0,
     30},
    {"secret gift to me names the sender",
     1,
     300,
     100,
     5,
     3,
     0,
     {L"flash", L"append ie_priChat"},
     {L"ie_priChat|GIFT_TO_GIFTS|from=300:Bob|tip=悄悄的送给" + kRoseSum + L"|img=" + kRosePicture + kGiftLineTime},
     0,
     30},
    {"secret gift to me from a hidden sender",
     1,
     400,
     100,
     5,
     3,
     0,
     {L"flash", L"append ie_priChat"},
     {L"ie_priChat|GIFT_TO_GIFTS|from=0:神秘人|tip=悄悄的送给" + kRoseSum + L"|img=" + kRosePicture + kGiftLineTime},
     0,
     30},
    {"secret gift to me under bit 11", 1, 300, 100, 5, 3, 2048, {}, {}, 0, 30},
    {"secret gift between others", 1, 200, 300, 5, 3, 0, {}, {}, 0, 30},
    {"unknown send type", 2, 200, 100, 5, 3, 0, {}, {}, 0, 30},
    {"sender who left", 0, 999, 100, 5, 3, 0, {}, {}, 0, 0},
    {"receiver who left", 0, 200, 999, 5, 3, 0, {}, {}, 0, 0},
    {"gift the catalogue lacks", 0, 200, 100, 77, 3, 0, {}, {}, 0, 0},
    {"gift to all members",
     4,
     200,
     0,
     5,
     3,
     0,
     {L"append ie_pubChat", L"flash", L"append ie_priChat"},
     {L"ie_pubChat|GIFT_ATTR_GIFTS|from=200:Ann&lt;b&gt;|to=0:所有成员" + kRoseSum + L"|img=" + kRosePicture +
          kGiftLineTime,
      L"ie_priChat|" + kThanksFromAnn},
     0,
     0},
    {"gift to all members from me",
     4,
     100,
     0,
     5,
     3,
     0,
     {L"append ie_pubChat"},
     {L"ie_pubChat|GIFT_ATTR_GIFTS|from=100:Me|to=0:所有成员" + kRoseSum + L"|img=" + kRosePicture + kGiftLineTime},
     0,
     0},
    {"gift to all members from a hidden sender",
     4,
     400,
     0,
     5,
     3,
     0,
     {L"append ie_pubChat", L"flash", L"append ie_priChat"},
     {L"ie_pubChat|GIFT_ATTR_GIFTS|from=0:神秘人|to=0:所有成员" + kRoseSum + L"|img=" + kRosePicture + kGiftLineTime,
      L"ie_priChat|GIFT_THANKYOU_GIFTS|from=400:Ghost|tip=送给" + kRoseSum + L"|p=300:金币|a=400,5,3" + kGiftLineTime},
     0,
     0},
    {"gift to all members under bit 11",
     4,
     200,
     0,
     5,
     3,
     2048,
     {L"append ie_pubChat"},
     {L"ie_pubChat|GIFT_ATTR_GIFTS|from=200:Ann&lt;b&gt;|to=0:所有成员" + kRoseSum + L"|img=" + kRosePicture +
      kGiftLineTime},
     0,
     0},
};

// Each GiftCase runs as its own test on a fresh fixture.
class GiftNoticeTest : public GiftRendererTest, public ::testing::WithParamInterface<GiftCase> {};

TEST_P(GiftNoticeTest, ShowsItsLinesAndKeepsTheRollingRecords) {
    const GiftCase& c = GetParam();
    // attr is the signed-in user's attributes; 2048 is bit 11, which suppresses thank-you lines.
    self()->setUserAttr(c.attr);
    _tagSendPropResp record;
    record.roomid = kRoom;
    record.sendtype = c.sendtype;
    record.fromid = c.from;
    record.toid = c.to;
    record.propid = c.propid;
    record.propnum = c.count;
    record.propunit = L"枝";
    record.propname = L"Rose<i>";
    record.propicon = L"rose.png";
    m_chat.showGift(record);
    // events keeps flashes and appends in order. The flash comes before the private append, and
    // after the public one for send type 4.
    EXPECT_THAT(m_sink.events, ElementsAreArray(c.events));
    EXPECT_THAT(heads(), ElementsAreArray(c.heads));
    EXPECT_EQ(m_chat.giftQueueCount(), c.queued);
    EXPECT_EQ(m_chat.giftPoolCount(), c.pooled);
}

// GoogleTest accepts only letters, digits and underscores in parameter names, so every other
// character becomes '_'. Case names must still differ after that.
INSTANTIATE_TEST_SUITE_P(BySendTypeRoleAndShield, GiftNoticeTest, ::testing::ValuesIn(kGiftCases),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

// fi and ti are level icons: level 2 for kAnn and level 1 for kSelf. fi is empty for the hidden
// kGhost.
TEST_F(GiftRendererTest, ThankYouLineIconsAreLevelIconsAndNoneForAHiddenSender) {
    _tagSendPropResp record;
    record.roomid = kRoom;
    record.fromid = kAnn;
    record.toid = kSelf;
    record.propid = kRose;
    record.propnum = 1;
    m_chat.showGift(record);
    record.fromid = kGhost;
    m_chat.showGift(record);
    const std::vector<std::wstring> shown = lines();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_THAT(shown[0], HasSubstr(L"|fi=" + level(2) + L"|ti=" + level(1)));
    EXPECT_THAT(shown[1], HasSubstr(L"|fi=|ti=" + level(1)));
}

// Only a bare file name becomes a picture. Parent steps, absolute paths, backslash folders, a
// {FACE} prefix, '..' and an empty name all give an empty img. A secret gift from kSelf gives
// exactly one line and rolls nothing.
TEST_F(GiftRendererTest, PicturesOnlyByBareFileName) {
    struct Case {
        std::wstring icon;
        std::wstring shown;
    };
    const Case cases[] = {
        {L"rose.png", kRosePicture},
        {L"../../etc/passwd", L""},
        {L"/tmp/x.png", L""},
        {L"sub\\x.png", L""},
        {L"{FACE}x.png", L""},
        {L"..", L""},
        {L"", L""},
    };
    for (const Case& c : cases) {
        m_sink.lines.clear();
        _tagSendPropResp record;
        record.roomid = kRoom;
        record.sendtype = 1;
        record.fromid = kSelf;
        record.toid = kBob;
        record.propid = kRose;
        record.propnum = 1;
        record.propicon = c.icon;
        m_chat.showGift(record);
        ASSERT_EQ(lines().size(), 1u);
        // The icon is narrowed char by char for the message, which is enough for these ASCII
        // cases.
        EXPECT_THAT(lines()[0], HasSubstr(L"|img=" + c.shown + L"|t=")) << std::string(c.icon.begin(), c.icon.end());
    }
}

// A thank-you is wrapped in the private horn. The header names the thanker (the record's from) and
// the body the thanked (to), both with the record's names escaped. The append comes before the
// flash.
TEST_F(GiftRendererTest, ThankYouNoticeWrapsTheThanksInTheRoomHorn) {
    _tagThankYouResp record;
    record.roomid = kRoom;
    record.fromid = kBob;
    record.fromname = L"Bob<u>";
    record.toid = kAnn;
    record.toname = L"Ann<b>";
    record.propid = kRose;
    record.propnum = 3;
    m_chat.showThankYou(record);
    EXPECT_THAT(heads(),
                ElementsAre(privateHorn(L"300:Bob&lt;u&gt;", L"THANKS[from=200:Ann&lt;b&gt;|tip=送给|g=3:枝:玫瑰]")));
    EXPECT_THAT(m_sink.events, ElementsAre(L"append ie_priChat", L"flash"));

    m_sink.events.clear();
    // A thank-you sent by kSelf shows without a flash.
    record.fromid = kSelf;
    m_chat.showThankYou(record);
    EXPECT_THAT(m_sink.events, ElementsAre(L"append ie_priChat"));

    m_sink.events.clear();
    // A thanker not in the room, or a gift the catalogue lacks, shows nothing.
    record.fromid = 999;
    m_chat.showThankYou(record);
    record.fromid = kBob;
    record.propid = 77;
    m_chat.showThankYou(record);
    EXPECT_THAT(m_sink.events, IsEmpty());
}

// A track gift from another room still shows, with names from the record. It gives a public line
// with the picture, a horn line with a placeholder picture, and one entry in the track view.
TEST_F(GiftRendererTest, TrackGiftGoesToThePublicAndHornPanesAndTheTrack) {
    _tagTrackListResp record;
    record.fromid = 555;  // in another room
    record.fromname = L"Far";
    record.toid = 556;
    record.toname = L"Away";
    record.roomid = 9002;
    record.roomname = L"<b>R</b>";
    record.sendtime = L"12:00";
    record.propid = kRocket;
    record.propnum = 2;
    record.fromlevel = 6;
    record.tolevel = 7;
    record.propunit = L"个";
    record.propname = L"火箭";
    record.propicon = L"rocket.png";
    m_chat.showTrackGift(record);
    const std::wstring body = L"|from=555:Far|to=556:Away|g=2:个:火箭";
    EXPECT_THAT(
        heads(),
        ElementsAre(L"ie_pubChat|GIFT_BIG_GIFTS" + body + L"|img=" + picture(L"rocket.png") + kGiftLineTime,
                    L"ie_min_horn_chat|GIFT_HORN_GIFTS" + body + L"|img=<{MSG_SEND_GIFT_IMG}>" + kGiftLineTime));
    EXPECT_THAT(lines()[0], HasSubstr(L"|fi=" + level(6) + L"|ti=" + level(7)));
    ASSERT_EQ(m_views.tracks.size(), 1u);
    const _tagTrackShow& track = m_views.tracks[0];
    EXPECT_THAT(track.propids, ElementsAre(kRocket));
    EXPECT_EQ(track.propicon, L"rocket.png");
    // Track texts hold name(id) for each side, the verb, count with unit, gift name, and the
    // escaped room name with its id and send time in brackets.
    EXPECT_THAT(track.texts, ElementsAre(L"Far(555)", L"赠送给", L"Away(556)", L" 2个", L" 火箭",
                                         L" [&lt;b&gt;R&lt;/b&gt;(9002)12:00]"));
}

// The room's earlier track arrives again at every entry: its lines keep the
// times the gifts were sent, not the time of entry.
TEST_F(GiftRendererTest, TrackGiftsOfTheHistoryShowWhenTheyWereSent) {
    // The year is dropped from the send time, leaving month-day and clock time in both lines.
    _tagTrackListResp record;
    record.fromid = kAnn;
    record.toid = kBob;
    record.sendtime = L"2026-12-13 21:04:05";
    m_chat.showTrackGift(record);
    ASSERT_EQ(lines().size(), 2u);
    for (const std::wstring& line : lines()) EXPECT_THAT(line, HasSubstr(L"|t=12-13 21:04:05|"));
}

// A secret track gift shows the mystery person with id 0 in the track view and in both lines. The
// parent-step icon empties the track's icon.
TEST_F(GiftRendererTest, SecretTrackGiftAndHiddenSendersShowTheMysteryPerson) {
    _tagTrackListResp record;
    record.fromid = kAnn;
    record.fromname = L"Ann";
    record.toid = kBob;
    record.toname = L"Bob";
    record.sendtype = 1;
    record.propicon = L"../x.png";
    m_chat.showTrackGift(record);
    ASSERT_EQ(m_views.tracks.size(), 1u);
    EXPECT_EQ(m_views.tracks[0].texts[0], L"神秘人(0)");
    EXPECT_EQ(m_views.tracks[0].propicon, L"");
    for (const std::wstring& line : heads()) EXPECT_THAT(line, HasSubstr(L"|from=0:神秘人|"));

    m_sink.lines.clear();
    // A hidden sender of an ordinary track gift keeps the record's name with his id in the track
    // view. The lines still show the mystery person and an empty img.
    record.fromid = kGhost;
    record.sendtype = 0;
    m_chat.showTrackGift(record);
    EXPECT_EQ(m_views.tracks[1].texts[0], L"Ann(400)");
    for (const std::wstring& line : lines()) EXPECT_THAT(line, HasSubstr(L"|from=0:神秘人|"));
    EXPECT_THAT(lines()[0], HasSubstr(L"|img=|"));
}

// A captured siege moves the male seat to the sender and the female seat to the receiver, then
// refreshes the old holders followed by the new ones. It adds no chat line.
TEST_F(GiftRendererTest, SiegeMovesTheSeatsAndRefreshesTheUsers) {
    m_context.m_spRoom->setSiteMaleId(kAnn);
    m_context.m_spRoom->setSiteFemaleId(kBob);
    _tagSiegeListResp record;
    record.roomid = kRoom;
    record.fromid = kBob;
    record.toid = kGhost;
    record.propid = kRocket;
    record.captured = true;
    m_chat.showSiege(record);
    EXPECT_EQ(m_views.sieges, 1);
    EXPECT_EQ(m_context.m_spRoom->getSiteMaleId(), kBob);
    EXPECT_EQ(m_context.m_spRoom->getSiteFemaleId(), kGhost);
    EXPECT_THAT(m_views.refreshed, ElementsAre(kAnn, kBob, kBob, kGhost));
    EXPECT_THAT(m_sink.lines, IsEmpty());

    m_views.refreshed.clear();
    // An uncaptured siege still counts in the view but moves no seat and refreshes no one.
    record.captured = false;
    record.fromid = kSelf;
    m_chat.showSiege(record);
    EXPECT_EQ(m_views.sieges, 2);
    EXPECT_EQ(m_context.m_spRoom->getSiteMaleId(), kBob);
    EXPECT_THAT(m_views.refreshed, IsEmpty());
}

// A nickname with markup is text in every notice that names it.
TEST_F(GiftRendererTest, HostileNicknameShowsAsText) {
    // The same markup goes into every field a gift notice can show, with luckyPane set.
    const std::wstring hostile = L"<img src=x onerror=alert(1)>";
    m_context.m_spRoom->findUser(kAnn)->setUserName(hostile);
    self()->setUserAttr(0);
    m_views.luckyPane = true;

    _tagSendPropResp gift;
    gift.roomid = kRoom;
    gift.fromid = kAnn;
    gift.toid = kSelf;
    gift.propid = kRose;
    gift.propnum = 1;
    gift.propname = hostile;
    gift.propunit = hostile;
    // Send types 0, 1 and 4 to kSelf, then an ordinary gift to kBob rolled once, cover the thanks,
    // secret, to-all and rolling lines.
    m_chat.showGift(gift);
    gift.sendtype = 1;
    m_chat.showGift(gift);
    gift.sendtype = 4;
    m_chat.showGift(gift);
    gift.sendtype = 0;
    gift.toid = kBob;
    m_chat.showGift(gift);
    m_chat.showNextGift();

    _tagThankYouResp thanks;
    thanks.fromid = kAnn;
    thanks.fromname = hostile;
    thanks.toid = kBob;
    thanks.toname = hostile;
    thanks.propid = kRose;
    m_chat.showThankYou(thanks);

    _tagTrackListResp track;
    track.fromname = hostile;
    track.toname = hostile;
    track.propname = hostile;
    m_chat.showTrackGift(track);

    _tagLuckyPropResp lucky;
    lucky.roomid = kRoom;
    lucky.fromid = kAnn;
    lucky.propname = hostile;
    m_chat.showLuckyGift(lucky);

    _tagForwardResp share;
    share.fromid = kAnn;
    share.fromname = hostile;
    share.userid = kAnn;
    share.propid = kClover;
    m_chat.showForward(share);

    _tagLotteryPropResp lottery;
    lottery.fromid = 555;
    lottery.fromname = hostile;
    lottery.propname = hostile;
    m_chat.showLotteryGift(lottery);

    // Eleven lines in all, and each must carry the escaped form and never the raw tag.
    EXPECT_EQ(m_sink.lines.size(), 11u);
    for (const RecordedLine& line : m_sink.lines) {
        EXPECT_THAT(line.html, Not(HasSubstr(L"<img src=x"))) << line.html;
        EXPECT_THAT(line.html, HasSubstr(L"&lt;img src=x onerror=alert(1)&gt;")) << line.html;
    }
    // Track view texts must not hold a raw tag either.
    for (const std::wstring& text : m_views.tracks.at(0).texts) EXPECT_THAT(text, Not(HasSubstr(L"<img")));
}

}  // namespace
