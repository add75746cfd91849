/*
 * Answers the demo's account requests from in-memory state layered over AccountStore. answer()
 * dispatches on the request type and hands unknown types to WebBox, whose nullopt means the type
 * is not an account request. Sent SMS codes are kept by mobile number and gate registration,
 * recovery and number changes. Payment orders are kept by id; an order becomes paid after
 * m_payAfter or when its code page is fetched. Its gold is credited once, by the first check that
 * finds it paid.
 */
#include "WebAccounts.h"

#include <cstdio>
#include <iostream>

namespace webservice {

namespace {

// Integer fields become decimal text, so a number sent as 42 or as "42" keys the same entry.
// Anything else, including a field of a non-object request, reads as empty.
std::string textOf(const Json::Value& request, const char* name) {
    const Json::Value& value = request.isObject() ? request[name] : Json::Value::nullSingleton();
    if (value.isString()) return value.asString();
    if (value.isIntegral()) return std::to_string(value.asLargestInt());
    return {};
}

// Strings go through atoi, so "12abc" gives 12 and "abc" gives 0. A result of 0 means missing, and
// every userid check treats it as refused.
int intOf(const Json::Value& request, const char* name) {
    const Json::Value& value = request.isObject() ? request[name] : Json::Value::nullSingleton();
    if (value.isInt()) return value.asInt();
    if (value.isString()) return std::atoi(value.asCString());
    return 0;
}

Json::Value codeOnly(int code) {
    Json::Value reply(Json::objectValue);
    reply["serviceCode"] = code;
    return reply;
}

// Printable in one log line: control characters become '?'.
std::string printable(std::string text) {
    // Bytes from 0x80 up are left alone, so UTF-8 text survives. The cast keeps a signed char from
    // turning those bytes negative and matching the first test.
    for (char& ch : text)
        if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7f) ch = '?';
    return text;
}

constexpr int kRefused = 1;
constexpr int kCodeExpired = 2;
constexpr int kTaken = 3;

}  // namespace

// Only integer settings replace the defaults (60 SMS seconds, 5 pay seconds). A non-object
// settings value keeps both defaults.
WebAccounts::WebAccounts(const Json::Value& settings, const Json::Value& payItems) : m_payItems(payItems) {
    if (settings.isObject()) {
        if (settings["smsSeconds"].isInt()) m_smsSeconds = settings["smsSeconds"].asInt();
        if (settings["payAfterSeconds"].isInt()) m_payAfter = std::chrono::seconds(settings["payAfterSeconds"].asInt());
    }
}

std::optional<Json::Value> WebAccounts::answer(const std::string& type, const Json::Value& request,
                                               AccountStore& accounts, const std::string& webUrl,
                                               Clock::time_point now) {
    if (type == "_msg_phone_code_req") return phoneCode(request);
    if (type == "_msg_user_register_req") return registration(request, accounts);
    if (type == "_msg_user_pass_setting_req") {
        const int userid = intOf(request, "userid");
        // The token must belong to the very user the request names. Another user's token is
        // refused just like a missing one.
        if (userid == 0 || accounts.userOfToken(textOf(request, "usertoken")) != userid) return codeOnly(kRefused);
        const bool changed = accounts.changePassword(userid, textOf(request, "oldpwd"), textOf(request, "newpwd"));
        // A change the store refuses answers code 2 here, not 1.
        Json::Value reply = codeOnly(changed ? 0 : kCodeExpired);
        reply["userid"] = userid;
        return reply;
    }
    if (type == "_msg_user_passwd_find_req") {
        // The request carries no code: the demo at least wants one sent to
        // the number in this run.
        const std::string mobile = textOf(request, "iphone");
        // The sent code is only looked up, not consumed, so one code allows any number of resets
        // during the run.
        if (!m_codes.count(mobile)) return codeOnly(kRefused);
        return codeOnly(accounts.resetPassword(intOf(request, "userid"), mobile, textOf(request, "newpwd")) ? 0
                                                                                                            : kRefused);
    }
    if (type == "_msg_user_phone_setting_req" || type == "_msg_user_phone_binding_req") {
        const int userid = intOf(request, "userid");
        const std::string mobile = textOf(request, "newphone");
        if (userid == 0 || accounts.userOfToken(textOf(request, "usertoken")) != userid || !m_codes.count(mobile))
            return codeOnly(kRefused);
        // Only the binding request reports a refused number as taken (3). The setting request
        // answers 1 for the same refusal.
        if (!accounts.setMobile(userid, mobile))
            return codeOnly(type == "_msg_user_phone_binding_req" ? kTaken : kRefused);
        Json::Value reply = codeOnly(0);
        reply["newphone"] = mobile;
        return reply;
    }
    if (type == "_msg_user_info_setting_req") return personalData(request, accounts);
    if (type == "/geturl") return openOrder(request, webUrl, now);
    if (type == "/checkpay") return checkOrder(request, accounts, now);
    if (type == "_msg_user_pay_log_req") return payLog(request, accounts);
    return m_box.answer(type, request, accounts);
}

