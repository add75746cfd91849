/*
 * Checks how the login channel turns incoming JSON envelopes into posted window results, stored
 * configuration and user fields, and how it writes its requests. Envelopes go straight to
 * onMessage. Whatever the channel posts is collected through PostedResults, rendered to text by
 * DescribeLoginPayload and compared with the expected list. Most reply kinds run as rows of one
 * parameterized table. Outgoing requests are captured by overriding send, so no connection is
 * needed. They are compared as parsed JSON, and once byte for byte.
 */
#include "channels/LoginSocket.h"

#include "ChannelTestHost.h"
#include "PostedResults.h"
#include "channels/ChannelMessages.h"
#include "channels/ChannelRecords.h"
#include "channels/Envelope.h"
#include "platform/win/TextCodec.h"
#include "platform/win/Window.h"

#include <gtest/gtest.h>
#include <json/value.h>

#include <string>
#include <vector>
#include <ostream>

namespace {

// A greeting lists its addresses, its two horn prices and its eight version numbers in a fixed
// order. A text payload is prefixed "text ". Anything else becomes "unexpected payload", which no
// case expects.
std::string DescribeLoginPayload(win::Payload& payload) {
    if (auto greeting = payload.Take<_tagConnectLoginServiceResp>()) {
        const auto& g = *greeting;
        return "greeting url=" + win::WideToUtf8(g.appUrl) + " name=" + win::WideToUtf8(g.appName) +
               " user=" + win::WideToUtf8(g.appUserUrl) + " hall=" + win::WideToUtf8(g.appHallUrl) +
               " update=" + win::WideToUtf8(g.update_url) + " horns=" + std::to_string(g.bigHornPrice) + "/" +
               std::to_string(g.smallHornPrice) + " versions=" + std::to_string(g.propVersion) + "," +
               std::to_string(g.sealVersion) + "," + std::to_string(g.levelVersion) + "," +
               std::to_string(g.flowerVersion) + "," + std::to_string(g.limitsVersion) + "," +
               std::to_string(g.emotionVersion) + "," + std::to_string(g.joinroomVersion) + "," +
               std::to_string(g.updateWinVersion);
    }
    if (auto text = payload.Take<std::wstring>()) return "text " + win::WideToUtf8(*text);
    return "unexpected payload";
}

// Keeps what would have been sent instead of sending it.
class SendCapturingLogin : public libLoginSocket {
public:
    using libLoginSocket::libLoginSocket;
    // Records the serialized request and reports success, so the send methods' contents and return
    // values can be checked without a socket.
    bool send(std::string text) override {
        sent.push_back(std::move(text));
        return true;
    }
    // Every request handed to send, in call order.
    std::vector<std::string> sent;
};

// Every item is set. Horn prices are JSON numbers and versions are JSON strings, both of which the
// channel is expected to read.
const char* const kFullGreeting = R"({"type":"_msg_connect_login_service_resp","data":{"serviceCode":0,"items":{
    "appUrl":"http://web/api","appDown":"http://web/down","appName":"夜色","appMoney":"金币","appValue":"魅力",
    "appMinute":"积分","appTopUrl":"http://web/top","appPayUrl":"http://web/pay","appHallUrl":"http://web/hall",
    "appUserUrl":"http://web/user","appVersion":"1.2.0","appExchange":"http://web/exchange",
    "update_url":"http://web/update.zip","update_data":"notes","download_url":"http://web/dl",
    "big_horn":1000,"small_horn":100,"propVersion":"3","sealVersion":"4","levelVersion":"5","flowerVersion":"6",
    "limitsVersion":"7","emotionVersion":"8","joinroomVersion":"9","updateWinVersion":"10"}}})";

// The expected report for a reply the channel could not read. It carries the failure kind, the
// reply kind it concerns and no payload.
PostedResult kUnreadable(ELoginReply reply) { return {WM_LOGIN_SERVICE_FAILED, LoginFailureUnreadable, reply, ""}; }

