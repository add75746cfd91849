// Lucky-gift wins, shared wins and lottery wins: texts, totals, keys and
// who sees them where.
#include "GiftTestContext.h"

#include "channels/ChannelRecords.h"

#include <gmock/gmock.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <regex>

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Builds one multiplier entry as the head shows it, ending in its own comma. For example,
// Piece(10, 3) gives "10倍<SPAN…>3</SPAN>次,".
std::wstring Piece(int rate, int count) {
    return std::to_wstring(rate) + L"倍<SPAN style=\"COLOR:#FF0000;FONT-WEIGHT:BOLD\">" + std::to_wstring(count) +
           L"</SPAN>次,";
}

// The expected middle of a win head. The record below has rates 10, 25 and 500, yet only 10 and
// 500 appear. The total is 300 + 50000 = 50300, so the rate-25 item counts neither as a piece nor
// in the sum.
const std::wstring kWin = L"|n=四叶草|c=" + Piece(10, 3) + Piece(500, 1) + L"|m=50300:金币";

struct LuckyCase {
    const char* name;
    int from;
    int roomid;
    bool luckyPane;
    // The expected heads; an empty vector means the win shows nothing.
    std::vector<std::wstring> heads;
};

// Own wins go to the private pane when the lucky pane is hidden, even from another room. With the
// pane shown, an own win from another room shows nothing. Others' wins show only when the pane is
// shown, and then in the vote pane. A hidden winner is named "0:神秘人", but the |a= link keeps his
// real id 400. Winner 999 shows nothing.
const LuckyCase kLuckyCases[] = {
    {"own win, lucky pane hidden",
     100,
     8001,
     false,
     {L"ie_priChat|SYS_LUCKY_VOTE_HORN|from=100:Me" + kWin + L"|a=100,9,10;3|500;1|,50300|t=09:05:07"}},
    {"own win of another room, lucky pane hidden",
     100,
     9002,
     false,
     {L"ie_priChat|SYS_LUCKY_VOTE_HORN|from=100:Me" + kWin + L"|a=100,9,10;3|500;1|,50300|t=09:05:07"}},
    {"other's win, lucky pane hidden", 300, 8001, false, {}},
    {"other's win, lucky pane shown",
     300,
     8001,
     true,
     {L"ie_vteChat|SYS_LUCKY_VOTE_HORN|from=300:Bob" + kWin + L"|a=300,9,10;3|500;1|,50300|t=09:05:07"}},
    {"own win of another room, lucky pane shown", 100, 9002, true, {}},
    {"hidden winner keeps his id in the link",
     400,
     8001,
     true,
     {L"ie_vteChat|SYS_LUCKY_VOTE_HORN|from=0:神秘人" + kWin + L"|a=400,9,10;3|500;1|,50300|t=09:05:07"}},
    {"winner who left", 999, 8001, true, {}},
};

TEST_F(GiftRendererTest, LuckyWinsByWinnerRoomAndPane) {
    for (const LuckyCase& c : kLuckyCases) {
        SCOPED_TRACE(c.name);
        m_sink.lines.clear();
        m_views.luckyPane = c.luckyPane;
        _tagLuckyPropResp record;
        record.roomid = c.roomid;
        record.fromid = c.from;
        record.propid = kClover;
        record.propname = L"四叶草";
        record.items = {{10, 3, 300}, {25, 1, 50}, {500, 1, 50000}};
        m_chat.showLuckyGift(record);
        EXPECT_THAT(heads(), ElementsAreArray(c.heads));
    }
}

// Each multiplier piece ends with its comma; the installed templates go on
// after it without a comma of their own.
TEST_F(GiftRendererTest, InstalledTemplatesWriteTheMultipliersCommaOnce) {
    // The test reads the installed templates, so CORVINA_ROOT must point at an installed tree. Its
    // Chat.xml overwrites the fixture's copy under m_root.
    const char* installed = std::getenv("CORVINA_ROOT");
    ASSERT_TRUE(installed) << "CORVINA_ROOT is not set";
    std::filesystem::copy_file(std::filesystem::path(installed) / "config" / "Chat.xml", m_root / "config" / "Chat.xml",
                               std::filesystem::copy_options::overwrite_existing);
    m_views.luckyPane = true;
    _tagLuckyPropResp win;
    win.roomid = kRoom;
    win.fromid = kSelf;
    win.propid = kClover;
    win.propname = L"四叶草";
    win.items = {{10, 1, 10}};
    m_chat.showLuckyGift(win);
    _tagForwardResp shared;
    shared.roomid = kRoom;
    shared.fromid = kBob;
    shared.fromname = L"Bob";
    shared.userid = kSelf;
    shared.propid = kClover;
    shared.propmoney = 10;
    shared.content = L"10;1|";
    m_chat.showForward(shared);

    // Tags are stripped and the text is cut at "中了", so only the win wording is compared.
    static const std::wregex tag(L"<[^>]*>");
    std::vector<std::wstring> texts;
    for (const RecordedLine& line : m_sink.lines) {
        const std::wstring text = std::regex_replace(line.html, tag, L"");
        texts.push_back(text.substr(text.find(L"中了")));
    }
    // Each line has a single comma after "1次". The own win ends with the "[分享]" link text; the
    // shared win has none.
    EXPECT_THAT(texts, ElementsAre(L"中了10倍1次,共获得10金币！[分享]", L"中了10倍1次,获得10金币！"));
}

