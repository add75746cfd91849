/*
 * Tests the login service through TestClient connections. It checks the greeting on connect,
 * password and code sign-ins, the error codes for failed sign-ins, the heartbeat, the wechat page,
 * a second sign-in putting out the first, and that the token it issues is accepted by the room
 * service.
 */
#include "ServicesFixture.h"

namespace services::testing {
namespace {

using ServicesLogin = ServicesFixture;

TEST_F(ServicesLogin, GreetsWithAddressesVersionsAndHornPrices) {
    TestClient client;
    ASSERT_TRUE(client.connect(services->loginPort()));
    // A client that offers a subprotocol gets it accepted. connect(port, false) below offers none,
    // and the connection still works.
    EXPECT_EQ(client.acceptedSubprotocol(), "subprotocol");
    auto greeting = client.waitFor("_msg_connect_login_service_resp");
    ASSERT_TRUE(greeting);
    EXPECT_EQ(greeting->data["serviceCode"].asInt(), 0);
    const Json::Value& items = greeting->data["items"];
    // The greeting's addresses are the fixture's web base joined with "/api" and "/pay".
    EXPECT_EQ(items["appUrl"].asString(), "http://127.0.0.1:1/api");
    EXPECT_EQ(items["appPayUrl"].asString(), "http://127.0.0.1:1/pay");
    EXPECT_TRUE(items["updateWinVersion"].isString());
    EXPECT_TRUE(items["big_horn"].isInt());
    EXPECT_TRUE(items["small_horn"].isInt());
}

TEST_F(ServicesLogin, AcceptsAClientThatOffersNoSubprotocol) {
    TestClient client;
    ASSERT_TRUE(client.connect(services->loginPort(), false));
    EXPECT_EQ(client.acceptedSubprotocol(), "");
    EXPECT_TRUE(client.waitFor("_msg_connect_login_service_resp"));
}

TEST_F(ServicesLogin, SignInFillsTheUserAndNeverSendsTheStoredSecrets) {
    auto client = connectLogin();
    const Json::Value user = signIn(*client, kXiaoMing, "demo123");
    ASSERT_TRUE(user.isObject());
    EXPECT_EQ(user["serviceCode"].asInt(), 0);
    EXPECT_EQ(user["userid"].asInt(), kXiaoMing);
    EXPECT_EQ(user["username"].asString(), "小明");
    EXPECT_TRUE(user["usermoney"].isIntegral());
    EXPECT_EQ(user["usermoney"].asInt64(), 500000);
    EXPECT_EQ(user["usertoken"].asString().size(), 32u);
    EXPECT_EQ(user["logintype"].asInt(), 4);
    // userpass echoes the password this connection typed. userboxpass is non-empty but never the
    // stored box password box123.
    EXPECT_EQ(user["userpass"].asString(), "demo123");  // what this connection typed
    EXPECT_FALSE(user["userboxpass"].asString().empty());
    EXPECT_NE(user["userboxpass"].asString(), "box123");
    for (const char* member :
         {"userseks",  "userhost",  "userlevel",  "userdepot",  "userheadid", "boxznumber", "boxsmoney",
          "boxsvalue", "uservalue", "boxsminute", "userminute", "city",       "province",   "birthday",
          "signature", "userlabel", "usermobile", "userimages", "occupation", "userheadurl"})
        EXPECT_TRUE(user.isMember(member)) << member;
}

TEST_F(ServicesLogin, FailedSignInsAnswerTheirCode) {
    struct Case {
        int userid;
        const char* password;
        int code;
    };
    // A wrong or empty password answers 0, and an unknown id or a demo user answers 3. A frozen
    // account answers 1 only with its right password; with a wrong one it gets the plain
    // wrong-password 0.
    const Case cases[] = {
        {kXiaoMing, "wrong", 0}, {kXiaoMing, "", 0},
        {99999, "demo123", 3},   {20001, "", 3},  // a demo user cannot sign in
        {kFrozen, "demo789", 1}, {kFrozen, "wrong", 0},
    };
    auto client = connectLogin();
    for (const Case& c : cases) {
        Json::Value data;
        data["userid"] = c.userid;
        data["password"] = c.password;
        data["useruuid"] = "X";
        data["loginstatus"] = 1;
        data["logintype"] = 4;
        client->send("_msg_user_login_req", data);
        auto reply = client->waitFor("_msg_user_login_error_resp");
        ASSERT_TRUE(reply) << c.userid << " " << c.password;
        EXPECT_EQ(reply->data["serviceCode"].asInt(), c.code) << c.userid << " " << c.password;
    }
}

TEST_F(ServicesLogin, AnswersHeartBeatAndWechatPage) {
    auto client = connectLogin();
    Json::Value beat;
    beat["serviceCode"] = 0;
    client->send("_msg_login_heart_beat_req", beat);
    auto reply = client->waitFor("_msg_login_heart_beat_resp");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->data["serviceCode"].asInt(), 0);

    client->send("_msg_wechat_code_req", Json::Value());
    auto page = client->waitFor("_msg_wechat_code_resp");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->data["codeUrl"].asString(), "http://127.0.0.1:1/wechat/qrconnect");
}

TEST_F(ServicesLogin, WechatCodeSignsInItsUser) {
    auto client = connectLogin();
    Json::Value data;
    // With logintype 0 and userid 0, the password carries the wechat code. That code signs in
    // kXiaoHong, and no typed password is echoed.
    data["userid"] = 0;
    data["password"] = "demo-wechat-code";
    data["useruuid"] = "X";
    data["loginstatus"] = 1;
    data["logintype"] = 0;
    client->send("_msg_user_login_req", data);
    auto reply = client->waitFor("_msg_user_login_success_resp");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->data["userid"].asInt(), kXiaoHong);
    EXPECT_EQ(reply->data["userpass"].asString(), "");
}

TEST_F(ServicesLogin, SecondSignInPutsTheFirstOut) {
    auto first = connectLogin();
    signIn(*first, kXiaoHong, "demo456");
    auto second = connectLogin();
    signIn(*second, kXiaoHong, "demo456");
    // Signing the same user in on a second connection sends the first connection a login error
    // with code 2.
    auto out = first->waitFor("_msg_user_login_error_resp");
    ASSERT_TRUE(out);
    EXPECT_EQ(out->data["serviceCode"].asInt(), 2);
}

TEST_F(ServicesLogin, SignInTokenOpensTheRoom) {
    auto login = connectLogin();
    const std::string token = signIn(*login, kXiaoMing, "demo123")["usertoken"].asString();
    TestClient room;
    ASSERT_TRUE(room.connect(services->roomPort()));
    ASSERT_TRUE(room.waitFor("_msg_connect_room_service_resp"));
    // The token from the login service is stored for kXiaoMing before joinData builds the join
    // request, and the room accepts it with code 0.
    tokens[kXiaoMing] = token;
    room.send("_msg_join_room_req", joinData(kXiaoMing, kHall));
    auto joined = room.waitFor("_msg_join_room_resp");
    ASSERT_TRUE(joined);
    EXPECT_EQ(joined->data["serviceCode"].asInt(), 0);
}

}  // namespace
}  // namespace services::testing