// One table row: a name for reports, the envelope fed to onMessage, and every result expected to
// be posted, in order. An empty list means nothing may be posted.
struct LoginCase {
    const char* name;
    std::string envelope;
    std::vector<PostedResult> expected;
};

// Listed and reported by its name rather than its bytes.
void PrintTo(const LoginCase& c, std::ostream* os) { *os << c.name; }

class LoginDispatch : public ::testing::TestWithParam<LoginCase> {};

// Each row gets a fresh host and channel, so drain returns exactly what that one envelope caused.
TEST_P(LoginDispatch, PostsTheExpectedResult) {
    ChannelTestHost host;
    PostedResults posted(DescribeLoginPayload);
    libLoginSocket channel(host);
    channel.setWindow(posted.window());
    channel.onMessage(GetParam().envelope);
    EXPECT_EQ(posted.drain(), GetParam().expected);
}

// kFullGreeting as DescribeLoginPayload is expected to render it.
const std::string kGreetingPosted =
    "greeting url=http://web/api name=夜色 user=http://web/user hall=http://web/hall update=http://web/update.zip "
    "horns=1000/100 versions=3,4,5,6,7,8,9,10";

// GreetingVersionsAsNumbers expects 3 to stay 3, " 4x" to read as 4 and "none" as 0. It expects
// "-6" as -6, "99999999999" limited to 2147483647, and absent versions as 0. Nonzero service codes
// post nothing. Members of the wrong type post kUnreadable, except in the heart beat, which posts
// nothing. Money given as a digit string is still unreadable. An error reply with code 0, or with
// no data, is still posted as an error carrying 0.
INSTANTIATE_TEST_SUITE_P(
    Replies, LoginDispatch,
    ::testing::Values(
        LoginCase{"Greeting", kFullGreeting, {{WM_CONNECT_LOGIN_SERVICE, 0, 0, kGreetingPosted}}},
        LoginCase{"GreetingVersionsAsNumbers",
                  R"({"type":"_msg_connect_login_service_resp","data":{"items":{"propVersion":3,"sealVersion":" 4x",
                      "levelVersion":"none","flowerVersion":"-6","limitsVersion":"99999999999","updateWinVersion":10}}})",
                  {{WM_CONNECT_LOGIN_SERVICE, 0, 0,
                    "greeting url= name= user= hall= update= horns=0/0 versions=3,4,0,-6,2147483647,0,0,10"}}},
        LoginCase{"GreetingWithoutItems",
                  R"({"type":"_msg_connect_login_service_resp","data":{"serviceCode":0}})",
                  {{WM_CONNECT_LOGIN_SERVICE, 0, 0,
                    "greeting url= name= user= hall= update= horns=0/0 versions=0,0,0,0,0,0,0,0"}}},
        LoginCase{"GreetingFailed",
                  R"({"type":"_msg_connect_login_service_resp","data":{"serviceCode":5,
                      "items":{"appUrl":"http://web/api"}}})",
                  {}},
        LoginCase{"GreetingItemsNotAnObject",
                  R"({"type":"_msg_connect_login_service_resp","data":{"items":["http://web/api"]}})",
                  {kUnreadable(LoginReplyGreeting)}},
        LoginCase{"GreetingPriceOfTheWrongType",
                  R"({"type":"_msg_connect_login_service_resp","data":{"items":{"big_horn":"500"}}})",
                  {kUnreadable(LoginReplyGreeting)}},
        LoginCase{"GreetingDataNotAnObject",
                  R"({"type":"_msg_connect_login_service_resp","data":[1]})",
                  {kUnreadable(LoginReplyGreeting)}},
        LoginCase{"HeartBeatOfTheWrongType", R"({"type":"_msg_login_heart_beat_resp","data":{"serviceCode":"0"}})", {}},
        LoginCase{"WechatCodeOfTheWrongType",
                  R"({"type":"_msg_wechat_code_resp","data":{"codeUrl":{}}})",
                  {kUnreadable(LoginReplyWechatCode)}},
        LoginCase{"SignInMoneyOfTheWrongType",
                  R"({"type":"_msg_user_login_success_resp","data":{"userid":7,"usermoney":"5000000123"}})",
                  {kUnreadable(LoginReplySignIn)}},
        LoginCase{"SignInErrorCodeOfTheWrongType",
                  R"({"type":"_msg_user_login_error_resp","data":{"serviceCode":"1"}})",
                  {kUnreadable(LoginReplySignIn)}},
        LoginCase{"HeartBeat",
                  R"({"type":"_msg_login_heart_beat_resp","data":{"serviceCode":0}})",
                  {{WM_LOGIN_HEART_BEAT, 0, 0, ""}}},
        LoginCase{"HeartBeatFailed", R"({"type":"_msg_login_heart_beat_resp","data":{"serviceCode":1}})", {}},
        LoginCase{"WechatCode",
                  R"({"type":"_msg_wechat_code_resp","data":{"codeUrl":"http://wx/qr?c=1"}})",
                  {{WM_WECHAT_CODE, 0, 0, "text http://wx/qr?c=1"}}},
        LoginCase{"WechatCodeFailed",
                  R"({"type":"_msg_wechat_code_resp","data":{"serviceCode":3,"codeUrl":"http://wx/qr"}})",
                  {}},
        LoginCase{"SignIn",
                  R"({"type":"_msg_user_login_success_resp","data":{"serviceCode":0,"userid":10001}})",
                  {{WM_USER_LOGIN_SUCCESS, 0, 10001, ""}}},
        LoginCase{"SignInFailedCode",
                  R"({"type":"_msg_user_login_success_resp","data":{"serviceCode":2,
                      "userid":10001}})",
                  {}},
        LoginCase{"SignInError",
                  R"({"type":"_msg_user_login_error_resp","data":{"serviceCode":3}})",
                  {{WM_USER_LOGIN_ERROR, 0, 3, ""}}},
        LoginCase{"SignInErrorWithCodeZero",
                  R"({"type":"_msg_user_login_error_resp","data":{"serviceCode":0}})",
                  {{WM_USER_LOGIN_ERROR, 0, 0, ""}}},
        LoginCase{
            "SignInErrorWithoutData", R"({"type":"_msg_user_login_error_resp"})", {{WM_USER_LOGIN_ERROR, 0, 0, ""}}},
        LoginCase{"UnknownType", R"({"type":"_msg_login_nonsense_resp","data":{}})", {}},
        LoginCase{"NotJson", "_msg_login_heart_beat_resp", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The collector's callback reads the configuration while the result is handled. So the expected
// user URL proves the greeting was stored before the window saw it.
TEST(LoginChannel, GreetingIsStoredInTheConfigurationBeforeItIsPosted) {
    ChannelTestHost host;
    std::wstring userUrlWhenHandled;
    PostedResults posted([&](win::Payload& payload) {
        userUrlWhenHandled = host.getConfig().getAppUserUrl();
        return DescribeLoginPayload(payload);
    });
    libLoginSocket channel(host);
    channel.setWindow(posted.window());
    channel.onMessage(kFullGreeting);
    // Exactly one greeting result; its text is not checked here, only the stored configuration.
    ASSERT_EQ(posted.drain().size(), 1u);

    // Each text item of kFullGreeting, and both horn prices, are expected to appear unchanged in
    // the configuration.
    CAppConfig& config = host.getConfig();
    EXPECT_EQ(userUrlWhenHandled, L"http://web/user");
    EXPECT_EQ(config.getAppUrl(), L"http://web/api");
    EXPECT_EQ(config.getAppDown(), L"http://web/down");
    EXPECT_EQ(config.getAppName(), L"夜色");
    EXPECT_EQ(config.getAppMoney(), L"金币");
    EXPECT_EQ(config.getAppValue(), L"魅力");
    EXPECT_EQ(config.getAppMinute(), L"积分");
    EXPECT_EQ(config.getAppTopUrl(), L"http://web/top");
    EXPECT_EQ(config.getAppPayUrl(), L"http://web/pay");
    EXPECT_EQ(config.getAppHallUrl(), L"http://web/hall");
    EXPECT_EQ(config.getAppUserUrl(), L"http://web/user");
    EXPECT_EQ(config.getAppVersion(), L"1.2.0");
    EXPECT_EQ(config.getAppExchange(), L"http://web/exchange");
    EXPECT_EQ(config.getBigHornPrice(), 1000);
    EXPECT_EQ(config.getSmallHornPrice(), 100);
}

// The first envelope fails with serviceCode 5, and the second has an array for big_horn. Only the
// second is reported. Neither may touch the values set beforehand, even though the second also
// holds a readable appUrl, so an unreadable greeting is never partly applied.
TEST(LoginChannel, FailedOrUnreadableGreetingLeavesTheConfigurationAloneAndOnlyUnreadableIsReported) {
    ChannelTestHost host;
    PostedResults posted(DescribeLoginPayload);
    libLoginSocket channel(host);
    channel.setWindow(posted.window());
    host.getConfig().setAppUrl(L"http://kept/api");
    host.getConfig().setBigHornPrice(7);
    channel.onMessage(R"({"type":"_msg_connect_login_service_resp","data":{"serviceCode":5,"items":{"appUrl":"x"}}})");
    channel.onMessage(R"({"type":"_msg_connect_login_service_resp","data":{"items":{"appUrl":"x","big_horn":[1]}}})");
    EXPECT_EQ(posted.drain(), std::vector<PostedResult>{kUnreadable(LoginReplyGreeting)});
    EXPECT_EQ(host.getConfig().getAppUrl(), L"http://kept/api");
    EXPECT_EQ(host.getConfig().getBigHornPrice(), 7);
}

// A successful greeting with no items still replaces stored values. The address becomes empty and
// the price 0, rather than keeping the old ones.
TEST(LoginChannel, GreetingWithoutItemsBlanksTheAddresses) {
    ChannelTestHost host;
    PostedResults posted(DescribeLoginPayload);
    libLoginSocket channel(host);
    channel.setWindow(posted.window());
    host.getConfig().setAppUrl(L"http://old/api");
    host.getConfig().setSmallHornPrice(9);
    channel.onMessage(R"({"type":"_msg_connect_login_service_resp","data":{"serviceCode":0}})");
    EXPECT_EQ(posted.drain().size(), 1u);
    EXPECT_EQ(host.getConfig().getAppUrl(), L"");
    EXPECT_EQ(host.getConfig().getSmallHornPrice(), 0);
}

// Money and minute values above 32 bits (4294967297, 8589934593, 5000000000) check that those
// fields keep all 64 bits. The level and depot names are not in the envelope and are expected to
// follow from userlevel 5 and userdepot 2.
TEST(LoginChannel, SignInFillsTheSignedInUser) {
    ChannelTestHost host;
    PostedResults posted(DescribeLoginPayload);
    libLoginSocket channel(host);
    channel.setWindow(posted.window());
    channel.onMessage(R"({"type":"_msg_user_login_success_resp","data":{"serviceCode":0,"userid":10001,
        "userseks":1,"userhost":3,"userlevel":5,"userdepot":2,"userheadid":4,"boxznumber":6,"logintype":4,
        "boxsmoney":4294967297,"usermoney":8589934593,"boxsvalue":11,"uservalue":12,"boxsminute":13,
        "userminute":5000000000,"city":"杭州","userpass":"p","username":"小明","province":"浙江",
        "birthday":"1995-05-20","signature":"你好","usertoken":"tok-1","userlabel":"vip","usermobile":"138",
        "userimages":"img","occupation":"dev","userheadurl":"http://h/1.png","userboxpass":"box"}})");
    // A successful sign-in posts the user id in the result's third field, with no payload.
    EXPECT_EQ(posted.drain(), (std::vector<PostedResult>{{WM_USER_LOGIN_SUCCESS, 0, 10001, ""}}));

    const CUserObj& user = *host.m_user;
    EXPECT_EQ(user.getUserId(), 10001);
    EXPECT_EQ(user.getUserName(), L"小明");
    EXPECT_EQ(user.getUserSeks(), 1);
    EXPECT_EQ(user.getUserHost(), 3);
    EXPECT_EQ(user.getUserLevel(), 5);
    EXPECT_EQ(user.getUserDepot(), 2);
    EXPECT_EQ(user.getUserHeadId(), 4);
    EXPECT_EQ(user.getBoxzNumber(), 6);
    EXPECT_EQ(user.getLoginType(), 4);
    EXPECT_EQ(user.getBoxsMoney(), 4294967297);
    EXPECT_EQ(user.getUserMoney(), 8589934593);
    EXPECT_EQ(user.getBoxsValue(), 11);
    EXPECT_EQ(user.getUserValue(), 12);
    EXPECT_EQ(user.getBoxsMinute(), 13);
    EXPECT_EQ(user.getUserMinute(), 5000000000);
    EXPECT_EQ(user.getCity(), L"杭州");
    EXPECT_EQ(user.getUserPass(), L"p");
    EXPECT_EQ(user.getProvince(), L"浙江");
    EXPECT_EQ(user.getBirthday(), L"1995-05-20");
    EXPECT_EQ(user.getSignature(), L"你好");
    EXPECT_EQ(user.getUserToken(), L"tok-1");
    EXPECT_EQ(user.getUserLabel(), L"vip");
    EXPECT_EQ(user.getUserMobile(), L"138");
    EXPECT_EQ(user.getUserImages(), L"img");
    EXPECT_EQ(user.getOccupation(), L"dev");
    EXPECT_EQ(user.getUserHeadUrl(), L"http://h/1.png");
    EXPECT_EQ(user.getUserBoxPass(), L"box");
    EXPECT_EQ(user.getLevelName(), L"Star");
    EXPECT_EQ(user.getDepotName(), L"Silver pipe");
}