Json::Value WebAccounts::phoneCode(const Json::Value& request) {
    const std::string mobile = textOf(request, "phoneid");
    if (mobile.empty()) return codeOnly(kRefused);
    char code[8];
    // The code is six digits with leading zeros: 4213 becomes "004213", which with its terminator
    // fills 7 of the 8 bytes.
    std::snprintf(code, sizeof code, "%06u", static_cast<unsigned>(m_random() % 1000000));
    // A new request for the same number overwrites its code and token, so only the latest pair can
    // register.
    SentCode& sent = m_codes[mobile];
    sent.code = code;
    sent.token = "demo-code-" + std::to_string(m_nextToken++);
    // The demo's SMS: the code a phone would receive.
    std::cerr << "SMS to " << printable(mobile) << ": your verification code is " << sent.code << std::endl;
    Json::Value reply = codeOnly(0);
    reply["seconds"] = m_smsSeconds;
    // The code also goes back in the reply, so a client can finish registration without reading
    // stderr.
    reply["smscode"] = sent.code;
    reply["codetoken"] = sent.token;
    return reply;
}

// The reply names the values as the account keeps them now.
Json::Value WebAccounts::personalData(const Json::Value& request, AccountStore& accounts) {
    const int userid = intOf(request, "userid");
    if (userid == 0 || accounts.userOfToken(textOf(request, "usertoken")) != userid) return codeOnly(kRefused);
    AccountStore::Personal personal;
    personal.headid = intOf(request, "photoid");
    personal.sex = intOf(request, "gender");
    personal.nickname = textOf(request, "nickname");
    personal.birthday = textOf(request, "birthday");
    personal.province = textOf(request, "province");
    personal.city = textOf(request, "city");
    personal.signature = textOf(request, "signature");
    // An empty nickname is refused before setPersonal is called.
    if (personal.nickname.empty() || !accounts.setPersonal(userid, personal)) return codeOnly(kRefused);
    Json::Value reply = codeOnly(0);
    reply["userid"] = userid;
    reply["userseks"] = personal.sex;
    reply["userheadid"] = personal.headid;
    reply["username"] = personal.nickname;
    reply["birthday"] = personal.birthday;
    reply["province"] = personal.province;
    reply["city"] = personal.city;
    reply["signature"] = personal.signature;
    return reply;
}

Json::Value WebAccounts::registration(const Json::Value& request, AccountStore& accounts) {
    const std::string mobile = textOf(request, "phoneid");
    auto sent = m_codes.find(mobile);
    // Both sides pass through an integer and back to text, so a stored "004213" matches 4213 or
    // "4213" from the client. The token must also be the latest one sent to that number.
    if (sent == m_codes.end() || sent->second.token != textOf(request, "codetoken") ||
        std::to_string(intOf(request, "code")) != std::to_string(std::atoi(sent->second.code.c_str())))
        return codeOnly(kCodeExpired);
    const std::optional<int> userid =
        accounts.registerAccount(mobile, textOf(request, "passwd"), intOf(request, "seks"));
    if (!userid) return codeOnly(kTaken);
    // The code is spent only once the account exists. If the number is taken, the code stays
    // usable for another attempt.
    m_codes.erase(sent);
    Json::Value reply = codeOnly(0);
    reply["userid"] = *userid;
    return reply;
}

