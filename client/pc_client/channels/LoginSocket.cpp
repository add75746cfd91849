/*
 * Turns the login service's replies into window messages for the main frame and builds its
 * requests. The constructor registers one handler per reply type. dispatch runs that handler, and
 * when a known reply cannot be read it posts WM_LOGIN_SERVICE_FAILED with the reply's ELoginReply.
 * The greeting's items are copied into the application configuration and also posted as a record.
 * A successful sign-in is read whole into SignedInUser before anything is written to the host's
 * current user. A failed connection attempt and a close from the peer's side also become
 * WM_LOGIN_SERVICE_FAILED, each with its ELoginFailure code.
 */
#include "channels/LoginSocket.h"

#include "channels/ChannelMessages.h"
#include "channels/Envelope.h"
#include "channels/ReplyMembers.h"
#include "channels/Request.h"
#include "config/AppConfig.h"
#include "config/ConnectLoginServiceResp.h"
#include "model/UserObj.h"

#include <json/writer.h>

#include <memory>
#include <string>

namespace {

// The user members of a sign-in reply, read in full before any is stored.
struct SignedInUser {
    // The constructor reads every member, so any conversion error the readers throw happens before
    // storeInto touches the user. The dispatcher then drops the message and the user stays as it
    // was.
    explicit SignedInUser(const Json::Value& data)
        : userid(ReadInt(data, "userid")),
          userseks(ReadInt(data, "userseks")),
          userhost(ReadInt(data, "userhost")),
          userlevel(ReadInt(data, "userlevel")),
          userdepot(ReadInt(data, "userdepot")),
          userheadid(ReadInt(data, "userheadid")),
          boxznumber(ReadInt(data, "boxznumber")),
          logintype(ReadInt(data, "logintype")),
          boxsmoney(ReadInt64(data, "boxsmoney")),
          usermoney(ReadInt64(data, "usermoney")),
          boxsvalue(ReadInt64(data, "boxsvalue")),
          uservalue(ReadInt64(data, "uservalue")),
          boxsminute(ReadInt64(data, "boxsminute")),
          userminute(ReadInt64(data, "userminute")),
          city(ReadText(data, "city")),
          userpass(ReadText(data, "userpass")),
          username(ReadText(data, "username")),
          province(ReadText(data, "province")),
          birthday(ReadText(data, "birthday")),
          signature(ReadText(data, "signature")),
          usertoken(ReadText(data, "usertoken")),
          userlabel(ReadText(data, "userlabel")),
          usermobile(ReadText(data, "usermobile")),
          userimages(ReadText(data, "userimages")),
          occupation(ReadText(data, "occupation")),
          userheadurl(ReadText(data, "userheadurl")),
          userboxpass(ReadText(data, "userboxpass")) {}

    // Only plain values are assigned here. The level and pipe-level names come from the catalogue
    // and are set by the caller.
    void storeInto(CUserObj& user) const {
        user.setUserId(userid);
        user.setUserName(username);
        user.setUserSeks(userseks);
        user.setUserHost(userhost);
        user.setUserLevel(userlevel);
        user.setUserDepot(userdepot);
        user.setBoxsMoney(boxsmoney);
        user.setUserMoney(usermoney);
        user.setBoxsValue(boxsvalue);
        user.setUserValue(uservalue);
        user.setUserToken(usertoken);
        user.setUserLabel(userlabel);
        user.setUserBoxPass(userboxpass);
        user.setBoxsMinute(boxsminute);
        user.setUserMinute(userminute);
        user.setBoxzNumber(boxznumber);
        user.setUserImages(userimages);
        user.setUserPass(userpass);
        user.setUserMobile(usermobile);
        user.setUserHeadId(userheadid);
        user.setUserHeadUrl(userheadurl);
        user.setCity(city);
        user.setProvince(province);
        user.setBirthday(birthday);
        user.setSignature(signature);
        user.setOccupation(occupation);
        user.setLoginType(logintype);
    }