// With userdepot 0 the depot name set earlier is expected to stay, while userlevel 99 leaves the
// level name empty.
TEST(LoginChannel, SignInWithoutPipeLevelKeepsTheDepotName) {
    ChannelTestHost host;
    PostedResults posted(DescribeLoginPayload);
    libLoginSocket channel(host);
    channel.setWindow(posted.window());
    host.m_user->setDepotName(L"Gold pipe");
    host.m_user->setLevelName(L"Old level");
    channel.onMessage(R"({"type":"_msg_user_login_success_resp","data":{"userid":7,"userlevel":99,"userdepot":0}})");
    EXPECT_EQ(posted.drain().size(), 1u);
    EXPECT_EQ(host.m_user->getDepotName(), L"Gold pipe");
    EXPECT_EQ(host.m_user->getLevelName(), L"");
}

// One bad member, "usermoney":"lots", makes the whole reply unreadable. Neither the valid name nor
// the id is written, and the id stays 0.
TEST(LoginChannel, SignInWithAMemberOfTheWrongTypeChangesNothingAndIsReported) {
    ChannelTestHost host;
    PostedResults posted(DescribeLoginPayload);
    libLoginSocket channel(host);
    channel.setWindow(posted.window());
    host.m_user->setUserName(L"before");
    channel.onMessage(R"({"type":"_msg_user_login_success_resp","data":{"userid":7,"username":"after",
        "usermoney":"lots"}})");
    EXPECT_EQ(posted.drain(), std::vector<PostedResult>{kUnreadable(LoginReplySignIn)});
    EXPECT_EQ(host.m_user->getUserName(), L"before");
    EXPECT_EQ(host.m_user->getUserId(), 0);
}