Json::Value WebAccounts::openOrder(const Json::Value& request, const std::string& webUrl, Clock::time_point now) {
    const int payid = intOf(request, "payid");
    for (const Json::Value& item : m_payItems["items"]) {
        if (item["id"].asInt() != payid) continue;
        // Ids count up through the run as PAY1, PAY2 and so on. The first item whose id matches is
        // used.
        const std::string orderid = "PAY" + std::to_string(m_nextOrder++);
        Order& order = m_orders[orderid];
        order.touserid = intOf(request, "touserid");
        order.price = item["price"].asInt();
        order.gold = item["androidmoney"].asInt64();
        order.opened = now;
        // openedAt is wall-clock text shown in the pay log, while opened is steady-clock time used
        // for the pay delay.
        order.openedAt = localTimeText();
        Json::Value reply = codeOnly(0);
        reply["price"] = order.price;
        reply["orderid"] = orderid;
        // webUrl is joined without a separator, so it must end in "/" for the link to reach the
        // path that page() matches.
        reply["codeurl"] = webUrl + "pay/code?order=" + orderid;
        return reply;
    }
    return codeOnly(kRefused);
}

Json::Value WebAccounts::checkOrder(const Json::Value& request, AccountStore& accounts, Clock::time_point now) {
    Json::Value reply = codeOnly(0);
    // Every early return below answers serviceCode 0 with status 1. This covers an unknown order,
    // an order not yet paid, and a refused credit.
    reply["status"] = kRefused;
    auto found = m_orders.find(textOf(request, "orderid"));
    if (found == m_orders.end()) return reply;
    Order& order = found->second;
    // With the default 5 s, a check 3 s after opening answers status 1, and a check 6 s after
    // marks the order paid and credits it.
    if (!order.paid && now - order.opened < m_payAfter) return reply;
    order.paid = true;
    // credited keeps the gold from being added twice. A refused credit leaves paid set, so the
    // next check tries again.
    if (!order.credited) {
        const std::optional<std::int64_t> money = accounts.credit(order.touserid, order.gold);
        if (!money) return reply;
        order.credited = true;
        order.userMoney = *money;
    }
    reply["status"] = 0;
    reply["price"] = order.price;
    reply["gold"] = Json::Int64(order.gold);
    // Later checks repeat the balance recorded when the order was credited, not the account's
    // current balance.
    reply["user_money"] = Json::Int64(order.userMoney);
    return reply;
}

// The orders of the run that credit the user, paid or not; "carnumber"
// counts the paid ones. The period asked for is not told apart.
Json::Value WebAccounts::payLog(const Json::Value& request, AccountStore& accounts) const {
    const int userid = intOf(request, "userid");
    if (userid == 0 || accounts.userOfToken(textOf(request, "usertoken")) != userid) return codeOnly(kRefused);
    Json::Value reply = codeOnly(0);
    Json::Value& items = reply["items"] = Json::Value(Json::arrayValue);
    int paid = 0;
    // m_orders is ordered by id as text, so PAY10 is listed before PAY2.
    for (const auto& [orderid, order] : m_orders) {
        if (order.touserid != userid) continue;
        // This counts credited orders. An order paid through its page but not yet credited by a
        // check shows status 1 and is not counted.
        paid += order.credited ? 1 : 0;
        Json::Value entry(Json::objectValue);
        entry["orderid"] = orderid;
        entry["paynumber"] = order.price;
        entry["moneynumber"] = Json::Int64(order.gold);
        entry["status"] = order.credited ? 0 : 1;
        entry["createtime"] = order.openedAt;
        items.append(entry);
    }
    reply["carnumber"] = paid;
    return reply;
}

std::optional<std::string> WebAccounts::page(const std::string& target) {
    static const std::string kPath = "/pay/code?order=";
    // The prefix must match exactly. The order id is everything after it, including any further
    // query text.
    if (target.compare(0, kPath.size(), kPath) != 0) return std::nullopt;
    auto found = m_orders.find(target.substr(kPath.size()));
    if (found == m_orders.end()) return "<html><body><p>没有这个订单</p></body></html>";
    // The order is marked paid without being credited. The gold reaches the account at the next
    // checkOrder for this id.
    found->second.paid = true;
    return "<html><body style=\"font-family:sans-serif;text-align:center\"><p>演示支付：订单 " + found->first +
           " 已支付 " + std::to_string(found->second.price) + " 元</p></body></html>";
}

}  // namespace webservice
