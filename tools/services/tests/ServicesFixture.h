#pragma once

#include "Services.h"
#include "TestClient.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace services::testing {

// Demo accounts of demo_world.json.
constexpr int kXiaoMing = 10001;    // password "demo123", owner of room 8002
constexpr int kXiaoHong = 10002;    // password "demo456"
constexpr int kFrozen = 10003;      // password "demo789", frozen
constexpr int kGuest = 10004;       // password "demo000"
constexpr int kHall = 8001;         // open room, demo users 20001-20004 present
constexpr int kPrivateRoom = 8002;  // password "demo-room"

// The services on free loopback ports with the demo world, and helpers that
// walk a client through sign-in and room entry.
class ServicesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ServicesOptions options;
        options.worldFile = DEMO_WORLD_FILE;
        options.webUrl = "http://127.0.0.1:1";
        options.seed = 7;
        services = std::make_unique<Services>(options);
        services->start();
    }

    void TearDown() override { services->stop(); }

    std::unique_ptr<TestClient> connectLogin() {
        auto client = std::make_unique<TestClient>();
        EXPECT_TRUE(client->connect(services->loginPort()));
        EXPECT_TRUE(client->waitFor("_msg_connect_login_service_resp"));
        return client;
    }

    Json::Value signIn(TestClient& client, int userid, const std::string& password) {
        Json::Value data;
        data["userid"] = userid;
        data["password"] = password;
        data["useruuid"] = "0123456789ABCDEF0123456789ABCDEF";
        data["loginstatus"] = 1;
        data["logintype"] = 4;
        client.send("_msg_user_login_req", data);
        auto reply = client.waitFor("_msg_user_login_success_resp");
        return reply ? reply->data : Json::Value();
    }

    // Joins a room with a fresh token; returns the join reply's data (null when none came).
    Json::Value join(TestClient& client, int userid, int roomid, const std::string& roompass = "") {
        tokens[userid] = services->issueToken(userid);
        EXPECT_TRUE(client.waitFor("_msg_connect_room_service_resp"));
        client.send("_msg_join_room_req", joinData(userid, roomid, roompass));
        auto reply = client.waitFor("_msg_join_room_resp");
        return reply ? reply->data : Json::Value();
    }

    Json::Value joinData(int userid, int roomid, const std::string& roompass = "") {
        Json::Value data;
        data["barsid"] = 1;
        data["navsid"] = 1;
        data["roomid"] = roomid;
        data["online"] = false;
        data["roompass"] = roompass;
        data["userid"] = userid;
        data["usertoken"] = tokens[userid];
        return data;
    }

    std::unique_ptr<TestClient> enterRoom(int userid, int roomid = kHall, const std::string& roompass = "") {
        auto client = std::make_unique<TestClient>();
        EXPECT_TRUE(client->connect(services->roomPort()));
        EXPECT_EQ(join(*client, userid, roomid, roompass)["serviceCode"].asInt(), 0);
        return client;
    }

    // The common first three members of a room request.
    Json::Value roomRequest(int userid, int roomid = kHall, bool fromStyle = false) {
        Json::Value data;
        data["roomid"] = roomid;
        data[fromStyle ? "fromid" : "userid"] = userid;
        data[fromStyle ? "fromToken" : "usertoken"] = tokens[userid];
        return data;
    }

    std::unique_ptr<Services> services;
    std::map<int, std::string> tokens;
};

}  // namespace services::testing