    int userid, userseks, userhost, userlevel, userdepot, userheadid, boxznumber, logintype;
    std::int64_t boxsmoney, usermoney, boxsvalue, uservalue, boxsminute, userminute;
    std::wstring city, userpass, username, province, birthday, signature, usertoken, userlabel, usermobile, userimages,
        occupation, userheadurl, userboxpass;
};

// Reads the object that was written out and parsed again, not the reply itself. The horn prices
// come from "big_horn" and "small_horn" as plain integers.
std::unique_ptr<_tagConnectLoginServiceResp> ReadGreeting(const Json::Value& items) {
    auto greeting = std::make_unique<_tagConnectLoginServiceResp>();
    greeting->appUrl = ReadText(items, "appUrl");
    greeting->appDown = ReadText(items, "appDown");
    greeting->appName = ReadText(items, "appName");
    greeting->appMoney = ReadText(items, "appMoney");
    greeting->appValue = ReadText(items, "appValue");
    greeting->appMinute = ReadText(items, "appMinute");
    greeting->appTopUrl = ReadText(items, "appTopUrl");
    greeting->appPayUrl = ReadText(items, "appPayUrl");
    greeting->appHallUrl = ReadText(items, "appHallUrl");
    greeting->appUserUrl = ReadText(items, "appUserUrl");
    greeting->appVersion = ReadText(items, "appVersion");
    greeting->appExchange = ReadText(items, "appExchange");
    greeting->update_url = ReadText(items, "update_url");
    greeting->update_data = ReadText(items, "update_data");
    greeting->download_url = ReadText(items, "download_url");
    greeting->update_size = ReadText(items, "update_size");
    greeting->update_sha256 = ReadText(items, "update_sha256");
    greeting->bigHornPrice = ReadInt(items, "big_horn");
    greeting->smallHornPrice = ReadInt(items, "small_horn");
    greeting->propVersion = ReadNumberText(items, "propVersion");
    greeting->sealVersion = ReadNumberText(items, "sealVersion");
    greeting->levelVersion = ReadNumberText(items, "levelVersion");
    greeting->flowerVersion = ReadNumberText(items, "flowerVersion");
    greeting->limitsVersion = ReadNumberText(items, "limitsVersion");
    greeting->emotionVersion = ReadNumberText(items, "emotionVersion");
    greeting->joinroomVersion = ReadNumberText(items, "joinroomVersion");
    greeting->updateWinVersion = ReadNumberText(items, "updateWinVersion");
    return greeting;
}

// Only the application addresses, names and horn prices go into the configuration. The update and
// version members reach the main frame only through the posted record.
void StoreGreeting(const _tagConnectLoginServiceResp& greeting, CAppConfig& config) {
    config.setAppUrl(greeting.appUrl);
    config.setAppDown(greeting.appDown);
    config.setAppName(greeting.appName);
    config.setAppMoney(greeting.appMoney);
    config.setAppValue(greeting.appValue);
    config.setAppMinute(greeting.appMinute);
    config.setAppTopUrl(greeting.appTopUrl);
    config.setAppPayUrl(greeting.appPayUrl);
    config.setAppVersion(greeting.appVersion);
    config.setAppUserUrl(greeting.appUserUrl);
    config.setAppHallUrl(greeting.appHallUrl);
    config.setAppExchange(greeting.appExchange);
    config.setBigHornPrice(greeting.bigHornPrice);
    config.setSmallHornPrice(greeting.smallHornPrice);
}

}  // namespace

// dispatch keeps its own list of these type names to report an unreadable reply. The heart beat is
// not on that list, so an unreadable heart-beat reply is dropped without a message.
libLoginSocket::libLoginSocket(IChannelHost& host) : m_host(host) {
    m_dispatcher.add("_msg_connect_login_service_resp", [this](const Json::Value& data) { onGreeting(data); });
    m_dispatcher.add("_msg_login_heart_beat_resp", [this](const Json::Value& data) { onHeartBeat(data); });
    m_dispatcher.add("_msg_wechat_code_resp", [this](const Json::Value& data) { onWechatCode(data); });
    m_dispatcher.add("_msg_user_login_success_resp", [this](const Json::Value& data) { onLoginSuccess(data); });
    m_dispatcher.add("_msg_user_login_error_resp", [this](const Json::Value& data) { onLoginError(data); });
}

// Passing false closes through the override without posting a failure, because destruction is not
// the peer ending the connection.
libLoginSocket::~libLoginSocket() { onClose(false); }

// A null or empty host means no login server answered. The channel is closed, LoginFailureNoServer
// is posted and no attempt starts; the false return tells the caller so.
bool libLoginSocket::connect(const char* host, unsigned short port) {
    if (!host || !*host) {
        CSocketChannel::onClose(false);
        post(WM_LOGIN_SERVICE_FAILED, LoginFailureNoServer, 0);
        return false;
    }
    return CSocketChannel::connect(host, port);
}

void libLoginSocket::onClose(bool keepClient) {
    // True comes from the client: the peer ended the connection.
    if (keepClient) post(WM_LOGIN_SERVICE_FAILED, LoginFailureDropped, 0);
    CSocketChannel::onClose(keepClient);
}

// The client calls this once when resolution, connect or handshake fails. The failure is posted as
// LoginFailureConnect with lParam 0.
void libLoginSocket::onFail() { post(WM_LOGIN_SERVICE_FAILED, LoginFailureConnect, 0); }

