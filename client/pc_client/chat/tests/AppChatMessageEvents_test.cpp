// Room event notices per operation: who must be in the room, the key, the
// values and the pane; and hostile values shown as text in every notice.
#include "NoticeTestContext.h"

#include "channels/ChannelRecords.h"
#include "files/AppRoute.h"
#include "platform/win/TextCodec.h"
#include "webapi/WebsRecords.h"

#include <gmock/gmock.h>

#include <functional>

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// Adds nothing to NoticeTest; each test works on its users, room and recorded lines.
class EventsTest : public NoticeTest {};

TEST_F(EventsTest, DeparturesOfVisibleUsersOnly) {
    m_chat.showUserLeave(user(kAnn));
    // A departure goes to the public pane and names the leaver in the to field, not in from.
    EXPECT_THAT(shown(), ElementsAre(kPublicPane + L"USER_LEAVE_ROOM_TIP"));
    auto line = lastFields();
    EXPECT_EQ(line[L"to"], L"200:Ann&lt;b&gt;");
    EXPECT_EQ(line[L"t"], L"<{MSG_CHAT_TIME}>");

    // None of the following departures may leave a line.
    m_sink.lines.clear();
    // A hidden user, a robot and a null user show nothing.
    m_chat.showUserLeave(user(kGhost));
    user(kBob)->setRobot(true);
    m_chat.showUserLeave(user(kBob));
    m_chat.showUserLeave(nullptr);
    // Bit 10 (1024) on the signed-in user hides departures too, unlike mode 1 entries.
    self()->setUserAttr(1024);
    m_chat.showUserLeave(user(kAnn));
    EXPECT_THAT(m_sink.lines, IsEmpty());
}

// Actor and target are user ids. shows is false when either one is 999, an id the room does not
// hold.
struct SanctionCase {
    const char* name;
    int actor;
    int target;
    bool shows;
};

TEST_F(EventsTest, SanctionsNeedBothUsersInTheRoom) {
    // The expected lines name 100 as kSelf, 200 as kAnn and 300 as kBob. The first two rows differ
    // only in whether the signed-in user acts.
    const SanctionCase cases[] = {
        {"manager puts out another", 200, 300, true},
        {"signed-in user puts out another", 100, 300, true},
        {"actor already left", 999, 300, false},
        {"target already left", 200, 999, false},
    };
    // Each operation carries the key it must show. The records are brace-initialised in declared
    // field order, so actor and target sit second and third. Kick and ban take two more values;
    // blacklisting takes none.
    const std::pair<const wchar_t*, std::function<void(int, int)>> operations[] = {
        {L"USER_KICKE_ROOM_TIP",
         [this](int a, int t) {
             m_chat.showUserKicked({8001, a, t, 60, L"why"});
         }},
        {L"USER_BLACK_ROOM_TIP",
         [this](int a, int t) {
             m_chat.showUserBlacklisted({8001, a, t});
         }},
        {L"USER_BANLOGON_ROOM_TIP",
         [this](int a, int t) {
             m_chat.showUserBanned({8001, a, t, 60, L"why"});
         }},
    };
    // Every operation runs against every case, twelve runs in all. The trace names both, so a
    // failure shows which pair broke.
    for (const auto& [key, show] : operations) {
        for (const SanctionCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " " + win::WideToUtf8(key));
            m_sink.lines.clear();
            show(c.actor, c.target);
            if (!c.shows) {
                // A row that shows nothing stops here, because the field checks below would read a
                // line that was never added.
                EXPECT_THAT(m_sink.lines, IsEmpty());
                continue;
            }
            // Every showing row goes to the private pane, whether or not the signed-in user acts.
            EXPECT_THAT(shown(), ElementsAre(kPrivatePane + key));
            auto line = lastFields();
            // The raw name is compared because target 300's name has no markup; a name with markup
            // would come out escaped.
            EXPECT_EQ(line[L"to"], std::to_wstring(c.target) + L":" + user(c.target)->getUserName());
            // Only the id prefix of from is checked, since kAnn's name comes out escaped.
            EXPECT_THAT(line[L"from"], HasSubstr(std::to_wstring(c.actor) + L":"));
            // Sanction lines carry a clock time, unlike the placeholder time of entry and
            // departure lines.
            EXPECT_EQ(line[L"t"], L"09:05:03");
        }
    }
}

// manage picks the kind: 0 is a manager, 1 a temporary manager, and any other value shows nothing.
// added and removed hold the expected lines of showManagerAdded and showManagerRemoved.
struct RoleCase {
    const char* name;
    int actor;
    int target;
    int manage;
    std::vector<std::wstring> added;
    std::vector<std::wstring> removed;
};

