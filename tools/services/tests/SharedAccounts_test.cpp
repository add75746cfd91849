#include "ServicesFixture.h"
#include "WebHall.h"
#include "WebReplies.h"

#include <fstream>
#include <iterator>

namespace services::testing {
namespace {

using ServicesHallCount = ServicesFixture;

// The usernumber of a room in its category's list, as the web hall answers it.
int HallCount(webservice::WebHall& hall, int category, int roomid)
{
    Json::Value request;
    request["userid"] = kXiaoMing;
    request["id"] = category;
    const Json::Value rooms = *hall.answer("_msg_child_nav_items_req", request);
    for (const Json::Value& item : rooms["items"])
        if (item["roomid"].asInt() == roomid)
            return item["usernumber"].asInt();
    return -1;
}

webservice::WebHall DemoHall()
{
    std::ifstream in(CORVINA_WEB_DEMO_FILE);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return webservice::WebHall(webservice::WebReplies::parseDemo(text)["hall"]);
}

TEST_F(ServicesHallCount, EveryHallRoomIsPeopledByItsDemoUsers)
{
    const std::vector<std::pair<int, int>> rooms = {{8001, 4}, {8002, 1}, {8003, 10002}, {8004, 3}, {8005, 2}};
    for (const auto& [roomid, users] : rooms)
        EXPECT_EQ(services->usersIn(roomid), users) << roomid;
    EXPECT_EQ(services->usersIn(9999), std::nullopt);
}

TEST_F(ServicesHallCount, TheHallCountFollowsUsersJoiningAndLeaving)
{
    webservice::WebHall hall = DemoHall();
    hall.setLiveCount([this](int roomid) { return services->usersIn(roomid); });
    constexpr int kRadio = 8003;
    constexpr int kMusicCategory = 12;
    // The radio's crowd of demo users.
    constexpr int kCrowd = 10000;
    EXPECT_EQ(HallCount(hall, kMusicCategory, kRadio), kCrowd + 2);

    auto ming = enterRoom(kXiaoMing, kRadio);
    EXPECT_EQ(HallCount(hall, kMusicCategory, kRadio), kCrowd + 3);
    auto hong = enterRoom(kXiaoHong, kRadio);
    EXPECT_EQ(HallCount(hall, kMusicCategory, kRadio), kCrowd + 4);

    ming->close();
    auto dropped = hong->waitFor("_msg_exit_room_resp");
    ASSERT_TRUE(dropped);
    EXPECT_EQ(dropped->data["userid"].asInt(), kXiaoMing);
    EXPECT_EQ(HallCount(hall, kMusicCategory, kRadio), kCrowd + 3);
    hong->send("_msg_exit_room_req", roomRequest(kXiaoHong, kRadio));
    ASSERT_TRUE(hong->waitFor("_msg_exit_room_resp"));
    EXPECT_EQ(HallCount(hall, kMusicCategory, kRadio), kCrowd + 2);
}

}  // namespace
}  // namespace services::testing
