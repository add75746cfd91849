// Entry notices by mode and standing: castle seats, cars, level kinds, the
// personal entry effect, and who is never announced.
#include "NoticeTestContext.h"

#include "files/AppRoute.h"
#include "platform/win/TextCodec.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <fstream>

namespace {

using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

// User level ids passed to setUserLevel. The constructor configures rows for kNoble through
// kAnchor only. kUnknown (9) therefore has no row, and its cases expect no level tip, only the
// effect tip when an effect is set.
enum Level { kUnknown = 9, kNoble = 1, kVip = 2, kRegular = 3, kAnchor = 4 };
// The seat the entering user holds. prepare writes the id to the room's male seat for kLord and to
// the female seat for kLady; kNoSeat touches neither.
enum Seat { kNoSeat, kLord, kLady };

// One decision-table row. mode goes straight to showUserEnter: rows use 0 for a user entering, 1
// for one already present, and 2 and -1 to show nothing. expected lists pane plus key of each
// shown line, in order.
struct EntryCase {
    const char* name;
    int mode;
    int level;
    Seat seat;
    bool car;
    bool effect;
    std::vector<std::wstring> expected;
};

// The rows pin down an order. A seat outranks a car and the level, so a seated user driving a car
// gets only the noble tip. A car outranks the level. An effect adds the special tip after any
// other line. In mode 1 only seats, cars, nobles and effects are announced, and a present car
// still uses the entering car key.
const EntryCase kEntryCases[] = {
    {"lord entering", 0, kVip, kLord, false, false, {kPublicPane + L"USER_JION_ROOM_NOBLE_TIP"}},
    {"lady entering", 0, kVip, kLady, false, false, {kPublicPane + L"USER_JION_ROOM_NOBLE_TIP"}},
    {"lord driving a car: only the lord", 0, kAnchor, kLord, true, false, {kPublicPane + L"USER_JION_ROOM_NOBLE_TIP"}},
    {"car entering", 0, kAnchor, kNoSeat, true, false, {kPublicPane + L"USER_JION_ROOM_CAR_TIP"}},
    {"unknown level entering", 0, kUnknown, kNoSeat, false, false, {}},
    {"noble entering", 0, kNoble, kNoSeat, false, false, {kPublicPane + L"USER_JION_ROOM_NOBLE_TIP"}},
    {"VIP entering", 0, kVip, kNoSeat, false, false, {kPublicPane + L"USER_JION_ROOM_VIP_TIP"}},
    {"regular entering", 0, kRegular, kNoSeat, false, false, {kPublicPane + L"USER_JION_ROOM_REG_TIP"}},
    {"anchor entering", 0, kAnchor, kNoSeat, false, false, {kPublicPane + L"USER_JION_ROOM_ANCHOR_TIP"}},
    {"anchor with an effect",
     0,
     kAnchor,
     kNoSeat,
     false,
     true,
     {kPublicPane + L"USER_JION_ROOM_ANCHOR_TIP", kPublicPane + L"USER_JION_ROOM_SPECIAL_TIP"}},
    {"unknown level with an effect", 0, kUnknown, kNoSeat, false, true, {kPublicPane + L"USER_JION_ROOM_SPECIAL_TIP"}},
    {"present lord", 1, kVip, kLord, false, false, {kPublicPane + L"USER_EXIST_ROOM_NOBLE_TIP"}},
    {"present lady", 1, kVip, kLady, false, false, {kPublicPane + L"USER_EXIST_ROOM_NOBLE_TIP"}},
    {"present car", 1, kVip, kNoSeat, true, false, {kPublicPane + L"USER_JION_ROOM_CAR_TIP"}},
    {"present noble", 1, kNoble, kNoSeat, false, false, {kPublicPane + L"USER_EXIST_ROOM_NOBLE_TIP"}},
    {"present VIP", 1, kVip, kNoSeat, false, false, {}},
    {"present regular", 1, kRegular, kNoSeat, false, false, {}},
    {"present anchor", 1, kAnchor, kNoSeat, false, false, {}},
    {"present unknown level with an effect",
     1,
     kUnknown,
     kNoSeat,
     false,
     true,
     {kPublicPane + L"USER_JION_ROOM_SPECIAL_TIP"}},
    {"mode 2", 2, kNoble, kLord, true, true, {}},
    {"mode -1", -1, kNoble, kLord, true, true, {}},
};

class EntryTest : public NoticeTest {
protected:
    // The levels table that level names and tips are resolved from; kUnknown is given no row.
    EntryTest() {
        config().levels = {{kNoble, {kNoble, 0, 0, L"伯爵", L""}},
                           {kVip, {kVip, 1, 0, L"VIP", L""}},
                           {kRegular, {kRegular, 2, 0, L"平民", L""}},
                           {kAnchor, {kAnchor, 3, 0, L"主播", L""}}};
    }

