// Mic notices by kind, direction and the signed-in user's part in them. The
// records carry the kind in "action" and the direction in "micstatus", as the
// room service sends them.
#include "NoticeTestContext.h"

#include "channels/ChannelRecords.h"

#include <gmock/gmock.h>

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

// Placeholders that stay unfilled on the side where the signed-in user stands.
const std::wstring kUnfilledFrom = L"<{MSG_FROM_USER_ID}>:<{MSG_FROM_USER_NAME}>";
const std::wstring kUnfilledTo = L"<{MSG_TO_USER_ID}>:<{MSG_TO_USER_NAME}>";

// Every record is for room 8001; micorders defaults to queue position 0.
_tagRoomMicResp Mic(int toid, int fromid, int kind, int direction, int micorders = 0) {
    _tagRoomMicResp record;
    record.toid = toid;
    record.fromid = fromid;
    record.roomid = 8001;
    record.action = kind;
    record.micstatus = direction;
    record.micorders = micorders;
    return record;
}

struct ForcedCase {
    const char* name;
    int actor;
    int target;
    int kind;
    int direction;
    // Pane prefix plus template key, compared through shown().
    std::wstring expected;  // pane and key; empty for no line
    std::wstring from;
    std::wstring to;
};

class MicsTest : public NoticeTest {};

TEST_F(MicsTest, ForcedMovesByRole) {
    const std::wstring ann = L"200:Ann&lt;b&gt;";
    const std::wstring bob = L"300:Bob";
    const ForcedCase cases[] = {
        {"I put Ann on a public mic", 100, 200, 1, 0, kPrivatePane + L"MIC_UP_WHO_FROM", kUnfilledFrom, ann},
        {"I take Ann off a public mic", 100, 200, 1, 1, kPrivatePane + L"MIC_DOWN_WHO_FROM", kUnfilledFrom, ann},
        {"I put Ann on a private mic", 100, 200, 2, 0, kPrivatePane + L"MIC_PRI_UP_WHO_FROM", kUnfilledFrom, ann},
        {"I take Ann off a private mic", 100, 200, 2, 1, kPrivatePane + L"MIC_PRI_DOWN_WHO_FROM", kUnfilledFrom, ann},
        {"Ann puts me on a public mic", 200, 100, 1, 0, kPrivatePane + L"MIC_UP_FROM_WHO", ann, kUnfilledTo},
        {"Ann takes me off a private mic", 200, 100, 2, 1, kPrivatePane + L"MIC_PRI_DOWN_FROM_WHO", ann, kUnfilledTo},
        {"Ann puts Bob on a public mic", 200, 300, 1, 0, kPublicPane + L"MIC_UP_WHO_TO_WHO", ann, bob},
        {"Ann takes Bob off a public mic", 200, 300, 1, 1, kPublicPane + L"MIC_DOWN_WHO_TO_WHO", ann, bob},
        {"Ann puts Bob on a private mic", 200, 300, 2, 0, kPublicPane + L"MIC_PRI_UP_WHO_TO_WHO", ann, bob},
        {"Ann takes Bob off a private mic", 200, 300, 2, 1, kPublicPane + L"MIC_PRI_DOWN_WHO_TO_WHO", ann, bob},
        {"the actor left", 999, 300, 1, 0, L"", L"", L""},
        {"the target left", 200, 999, 1, 0, L"", L"", L""},
        {"queue kind", 200, 300, 4, 0, L"", L"", L""},
        {"unknown kind", 200, 300, 7, 0, L"", L"", L""},
        {"unknown direction", 200, 300, 1, 2, L"", L"", L""},
    };
    for (const ForcedCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_sink.lines.clear();
        m_chat.showMicUpDown(Mic(c.target, c.actor, c.kind, c.direction));
        if (c.expected.empty()) {
            EXPECT_THAT(m_sink.lines, IsEmpty());
            continue;
        }
        ASSERT_THAT(shown(), ElementsAre(c.expected));
        auto line = lastFields();
        EXPECT_EQ(line[L"from"], c.from);
        EXPECT_EQ(line[L"to"], c.to);
        // Both users' badges are there, whoever is named.
        EXPECT_THAT(line[L"fi"], HasSubstr(L"u_0.gif"));
        EXPECT_THAT(line[L"ti"], HasSubstr(L"u_0.gif"));
        // The fixture's clock reads 09:05:03.
        EXPECT_EQ(line[L"t"], L"09:05:03");
    }
}

TEST_F(MicsTest, QueueTipOfTheUserList) {
    // Only mic status 2 (private) and 3 (alone on a private mic) give a tip; other statuses give
    // none.
    const std::pair<int, std::vector<std::wstring>> cases[] = {
        {0, {}}, {1, {}}, {2, {kPrivatePane + L"MIC_TO_ON_PRI_MIC"}}, {3, {kPrivatePane + L"MIC_TO_ON_MIS_MIC"}},
        {4, {}}, {7, {}},
    };
    for (const auto& [status, expected] : cases) {
        SCOPED_TRACE(status);
        m_sink.lines.clear();
        user(kAnn)->setMicStatus(status);
        m_chat.showMicQueueTip(user(kAnn));
        EXPECT_THAT(shown(), ElementsAreArray(expected));
    }
    user(kAnn)->setMicStatus(3);
    m_chat.showMicQueueTip(user(kAnn));
    // The tip names the user it was given, including the signed-in user.
    EXPECT_EQ(lastFields()[L"from"], L"200:Ann&lt;b&gt;");
    self()->setMicStatus(2);
    m_chat.showMicQueueTip(self());
    EXPECT_EQ(lastFields()[L"from"], L"100:Me");
}

