// Chat lines by type, role, shield and visibility: the template, the values
// it gets, the panes, the flash and the automatic reply.
#include "ChatTestContext.h"

#include "channels/ChannelRecords.h"
#include "core/IconSnippets.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// One row of the table below: a record built from type, from and to, shown under the given display
// options, with the expected sink events and the expected line.
struct ChatCase {
    const char* name;
    int type;
    int from;
    int to;
    // In the rows below, 4 moves your own public lines from ie_priChat to ie_pubChat. 16 hides
    // public lines from or between others, 32 hides lines to you, and 64 hides flowers from
    // others. Your own lines ignore 16, 32 and 64.
    int attr;  // the signed-in user's display options
    std::wstring content;
    // Listed exactly and in order; an empty list means the record shows nothing.
    std::vector<std::wstring> events;  // flash, appends and replies, in order
    // When this is empty, the line's text is not checked; the dice row uses this.
    std::wstring line;                 // the line up to its icons ("" when none)
};

// Plain bold markup that survives into the content value unchanged.
const std::wstring kHi = L"<b>hi</b>";
// The time comes from the fixed test clock. The room, dice and tip placeholders stay unfilled for
// ordinary chat, even with roomid 8001 set.
const std::wstring kChatLineTail =
    L"|t=09:05:07|r=<{MSG_FROM_ROOM_ID}>|d=<{MSG_ROOM_DICE_PATH}>|tip=<{MSG_LIMITS_TIP}>";
// The recipient part is left as placeholders when a line names no one else.
const std::wstring kNoTo = L"|to=<{MSG_TO_USER_ID}>:<{MSG_TO_USER_NAME}>";

