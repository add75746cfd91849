// The demo's account operations on the services' accounts: an SMS code, a
// registration that signs in, password change and recovery, security
// numbers, and payment orders the demo pays.
#include "ServicesFixture.h"
#include "WebLink.h"
#include "WebReplies.h"

#include <json/reader.h>
#include <json/writer.h>

#include <fstream>
#include <iterator>

namespace services::testing {
namespace {

// Fixture that adds a WebReplies web endpoint built from the demo file on top of ServicesFixture.
// The helpers below wrap each request the way that endpoint reads it and hand back only the "data"
// member of each reply.
class ServicesAccountOperations : public ServicesFixture {
protected:
    // The base SetUp must run first, because accountsOf(*services) below needs the running
    // services. The demo's payAfterSeconds is set on the parsed document before it reaches
    // WebReplies, so every test here runs with 3600 whatever the demo file holds.
    void SetUp() override {
        ServicesFixture::SetUp();
        std::ifstream in(CORVINA_WEB_DEMO_FILE);
        const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        Json::Value demo = webservice::WebReplies::parseDemo(text);
        demo["accounts"]["payAfterSeconds"] = 3600;
        web = std::make_unique<webservice::WebReplies>(demo);
        // The pay order test expects each order's codeurl to be this base followed by
        // "pay/code?order=" and the order id.
        web->setSelfUrl("http://127.0.0.1:9/");
        // The web endpoint is handed the services' accounts. This is why a registration or a
        // password change made over the web shows up when tokenOf signs in through the login
        // service.
        web->setAccounts(accountsOf(*services));
    }

    // Builds a WebRequest with only target and body set and passes it straight to web->answer; no
    // network connection is opened.
    webservice::WebAnswer post(const std::string& target, const std::string& body) {
        webservice::WebRequest request;
        request.target = target;
        request.body = body;
        return web->answer(request);
    }
    // Parses a reply body and returns only its "data" member. A body that is not JSON fails the
    // current test and prints the body.
    static Json::Value parse(const std::string& text) {
        Json::Value reply;
        std::istringstream body(text);
        EXPECT_TRUE(Json::parseFromStream(Json::CharReaderBuilder(), body, &reply, nullptr)) << text;
        return reply["data"];
    }
    // Wraps the data as {"type": type, "data": data} and posts it to /api. For example,
    // code("13700000001") posts {"type":"_msg_phone_code_req","data":{"phoneid":"13700000001"}}.
    Json::Value ask(const std::string& type, Json::Value data) {
        Json::Value document;
        document["type"] = type;
        document["data"] = std::move(data);
        return parse(post("/api", Json::writeString(Json::StreamWriterBuilder(), document)).body);
    }
    // Unlike ask, the data is posted bare, without a type envelope, to "/pay" plus the path. For
    // example, "/geturl" becomes "/pay/geturl".
    Json::Value pay(const std::string& path, const Json::Value& data) {
        return parse(post("/pay" + path, Json::writeString(Json::StreamWriterBuilder(), data)).body);
    }
    // Asks for an SMS code for a number. The registration test reads smscode and codetoken from
    // the reply. Other tests ignore the reply and call this only so that a code has been sent to
    // that number before the request that needs one.
    Json::Value code(const std::string& mobile) {
        Json::Value data;
        data["phoneid"] = mobile;
        return ask("_msg_phone_code_req", data);
    }
    // Signs in over a fresh login connection that is dropped on return. A failed sign-in leaves no
    // usertoken, so the result is empty. The tests use a non-empty token as proof that a password
    // works.
    std::string tokenOf(int userid, const std::string& password) {
        auto client = connectLogin();
        return signIn(*client, userid, password)["usertoken"].asString();
    }