struct RoomMicCase {
    const char* name;
    int toid;
    int fromid;
    int kind;
    int direction;
    std::vector<std::wstring> expected;
};

TEST_F(MicsTest, RoomMicEvents) {
    const RoomMicCase cases[] = {
        {"Ann takes Bob off", 300, 200, 0, 1, {kPublicPane + L"MIC_PUT_FROM_WHO"}},
        {"I take Bob off", 300, 100, 0, 1, {kPrivatePane + L"MIC_PUT_FROM_WHO"}},
        {"Ann takes me off", 100, 200, 0, 1, {kPrivatePane + L"MIC_PUT_FROM_WHO"}},
        {"taken off by one who left", 300, 999, 0, 1, {}},
        {"kind 0 going on", 300, 200, 0, 0, {}},
        {"public seat", 0, 200, 1, 0, {}},
        {"Ann onto a private mic", 0, 200, 2, 0, {kPrivatePane + L"MIC_TO_ON_PRI_MIC"}},
        {"I onto a private mic", 0, 100, 2, 0, {}},
        {"private mic left", 0, 200, 2, 1, {}},
        {"Ann asks me for video", 100, 200, 3, 0, {kPrivatePane + L"MIC_CONNECT_VIDEO"}},
        {"Ann alone on a private mic", 0, 200, 3, 0, {kPrivatePane + L"MIC_TO_ON_MIS_MIC"}},
        {"I alone on a private mic", 0, 100, 3, 0, {}},
        {"Ann asks Bob for video", 300, 200, 3, 0, {}},
        {"Ann refuses my video", 100, 200, 3, 1, {kPrivatePane + L"MIC_CONNECT_REFUSED"}},
        {"Ann refuses Bob's video", 300, 200, 3, 1, {}},
        {"I join the queue", 0, 100, 4, 0, {kPrivatePane + L"USER_LIMITS_TIP"}},
        {"Ann joins the queue", 0, 200, 4, 0, {}},
        {"I leave the queue", 0, 100, 4, 1, {}},
        {"Ann takes Bob's seat", 300, 200, 5, 1, {kPublicPane + L"MIC_DUO_FROM_WHO"}},
        {"Ann takes my seat", 100, 200, 5, 1, {kPrivatePane + L"MIC_DUO_FROM_WHO"}},
        {"takeover going on", 300, 200, 5, 0, {}},
        {"I invite Ann", 200, 100, 6, 0, {kPrivatePane + L"CHAT_INVITE_FROM_WHO"}},
        {"Ann invites me", 100, 200, 6, 0, {kPrivatePane + L"CHAT_INVITE_WHO_FROM"}},
        {"Ann invites Bob", 300, 200, 6, 0, {}},
        {"Ann refuses me", 100, 200, 6, 1, {kPrivatePane + L"CHAT_REFUSE_FROM_WHO"}},
        {"I refuse Ann", 200, 100, 6, 1, {}},
        {"Ann refuses Bob", 300, 200, 6, 1, {}},
        {"invitation from one who left", 100, 999, 6, 0, {}},
        {"kind 7", 300, 200, 7, 0, {}},
        {"kind 8", 100, 200, 8, 0, {}},
        {"kind -1", 100, 200, -1, 1, {}},
        {"direction 2", 300, 200, 0, 2, {}},
    };
    // Kind 4 shows only my own joining. Kind 5 shows a takeover when it leaves (direction 1). Kind
    // 6 shows invitations involving me, and refusals only of me. Kinds 7, 8 and -1, direction 2,
    // and a departed sender show nothing.
    for (const RoomMicCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_sink.lines.clear();
        m_chat.showRoomMic(Mic(c.toid, c.fromid, c.kind, c.direction));
        EXPECT_THAT(shown(), ElementsAreArray(c.expected));
    }
}

TEST_F(MicsTest, QueuePositionCountsFromOne) {
    m_chat.showRoomMic(Mic(0, kSelf, 4, 0, 0));
    EXPECT_EQ(lastFields()[L"tip"], L"你已经进入麦序，当前位置 1");
    m_chat.showRoomMic(Mic(0, kSelf, 4, 0, 2147483647));
    // Position is micorders + 1, computed without int overflow: 2147483647 shows 2147483648.
    EXPECT_EQ(lastFields()[L"tip"], L"你已经进入麦序，当前位置 2147483648");
}

// The video request and the invitation carry the time of rendering as the
// id of their links; the other lines leave the placeholder alone.
TEST_F(MicsTest, LinkIdIsTheTimeWithoutSeparators) {
    // The link id is 09:05:03 with its colons removed. Only my incoming video request and an
    // invitation to me fill it. My own invitation keeps the placeholder and leaves "from"
    // unfilled.
    m_chat.showRoomMic(Mic(kSelf, kAnn, 3, 0));
    auto line = lastFields();
    EXPECT_EQ(line[L"random"], L"090503");
    EXPECT_EQ(line[L"t"], L"09:05:03");
    EXPECT_EQ(line[L"from"], L"200:Ann&lt;b&gt;");
    m_chat.showRoomMic(Mic(kSelf, kAnn, 6, 0));
    EXPECT_EQ(lastFields()[L"random"], L"090503");
    m_chat.showRoomMic(Mic(kAnn, kSelf, 6, 0));
    line = lastFields();
    EXPECT_EQ(line[L"random"], L"<{MSG_RANDOM}>");
    EXPECT_EQ(line[L"to"], L"200:Ann&lt;b&gt;");
    EXPECT_EQ(line[L"from"], kUnfilledFrom);
}

}  // namespace