TEST_F(EventsTest, ManagerRolesByKindAndPane) {
    // The line is private when the signed-in user (100) is actor or target, and public otherwise.
    // An absent actor or target (999) shows nothing.
    const RoleCase cases[] = {
        {"signed-in user makes a manager",
         100,
         200,
         0,
         {kPrivatePane + L"USER_ADD_MANAGE_TIP"},
         {kPrivatePane + L"USER_DEL_MANAGE_TIP"}},
        {"signed-in user made one",
         200,
         100,
         0,
         {kPrivatePane + L"USER_ADD_MANAGE_TIP"},
         {kPrivatePane + L"USER_DEL_MANAGE_TIP"}},
        {"between others", 200, 300, 0, {kPublicPane + L"USER_ADD_MANAGE_TIP"}, {kPublicPane + L"USER_DEL_MANAGE_TIP"}},
        {"temporary",
         200,
         300,
         1,
         {kPublicPane + L"USER_ADD_TEMP_MANAGE_TIP"},
         {kPublicPane + L"USER_DEL_TEMP_MANAGE_TIP"}},
        {"unknown manage 2", 100, 200, 2, {}, {}},
        {"unknown manage -1", 100, 200, -1, {}, {}},
        {"actor left", 999, 200, 0, {}, {}},
        {"target left", 200, 999, 1, {}, {}},
    };
    // Markup in the target's level name checks that tolevel is escaped.
    user(kBob)->setLevelName(L"<i>骑士</i>");
    for (const RoleCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_sink.lines.clear();
        // This record puts the target first and the actor second, the reverse of the sanction
        // records.
        m_chat.showManagerAdded({c.target, c.actor, c.manage});
        EXPECT_THAT(shown(), ElementsAreArray(c.added));
        m_sink.lines.clear();
        m_chat.showManagerRemoved({c.target, c.actor, c.manage});
        EXPECT_THAT(shown(), ElementsAreArray(c.removed));
    }
    // kBob made a manager by kAnn checks the id:name form of both sides and the escaped level
    // name.
    m_chat.showManagerAdded({kBob, kAnn, 0});
    auto line = lastFields();
    EXPECT_EQ(line[L"tolevel"], L"&lt;i&gt;骑士&lt;/i&gt;");
    EXPECT_EQ(line[L"from"], L"200:Ann&lt;b&gt;");
    EXPECT_EQ(line[L"to"], L"300:Bob");
}

TEST_F(EventsTest, ChatBansByPane) {
    // Ban records run target, then actor, then two more values. A ban of kSelf goes private, the
    // unban of kBob goes public, and a ban by 999 is dropped.
    m_chat.showChatBanned({kSelf, kAnn, 8001, 600});
    m_chat.showChatUnbanned({kBob, kAnn, 8001, 0});
    m_chat.showChatBanned({kBob, 999, 8001, 600});
    EXPECT_THAT(shown(), ElementsAre(kPrivatePane + L"USER_ADD_BANNED_TIP", kPublicPane + L"USER_DEL_BANNED_TIP"));
    EXPECT_EQ(fields(m_sink.lines[0].html)[L"from"], L"200:Ann&lt;b&gt;");
    EXPECT_EQ(fields(m_sink.lines[0].html)[L"to"], L"100:Me");
}

// Only a refusal addressed to kSelf by a user in the room shows. The call for kBob and the one
// from 999 are dropped, and the line names the second user in to.
TEST_F(EventsTest, ChatRefusedOnlyToTheSignedInUser) {
    m_chat.showChatRefused(kBob, kAnn);
    m_chat.showChatRefused(kSelf, 999);
    m_chat.showChatRefused(kSelf, kAnn);
    EXPECT_THAT(shown(), ElementsAre(kPrivatePane + L"CHAT_REFUSE_FROM_WHO"));
    EXPECT_EQ(lastFields()[L"to"], L"200:Ann&lt;b&gt;");
}