// The users seen here are 100 (you, whose own lines keep the from placeholders), 200 Ann, whose
// name is escaped, 300 Bob, 400, who is hidden, and 999, who is not in the room. Types 0, 1, 2, 3
// and 6 are public, private, room horn, flower and dice. Type 7 and -1 show nothing. The hidden
// user appears as 0:神秘人 in public lines and horns, but by name in lines to you and in flowers.
// Flower key 99 gives empty content.
const ChatCase kChatLineCases[] = {
    {"public own to all",
     0,
     100,
     0,
     0,
     kHi,
     {L"append ie_priChat", L"append ie_myiChat"},
     L"CHAT_FROM_ALL|from=<{MSG_FROM_USER_ID}>:<{MSG_FROM_USER_NAME}>" + kNoTo + L"|c=<b>hi</b>" + kChatLineTail},
    {"public own to all with bit 2",
     0,
     100,
     0,
     4,
     kHi,
     {L"append ie_pubChat", L"append ie_myiChat"},
     L"CHAT_FROM_ALL|from=<{MSG_FROM_USER_ID}>:<{MSG_FROM_USER_NAME}>" + kNoTo + L"|c=<b>hi</b>" + kChatLineTail},
    {"public other to all",
     0,
     200,
     0,
     0,
     kHi,
     {L"append ie_pubChat"},
     L"CHAT_WHO_ALL|from=200:Ann&lt;b&gt;" + kNoTo + L"|c=<b>hi</b>" + kChatLineTail},
    {"public other to all shielded", 0, 200, 0, 16, kHi, {}, L""},
    {"public own to all not shielded",
     0,
     100,
     0,
     16 | 32 | 64,
     kHi,
     {L"append ie_priChat", L"append ie_myiChat"},
     L"CHAT_FROM_ALL|from=<{MSG_FROM_USER_ID}>:<{MSG_FROM_USER_NAME}>" + kNoTo + L"|c=<b>hi</b>" + kChatLineTail},
    {"public hidden sender to all",
     0,
     400,
     0,
     0,
     kHi,
     {L"append ie_pubChat"},
     L"CHAT_WHO_ALL|from=0:神秘人" + kNoTo + L"|c=<b>hi</b>" + kChatLineTail},
    {"public own to one",
     0,
     100,
     200,
     0,
     kHi,
     {L"append ie_priChat", L"append ie_myiChat"},
     L"CHAT_FROM_WHO|from=<{MSG_FROM_USER_ID}>:<{MSG_FROM_USER_NAME}>|to=200:Ann&lt;b&gt;|c=<b>hi</b>" + kChatLineTail},
    {"public to me",
     0,
     200,
     100,
     0,
     kHi,
     {L"flash", L"append ie_priChat", L"append ie_myiChat"},
     L"CHAT_WHO_FROM|from=200:Ann&lt;b&gt;" + kNoTo + L"|c=<b>hi</b>" + kChatLineTail},
    {"public to me shown under bit 4",
     0,
     200,
     100,
     16,
     kHi,
     {L"flash", L"append ie_priChat", L"append ie_myiChat"},
     L"CHAT_WHO_FROM|from=200:Ann&lt;b&gt;" + kNoTo + L"|c=<b>hi</b>" + kChatLineTail},
    {"public to me shielded", 0, 200, 100, 32, kHi, {}, L""},
    {"public hidden sender to me",
     0,
     400,
     100,
     0,
     kHi,
     {L"flash", L"append ie_priChat", L"append ie_myiChat"},
     L"CHAT_WHO_FROM|from=400:Ghost" + kNoTo + L"|c=<b>hi</b>" + kChatLineTail},
    {"public between others",
     0,
     200,
     300,
     0,
     kHi,
     {L"append ie_pubChat"},
     L"CHAT_WHO_TO_WHO|from=200:Ann&lt;b&gt;|to=300:Bob|c=<b>hi</b>" + kChatLineTail},
    {"public between others hides both",
     0,
     400,
     400,
     0,
     kHi,
     {L"append ie_pubChat"},
     L"CHAT_WHO_TO_WHO|from=0:神秘人|to=0:神秘人|c=<b>hi</b>" + kChatLineTail},
    {"public between others shielded", 0, 200, 300, 16, kHi, {}, L""},
    {"public to an absent user", 0, 200, 999, 0, kHi, {}, L""},
    {"public from an absent user", 0, 999, 0, 0, kHi, {}, L""},
    {"private own",
     1,
     100,
     300,
     0,
     kHi,
     {L"append ie_priChat", L"append ie_myiChat"},
     L"CHAT_PRI_FROM_WHO|from=<{MSG_FROM_USER_ID}>:<{MSG_FROM_USER_NAME}>|to=300:Bob|c=<b>hi</b>" + kChatLineTail},
    {"private to me",
     1,
     300,
     100,
     0,
     kHi,
     {L"flash", L"append ie_priChat", L"append ie_myiChat"},
     L"CHAT_PRI_WHO_FROM|from=300:Bob" + kNoTo + L"|c=<b>hi</b>" + kChatLineTail},
    {"private to me shielded", 1, 300, 100, 32, kHi, {}, L""},
    {"private between others", 1, 200, 300, 0, kHi, {}, L""},
    {"room horn",
     2,
     200,
     0,
     0,
     kHi,
     {L"append ie_priChat"},
     L"CHAT_ROOM_MSG_HORN|from=200:Ann&lt;b&gt;" + kNoTo + L"|c=<b>hi</b>" + kChatLineTail},
    {"room horn of a hidden user",
     2,
     400,
     0,
     0,
     kHi,
     {L"append ie_priChat"},
     L"CHAT_ROOM_MSG_HORN|from=0:神秘人" + kNoTo + L"|c=<b>hi</b>" + kChatLineTail},
    {"flower own to all",
     3,
     100,
     0,
     0,
     L"7",
     {L"append ie_pubChat"},
     L"CHAT_FROM_ALL|from=<{MSG_FROM_USER_ID}>:<{MSG_FROM_USER_NAME}>" + kNoTo + L"|c=flower 7" + kChatLineTail},
    {"flower other to all",
     3,
     200,
     0,
     0,
     L"7",
     {L"append ie_pubChat"},
     L"CHAT_WHO_ALL|from=200:Ann&lt;b&gt;" + kNoTo + L"|c=flower 7" + kChatLineTail},
    {"flower other to all shielded", 3, 200, 0, 64, L"7", {}, L""},
    {"flower other to all under bit 4",
     3,
     200,
     0,
     16,
     L"7",
     {L"append ie_pubChat"},
     L"CHAT_WHO_ALL|from=200:Ann&lt;b&gt;" + kNoTo + L"|c=flower 7" + kChatLineTail},
    {"flower own to one",
     3,
     100,
     300,
     0,
     L"7",
     {L"append ie_pubChat"},
     L"CHAT_FROM_WHO|from=<{MSG_FROM_USER_ID}>:<{MSG_FROM_USER_NAME}>|to=300:Bob|c=flower 7" + kChatLineTail},
    {"flower to me",
     3,
     300,
     100,
     0,
     L"17",
     {L"flash", L"append ie_pubChat"},
     L"CHAT_WHO_FROM|from=300:Bob" + kNoTo + L"|c=flower 17" + kChatLineTail},
    {"flower to me shielded", 3, 300, 100, 64, L"7", {}, L""},
    {"flower between others shows hidden users",
     3,
     400,
     300,
     0,
     L"7",
     {L"append ie_pubChat"},
     L"CHAT_WHO_TO_WHO|from=400:Ghost|to=300:Bob|c=flower 7" + kChatLineTail},
    {"flower of an unlisted key",
     3,
     200,
     0,
     0,
     L"99",
     {L"append ie_pubChat"},
     L"CHAT_WHO_ALL|from=200:Ann&lt;b&gt;" + kNoTo + L"|c=" + kChatLineTail},
    {"flower phrase sanitised",
     3,
     200,
     0,
     0,
     L"18",
     {L"append ie_pubChat"},
     L"CHAT_WHO_ALL|from=200:Ann&lt;b&gt;" + kNoTo + L"|c=<b>rose</b>" + kChatLineTail},
    {"dice", 6, 200, 0, 0, L"4", {L"append ie_pubChat"}, L""},
    {"type 7", 7, 200, 0, 0, kHi, {}, L""},
    {"negative type", -1, 200, 0, 0, kHi, {}, L""},
};

