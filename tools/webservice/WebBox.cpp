/*
 * Handles the safe-box requests: moving coins and points into and out of the box, a per-user log
 * of those moves, the box password, and exchanging points for coins. answer() claims only its five
 * request types and checks the user's token before handling any of them. Balances and the box
 * password are kept in AccountStore. The move log is kept here and lasts only as long as this
 * WebBox.
 */
#include "WebBox.h"

#include <chrono>
#include <ctime>

namespace webservice {

namespace {

constexpr int kBoxRefused = 1;
constexpr int kWrongPassword = 2;

Json::Value boxReply(int code) {
    Json::Value reply(Json::objectValue);
    reply["serviceCode"] = code;
    return reply;
}

const Json::Value& fieldOf(const Json::Value& request, const char* name) {
    // Every field of a non-object request reads as null rather than being indexed.
    return request.isObject() ? request[name] : Json::Value::nullSingleton();
}

std::string stringField(const Json::Value& request, const char* name) {
    const Json::Value& value = fieldOf(request, name);
    return value.isString() ? value.asString() : std::string();
}

int intField(const Json::Value& request, const char* name) {
    const Json::Value& value = fieldOf(request, name);
    // Only values that fit an int count. A string such as "7" reads as 0.
    return value.isInt() ? value.asInt() : 0;
}

// An amount the request does not carry as a 64-bit integer counts as
// refused.
std::optional<std::int64_t> amountOf(const Json::Value& request, const char* name) {
    const Json::Value& value = fieldOf(request, name);
    // A missing amount means 0, so a move may carry only coins or only points.
    if (value.isNull()) return 0;
    // A string or fraction, such as "10" or 1.5, makes the whole request refused.
    if (!value.isInt64()) return std::nullopt;
    return value.asInt64();
}

void putBalances(Json::Value& reply, const AccountStore::Balances& after) {
    reply["usermoney"] = Json::Int64(after.coins);
    reply["userintegral"] = Json::Int64(after.points);
    reply["boxsmoney"] = Json::Int64(after.boxCoins);
    reply["boxsintegral"] = Json::Int64(after.boxPoints);
}

}  // namespace

std::string localTimeText() {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    // localtime_r fills the caller's tm rather than a shared static one. The formatted text is 19
    // characters, well within the 32-byte buffer.
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

std::optional<Json::Value> WebBox::answer(const std::string& type, const Json::Value& request, AccountStore& accounts) {
    static const char* const kTypes[] = {"_msg_user_deposit_req", "_msg_user_takeout_req", "_msg_user_box_log_req",
                                         "_msg_box_pass_setting_req", "_msg_money_exchange_req"};
    bool known = false;
    for (const char* name : kTypes) known = known || type == name;
    // nullopt tells the caller that the type is not a box request.
    if (!known) return std::nullopt;
    const int userid = intField(request, "userid");
    // The token must resolve to the userid the request names.
    if (userid == 0 || accounts.userOfToken(stringField(request, "usertoken")) != userid) return boxReply(kBoxRefused);
    if (type == "_msg_user_deposit_req" || type == "_msg_user_takeout_req")
        return move(type == "_msg_user_deposit_req", userid, request, accounts);
    if (type == "_msg_user_box_log_req") return log(userid);
    if (type == "_msg_box_pass_setting_req") {
        if (!accounts.setBoxPassword(userid, stringField(request, "newpwd"))) return boxReply(kBoxRefused);
        Json::Value reply = boxReply(0);
        reply["userid"] = userid;
        return reply;
    }
    // After the branches above, the only type left is _msg_money_exchange_req.
    const std::optional<std::int64_t> points = amountOf(request, "propmoney");
    const std::optional<AccountStore::Balances> after =
        points ? accounts.exchangePoints(userid, *points) : std::nullopt;
    if (!after) return boxReply(kBoxRefused);
    Json::Value reply = boxReply(0);
    reply["roomid"] = intField(request, "roomid");
    reply["userid"] = userid;
    // A point gives a coin: the amount is the coins gained.
    reply["amount"] = Json::Int64(*points);
    reply["usermoney"] = Json::Int64(after->coins);
    reply["propmoney"] = Json::Int64(after->points);
    return reply;
}

Json::Value WebBox::move(bool intoBox, int userid, const Json::Value& request, AccountStore& accounts) {
    const std::optional<std::int64_t> coins = amountOf(request, "usermoney");
    const std::optional<std::int64_t> points = amountOf(request, "propmoney");
    if (!coins || !points) return boxReply(kBoxRefused);
    AccountStore::Balances after;
    const AccountStore::BoxResult result = accounts.moveBox(
        userid, intoBox, *coins, *points, intoBox ? std::string() : stringField(request, "boxpasswd"), after);
    if (result == AccountStore::BoxResult::WrongPassword) return boxReply(kWrongPassword);
    if (result != AccountStore::BoxResult::Done) return boxReply(kBoxRefused);
    // Only completed moves are logged, and they are logged with the amounts requested.
    m_logs[userid].push_back({intoBox, *coins, *points, localTimeText()});
    Json::Value reply = boxReply(0);
    reply["userid"] = userid;
    reply["money"] = Json::Int64(*coins);
    reply["integral"] = Json::Int64(*points);
    putBalances(reply, after);
    return reply;
}

// The latest first.
Json::Value WebBox::log(int userid) const {
    Json::Value reply = boxReply(0);
    Json::Value& items = reply["items"] = Json::Value(Json::arrayValue);
    auto found = m_logs.find(userid);
    if (found == m_logs.end()) return reply;
    for (auto it = found->second.rbegin(); it != found->second.rend(); ++it) {
        Json::Value entry(Json::objectValue);
        // Status 0 is a deposit and 1 a takeout; boxminute carries the points amount.
        entry["status"] = it->intoBox ? 0 : 1;
        entry["boxmoney"] = Json::Int64(it->coins);
        entry["boxminute"] = Json::Int64(it->points);
        entry["createtime"] = it->time;
        items.append(entry);
    }
    return reply;
}

}  // namespace webservice