TEST_F(EventsTest, LevelUpsOwnAndOthers) {
    self()->setLevelName(L"伯爵");
    user(kAnn)->setLevelName(L"侯爵");
    // The signed-in user's own level-up uses its own key with placeholder id and name. Another
    // user's uses the TO key with the real id:name, and the last line is checked to be private
    // with a clock time.
    m_chat.showLevelUp(self());
    auto line = lastFields();
    EXPECT_EQ(line[L"key"], L"USER_UPDATE_LEVEL_TIP");
    EXPECT_EQ(line[L"level"], L"伯爵");
    EXPECT_EQ(line[L"from"], L"<{MSG_FROM_USER_ID}>:<{MSG_FROM_USER_NAME}>");
    m_chat.showLevelUp(user(kAnn));
    line = lastFields();
    EXPECT_EQ(line[L"key"], L"USER_UPDATE_TO_LEVEL_TIP");
    EXPECT_EQ(line[L"from"], L"200:Ann&lt;b&gt;");
    EXPECT_EQ(line[L"level"], L"侯爵");
    EXPECT_EQ(line[L"t"], L"09:05:03");
    EXPECT_EQ(m_sink.lines.back().pane, L"ie_priChat");
}

TEST_F(EventsTest, ExchangeAndCars) {
    // Amounts above the 32-bit range check that exchange keeps the full 64-bit values.
    _msg_money_exchange_resp exchange;
    exchange.amount = 5000000000LL;
    exchange.usermoney = 7000000000LL;
    m_chat.showExchange(exchange);
    EXPECT_EQ(lastFields()[L"exchange"], L"积分:5000000000:金币:7000000000");
    // With usermoney empty, the balance falls back to the signed-in user's own money (42).
    exchange.usermoney.reset();
    self()->setUserMoney(42);
    m_chat.showExchange(exchange);
    EXPECT_EQ(lastFields()[L"exchange"], L"积分:5000000000:金币:42");

    // The car name is escaped and the path is left as a placeholder.
    m_chat.showCarPurchased(L"<b>Tesla</b>");
    EXPECT_EQ(lastFields()[L"car"], L"&lt;b&gt;Tesla&lt;/b&gt;@<{MSG_USER_CAR_PATH}>");
    m_chat.showCarStarted(L"Mini");
    EXPECT_EQ(lastFields()[L"key"], L"USER_CAR_START_TIP");
    // Refuelling shows nothing, which the unchanged line count confirms.
    const size_t before = m_sink.lines.size();
    m_chat.showCarRefuel(L"Mini", 30);
    EXPECT_EQ(m_sink.lines.size(), before);
    EXPECT_THAT(shown(), ElementsAre(kPrivatePane + L"USER_EXCHANGE_TIP", kPrivatePane + L"USER_EXCHANGE_TIP",
                                     kPrivatePane + L"USER_CAR_PURCHASE_TIP", kPrivatePane + L"USER_CAR_START_TIP"));
}

TEST_F(EventsTest, RedEnvelopes) {
    const std::wstring red = m_context.m_pRoute->getIconPath() + L"_room_red.png";
    // A first value of 1 gives the first envelope label and 0 the second. A message is escaped and
    // wrapped in encoded single quotes.
    m_chat.showRedEnvelopeSent({1, 8001, 77, kAnn, L"恭喜<b>发财</b>"});
    auto line = lastFields();
    EXPECT_EQ(line[L"from"], L"200:Ann&lt;b&gt;");
    EXPECT_EQ(line[L"red"], L"手气红包:77:<{MSG_APP_GAME_ID}>:" + red + L":<{MSG_USER_RED_PATH}>");
    EXPECT_EQ(line[L"c"], L"并对大家说&#39;恭喜&lt;b&gt;发财&lt;/b&gt;&#39;");

    // A hidden sender shows as id 0 with the mystery-person name and no icon. An empty message
    // leaves c empty.
    m_chat.showRedEnvelopeSent({0, 8001, 78, kGhost, L""});
    line = lastFields();
    EXPECT_EQ(line[L"from"], L"0:神秘人");
    EXPECT_EQ(line[L"fi"], L"");
    EXPECT_EQ(line[L"red"], L"普通红包:78:<{MSG_APP_GAME_ID}>:" + red + L":<{MSG_USER_RED_PATH}>");
    EXPECT_EQ(line[L"c"], L"");
    // A sender not in the room (999) shows nothing, so the count stays at two.
    m_chat.showRedEnvelopeSent({0, 8001, 79, 999, L"gone"});
    EXPECT_EQ(m_sink.lines.size(), 2u);

    // Grabs whose fifth value is 8 or 9 show nothing; only the shown grab has 0 there.
    m_chat.showRedEnvelopeGrabbed({8001, 77, kSelf, kAnn, 8, 0, L""});
    m_chat.showRedEnvelopeGrabbed({8001, 77, kSelf, kAnn, 9, 0, L""});
    // Another user's grab: the line would tell the watcher he grabbed it.
    m_chat.showRedEnvelopeGrabbed({8001, 77, kBob, kAnn, 0, 300, L"Ann"});
    EXPECT_EQ(m_sink.lines.size(), 2u);
    // The grabber name comes from the record, not the room's user, so its markup is escaped as
    // given. The 64-bit amount is kept whole.
    m_chat.showRedEnvelopeGrabbed({8001, 77, kSelf, kAnn, 0, 5000000000LL, L"<b>Ann</b>"});
    line = lastFields();
    EXPECT_EQ(line[L"key"], L"USER_ROB_RED_ENVELOPE");
    EXPECT_EQ(line[L"from"], L"200:&lt;b&gt;Ann&lt;/b&gt;");
    EXPECT_EQ(line[L"exchange"], L"<{MSG_APP_MINUTE}>:<{MSG_USER_AMOUNT}>:金币:5000000000");
    EXPECT_EQ(line[L"red"], L"<{MSG_SEND_TYPE}>:<{MSG_SEND_GAME_ID}>:77:<{MSG_SEND_RED_PATH}>:" +
                                m_context.m_pRoute->getIconPath() + L"_room_prompt_red.png");
    EXPECT_EQ(line[L"t"], L"<{MSG_CHAT_TIME}>");
    EXPECT_THAT(shown(), ElementsAre(kPrivatePane + L"USER_SEND_RED_ENVELOPE", kPrivatePane + L"USER_SEND_RED_ENVELOPE",
                                     kPrivatePane + L"USER_ROB_RED_ENVELOPE"));
}