// Each table row runs on a fresh renderer fixture.
class ChatLineTable : public ChatRendererTest, public ::testing::WithParamInterface<ChatCase> {};

// Icon HTML depends on the fixture's users and is checked apart in IconsComeFromTheRoomsUsers, so
// lines are compared only up to "|fi=".
std::wstring UpToIcons(const std::wstring& line) { return line.substr(0, line.find(L"|fi=")); }

TEST_P(ChatLineTable, ChoosesTemplateValuesAndPanes) {
    const ChatCase& c = GetParam();
    // The options are set before the record arrives, because the shield and pane choice read them
    // at show time.
    self()->setUserAttr(c.attr);
    _tagChatMsgResp record;
    record.roomid = 8001;
    record.msgtype = c.type;
    record.fromid = c.from;
    record.toid = c.to;
    record.content = c.content;
    m_chat.showChatMessage(record);
    // A flash, when there is one, comes before the appends, and an auto reply comes after them.
    EXPECT_THAT(m_sink.events, ElementsAreArray(c.events));
    if (!c.line.empty()) {
        ASSERT_FALSE(m_sink.lines.empty());
        EXPECT_EQ(UpToIcons(m_sink.lines[0].html), c.line);
    }
    // A line shown in two panes is the same HTML in both; for example, your own public line is
    // identical in ie_priChat and ie_myiChat.
    for (const RecordedLine& line : m_sink.lines) EXPECT_EQ(line.html, m_sink.lines[0].html);
}

// Test names allow only letters, digits and underscores, so "public own to all" becomes
// public_own_to_all.
INSTANTIATE_TEST_SUITE_P(Chat, ChatLineTable, ::testing::ValuesIn(kChatLineCases), [](const auto& info) {
    std::string name;
    for (char ch : std::string(info.param.name)) name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    return name;
});

