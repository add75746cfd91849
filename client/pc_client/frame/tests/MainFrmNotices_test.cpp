// The main frame hands room events to the chat renderer: put-out notices
// while the user is still in the room, role and ban notices once his rows
// show the change, and the room's other notices with their records.
#include "frame/tests/MainFrmRecordedRoom.h"

#include "channels/ChannelMessages.h"
#include "channels/ChannelRecords.h"
#include "model/RoomObj.h"

namespace mainfrmtest {
namespace {

using roomtest::Journal;
using roomtest::Only;

// The chat's notices, each with whether the user it is about is still in
// the room when it is written.
class NoticeChat : public roomtest::RecordingChat {
public:
    // The context is kept so that each notice can look up the room at the moment it is written.
    // The journal is the one the recording items and video share, so the order across all three
    // renderers can be checked.
    NoticeChat(CAppContext& context, Journal& journal)
        : roomtest::RecordingChat(context, journal), m_context(context), m_journal(journal) {}
    // Each put-out, role and ban notice records the record's toid through note, so the entry also
    // shows whether that user was still listed when the notice came.
    void showUserKicked(const _tagKickOutRoomResp& r) override { note("showUserKicked", r.toid); }
    void showUserBlacklisted(const _tagBlackListResp& r) override { note("showUserBlacklisted", r.toid); }
    void showUserBanned(const _tagForbidUserResp& r) override { note("showUserBanned", r.toid); }
    void showManagerAdded(const _tagRoomManagerResp& r) override { note("showManagerAdded", r.toid); }
    void showManagerRemoved(const _tagRoomManagerResp& r) override { note("showManagerRemoved", r.toid); }
    void showChatBanned(const _tagBanChatResp& r) override { note("showChatBanned", r.toid); }
    void showChatUnbanned(const _tagBanChatResp& r) override { note("showChatUnbanned", r.toid); }
    // Unlike the other notices, this one gets a user object rather than a record. It reads the id
    // from that object, so it expects a non-null user.
    void showLevelUp(std::shared_ptr<CUserObj> user) override { note("showLevelUp", user->getUserId()); }
    // Red envelopes and the rotary are about their sender (userid), while a grab is about its
    // fromid. Each still goes through note for the presence check.
    void showRedEnvelopeSent(const _tagRedEnvelopeResp& r) override { note("showRedEnvelopeSent", r.userid); }
    void showRedEnvelopeGrabbed(const _tagRedEnvelopeGrabResp& r) override { note("showRedEnvelopeGrabbed", r.fromid); }
    void showRotaryResult(const _tagStartRotaryResp& r) override { note("showRotaryResult", r.userid); }
    // A broadcast is about no user, so it skips the presence check. Its text is converted to UTF-8
    // so that it can sit in the narrow-string journal.
    void showSystemBroadcast(const std::wstring& text) override {
        m_journal.push_back("chat.showSystemBroadcast " + win::WideToUtf8(text));
    }

private:
    // The user is looked up in the current room when the notice is written, and " gone" is
    // appended if he is missing. For example, a kick of user 3 written before his removal gives
    // "chat.showUserKicked 3"; written after it, the entry is "chat.showUserKicked 3 gone" and the
    // expected journal no longer matches.
    void note(const char* what, int userId) {
        const bool present = m_context.getCurrentRoom()->findUser(userId) != nullptr;
        m_journal.push_back(std::string("chat.") + what + " " + std::to_string(userId) + (present ? "" : " gone"));
    }

    CAppContext& m_context;
    Journal& m_journal;
};

class MainFrmNotices : public MainFrmRecordedRoom<NoticeChat> {
protected:
    // Every test starts in room 7 as user 1 with users 2 and 3 present. The journal is cleared so
    // that the entry calls are not counted.
    void SetUp() override {
        MainFrmRecordedRoom::SetUp();
        enterRoom(7, 1, {2, 3});
        journal().clear();
    }

