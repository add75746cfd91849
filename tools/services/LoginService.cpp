/*
 * Serves the login endpoint. opened greets a connection with the world's greeting items, and
 * handle dispatches heart beats, WeChat code requests and sign-ins. m_signedIn maps each
 * connection to the user signed in on it; signIn writes it, closed erases it, and userOn reads it.
 * A successful sign-in evicts any other connection holding the same user before the new one is
 * recorded, so a user is mapped from at most one connection.
 */
#include "LoginService.h"

#include "JsonRead.h"
#include "WorldJson.h"

namespace services {

namespace {

const char* const kPasswordLogin = "_msg_user_login_req";
// What the client shows for a strong-box password that is set: it only tells
// "set" from "not set", and the real one never leaves the service.
const char* const kBoxPasswordSet = "******";

}  // namespace

LoginService::LoginService(DemoWorld& world) : m_world(world) {}

void LoginService::opened(ConnectionId connection, Outbox& out) {
    Json::Value data = replyData(0);
    data["items"] = m_world.greeting;
    out.send(connection, "_msg_connect_login_service_resp", data);
}

void LoginService::closed(ConnectionId connection) { m_signedIn.erase(connection); }

int LoginService::userOn(ConnectionId connection) const {
    auto found = m_signedIn.find(connection);
    return found == m_signedIn.end() ? 0 : found->second;
}

void LoginService::handle(ConnectionId connection, const Envelope& request, Outbox& out) {
    if (request.type == "_msg_login_heart_beat_req") {
        // A heart beat always gets a code-0 reply and does not depend on a sign-in.
        out.send(connection, "_msg_login_heart_beat_resp", replyData(0));
    } else if (request.type == "_msg_wechat_code_req") {
        Json::Value data = replyData(0);
        data["codeUrl"] = m_world.wechatCodeUrl;
        out.send(connection, "_msg_wechat_code_resp", data);
    } else if (request.type == kPasswordLogin) {
        signIn(connection, request.data, out);
    }
}

void LoginService::signIn(ConnectionId connection, const Json::Value& data, Outbox& out) {
    const int logintype = readInt(data, "logintype");
    const std::string secret = readText(data, "password");
    auto refuse = [&](int code) { out.send(connection, "_msg_user_login_error_resp", replyData(code)); };

    int userid = readInt(data, "userid");
    // With logintype 0 the password member holds a WeChat code, which is mapped to the user id. A
    // userid member sent alongside it is overwritten.
    if (logintype == 0) {
        auto code = m_world.wechatCodes.find(secret);
        if (code == m_world.wechatCodes.end()) return refuse(NoSuchAccount);
        userid = code->second;
    }
    Account* account = m_world.findAccount(userid);
    // Robot accounts are refused as unknown, so demo users cannot be signed into. Checks run in
    // order (unknown, wrong password, frozen), so an unknown user is never told the password was
    // wrong.
    if (!account || account->robot) return refuse(NoSuchAccount);
    // A code login skips the password check because the code lookup already stands for it.
    if (logintype != 0 && secret != account->password) return refuse(WrongPassword);
    // A freeze with a time in the past does not block the sign-in.
    if (account->frozenUntil && *account->frozenUntil > Clock::now()) return refuse(Frozen);

    // Each other connection holding this user is told SignedInElsewhere and dropped from the map,
    // and the callback fires once per evicted connection. Signing in again on the same connection
    // evicts nothing.
    for (auto it = m_signedIn.begin(); it != m_signedIn.end();) {
        if (it->second == userid && it->first != connection) {
            out.send(it->first, "_msg_user_login_error_resp", replyData(SignedInElsewhere));
            it = m_signedIn.erase(it);
            if (m_signedInElsewhere) m_signedInElsewhere(userid);
        } else {
            ++it;
        }
    }
    m_signedIn[connection] = userid;
    // The token is issued only after every check has passed and the mapping is stored.
    const std::string token = m_world.issueToken(userid);
    out.send(connection, "_msg_user_login_success_resp", signedInUser(*account, token, secret, logintype));
}

Json::Value LoginService::signedInUser(const Account& account, const std::string& token,
                                       const std::string& typedPassword, int logintype) const {
    Json::Value user = replyData(0);
    user["userid"] = account.userid;
    user["userseks"] = account.userseks;
    user["userhost"] = account.userhost;
    user["userlevel"] = account.userlevel;
    user["userdepot"] = account.userdepot;
    user["userheadid"] = account.userheadid;
    user["boxznumber"] = account.boxznumber;
    user["logintype"] = logintype;
    // Money and time values are stored as 64-bit integers and are written as Json::Int64 so they
    // keep their full range.
    user["boxsmoney"] = Json::Int64(account.boxsmoney);
    user["usermoney"] = Json::Int64(account.usermoney);
    user["boxsvalue"] = Json::Int64(account.boxsvalue);
    user["uservalue"] = Json::Int64(account.uservalue);
    user["boxsminute"] = Json::Int64(account.boxsminute);
    user["userminute"] = Json::Int64(account.userminute);
    user["city"] = account.city;
    // The client keeps the password it typed through this member; hand back
    // only what it sent on this connection, never the stored one.
    user["userpass"] = logintype == 0 ? std::string() : typedPassword;
    user["username"] = account.username;
    user["province"] = account.province;
    user["birthday"] = account.birthday;
    user["signature"] = account.signature;
    user["usertoken"] = token;
    user["userlabel"] = account.userlabel;
    user["usermobile"] = account.usermobile;
    user["userimages"] = account.userimages;
    user["occupation"] = account.occupation;
    user["userheadurl"] = account.userheadurl;
    // An empty box password is sent as an empty string, and any set password as the fixed mask.
    user["userboxpass"] = account.boxpass.empty() ? "" : kBoxPasswordSet;
    return user;
}

}  // namespace services