TEST_F(ChatRendererTest, IconsComeFromTheRoomsUsers) {
    _tagChatMsgResp record;
    record.msgtype = 0;
    record.fromid = kAnn;
    record.toid = kBob;
    m_chat.showChatMessage(record);
    const CIconSnippets& icons = *m_context.m_pIconSnippets;
    // Both icon strings come from the room's own user objects, at option 0.
    const std::wstring from = icons.getUserIconsHtml(m_context.m_spRoom->findUser(kAnn), 0);
    const std::wstring to = icons.getUserIconsHtml(m_context.m_spRoom->findUser(kBob), 0);
    ASSERT_EQ(m_sink.lines.size(), 1u);
    // The sender's icons and then the recipient's stand next to each other in the line.
    EXPECT_NE(m_sink.lines[0].html.find(L"|fi=" + from + L"|ti=" + to), std::wstring::npos);
}

TEST_F(ChatRendererTest, HornsNameTheRecordsSenderAndRoom) {
    struct HornCase {
        int type;
        int from;
        std::wstring expected;
    };
    // Types 4 and 5 are the big and small horns. The name comes from the record, so absent user
    // 999 is still shown. A big horn shows hidden user 400 by id, while a small horn hides him.
    const HornCase cases[] = {
        {4, 999, L"CHAT_ROOM_BIG_HORN|from=999:Far &amp; away"},
        {4, kGhost, L"CHAT_ROOM_BIG_HORN|from=400:Far &amp; away"},
        {5, 999, L"CHAT_ROOM_SMALL_HORN|from=999:Far &amp; away"},
        {5, kGhost, L"CHAT_ROOM_SMALL_HORN|from=0:神秘人"},
    };
    for (const HornCase& c : cases) {
        m_sink.lines.clear();
        _tagChatMsgResp record;
        record.roomid = 8002;
        record.msgtype = c.type;
        record.fromid = c.from;
        record.fromlevel = 3;
        record.fromname = L"Far & away";
        // The onclick attribute must be stripped while the tryroom link stays; the room id 8002
        // fills r=.
        record.content = L"<a href=\"tryroom://8002\" onclick=\"x()\">come</a>";
        m_chat.showChatMessage(record);
        ASSERT_EQ(m_sink.lines.size(), 1u) << c.type;
        EXPECT_EQ(m_sink.lines[0].pane, L"ie_min_horn_chat");
        EXPECT_EQ(UpToIcons(m_sink.lines[0].html), c.expected + kNoTo +
                                                       L"|c=<a href=\"tryroom://8002\">come</a>|t=09:05:07|r=8002" +
                                                       L"|d=<{MSG_ROOM_DICE_PATH}>|tip=<{MSG_LIMITS_TIP}>");
    }
}

TEST_F(ChatRendererTest, DiceShowTheThrownNumbersPicture) {
    const CIconSnippets& icons = *m_context.m_pIconSnippets;
    // Text that is not a number, a number too large and empty content all fall back to picture 0.
    const std::pair<std::wstring, int> cases[] = {{L"4", 4}, {L"x", 0}, {L"99999999999", 0}, {L"", 0}};
    for (const auto& [content, picture] : cases) {
        m_sink.lines.clear();
        _tagChatMsgResp record;
        record.msgtype = 6;
        record.fromid = kBob;
        record.content = content;
        m_chat.showChatMessage(record);
        ASSERT_EQ(m_sink.lines.size(), 1u);
        // Up to the picture's time stamp, which moves with the clock.
        const std::wstring html = icons.getIconGifHtml(picture, 0);
        // The picture address is compared only up to "?r=", the part that moves with the clock.
        const std::wstring address = html.substr(0, html.find(L"?r="));
        EXPECT_NE(m_sink.lines[0].html.find(L"|d=" + address), std::wstring::npos) << content;
        // The template key is checked as it stands.
        EXPECT_NE(m_sink.lines[0].html.find(L"CHAT_ROOM_DIDE|from=300:Bob"), std::wstring::npos);
    }
}

