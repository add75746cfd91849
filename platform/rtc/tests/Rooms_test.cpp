/*
 * Exercises room login and logout through the fixture's engine on the manual clock. It covers the
 * timing and order of login results and room events, refusal of a second room and of bad ids,
 * logout of any room id, the ending of the publish and the plays on logout, the checks on starting
 * a publish, and the media player's early refusal of a bad path. Result functions and events
 * arrive only when pending events are run. The tests use this to check what a call has done before
 * and after they are delivered.
 */
#include "platform/rtc/tests/RtcFixture.h"

namespace {

// What the result functions and the event handler saw, in order.
struct Journal {
    // Lines are appended in call order, each the given name followed by the result code.
    std::vector<std::string> lines;
    zego_room_result_callback result(const std::string& name) {
        // The callback captures this, so the journal must outlive the running of pending events
        // that calls it.
        return [this, name](int code, const std::string&) { lines.push_back(name + " " + std::to_string(code)); };
    }
};

TEST_F(RtcTest, ALoginReportsAfterTheCallOnTheUiThreadStateFirst) {
    Journal journal;
    // Nothing arrives during the call itself. After pending events run, the room state event is
    // recorded and then the login result.
    ASSERT_EQ(ZEGO_OK, zego_express_login_room_with_callback("1", {"9", "nine"}, nullptr, journal.result("login")));
    EXPECT_TRUE(journal.lines.empty());
    EXPECT_TRUE(events.events.empty());
    rtc::testing::runPendingEvents();
    EXPECT_EQ(std::vector<std::string>{"room 1 2 0"}, events.events);
    EXPECT_EQ(std::vector<std::string>{"login 0"}, journal.lines);
    EXPECT_EQ("1", rtc::testing::currentRoom());
}

TEST_F(RtcTest, ASecondRoomIsRefusedAndTheFirstStays) {
    enterRoom();
    Journal journal;
    // While in room 1, logins to another room and to room 1 again are both refused with ROOM_BUSY.
    // Each result function still runs with an error code, no room event is sent, and room 1 stays
    // current.
    EXPECT_EQ(ZEGO_ERROR_ROOM_BUSY,
              zego_express_login_room_with_callback("2", {"9", "nine"}, nullptr, journal.result("login")));
    EXPECT_EQ(ZEGO_ERROR_ROOM_BUSY,
              zego_express_login_room_with_callback("1", {"9", "nine"}, nullptr, journal.result("again")));
    rtc::testing::runPendingEvents();
    EXPECT_EQ((std::vector<std::string>{"login 1002003", "again 1002003"}), journal.lines);
    EXPECT_TRUE(events.events.empty());
    EXPECT_EQ("1", rtc::testing::currentRoom());
}

TEST_F(RtcTest, BadRoomAndUserIdsAreRefused) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "9"}, {std::string(129, 'r'), "9"}, {"a\x01", "9"}, {"房间", "9"}, {"1", ""}, {"1", "\t"}};
    for (const auto& [room, user] : cases) {
        Journal journal;
        // Either id error is accepted, but the result function must receive exactly the code the
        // call returned.
        const int code = zego_express_login_room_with_callback(room, {user, "n"}, nullptr, journal.result("r"));
        EXPECT_TRUE(code == ZEGO_ERROR_ROOM_ID || code == ZEGO_ERROR_USER_ID) << room << "/" << user;
        rtc::testing::runPendingEvents();
        EXPECT_EQ(std::vector<std::string>{"r " + std::to_string(code)}, journal.lines);
        EXPECT_EQ("", rtc::testing::currentRoom());
    }
    // 128 characters is within the limit, so the 129-character case above is refused for its
    // length.
    EXPECT_EQ(ZEGO_OK, zego_express_login_room_with_callback(std::string(128, '~'), {"9", "n"}, nullptr, nullptr));
}

