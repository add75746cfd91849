/*
 * Drives WebHall with the shipped demo's "hall" section: answer takes a request type and a
 * document carrying userid, and returns an optional reply. Favourites, recent rooms, categories
 * and search are checked per user. Once FakeAccounts is set, user counts and recent rooms come
 * from it while favourites stay in the hall. Each test builds its own hall, so favourites
 * collected in one do not carry into another. One test goes through WebReplies instead to fetch a
 * picture from the demo file's folder.
 */
#include "FakeAccounts.h"
#include "WebHall.h"
#include "WebReplies.h"

#include <json/reader.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

using webservice::WebHall;
using webservice::WebReplies;
using webservice::WebRequest;

namespace {

// extra, when given, supplies the request's other members; userid is set last, so it overrides any
// userid in extra.
Json::Value Request(int userid, const char* extra = nullptr) {
    Json::Value request = extra ? WebReplies::parseDemo(extra) : Json::Value(Json::objectValue);
    request["userid"] = userid;
    return request;
}

// Keeps the items' order, so tests compare ordering too; a reply without items gives an empty
// vector.
std::vector<int> Ids(const Json::Value& data) {
    std::vector<int> ids;
    for (const Json::Value& item : data["items"]) ids.push_back(item["roomid"].asInt());
    return ids;
}

WebHall DemoHall() {
    std::ifstream in(CORVINA_WEB_DEMO_FILE);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return WebHall(WebReplies::parseDemo(text)["hall"]);
}

}  // namespace

TEST(WebHall, NavigationHasTheUsersListsBesideCategoriesAndCountsEveryone) {
    WebHall hall = DemoHall();
    const Json::Value nav = *hall.answer("_msg_hall_nav_req", Request(10001));
    EXPECT_EQ(nav["serviceCode"].asInt(), 0);
    // The sum of five rooms' user counts; with accounts that know room 8001 the first term
    // changes, as the later count test shows.
    EXPECT_EQ(nav["people"].asInt(), 4 + 1 + 29 + 56 + 30);
    ASSERT_GE(nav["child"].size(), 3u);
    // The user's favourites come first, as type 1, ahead of the type 2 lists; the second child, id
    // 2, is the per-user list the recent-room tests read.
    EXPECT_EQ(nav["child"][0]["name"].asString(), "我的收藏");
    EXPECT_EQ(nav["child"][0]["type"].asInt(), 1);
    EXPECT_EQ(nav["child"][1]["id"].asInt(), 2);
    EXPECT_EQ(nav["child"][1]["type"].asInt(), 2);
    EXPECT_EQ(nav["child"][2]["type"].asInt(), 2);
    EXPECT_EQ(nav["child"][2]["idx"].asInt(), nav["parent"][1]["id"].asInt());
}

TEST(WebHall, ListsByCategoryRecentAndSearch) {
    WebHall hall = DemoHall();
    // Category 13 holds the two song rooms, list 2 differs between users 10001 and 10002, and
    // search matches a room number or part of a name; an empty keyword finds nothing.
    EXPECT_EQ(Ids(*hall.answer("_msg_child_nav_items_req", Request(10001, R"({"id": 13, "type": 2})"))),
              (std::vector<int>{8004, 8005}));
    EXPECT_EQ(Ids(*hall.answer("_msg_child_nav_items_req", Request(10001, R"({"id": 2, "type": 2})"))),
              (std::vector<int>{8001, 8003}));
    EXPECT_EQ(Ids(*hall.answer("_msg_child_nav_items_req", Request(10002, R"({"id": 2, "type": 2})"))),
              (std::vector<int>{8002}));
    EXPECT_EQ(Ids(*hall.answer("_msg_search_room_req", Request(10001, R"({"keyword": "8003"})"))),
              (std::vector<int>{8003}));
    EXPECT_EQ(Ids(*hall.answer("_msg_search_room_req", Request(10001, R"({"keyword": "歌"})"))),
              (std::vector<int>{8004, 8005}));
    EXPECT_TRUE(Ids(*hall.answer("_msg_search_room_req", Request(10001, R"({"keyword": ""})"))).empty());
    EXPECT_EQ(Ids(*hall.answer("_msg_parent_nav_items_req", Request(10001))).size(), 5u);
    // A type the hall does not handle gives nullopt rather than a refusal.
    EXPECT_FALSE(hall.answer("_msg_user_wealth_req", Request(10001)));
}