TEST_F(ChatRendererTest, AutoReplyAnswersEachSenderOnceInFiveMinutes) {
    self()->setAutoReply(true);
    // Every message is addressed to you; flowers carry a number, the others plain text.
    auto say = [&](int type, int from) {
        _tagChatMsgResp record;
        record.msgtype = type;
        record.fromid = from;
        record.toid = kSelf;
        record.content = type == 3 ? L"1" : L"hi";
        m_chat.showChatMessage(record);
    };
    // The first private line from Ann is answered.
    say(1, kAnn);
    // Ann's public line within the pause gets no reply.
    say(0, kAnn);
    // Bob's flower to you gets its own reply, since the pause is counted per sender.
    say(3, kBob);
    // One millisecond short of kAutoReplyPauseMs since Ann's reply, she is not answered.
    m_ticks += CAppChatMessage::kAutoReplyPauseMs - 1;
    say(1, kAnn);
    // At exactly kAutoReplyPauseMs, Ann is answered again, which makes the three replies 200, 300
    // and 200.
    m_ticks += 1;
    say(1, kAnn);
    std::vector<std::wstring> replies;
    for (const std::wstring& event : m_sink.events) {
        if (event.starts_with(L"reply")) replies.push_back(event);
    }
    EXPECT_THAT(replies, ElementsAre(L"reply 200", L"reply 300", L"reply 200"));
    // The first message's events are flash, two appends and then the reply, so the reply sits at
    // index 3.
    EXPECT_EQ(m_sink.events[3], L"reply 200");  // after the line

    m_sink.events.clear();
    self()->setAutoReply(false);
    // With auto reply off, even a sender past the pause gets only the flash and the appends.
    m_ticks += CAppChatMessage::kAutoReplyPauseMs;
    say(1, kBob);
    EXPECT_THAT(m_sink.events, ElementsAre(L"flash", L"append ie_priChat", L"append ie_myiChat"));
}

TEST_F(ChatRendererTest, TipsHintsAndMissingTemplates) {
    // The tip text is escaped into the tip value, and the other values stay as placeholders.
    m_chat.showLimitsTip(L"no <b>way</b>");
    m_chat.showSystemHint(3);
    m_chat.showSystemHint(4);
    // Three calls reach the sink as only two lines.
    ASSERT_EQ(m_sink.lines.size(), 2u);
    EXPECT_EQ(m_sink.lines[0].pane, L"ie_priChat");
    EXPECT_EQ(UpToIcons(m_sink.lines[0].html),
              L"USER_LIMITS_TIP|from=<{MSG_FROM_USER_ID}>:<{MSG_FROM_USER_NAME}>" + kNoTo +
                  L"|c=<{MSG_CHAT_CONTENT}>|t=09:05:07|r=<{MSG_FROM_ROOM_ID}>|d=<{MSG_ROOM_DICE_PATH}>"
                  L"|tip=no &lt;b&gt;way&lt;/b&gt;");
    // The fixture has no SYS_HINT_BALANCE: an empty block.
    EXPECT_EQ(m_sink.lines[1].pane, L"ie_priChat");
    // A missing template gives an empty line that is still appended to ie_priChat.
    EXPECT_EQ(m_sink.lines[1].html, L"");
}