    // Built anew in every SetUp, so sent codes and payment orders start empty for each test. The
    // pay log test relies on this when it expects exactly one order.
    std::unique_ptr<webservice::WebReplies> web;
};

TEST_F(ServicesAccountOperations, RegistrationMakesAnAccountThatSignsIn) {
    const Json::Value sent = code("13700000001");
    ASSERT_EQ(sent["serviceCode"].asInt(), 0);
    EXPECT_EQ(sent["smscode"].asString().size(), 6u);

    Json::Value request;
    request["seks"] = 1;
    // The six-digit code string goes through atoi and is sent as a number. A code such as "012345"
    // would therefore arrive as 12345.
    request["code"] = std::atoi(sent["smscode"].asCString());
    request["phoneid"] = "13700000001";
    request["passwd"] = "fresh1";
    // A wrong codetoken answers 2. The same code with the right token then still registers, so a
    // refused try does not use up the code.
    request["codetoken"] = "wrong";
    EXPECT_EQ(ask("_msg_user_register_req", request)["serviceCode"].asInt(), 2) << "a code token of another code";
    request["codetoken"] = sent["codetoken"];
    const Json::Value registered = ask("_msg_user_register_req", request);
    ASSERT_EQ(registered["serviceCode"].asInt(), 0);
    const int userid = registered["userid"].asInt();
    EXPECT_EQ(userid, 10005);
    // The reply to a registration must not echo the password back.
    EXPECT_FALSE(registered.isMember("passwd"));
    EXPECT_FALSE(tokenOf(userid, "fresh1").empty());

    // A fresh code for the same number supplies a valid token. Pairing it with code 0 isolates the
    // wrong-code case, which also answers 2.
    request["codetoken"] = code("13700000001")["codetoken"];
    request["code"] = 0;
    EXPECT_EQ(ask("_msg_user_register_req", request)["serviceCode"].asInt(), 2) << "a wrong code";
}

// Per the recovery test, 13800000002 is the number bound to kXiaoHong. Registering it answers 3
// even with a valid code and token.
TEST_F(ServicesAccountOperations, TakenNumberIsRefused) {
    const Json::Value sent = code("13800000002");
    Json::Value request;
    request["code"] = std::atoi(sent["smscode"].asCString());
    request["phoneid"] = "13800000002";
    request["passwd"] = "fresh1";
    request["codetoken"] = sent["codetoken"];
    EXPECT_EQ(ask("_msg_user_register_req", request)["serviceCode"].asInt(), 3);
}

// Recovery needs no user token. It succeeds only once a code has been sent to the very number
// bound to the user. The three attempts go in order: no code at all, a code for some other number,
// then a code for the bound number.
TEST_F(ServicesAccountOperations, RecoveryWantsTheBoundNumberThatGotACode) {
    Json::Value request;
    request["userid"] = kXiaoHong;
    request["iphone"] = "13800000002";
    request["newpwd"] = "found1";
    EXPECT_EQ(ask("_msg_user_passwd_find_req", request)["serviceCode"].asInt(), 1) << "no code sent";
    code("13800000009");
    request["iphone"] = "13800000009";
    EXPECT_EQ(ask("_msg_user_passwd_find_req", request)["serviceCode"].asInt(), 1) << "not his number";
    code("13800000002");
    request["iphone"] = "13800000002";
    EXPECT_EQ(ask("_msg_user_passwd_find_req", request)["serviceCode"].asInt(), 0);
    // Signing in with the new password proves that recovery replaced the stored one.
    EXPECT_FALSE(tokenOf(kXiaoHong, "found1").empty());
}

// The two failures answer different codes: 2 when the old password is wrong, 1 when the token is
// forged. The final try has both right and succeeds.
TEST_F(ServicesAccountOperations, PasswordChangeWantsTheOldOneAndTheToken) {
    const std::string token = tokenOf(kXiaoMing, "demo123");
    Json::Value request;
    request["userid"] = kXiaoMing;
    request["usertoken"] = token;
    request["oldpwd"] = "demo124";
    request["newpwd"] = "changed1";
    EXPECT_EQ(ask("_msg_user_pass_setting_req", request)["serviceCode"].asInt(), 2);
    request["usertoken"] = "forged";
    request["oldpwd"] = "demo123";
    EXPECT_EQ(ask("_msg_user_pass_setting_req", request)["serviceCode"].asInt(), 1);
    request["usertoken"] = token;
    EXPECT_EQ(ask("_msg_user_pass_setting_req", request)["serviceCode"].asInt(), 0);
    EXPECT_FALSE(tokenOf(kXiaoMing, "changed1").empty());
}

// The forged-token attempt answers 1 first. The later sign-in shows nothing from it was kept,
// because the values it tried are the same as the ones later stored.
TEST_F(ServicesAccountOperations, PersonalDataIsKeptForTheNextSignIn) {
    const std::string token = tokenOf(kXiaoMing, "demo123");
    Json::Value request;
    request["userid"] = kXiaoMing;
    request["usertoken"] = "forged";
    request["photoid"] = 15;
    request["gender"] = 2;
    request["nickname"] = "新小明";
    request["birthday"] = "2000-02-29";
    request["province"] = "四川";
    request["city"] = "绵阳";
    request["signature"] = "新的签名";
    EXPECT_EQ(ask("_msg_user_info_setting_req", request)["serviceCode"].asInt(), 1);
    request["usertoken"] = token;
    const Json::Value reply = ask("_msg_user_info_setting_req", request);
    EXPECT_EQ(reply["serviceCode"].asInt(), 0);
    EXPECT_EQ(reply["userid"].asInt(), kXiaoMing);
    EXPECT_EQ(reply["signature"].asString(), "新的签名");
    EXPECT_EQ(reply["userheadid"].asInt(), 15);

    auto client = connectLogin();
    // Signing in with the unchanged password shows that an info change leaves the password alone.
    // The stored fields come back under sign-in names: nickname as username, gender as userseks,
    // photoid as userheadid.
    const Json::Value user = signIn(*client, kXiaoMing, "demo123");
    EXPECT_EQ(user["username"].asString(), "新小明");
    EXPECT_EQ(user["signature"].asString(), "新的签名");
    EXPECT_EQ(user["birthday"].asString(), "2000-02-29");
    EXPECT_EQ(user["city"].asString(), "绵阳");
    EXPECT_EQ(user["userheadid"].asInt(), 15);
    EXPECT_EQ(user["userseks"].asInt(), 2);

    // An empty nickname is refused with 1, the same code a forged token gets.
    request["nickname"] = "";
    EXPECT_EQ(ask("_msg_user_info_setting_req", request)["serviceCode"].asInt(), 1);
}

// Binding a new number needs a code sent to that number first. A number already bound to another
// account answers 3 even after a code was sent to it.
TEST_F(ServicesAccountOperations, BindingSetsTheNumberOnce) {
    const std::string token = tokenOf(kXiaoMing, "demo123");
    Json::Value request;
    request["userid"] = kXiaoMing;
    request["usertoken"] = token;
    request["newphone"] = "13600000001";
    EXPECT_EQ(ask("_msg_user_phone_binding_req", request)["serviceCode"].asInt(), 1) << "no code sent";
    code("13600000001");
    EXPECT_EQ(ask("_msg_user_phone_binding_req", request)["serviceCode"].asInt(), 0);
    code("13800000002");
    request["newphone"] = "13800000002";
    EXPECT_EQ(ask("_msg_user_phone_binding_req", request)["serviceCode"].asInt(), 3) << "another's number";
}

// Order type 2 with payid 2 is priced 30 and credits 300000 coins; an unknown payid such as 99
// answers 1. The order stays unpaid (status 1) until its code page is requested.
TEST_F(ServicesAccountOperations, OrderIsCreditedOnceWhenItsPageIsOpened) {
    Json::Value order;
    order["type"] = 2;
    order["payid"] = 2;
    order["roomid"] = 8001;
    order["payuserid"] = kXiaoHong;
    order["touserid"] = kXiaoHong;
    const Json::Value opened = pay("/geturl", order);
    ASSERT_EQ(opened["serviceCode"].asInt(), 0);
    EXPECT_EQ(opened["price"].asInt(), 30);
    const std::string orderid = opened["orderid"].asString();
    EXPECT_EQ(opened["codeurl"].asString(), "http://127.0.0.1:9/pay/code?order=" + orderid);

    Json::Value check;
    check["orderid"] = orderid;
    EXPECT_EQ(pay("/checkpay", check)["status"].asInt(), 1) << "not paid yet";
    const std::int64_t before = services->wealthOf(kXiaoHong)->coins;
    // The code page is requested with an empty body and must answer HTTP 200. The following
    // checkpay then reports status 0 with the credit.
    EXPECT_EQ(post("/pay/code?order=" + orderid, "").status, 200u);
    const Json::Value paid = pay("/checkpay", check);
    EXPECT_EQ(paid["status"].asInt(), 0);
    EXPECT_EQ(paid["gold"].asInt64(), 300000);
    EXPECT_EQ(paid["user_money"].asInt64(), before + 300000);
    // A second checkpay on a paid order must not credit again. The wallet stays at before +
    // 300000.
    pay("/checkpay", check);
    EXPECT_EQ(services->wealthOf(kXiaoHong)->coins, before + 300000) << "credited once";

    order["payid"] = 99;
    EXPECT_EQ(pay("/geturl", order)["serviceCode"].asInt(), 1);
    // An unknown order id answers status 1, the same as an unpaid order.
    check["orderid"] = "PAY999";
    EXPECT_EQ(pay("/checkpay", check)["status"].asInt(), 1);
}

// The pay log lists the run's orders for the user, unpaid ones included with status 1. carnumber
// is expected to be 0 before payment and 1 after the page and checkpay. A forged token answers 1.
TEST_F(ServicesAccountOperations, PayLogListsTheRunsOrdersForTheUser) {
    Json::Value order;
    order["type"] = 2;
    order["payid"] = 1;
    order["payuserid"] = kXiaoHong;
    order["touserid"] = kXiaoHong;
    const std::string orderid = pay("/geturl", order)["orderid"].asString();
    Json::Value request;
    request["userid"] = kXiaoHong;
    request["usertoken"] = tokenOf(kXiaoHong, "demo456");
    Json::Value log = ask("_msg_user_pay_log_req", request);
    ASSERT_EQ(log["items"].size(), 1u);
    EXPECT_EQ(log["items"][0]["orderid"].asString(), orderid);
    EXPECT_EQ(log["items"][0]["status"].asInt(), 1) << "not paid";
    EXPECT_EQ(log["carnumber"].asInt(), 0);
    post("/pay/code?order=" + orderid, "");
    Json::Value check;
    check["orderid"] = orderid;
    pay("/checkpay", check);
    log = ask("_msg_user_pay_log_req", request);
    EXPECT_EQ(log["items"][0]["status"].asInt(), 0);
    EXPECT_EQ(log["carnumber"].asInt(), 1);
    request["usertoken"] = "forged";
    EXPECT_EQ(ask("_msg_user_pay_log_req", request)["serviceCode"].asInt(), 1);
}

// Adds strong-box helpers. The sign-in token is cached, so all requests of one test share a single
// sign-in. Signing in again would retire the earlier token, as the DemoWorld token test shows.
class ServicesStrongBox : public ServicesAccountOperations {
protected:
    // Sends coins as usermoney and points as propmoney. The box password defaults to empty, which
    // is what the deposit calls use.
    Json::Value move(const char* type, Json::Int64 coins, Json::Int64 points, const char* password = "") {
        Json::Value request = signedRequest();
        request["usermoney"] = coins;
        request["propmoney"] = points;
        request["boxpasswd"] = password;
        return ask(type, request);
    }
    Json::Value signedRequest() {
        if (token.empty()) token = tokenOf(kXiaoMing, "demo123");
        Json::Value request;
        request["userid"] = kXiaoMing;
        request["usertoken"] = token;
        return request;
    }
    // Empty until the first signedRequest fills it.
    std::string token;
};

// The expectations pin kXiaoMing's box at 10000 coins and 100 points to start. A deposit of 1000
// and 50 gives 11000 and 150. The takeout of 500 with the right password leaves the box at 10500
// and the wallet at before - 500.
TEST_F(ServicesStrongBox, DepositAndTakeoutMoveTheAccountsBalances) {
    const auto before = *services->wealthOf(kXiaoMing);
    const Json::Value in = move("_msg_user_deposit_req", 1000, 50);
    ASSERT_EQ(in["serviceCode"].asInt(), 0);
    EXPECT_EQ(in["money"].asInt64(), 1000);
    EXPECT_EQ(in["usermoney"].asInt64(), before.coins - 1000);
    EXPECT_EQ(in["userintegral"].asInt64(), before.points - 50);
    EXPECT_EQ(in["boxsmoney"].asInt64(), 10000 + 1000);
    EXPECT_EQ(in["boxsintegral"].asInt64(), 100 + 50);
    EXPECT_EQ(services->wealthOf(kXiaoMing)->coins, before.coins - 1000);

    // A wrong box password answers 2. This refused takeout adds no log entry, which is why the log
    // holds exactly 2 items.
    EXPECT_EQ(move("_msg_user_takeout_req", 500, 0, "wrong")["serviceCode"].asInt(), 2);
    const Json::Value out = move("_msg_user_takeout_req", 500, 0, "box123");
    ASSERT_EQ(out["serviceCode"].asInt(), 0);
    EXPECT_EQ(out["boxsmoney"].asInt64(), 10500);
    EXPECT_EQ(services->wealthOf(kXiaoMing)->coins, before.coins - 500);

    const Json::Value log = ask("_msg_user_box_log_req", signedRequest());
    ASSERT_EQ(log["items"].size(), 2u);
    // The log lists the newest entry first: the takeout (status 1), then the deposit (status 0).
    // The deposit's 50 points read back as boxminute.
    EXPECT_EQ(log["items"][0]["status"].asInt(), 1) << "the latest first";
    EXPECT_EQ(log["items"][0]["boxmoney"].asInt64(), 500);
    EXPECT_EQ(log["items"][1]["status"].asInt(), 0);
    EXPECT_EQ(log["items"][1]["boxminute"].asInt64(), 50);
}

// Each case uses the right box password, so every refusal comes from the amounts. The cases are a
// negative deposit, a zero deposit, one coin more than the wallet holds, negative coins with
// positive points, and 10001 out of a box that starts at 10000. Each answers 1 and leaves the
// wallet and the log untouched.
TEST_F(ServicesStrongBox, BadAmountsMoveNothing) {
    const auto before = *services->wealthOf(kXiaoMing);
    struct Case {
        const char* type;
        Json::Int64 coins, points;
    };
    for (const Case& c : {Case{"_msg_user_deposit_req", -100, 0}, Case{"_msg_user_deposit_req", 0, 0},
                          Case{"_msg_user_deposit_req", before.coins + 1, 0}, Case{"_msg_user_takeout_req", -5, 10},
                          Case{"_msg_user_takeout_req", 10001, 0}}) {
        SCOPED_TRACE(std::string(c.type) + " " + std::to_string(c.coins) + " " + std::to_string(c.points));
        EXPECT_EQ(move(c.type, c.coins, c.points, "box123")["serviceCode"].asInt(), 1);
    }
    EXPECT_EQ(services->wealthOf(kXiaoMing)->coins, before.coins);
    EXPECT_EQ(ask("_msg_user_box_log_req", signedRequest())["items"].size(), 0u);
}

// After a box password change, the old password answers 2 and the new one opens the box.
TEST_F(ServicesStrongBox, NewBoxPasswordOpensTheBox) {
    Json::Value request = signedRequest();
    request["newpwd"] = "fresh-box";
    ASSERT_EQ(ask("_msg_box_pass_setting_req", request)["serviceCode"].asInt(), 0);
    EXPECT_EQ(move("_msg_user_takeout_req", 1, 0, "box123")["serviceCode"].asInt(), 2);
    EXPECT_EQ(move("_msg_user_takeout_req", 1, 0, "fresh-box")["serviceCode"].asInt(), 0);
}

// Points turn into coins one for one: 200 points add 200 coins. After that exchange only
// before.points - 200 points remain, so asking for before.points is 200 too many and is refused,
// just like 0 and -1.
TEST_F(ServicesStrongBox, ExchangeTurnsPointsIntoCoins) {
    const auto before = *services->wealthOf(kXiaoMing);
    Json::Value request = signedRequest();
    request["roomid"] = 8001;
    request["propmoney"] = 200;
    const Json::Value done = ask("_msg_money_exchange_req", request);
    ASSERT_EQ(done["serviceCode"].asInt(), 0);
    EXPECT_EQ(done["amount"].asInt64(), 200);
    EXPECT_EQ(done["usermoney"].asInt64(), before.coins + 200);
    EXPECT_EQ(done["propmoney"].asInt64(), before.points - 200);
    for (Json::Int64 bad : {Json::Int64(0), Json::Int64(-1), Json::Int64(before.points)}) {
        request["propmoney"] = bad;
        EXPECT_EQ(ask("_msg_money_exchange_req", request)["serviceCode"].asInt(), 1) << bad;
    }
    EXPECT_EQ(services->wealthOf(kXiaoMing)->points, before.points - 200);
}

}  // namespace
}  // namespace services::testing