// Props 5 and 6 are in the catalogue and item 404 is not, so it is left out. Each item renders as
// name, count, unit and a dot, with the unit escaped.
TEST_F(EventsTest, TurntableLeavesOutGiftsTheCatalogueLacks) {
    config().props[5] = {};
    config().props[5].nGiftId = 5;
    config().props[5].nGiftUnit = L"朵";
    config().props[6] = config().props[5];
    config().props[6].nGiftId = 6;
    config().props[6].nGiftUnit = L"<u>个</u>";
    _tagStartRotaryResp rotary;
    rotary.userlevel = 3;
    rotary.username = L"Ann<b>";
    rotary.items = {{5, 3, L"玫瑰"}, {404, 1, L"无"}, {6, 1, L"蛋糕"}};
    m_chat.showRotaryResult(rotary);
    auto line = lastFields();
    // The turntable line goes to the small horn pane. from uses a placeholder id with the record's
    // escaped user name, and fi follows userlevel 3.
    EXPECT_EQ(m_sink.lines.back().pane, L"ie_min_horn_chat");
    EXPECT_EQ(line[L"rotary"], L"玫瑰3朵.蛋糕1&lt;u&gt;个&lt;/u&gt;.");
    EXPECT_EQ(line[L"from"], L"<{MSG_FROM_USER_ID}>:Ann&lt;b&gt;");
    EXPECT_THAT(line[L"fi"], HasSubstr(L"u_3.gif"));

    // With no items, rotary is empty but a line still shows.
    rotary.items.clear();
    m_chat.showRotaryResult(rotary);
    EXPECT_EQ(lastFields()[L"rotary"], L"");

    // Of 100000 items only the first 100 are listed, followed by an ellipsis, which bounds the
    // line's length.
    rotary.items.assign(100000, {5, 1, L"玫"});
    m_chat.showRotaryResult(rotary);
    std::wstring expected;
    for (int i = 0; i < 100; ++i) expected += L"玫1朵.";
    EXPECT_EQ(lastFields()[L"rotary"], expected + L"……");
}