// Parses a request back into JSON so comparisons ignore member order and layout. A parse failure
// is recorded as a test failure, but the empty document is still returned.
Json::Value SentDocument(const std::string& text) {
    Json::Value document;
    EXPECT_TRUE(ParseJsonText(text, document)) << text;
    return document;
}

TEST(LoginChannel, RequestsCarryTheirMembers) {
    ChannelTestHost host;
    SendCapturingLogin channel(host);
    // Each call reports true here because the overridden send does.
    EXPECT_TRUE(channel.sendLoginHeartBeat());
    EXPECT_TRUE(channel.sendWechatCode());
    EXPECT_TRUE(channel.sendUserLogin(10001, L"密码 demo", L"0123456789ABCDEF0123456789ABCDEF", 1, 4));
    // A null password and machine id are expected to go out as empty strings.
    EXPECT_TRUE(channel.sendUserLogin(0, nullptr, nullptr, 1, 0));
    ASSERT_EQ(channel.sent.size(), 4u);

    // The heart beat carries serviceCode 0 and the wechat request has null data. The login request
    // sends the fourth argument as loginstatus and the fifth as logintype, so arguments 1, 4 give
    // loginstatus 1 and logintype 4.
    EXPECT_EQ(SentDocument(channel.sent[0]),
              SentDocument(R"({"type":"_msg_login_heart_beat_req","data":{"serviceCode":0}})"));
    EXPECT_EQ(SentDocument(channel.sent[1]), SentDocument(R"({"type":"_msg_wechat_code_req","data":null})"));
    EXPECT_EQ(SentDocument(channel.sent[2]),
              SentDocument(R"({"type":"_msg_user_login_req","data":{"userid":10001,"password":"密码 demo",
                  "useruuid":"0123456789ABCDEF0123456789ABCDEF","logintype":4,"loginstatus":1}})"));
    EXPECT_EQ(SentDocument(channel.sent[3]),
              SentDocument(R"({"type":"_msg_user_login_req","data":{"userid":0,"password":"","useruuid":"",
                  "logintype":0,"loginstatus":1}})"));
    // To the byte: the styled layout, Chinese text as its UTF-8 bytes.
    EXPECT_EQ(channel.sent[2],
              "{\n"
              "   \"data\" : {\n"
              "      \"loginstatus\" : 1,\n"
              "      \"logintype\" : 4,\n"
              "      \"password\" : \"\xE5\xAF\x86\xE7\xA0\x81 demo\",\n"
              "      \"userid\" : 10001,\n"
              "      \"useruuid\" : \"0123456789ABCDEF0123456789ABCDEF\"\n"
              "   },\n"
              "   \"type\" : \"_msg_user_login_req\"\n"
              "}\n");
}