    // Only the items, video and chat entries are kept. The journal is then cleared, so each check
    // sees only what happened since the previous one.
    Journal calls() {
        Journal kept = Only(journal(), {"items.", "video.", "chat."});
        journal().clear();
        return kept;
    }
    // A record is moved into a heap object carried by the payload, with both message parameters
    // zero. This is the form the frame's record messages are sent in here.
    template <class Record>
    void post(ui::UINT message, Record record) {
        send(message, 0, 0, win::Payload(std::make_unique<Record>(std::move(record))));
    }
};

TEST_F(MainFrmNotices, PutOutNoticesComeWhileTheUserIsStillInTheRoom) {
    const struct {
        ui::UINT message;
        const char* notice;
    } cases[] = {
        {WM_KICK_OUT_ROOM, "chat.showUserKicked 3"},
        {WM_BLACK_LIST, "chat.showUserBlacklisted 3"},
        {WM_FORBID_USER, "chat.showUserBanned 3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.notice);
        // Each case rebuilds the room with user 3 alone on mic status 1, in the mic queue and as a
        // temporary manager. That way, the removal from each of the three can be checked
        // afterwards.
        enterRoom(7, 1, {3});
        context.getCurrentRoom()->findUser(3)->setMicStatus(1);
        context.getCurrentRoom()->addMicQueue(3, context.getCurrentRoom()->findUser(3));
        context.getCurrentRoom()->addTempManager(3);
        journal().clear();
        if (c.message == WM_KICK_OUT_ROOM) {
            post(c.message, _tagKickOutRoomResp{7, 2, 3, 60, L""});
        } else if (c.message == WM_BLACK_LIST) {
            post(c.message, _tagBlackListResp{7, 2, 3});
        } else {
            post(c.message, _tagForbidUserResp{7, 2, 3, 60, L""});
        }
        // The notice must come before the list removal. If it came after, note would find user 3
        // missing and add " gone". The mic pane is closed here because his status is 1.
        EXPECT_EQ(calls(), (Journal{c.notice, "items.removeUser 3", "items.removeFromMicQueue 3", "video.closeMic 3",
                                    "video.closeGrid 3"}));
        EXPECT_EQ(context.getCurrentRoom()->findUser(3), nullptr);
        EXPECT_EQ(context.getCurrentRoom()->findMicQueue(3), nullptr);
        EXPECT_FALSE(context.getCurrentRoom()->isTempManager(3));
    }
    // Another room, or a user who is not there: nothing.
    enterRoom(7, 1, {3});
    journal().clear();
    // This record names room 8 while the user is in room 7, and the next one names user 99, who is
    // not in the room. Neither may produce a call.
    post(WM_KICK_OUT_ROOM, _tagKickOutRoomResp{8, 2, 3, 60, L""});
    post(WM_BLACK_LIST, _tagBlackListResp{7, 2, 99});
    EXPECT_TRUE(calls().empty());
}

// For a put-out user, the grid pane always closes. The mic pane also closes only for mic status 1
// and 7; statuses 0, 2 and 3 close just the grid.
TEST_F(MainFrmNotices, APutOutUserLosesThePaneOfHisMic) {
    const struct {
        int mic;
        Journal panes;
    } cases[] = {
        {0, {"video.closeGrid 3"}}, {1, {"video.closeMic 3", "video.closeGrid 3"}}, {2, {"video.closeGrid 3"}},
        {3, {"video.closeGrid 3"}}, {7, {"video.closeMic 3", "video.closeGrid 3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mic);
        enterRoom(7, 1, {3});
        context.getCurrentRoom()->findUser(3)->setMicStatus(c.mic);
        journal().clear();
        post(WM_KICK_OUT_ROOM, _tagKickOutRoomResp{7, 2, 3, 60, L""});
        EXPECT_EQ(Only(calls(), {"video."}), c.panes);
    }
}

// Manager changes rebuild the mic queue before the row is updated. Ban changes update only the
// row. Each notice follows its row update, and records for user 99, who is not in the room, add
// nothing.
TEST_F(MainFrmNotices, RoleAndBanNoticesFollowTheUsersRows) {
    post(WM_ADD_ROOM_MANAGER, _tagRoomManagerResp{2, 1, 0});
    post(WM_DEL_ROOM_MANAGER, _tagRoomManagerResp{3, 1, 1});
    post(WM_ADD_BAN_CHAT, _tagBanChatResp{2, 1, 7, 600});
    post(WM_DEL_BAN_CHAT, _tagBanChatResp{3, 1, 7, 0});
    post(WM_ADD_ROOM_MANAGER, _tagRoomManagerResp{99, 1, 0});
    post(WM_ADD_BAN_CHAT, _tagBanChatResp{99, 1, 7, 600});
    EXPECT_EQ(calls(),
              (Journal{"items.rebuildMicQueue", "items.updateUser 2", "chat.showManagerAdded 2",
                       "items.rebuildMicQueue", "items.updateUser 3", "chat.showManagerRemoved 3", "items.updateUser 2",
                       "chat.showChatBanned 2", "items.updateUser 3", "chat.showChatUnbanned 3"}));
}

// Owner 1 hands the room to 3 and makes 4 its vice owner in place of 2:
// each of them shows his new role; a vice owner not in the room has no row.
TEST_F(MainFrmNotices, RoomSettingsRefreshTheRowsOfEveryoneWhoseRoleChanged) {
    // The signed-in user is 5, and users 1 to 4 are in the room. Owner 1 and vice owner 2 are set
    // by hand, including 2's row flag, so that both changes away from them can be seen.
    enterRoom(7, 5, {1, 2, 3, 4});
    const auto room = context.getCurrentRoom();
    room->setOwnerId(1);
    room->addVice(2);
    room->findUser(2)->setRoomVice(true);
    journal().clear();
    send(WM_ROOM_PROPERTY_SET, 0, 0,
         win::Payload(std::make_unique<_tagRoomPropertySetResp>(_tagRoomPropertySetResp{7, 5, 3, {4, 99}})));
    EXPECT_EQ(Only(calls(), {"items."}), (Journal{"items.updateUser 3", "items.updateUser 5", "items.updateUser 1",
                                                  "items.updateUser 2", "items.updateUser 4"}));

    // Only the vice owners change: the owner's rows stay as they are.
    send(WM_ROOM_PROPERTY_SET, 0, 0,
         win::Payload(std::make_unique<_tagRoomPropertySetResp>(_tagRoomPropertySetResp{7, 3, 3, {}})));
    // With owner 3 unchanged and an empty vice list, only user 4 loses his role, and only his row
    // is redrawn.
    EXPECT_EQ(Only(calls(), {"items."}), (Journal{"items.updateUser 4"}));
    EXPECT_FALSE(room->findUser(4)->isRoomVice());
}

TEST_F(MainFrmNotices, RoomEventsReachTheirRenderers) {
    // The user id is wParam. The level-up notice comes before the row update, and user 99, who is
    // not in the room, gets neither.
    send(WM_UPDATE_USER_LEVEL, 2, 5);
    send(WM_UPDATE_USER_LEVEL, 99, 5);
    EXPECT_EQ(calls(), (Journal{"chat.showLevelUp 2", "items.updateUser 2"}));

    // The channel posts the notice of the room it is in only.
    send(WM_ROOM_BROADCAST_SET, 7);
    EXPECT_EQ(calls(), (Journal{"chat.showRoomBroadcast"}));

    post(WM_RED_ENVELOPE, _tagRedEnvelopeResp{1, 7, 77, 2, L"hi"});
    // The second envelope differs only in its room field, 8 against the current 7, and it is not
    // shown.
    post(WM_RED_ENVELOPE, _tagRedEnvelopeResp{1, 8, 78, 2, L"hi"});
    EXPECT_EQ(calls(), (Journal{"chat.showRedEnvelopeSent 2"}));

    // Error 0 shows the grab, 8 and 9 each show their own limits tip, and 3 shows nothing. The
    // journal keeps them in the order the records were posted.
    for (int errorid : {0, 8, 9, 3}) {
        post(WM_RED_ENVELOPE_GRAB, _tagRedEnvelopeGrabResp{7, 77, 1, 2, errorid, 100, L"user2"});
    }
    EXPECT_EQ(calls(), (Journal{"chat.showRedEnvelopeGrabbed 2", "chat.showLimitsTip 您手速慢了,红包已被抢完了",
                                "chat.showLimitsTip 该红包已经被您抢过了"}));

    // The rotary result is written for the record's userid. The system broadcast text is handed
    // over in a payload of its own rather than in a record.
    post(WM_START_ROTARY, _tagStartRotaryResp{2, 1, 5, 3, L"user2", {{5, 1, L"玫瑰"}}});
    send(WM_ROOM_BROADCAST, 0, 0, win::Payload(std::make_unique<std::wstring>(L"系统维护")));
    EXPECT_EQ(calls(), (Journal{"chat.showRotaryResult 2", "chat.showSystemBroadcast 系统维护"}));
}

}  // namespace
}  // namespace mainfrmtest