TEST_F(EventsTest, RoomTexts) {
    // With neither note nor image text set, no broadcast line shows.
    m_chat.showRoomBroadcast();
    EXPECT_THAT(m_sink.lines, IsEmpty());

    // Image text alone gives one private line carrying the text as given.
    m_context.m_spRoom->setRoomImge(L"second");
    m_chat.showRoomBroadcast();
    EXPECT_THAT(shown(), ElementsAre(kPrivatePane + L"CHAT_ROOM_BROADCAS"));

    m_sink.lines.clear();
    // A note adds a public line before the private one. The note keeps plain markup such as a b
    // element but loses the script element with its content and the img element with its handler.
    m_context.m_spRoom->setRoomNote(L"<b>欢迎</b><script>steal()</script><img src=x onerror=alert(1)>");
    m_chat.showRoomBroadcast();
    EXPECT_THAT(shown(), ElementsAre(kPublicPane + L"CHAT_ROOM_BROADCAS", kPrivatePane + L"CHAT_ROOM_BROADCAS"));
    auto line = fields(m_sink.lines[0].html);
    EXPECT_EQ(line[L"c"], L"<b>欢迎</b>");
    // horn carries the route's icon path.
    EXPECT_EQ(line[L"horn"], m_context.m_pRoute->getIconPath());
    EXPECT_EQ(fields(m_sink.lines[1].html)[L"c"], L"second");

    // The room name is escaped and joined to the fixture's room language after a colon. The line
    // is private with a clock time.
    m_context.m_spRoom->setRoomName(L"Room <1>");
    m_chat.showRoomLanguage();
    line = lastFields();
    EXPECT_EQ(line[L"room"], L"Room &lt;1&gt;:Corvina");
    EXPECT_EQ(line[L"t"], L"09:05:03");
    EXPECT_EQ(m_sink.lines.back().pane, L"ie_priChat");

    // A system broadcast drops the script element and its content and strips the onclick
    // attribute, but keeps the i element.
    m_chat.showSystemBroadcast(L"维护<script>x()</script><i onclick='y()'>通知</i>");
    line = lastFields();
    EXPECT_EQ(line[L"key"], L"CHAT_SYS_BROADCAS");
    EXPECT_EQ(line[L"c"], L"维护<i>通知</i>");
    EXPECT_EQ(m_sink.lines.back().pane, L"ie_priChat");
}

// A nickname that is markup shows as its text in every notice that names
// the user.
TEST_F(EventsTest, HostileNicknameIsTextEverywhere) {
    // The hostile value fills name, level name, car name and effect caption. The started car and
    // the mic status make those parts appear in the notices that can show them.
    user(kAnn)->setUserName(kHostile);
    user(kAnn)->setLevelName(kHostile);
    user(kAnn)->setCarName(kHostile);
    user(kAnn)->setCarStart(true);
    user(kAnn)->setMicStatus(2);
    config().effects[kAnn] = {kAnn, L"fx.gif", kHostile};
    // kAnn is the actor in some calls and the target in others, so both from and to are checked.
    // Twenty calls give 22 lines because some add more than one. The count stops a dropped notice
    // from passing the loop below.
    const std::function<void()> notices[] = {
        [&] { m_chat.showUserEnter(user(kAnn), 0); },
        [&] { m_chat.showUserEnter(user(kAnn), 1); },
        [&] { m_chat.showUserLeave(user(kAnn)); },
        [&] {
            m_chat.showUserKicked({8001, kAnn, kBob, 0, L""});
        },
        [&] {
            m_chat.showUserBlacklisted({8001, kBob, kAnn});
        },
        [&] {
            m_chat.showUserBanned({8001, kAnn, kBob, 0, L""});
        },
        [&] {
            m_chat.showManagerAdded({kAnn, kSelf, 0});
        },
        [&] {
            m_chat.showManagerRemoved({kBob, kAnn, 1});
        },
        [&] {
            m_chat.showChatBanned({kSelf, kAnn, 8001, 1});
        },
        [&] {
            m_chat.showChatUnbanned({kAnn, kBob, 8001, 1});
        },
        [&] { m_chat.showChatRefused(kSelf, kAnn); },
        [&] { m_chat.showLevelUp(user(kAnn)); },
        [&] {
            m_chat.showRedEnvelopeSent({0, 8001, 1, kAnn, kHostile});
        },
        [&] {
            m_chat.showRedEnvelopeGrabbed({8001, 1, kSelf, kAnn, 0, 1, kHostile});
        },
        [&] {
            m_chat.showRotaryResult({kAnn, 1, 0, 1, kHostile, {}});
        },
        [&] { m_chat.showCarPurchased(kHostile); },
        [&] { m_chat.showMicQueueTip(user(kAnn)); },
        [&] {
            m_chat.showMicUpDown({kBob, kAnn, 8001, 0, 1, 0, {}});
        },
        [&] {
            m_chat.showRoomMic({kSelf, kAnn, 8001, 1, 6, 0, {}});
        },
        [&] {
            m_chat.showRoomMic({kAnn, kBob, 8001, 1, 0, 0, {}});
        },
    };
    for (const auto& notice : notices) notice();
    ASSERT_EQ(m_sink.lines.size(), 22u);
    // Every line must hold the escaped form and never the raw tag.
    for (const RecordedLine& line : m_sink.lines) {
        SCOPED_TRACE(win::WideToUtf8(line.html));
        EXPECT_THAT(line.html, Not(HasSubstr(L"<img src=x")));
        EXPECT_THAT(line.html, HasSubstr(L"&lt;img src=x onerror=alert(1)&gt;"));
    }
}

}  // namespace