TEST_F(GiftRendererTest, HundredThousandLuckyItemsSumWithoutWrapping) {
    _tagLuckyPropResp record;
    record.roomid = kRoom;
    record.fromid = kSelf;
    record.propid = kClover;
    // Each item's money is LLONG_MAX / 1000, so about a thousand of them already exceed LLONG_MAX.
    // The expected total saturates at LLONG_MAX instead of wrapping.
    record.items.assign(100000, _tagLuckyPropItems{50, 1, LLONG_MAX / 1000});
    m_chat.showLuckyGift(record);
    ASSERT_EQ(m_sink.lines.size(), 1u);
    const std::wstring& html = m_sink.lines[0].html;
    EXPECT_THAT(html, HasSubstr(L"|m=" + std::to_wstring(LLONG_MAX) + L":金币"));
    size_t pieces = 0;
    // Every piece contains one "倍", so counting them counts pieces. The 100000 items are capped at
    // kMaxWinPieces.
    for (size_t at = html.find(L"倍"); at != std::wstring::npos; at = html.find(L"倍", at + 1)) ++pieces;
    EXPECT_EQ(pieces, CAppChatMessage::kMaxWinPieces);
}

TEST_F(GiftRendererTest, SharedWinShowsTheWinnerInsideTheSharersHorn) {
    _tagForwardResp record;
    record.roomid = kRoom;
    record.fromid = kBob;
    record.fromname = L"Bob";
    record.userid = kAnn;
    record.propid = kClover;
    record.propmoney = 450;
    // The entries "x;" and "7" are malformed and produce no piece. The total is taken from
    // propmoney (450), not recomputed from the content.
    record.content = L"10;3|50;1|x;|7|";
    m_chat.showForward(record);
    // The sharer heads the horn, and the winner's escaped name sits inside FORWARD[...].
    EXPECT_THAT(heads(), ElementsAre(privateHorn(L"300:Bob", L"FORWARD[from=200:Ann&lt;b&gt;|n=四叶草|c=" +
                                                                 Piece(10, 3) + Piece(50, 1) + L"|m=450:金币]")));
    // Another user's share also flashes; the signed-in user's own share below does not.
    EXPECT_THAT(m_sink.events, ElementsAre(L"append ie_priChat", L"flash"));

    m_sink.lines.clear();
    m_sink.events.clear();
    record.fromid = kSelf;
    record.userid = kGhost;
    m_chat.showForward(record);
    EXPECT_THAT(m_sink.events, ElementsAre(L"append ie_priChat"));
    EXPECT_THAT(heads().at(0), HasSubstr(L"FORWARD[from=0:神秘人|"));

    m_sink.events.clear();
    // Winner 999 and prop 77 each produce no event at all.
    record.userid = 999;
    m_chat.showForward(record);
    record.userid = kAnn;
    record.propid = 77;
    m_chat.showForward(record);
    EXPECT_THAT(m_sink.events, IsEmpty());
}

struct LotteryCase {
    int count;
    int64_t money;
    std::wstring head;
};

// With count 1, the key depends on the money. Below 1000000 it is SMALL and at 1000000 it is 500,
// so the bound is inclusive. In both, k keeps its placeholder. With count 2, the key is BIG and k
// carries the count.
TEST_F(GiftRendererTest, LotteryKeyByCountAndMoney) {
    const LotteryCase cases[] = {
        {1, 999999,
         L"ie_min_horn_chat|SYS_LUCKY_SMALL_HORN|from=555:Far|n=四叶草|k=<{MSG_LOTTERY_NUMBER}>"
         L"|m=999999:金币|r=10|t=09:05:07"},
        {1, 1000000,
         L"ie_min_horn_chat|SYS_LUCKY_500_HORN|from=555:Far|n=四叶草|k=<{MSG_LOTTERY_NUMBER}>"
         L"|m=1000000:金币|r=10|t=09:05:07"},
        {2, 5, L"ie_min_horn_chat|SYS_LUCKY_BIG_HORN|from=555:Far|n=四叶草|k=2|m=5:金币|r=10|t=09:05:07"},
    };
    for (const LotteryCase& c : cases) {
        m_sink.lines.clear();
        _tagLotteryPropResp record;
        record.fromid = 555;
        record.fromname = L"Far";
        record.fromlevel = 8;
        record.propname = L"四叶草";
        record.rate = 10;
        record.count = c.count;
        record.money = c.money;
        m_chat.showLotteryGift(record);
        EXPECT_THAT(heads(), ElementsAre(c.head));
        // Every lottery line ends with the sender's level badge.
        EXPECT_THAT(lines().at(0), ::testing::EndsWith(L"|fi=" + level(8)));
    }
    m_sink.lines.clear();
    // A hidden sender is named "0:神秘人" and gets an empty badge.
    _tagLotteryPropResp hidden;
    hidden.fromid = kGhost;
    hidden.fromname = L"Ghost";
    hidden.count = 1;
    m_chat.showLotteryGift(hidden);
    EXPECT_THAT(lines().at(0), HasSubstr(L"|from=0:神秘人|"));
    EXPECT_THAT(lines().at(0), ::testing::EndsWith(L"|fi="));
}

}  // namespace