TEST(WebHall, FavouritesArePerUserAndCollectingTwiceFails) {
    WebHall hall = DemoHall();
    auto code = [&](const char* type, int user, const char* extra) {
        return (*hall.answer(type, Request(user, extra)))["serviceCode"].asInt();
    };
    EXPECT_EQ(code("_msg_collect_room_req", 10001, R"({"roomid": 8003})"), 0);
    // Collecting the same room again, or a room the hall lacks, gives a nonzero serviceCode.
    EXPECT_NE(code("_msg_collect_room_req", 10001, R"({"roomid": 8003})"), 0);
    EXPECT_NE(code("_msg_collect_room_req", 10001, R"({"roomid": 9999})"), 0);
    EXPECT_EQ(Ids(*hall.answer("_msg_child_nav_items_req", Request(10001, R"({"id": 1})"))), std::vector<int>{8003});
    EXPECT_TRUE(Ids(*hall.answer("_msg_child_nav_items_req", Request(10002, R"({"id": 1})"))).empty());
    // status true removes the room from favourites; status false removes it from list 2 instead,
    // leaving 8003 there.
    EXPECT_EQ(code("_msg_delete_log_room_req", 10001, R"({"roomid": 8003, "status": true})"), 0);
    EXPECT_TRUE(Ids(*hall.answer("_msg_child_nav_items_req", Request(10001, R"({"id": 1})"))).empty());
    EXPECT_EQ(code("_msg_delete_log_room_req", 10001, R"({"roomid": 8001, "status": false})"), 0);
    EXPECT_EQ(Ids(*hall.answer("_msg_child_nav_items_req", Request(10001, R"({"id": 2})"))), std::vector<int>{8003});
}

// Only a plain file name under /down/ is read from the data folder; a missing file, a name
// climbing out with "..", and an empty name all give 404. A PNG's signature has "PNG" at bytes 1
// to 3.
TEST(WebHall, PicturesComeFromTheFilesFolderOnlyByPlainName) {
    std::ifstream in(CORVINA_WEB_DEMO_FILE);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    WebReplies replies(WebReplies::parseDemo(text));
    replies.setDataFolder(std::filesystem::path(CORVINA_WEB_DEMO_FILE).parent_path());
    WebRequest request;
    request.target = "/down/room_8001.png";
    webservice::WebAnswer picture = replies.answer(request);
    EXPECT_EQ(picture.status, 200u);
    EXPECT_EQ(picture.body.substr(1, 3), "PNG");
    for (const char* target : {"/down/none.png", "/down/../demo_web.json", "/down/"}) {
        request.target = target;
        EXPECT_EQ(replies.answer(request).status, 404u) << target;
    }
}

TEST(WebHall, UserCountsComeFromTheAccountsWhereTheyKnowTheRoom) {
    WebHall hall = DemoHall();
    auto accounts = std::make_shared<FakeAccounts>();
    accounts->users[8001] = 7;
    hall.setAccounts(accounts);
    // The first room is known to the accounts and reports 7; the second is not and keeps the
    // demo's 1, and the hall's people total follows the same counts.
    const Json::Value rooms = *hall.answer("_msg_child_nav_items_req", Request(10001, R"({"id": 11})"));
    EXPECT_EQ(rooms["items"][0]["usernumber"].asInt(), 7);
    EXPECT_EQ(rooms["items"][1]["usernumber"].asInt(), 1);
    EXPECT_EQ((*hall.answer("_msg_hall_nav_req", Request(10001)))["people"].asInt(), 7 + 1 + 29 + 56 + 30);
}

TEST(WebHall, RecentRoomsAreTheAccountsOnesAndDeletingOneForgetsItThere) {
    WebHall hall = DemoHall();
    auto accounts = std::make_shared<FakeAccounts>();
    accounts->recent[10001] = {8005, 8001};
    hall.setAccounts(accounts);
    // With accounts set, list 2 is the account's recent list in its own order, and a user with
    // none gets an empty list, not the demo's rooms.
    EXPECT_EQ(Ids(*hall.answer("_msg_child_nav_items_req", Request(10001, R"({"id": 2})"))),
              (std::vector<int>{8005, 8001}));
    EXPECT_TRUE(Ids(*hall.answer("_msg_child_nav_items_req", Request(10002, R"({"id": 2})"))).empty());
    EXPECT_EQ((*hall.answer("_msg_delete_log_room_req",
                            Request(10001, R"({"roomid": 8005, "status": false})")))["serviceCode"]
                  .asInt(),
              0);
    // Deleting with status false reaches the accounts through forgetRecentRoom, so their list
    // itself loses 8005.
    EXPECT_EQ(accounts->recent[10001], std::vector<int>{8001});
    // Favourites stay the hall's own.
    EXPECT_EQ((*hall.answer("_msg_collect_room_req", Request(10001, R"({"roomid": 8003})")))["serviceCode"].asInt(), 0);
    EXPECT_EQ(Ids(*hall.answer("_msg_child_nav_items_req", Request(10001, R"({"id": 1})"))), std::vector<int>{8003});
}
