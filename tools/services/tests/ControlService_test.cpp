/*
 * Tests the control endpoint, which a TestClient talks to with the same type/data messages as the
 * services. A command named N is answered by "N_ok" or by "error" with a reason. The tests use it
 * to list connections, push messages to one, read recorded requests, set and clear reply rules,
 * and kick room users, each time checking the effect seen by ordinary clients.
 */
#include "ServicesFixture.h"

namespace services::testing {
namespace {

class ServicesControl : public ServicesFixture {
protected:
    // This does not call ServicesFixture::SetUp; it builds its own Services with controlPort 0.
    // The service must then report a nonzero port, so 0 asks for one to be picked.
    void SetUp() override {
        ServicesOptions options;
        options.worldFile = DEMO_WORLD_FILE;
        options.controlPort = 0;
        services = std::make_unique<Services>(options);
        services->start();
        ASSERT_NE(services->controlPort(), 0);
        ASSERT_TRUE(control.connect(services->controlPort()));
    }

    // Sends one command and takes the next message on the control connection as its answer, so
    // commands must be issued one at a time.
    std::optional<Envelope> command(const std::string& name, const Json::Value& data = Json::Value(Json::objectValue)) {
        control.send(name, data);
        return control.next();
    }

    TestClient control;
};

TEST_F(ServicesControl, ListsConnectionsAndPushesToOne) {
    auto login = connectLogin();
    Json::Value which;
    which["endpoint"] = "login";
    auto listed = command("connections", which);
    ASSERT_TRUE(listed);
    ASSERT_EQ(listed->type, "connections_ok");
    ASSERT_EQ(listed->data["connections"].size(), 1u);

    Json::Value push;
    // The connection entry from the listing is passed back unchanged to name the push target.
    push["connection"] = listed->data["connections"][0];
    push["type"] = "_msg_wechat_code_resp";
    push["data"]["serviceCode"] = 0;
    push["data"]["codeUrl"] = "http://127.0.0.1:1/qr";
    ASSERT_EQ(command("push", push)->type, "push_ok");
    auto pushed = login->waitFor("_msg_wechat_code_resp");
    ASSERT_TRUE(pushed);
    EXPECT_EQ(pushed->data["codeUrl"].asString(), "http://127.0.0.1:1/qr");
}

TEST_F(ServicesControl, RecordedRequestsComeBackWithPasswordsMasked) {
    auto login = connectLogin();
    signIn(*login, kXiaoMing, "demo123");
    Json::Value from;
    from["from"] = 0;
    auto recorded = command("requests", from);
    ASSERT_TRUE(recorded);
    ASSERT_EQ(recorded->type, "requests_ok");
    bool sawSignIn = false;
    for (const auto& request : recorded->data["requests"]) {
        if (request["type"].asString() != "_msg_user_login_req") continue;
        sawSignIn = true;
        EXPECT_EQ(request["data"]["userid"].asInt(), kXiaoMing);
        // Recorded sign-in requests keep the user id and endpoint, but the password reads "***".
        EXPECT_EQ(request["data"]["password"].asString(), "***");
        EXPECT_EQ(request["endpoint"].asString(), "login");
    }
    EXPECT_TRUE(sawSignIn);
}

TEST_F(ServicesControl, RulesApplyToTheServices) {
    Json::Value rule;
    rule["requestType"] = "_msg_login_heart_beat_req";
    rule["action"] = "drop";
    ASSERT_EQ(command("setReplyRule", rule)->type, "setReplyRule_ok");
    auto login = connectLogin();
    Json::Value beat;
    beat["serviceCode"] = 0;
    login->send("_msg_login_heart_beat_req", beat);
    // The drop rule suppresses the heartbeat reply until clearReplyRules removes it. The same
    // request then gets its answer.
    EXPECT_TRUE(login->staysQuiet("_msg_login_heart_beat_resp"));
    ASSERT_EQ(command("clearReplyRules")->type, "clearReplyRules_ok");
    login->send("_msg_login_heart_beat_req", beat);
    EXPECT_TRUE(login->waitFor("_msg_login_heart_beat_resp"));
}

TEST_F(ServicesControl, KickPutsTheUserOutAndTheRoomRefusesHimAfterwards) {
    auto hong = enterRoom(kXiaoHong);
    Json::Value kick;
    kick["roomid"] = kHall;
    kick["toid"] = kXiaoHong;
    kick["kicktime"] = 60;
    ASSERT_EQ(command("kick", kick)->type, "kick_ok");
    auto kicked = hong->waitFor("_msg_kick_out_room_resp");
    ASSERT_TRUE(kicked);
    EXPECT_EQ(kicked->data["toid"].asInt(), kXiaoHong);
    // The kick reaches the user as coming from 20001. A rejoin after the kick answers 5.
    EXPECT_EQ(kicked->data["userid"].asInt(), 20001);
    hong->send("_msg_join_room_req", joinData(kXiaoHong, kHall));
    auto barred = hong->waitFor("_msg_join_room_resp");
    ASSERT_TRUE(barred);
    EXPECT_EQ(barred->data["serviceCode"].asInt(), 5);
    // Somebody not in the room cannot be put out.
    kick["toid"] = kGuest;
    EXPECT_EQ(command("kick", kick)->type, "error");
}

TEST_F(ServicesControl, BadCommandsAnswerAnError) {
    Json::Value badRule;
    badRule["requestType"] = "x";
    badRule["action"] = "explode";
    Json::Value badEndpoint;
    badEndpoint["endpoint"] = "web";
    const std::pair<std::string, Json::Value> cases[] = {
        {"no_such_command", Json::Value(Json::objectValue)},
        {"setReplyRule", badRule},
        {"connections", badEndpoint},
    };
    for (const auto& [name, data] : cases) {
        auto answer = command(name, data);
        ASSERT_TRUE(answer) << name;
        EXPECT_EQ(answer->type, "error") << name;
        EXPECT_FALSE(answer->data["reason"].asString().empty()) << name;
    }
    // Text that is not JSON also gets an error answer. Only the named commands above are also
    // checked for a non-empty reason.
    control.sendText("garbage");
    auto answer = control.next();
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->type, "error");
}

}  // namespace
}  // namespace services::testing