TEST_F(ChatRendererTest, AppendResolvesFoldersAndChoosesPanes) {
    const std::wstring root = m_root.wstring() + L"/";
    // Each folder placeholder is replaced by a folder under the test root: {FACE} by emotion/,
    // {EMOTION_PATH} by word/ and <{HORN_ICO_PATH}> by icon/.
    m_chat.appendHtml(L"{FACE}a {FACE}b {EMOTION_PATH}c <{HORN_ICO_PATH}>d", CHAT_PANE_HORN);
    // Panes 0, 7 and -1 append nothing, which is why eight lines are expected.
    for (int pane : {0, 7, -1}) m_chat.appendHtml(L"x", pane);
    for (int pane = 1; pane <= 6; ++pane) m_chat.appendHtml(L"x", pane);
    self()->setUserAttr(4);
    // With option bit 4 set, a line sent to the private pane lands in ie_pubChat.
    m_chat.appendHtml(L"x", CHAT_PANE_PRIVATE);
    ASSERT_EQ(m_sink.lines.size(), 8u);
    EXPECT_EQ(m_sink.lines[0].html, root + L"emotion/a " + root + L"emotion/b " + root + L"word/c " + root + L"icon/d");
    std::vector<std::wstring> panes;
    for (size_t i = 1; i < m_sink.lines.size(); ++i) panes.push_back(m_sink.lines[i].pane);
    // Panes 1 to 6 map in order to these six names.
    EXPECT_THAT(panes, ElementsAre(L"ie_pubChat", L"ie_priChat", L"ie_myiChat", L"ie_vteChat", L"ie_min_horn_chat",
                                   L"ie_propChat", L"ie_pubChat"));
}

TEST_F(ChatRendererTest, NamesCannotSpellFolderPlaceholders) {
    // A user name that spells a placeholder must come out escaped rather than resolved.
    m_context.m_spRoom->findUser(kAnn)->setUserName(L"{FACE}");
    _tagChatMsgResp record;
    record.msgtype = 0;
    record.fromid = kAnn;
    record.content = L"<img src='{FACE}1.gif'/>";
    m_chat.showChatMessage(record);
    ASSERT_EQ(m_sink.lines.size(), 1u);
    const std::wstring face = m_root.wstring() + L"/emotion/";
    // The name's opening brace is escaped, so it never expands into a folder path.
    EXPECT_NE(m_sink.lines[0].html.find(L"from=200:&#123;FACE}|"), std::wstring::npos);
    // The same placeholder inside the message content is still resolved to the emotion folder.
    EXPECT_NE(m_sink.lines[0].html.find(L"<img src='" + face + L"1.gif'/>"), std::wstring::npos);
}

TEST_F(ChatRendererTest, NothingWithoutARoom) {
    // Without a room, nothing reaches the sink at all, not even a flash.
    m_context.m_spRoom.reset();
    _tagChatMsgResp record;
    record.fromid = kAnn;
    m_chat.showChatMessage(record);
    EXPECT_TRUE(m_sink.events.empty());
}

TEST_F(ChatRendererTest, DamagedInputStillRendersSafely) {
    _tagChatMsgResp record;
    record.msgtype = 0;
    record.fromid = kAnn;
    // One MiB of text, a script tag and 100000 bold tags; the line must still come out once, with
    // both tags removed.
    record.content = std::wstring(1 << 20, L'a') + L"<script>";
    for (int i = 0; i < 100000; ++i) record.content += L"<b>";
    m_chat.showChatMessage(record);
    ASSERT_EQ(m_sink.lines.size(), 1u);
    EXPECT_EQ(m_sink.lines[0].html.find(L"<script>"), std::wstring::npos);
    EXPECT_EQ(m_sink.lines[0].html.find(L"<b>"), std::wstring::npos);

    // Without Chat.xml every line is an empty block.
    std::filesystem::remove(m_root / "config" / "Chat.xml");
    m_chat.showChatMessage(record);
    ASSERT_EQ(m_sink.lines.size(), 2u);
    EXPECT_EQ(m_sink.lines[1].html, L"");
    // A damaged template file is treated the same as a missing one.
    std::ofstream(m_root / "config" / "Chat.xml", std::ios::binary) << "\xFF\xFE[CON\x00\x01\n=\n[[[";
    m_chat.showChatMessage(record);
    ASSERT_EQ(m_sink.lines.size(), 3u);
    EXPECT_EQ(m_sink.lines[2].html, L"");
}

}  // namespace