// Nothing overrides send here and connect was never called, so each request is expected to report
// false.
TEST(LoginChannel, RequestsWithoutAConnectionReturnFalse) {
    ChannelTestHost host;
    libLoginSocket channel(host);
    EXPECT_FALSE(channel.sendLoginHeartBeat());
    EXPECT_FALSE(channel.sendWechatCode());
    EXPECT_FALSE(channel.sendUserLogin(1, L"x", L"y", 1, 4));
}

}  // namespace

namespace {

// A result for a window that is gone is freed with its message (the
// sanitizer build checks that nothing leaks).
TEST(LoginChannel, ResultsForAWindowThatIsGoneAreFreed) {
    // The window is destroyed before the channel is pointed at it, so both results go to a handle
    // that no longer exists. The greeting is still expected to update the configuration.
    ChannelTestHost host;
    libLoginSocket channel(host);
    win::HWND window = win::CreateWindow([](win::Message&) -> win::LRESULT { return 0; });
    win::DestroyWindow(window);
    channel.setWindow(window);
    channel.onMessage(kFullGreeting);
    channel.onMessage(R"({"type":"_msg_wechat_code_resp","data":{"codeUrl":"http://wx/qr"}})");
    EXPECT_EQ(host.getConfig().getAppUrl(), L"http://web/api");
}

}  // namespace