// A handled reply returns here, even when its handler ignored it because of a non-zero
// serviceCode. A known type that the dispatcher refused (data neither an object nor null, or a
// conversion error) is posted as LoginFailureUnreadable. For example, "_msg_user_login_error_resp"
// whose "data" is an array posts wParam 4 and lParam 3.
void libLoginSocket::dispatch(const std::string& type, const Json::Value& data) {
    if (m_dispatcher.dispatchValue(type, data)) return;
    ELoginReply reply;
    if (type == "_msg_connect_login_service_resp")
        reply = LoginReplyGreeting;
    else if (type == "_msg_wechat_code_resp")
        reply = LoginReplyWechatCode;
    else if (type == "_msg_user_login_success_resp" || type == "_msg_user_login_error_resp")
        reply = LoginReplySignIn;
    else
        return;
    post(WM_LOGIN_SERVICE_FAILED, LoginFailureUnreadable, reply);
}

// The heart-beat request always carries "serviceCode" 0. Its reply posts WM_LOGIN_HEART_BEAT only
// when the reply's own serviceCode is 0.
bool libLoginSocket::sendLoginHeartBeat() {
    Json::Value data;
    data["serviceCode"] = 0;
    return send(WriteRequest("_msg_login_heart_beat_req", data));
}

// The WeChat code request goes out with null data.
bool libLoginSocket::sendWechatCode() { return send(WriteRequest("_msg_wechat_code_req", Json::Value())); }

// A null password or uuid is sent as empty text. Both pass through AnsiText before going into the
// request.
bool libLoginSocket::sendUserLogin(int userid, const wchar_t* password, const wchar_t* useruuid, int loginstatus,
                                   int logintype) {
    Json::Value data;
    data["userid"] = userid;
    data["password"] = AnsiText(password ? password : L"");
    data["useruuid"] = AnsiText(useruuid ? useruuid : L"");
    data["logintype"] = logintype;
    data["loginstatus"] = loginstatus;
    return send(WriteRequest("_msg_user_login_req", data));
}

// A non-zero serviceCode drops the greeting. The main frame then hears nothing, and the
// configuration keeps its earlier values.
void libLoginSocket::onGreeting(const Json::Value& data) {
    if (ReadInt(data, "serviceCode") != 0) return;
    // The addresses are read from "items" written out and parsed again, so
    // that anything the library cannot read again is dropped here.
    Json::Value items;
    if (!ParseJsonText(Json::FastWriter().write(data["items"]), items)) return;
    // The configuration is written before the post because the record is then moved into the
    // payload, which owns it from there on.
    std::unique_ptr<_tagConnectLoginServiceResp> greeting = ReadGreeting(items);
    StoreGreeting(*greeting, m_host.getConfig());
    post(WM_CONNECT_LOGIN_SERVICE, 0, 0, win::Payload(std::move(greeting)));
}

void libLoginSocket::onHeartBeat(const Json::Value& data) {
    if (ReadInt(data, "serviceCode") == 0) post(WM_LOGIN_HEART_BEAT, 0, 0);
}

// A refused request posts nothing. A missing "codeUrl" posts an empty string.
void libLoginSocket::onWechatCode(const Json::Value& data) {
    if (ReadInt(data, "serviceCode") != 0) return;
    post(WM_WECHAT_CODE, 0, 0, win::Payload(std::make_unique<std::wstring>(ReadText(data, "codeUrl"))));
}

// A sign-in refusal arrives as the error reply type, so a non-zero serviceCode here is ignored.
// Without a current user, the reply is read but nothing is stored or posted.
void libLoginSocket::onLoginSuccess(const Json::Value& data) {
    if (ReadInt(data, "serviceCode") != 0) return;
    const SignedInUser signedIn(data);
    const std::shared_ptr<CUserObj> user = m_host.getCurrentUser();
    if (!user) return;
    signedIn.storeInto(*user);
    // The level name is looked up even for level 0 and is set empty when the catalogue lacks it.
    // The pipe-level name is set only for a non-zero depot; otherwise the object keeps its earlier
    // depot name.
    user->setLevelName(m_host.findUserLevelName(signedIn.userlevel));
    if (signedIn.userdepot != 0) user->setDepotName(m_host.findPipeLevelName(signedIn.userdepot));
    // The signed-in user's id goes in lParam, and wParam is 0.
    post(WM_USER_LOGIN_SUCCESS, 0, signedIn.userid);
}

// Unlike the other handlers, this one posts whatever serviceCode arrives. That is 0 when the
// member is missing or the data is null.
void libLoginSocket::onLoginError(const Json::Value& data) {
    post(WM_USER_LOGIN_ERROR, 0, ReadInt(data, "serviceCode"));
}