// Every entry logs out first, also of a room it never entered.
TEST_F(RtcTest, LoggingOutOfARoomNotEnteredReportsSuccess) {
    Journal journal;
    // Logging out of room 0 with no room entered, and of room 6 while in room 5, both report 0 and
    // send no room event. Only the login's state event appears, and room 5 stays current.
    EXPECT_EQ(ZEGO_OK, zego_express_logout_room_with_callback("0", journal.result("logout 0")));
    EXPECT_EQ(ZEGO_OK, zego_express_login_room_with_callback("5", {"9", "n"}, nullptr, journal.result("login 5")));
    EXPECT_EQ(ZEGO_OK, zego_express_logout_room_with_callback("6", journal.result("logout 6")));
    rtc::testing::runPendingEvents();
    EXPECT_EQ((std::vector<std::string>{"logout 0 0", "login 5 0", "logout 6 0"}), journal.lines);
    EXPECT_EQ(std::vector<std::string>{"room 5 2 0"}, events.events);
    EXPECT_EQ("5", rtc::testing::currentRoom());
}

TEST_F(RtcTest, LogoutEndsThePublishAndThePlays) {
    enterRoom();
    zego_express_start_publishing_stream("9", ZEGO_PUBLISH_CHANNEL_MAIN);
    zego_express_start_playing_stream_with_config("3", nullptr, {});
    zego_express_start_playing_stream_with_config("4", nullptr, {});
    rtc::testing::runPendingEvents();
    events.events.clear();
    Journal journal;
    EXPECT_EQ(ZEGO_OK, zego_express_logout_room_with_callback("1", journal.result("logout")));
    // Advancing the clock delivers the stop events in this order: the publish, then the plays in
    // the order they started, then the room's state.
    rtc::testing::advanceClock(1000);
    EXPECT_EQ((std::vector<std::string>{"publisher 9 0 0", "player 3 0 0", "player 4 0 0", "room 1 0 0"}),
              events.events);
    EXPECT_EQ(std::vector<std::string>{"logout 0"}, journal.lines);
    EXPECT_EQ("", rtc::testing::publishingStream());
    EXPECT_FALSE(rtc::testing::isPlaying("3"));
    // Stream 3 delivered no frame over the second advanced after logout.
    EXPECT_EQ(0, frames.count("3"));
    // With the old room left, a login to another room is accepted.
    EXPECT_EQ(ZEGO_OK, zego_express_login_room_with_callback("2", {"9", "n"}, nullptr, nullptr));
}

TEST_F(RtcTest, OnePublishOnTheMainChannelInsideARoom) {
    // The checks run in this order: outside a room the publish is refused first. Inside a room
    // come the aux channel, then a stream id with a space, then a second publish while one runs.
    EXPECT_EQ(ZEGO_ERROR_NOT_IN_ROOM, zego_express_start_publishing_stream("9", ZEGO_PUBLISH_CHANNEL_MAIN));
    enterRoom();
    EXPECT_EQ(ZEGO_ERROR_CHANNEL, zego_express_start_publishing_stream("9", ZEGO_PUBLISH_CHANNEL_AUX));
    EXPECT_EQ(ZEGO_ERROR_STREAM_ID, zego_express_start_publishing_stream("9 9", ZEGO_PUBLISH_CHANNEL_MAIN));
    EXPECT_EQ(ZEGO_OK, zego_express_start_publishing_stream("9", ZEGO_PUBLISH_CHANNEL_MAIN));
    EXPECT_EQ(ZEGO_ERROR_ALREADY_PUBLISHING, zego_express_start_publishing_stream("8", ZEGO_PUBLISH_CHANNEL_MAIN));
    EXPECT_EQ("9", rtc::testing::publishingStream());
}

TEST_F(RtcTest, TheMediaPlayerRefusesAPathThatIsNoFileAtOnce) {
    zego_media_player* player = nullptr;
    ASSERT_EQ(ZEGO_OK, zego_express_create_media_player(&player));
    std::vector<int> codes;
    auto keep = [&codes](int code) { codes.push_back(code); };
    // A missing path and a directory are both refused at once with RESOURCE. The result function
    // still runs for each, but only after pending events.
    EXPECT_EQ(ZEGO_ERROR_RESOURCE, zego_express_media_player_load_resource("/no/such/file", keep, player));
    EXPECT_EQ(ZEGO_ERROR_RESOURCE, zego_express_media_player_load_resource("/", keep, player));
    EXPECT_TRUE(codes.empty());
    rtc::testing::runPendingEvents();
    EXPECT_EQ((std::vector<int>{ZEGO_ERROR_RESOURCE, ZEGO_ERROR_RESOURCE}), codes);
}

}  // namespace