    // Seats are only ever set here, never cleared. Callers must clear both seats between calls, or
    // an earlier seat keeps turning later entries into noble tips. Car id and name are always set,
    // so only the car flag decides whether a car line applies.
    std::shared_ptr<CUserObj> prepare(int id, int level, Seat seat, bool car, bool effect) {
        const auto entering = user(id);
        entering->setUserLevel(level);
        entering->setLevelName(L"级别" + std::to_wstring(level));
        if (seat == kLord) m_context.m_spRoom->setSiteMaleId(id);
        if (seat == kLady) m_context.m_spRoom->setSiteFemaleId(id);
        entering->setCarStart(car);
        entering->setCarId(7);
        entering->setCarName(L"Tesla");
        // The effect is keyed by user id in the shared config and stays until cleared. fx.gif is
        // the name the cache test writes to disk.
        if (effect) config().effects[id] = {id, L"fx.gif", L"闪亮登场"};
        return entering;
    }
};

TEST_F(EntryTest, DecisionTable) {
    for (const EntryCase& c : kEntryCases) {
        SCOPED_TRACE(c.name);
        // Clearing the sink, the effects and both seats before each row keeps rows independent,
        // since prepare only adds state.
        m_sink.lines.clear();
        config().effects.clear();
        m_context.m_spRoom->setSiteMaleId(0);
        m_context.m_spRoom->setSiteFemaleId(0);
        m_chat.showUserEnter(prepare(kAnn, c.level, c.seat, c.car, c.effect), c.mode);
        EXPECT_THAT(shown(), ElementsAreArray(c.expected));
    }
}

TEST_F(EntryTest, LinesCarryTheirValues) {
    m_chat.showUserEnter(prepare(kAnn, kVip, kLady, false, false), 0);
    auto line = lastFields();
    // A lady seat shows a fixed seat title as the level, not the user's own level name.
    EXPECT_EQ(line[L"level"], L"城主夫人");
    EXPECT_THAT(line[L"noble"], HasSubstr(L"_tip_noble_2.gif"));
    // from is id:name with the name HTML-escaped, because kAnn's fixture name contains a b tag.
    EXPECT_EQ(line[L"from"], L"200:Ann&lt;b&gt;");
    EXPECT_THAT(line[L"fi"], HasSubstr(L"u_2.gif"));
    // Entry lines leave the time as a placeholder rather than a clock time.
    EXPECT_EQ(line[L"t"], L"<{MSG_CHAT_TIME}>");

    // Clears the lady seat left by the first call; otherwise the next entry would still count as
    // seated.
    m_context.m_spRoom->setSiteFemaleId(0);
    m_chat.showUserEnter(prepare(kAnn, kNoble, kNoSeat, false, false), 1);
    line = lastFields();
    EXPECT_EQ(line[L"level"], L"伯爵");
    EXPECT_THAT(line[L"noble"], HasSubstr(L"_tip_noble_1.gif"));

    m_chat.showUserEnter(prepare(kAnn, kAnchor, kNoSeat, true, false), 0);
    line = lastFields();
    // The car field joins the car name, '@', the route's car path, and 'car' plus the id 7 from
    // prepare, giving car7.gif.
    EXPECT_EQ(line[L"car"], L"Tesla@" + m_context.m_pRoute->getCarPath() + L"car7.gif");
    // With a car, level shows the user's own level name: prepare's prefix plus 4 for kAnchor.
    EXPECT_EQ(line[L"level"], L"级别4");

    m_chat.showUserEnter(prepare(kAnn, kRegular, kNoSeat, false, false), 0);
    line = lastFields();
    EXPECT_EQ(line[L"from"], L"200:Ann&lt;b&gt;");
    // A regular user's icon field stays a placeholder instead of a level picture.
    EXPECT_EQ(line[L"fi"], L"<{MSG_FROM_ICO_LEVEL}>");
}

// Robots, the hidden kGhost, and the signed-in user's presence in mode 1 are never announced, even
// with a seat, a car and an effect.
TEST_F(EntryTest, NobodyIsAnnouncedWhoMustNotBe) {
    prepare(kAnn, kNoble, kLord, true, true);
    user(kAnn)->setRobot(true);
    m_chat.showUserEnter(user(kAnn), 0);
    m_chat.showUserEnter(user(kAnn), 1);
    prepare(kGhost, kNoble, kNoSeat, false, true);
    m_chat.showUserEnter(user(kGhost), 0);
    m_chat.showUserEnter(user(kGhost), 1);
    prepare(kSelf, kNoble, kNoSeat, false, true);
    m_chat.showUserEnter(self(), 1);
    EXPECT_TRUE(m_sink.lines.empty());

    // His own entry he sees.
    m_chat.showUserEnter(self(), 0);
    EXPECT_THAT(shown(), ElementsAreArray(
                             {kPublicPane + L"USER_JION_ROOM_NOBLE_TIP", kPublicPane + L"USER_JION_ROOM_SPECIAL_TIP"}));
}

TEST_F(EntryTest, ShieldHidesEntriesButNotThePresent) {
    // Bit 10 (1024) on the signed-in user is the shield this test relies on. It hides mode 0
    // entries, effect included, but mode 1 lines still show.
    self()->setUserAttr(1024);
    m_chat.showUserEnter(prepare(kAnn, kNoble, kNoSeat, false, true), 0);
    EXPECT_TRUE(m_sink.lines.empty());
    m_chat.showUserEnter(user(kAnn), 1);
    EXPECT_THAT(shown(), ElementsAreArray({kPublicPane + L"USER_EXIST_ROOM_NOBLE_TIP",
                                           kPublicPane + L"USER_JION_ROOM_SPECIAL_TIP"}));
}

// The effect's picture shows from the downloader's cache, and only as a bare
// file name; until it is cached the line shows without it.
TEST_F(EntryTest, EffectPictureOnlyFromTheCache) {
    // The environment is process-wide, so the old value is kept here and restored at the end for
    // the tests that follow.
    const char* saved = std::getenv("XDG_DATA_HOME");
    const std::string savedValue = saved ? saved : "";
    ::setenv("XDG_DATA_HOME", (m_root / "data").c_str(), 1);
    const std::wstring effects = m_context.m_pRoute->getAppDataPath() + L"effects/";
    std::filesystem::create_directories(win::WideToUtf8(effects));
    // A small file with a GIF header in the effects folder makes fx.gif count as cached.
    std::ofstream(win::WideToUtf8(effects + L"fx.gif")) << "GIF89a";

    prepare(kAnn, kUnknown, kNoSeat, false, true);
    m_chat.showUserEnter(user(kAnn), 0);
    // A cached picture gives the full cached path, then '@', then the caption.
    EXPECT_EQ(lastFields()[L"effect"], effects + L"fx.gif@闪亮登场");

    // A parent step, a folder part, or a name not in the cache each drop the picture, leaving only
    // '@' and the caption.
    for (const wchar_t* name : {L"../fx.gif", L"effects/fx.gif", L"missing.gif"}) {
        config().effects[kAnn].images = name;
        m_chat.showUserEnter(user(kAnn), 0);
        EXPECT_EQ(lastFields()[L"effect"], L"@闪亮登场") << win::WideToUtf8(name);
    }

    // The caption is HTML-escaped even when the picture shows.
    config().effects[kAnn] = {kAnn, L"fx.gif", L"<script>x()</script>"};
    m_chat.showUserEnter(user(kAnn), 0);
    EXPECT_EQ(lastFields()[L"effect"], effects + L"fx.gif@&lt;script&gt;x()&lt;/script&gt;");

    // Restores the variable, or removes it if it was unset before the test.
    if (saved)
        ::setenv("XDG_DATA_HOME", savedValue.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
}

}  // namespace
