// The account operations of a demo run against the services' accounts: SMS
// codes (the demo's "SMS" is a line on stderr), registration, password
// change and recovery, security numbers, personal data, and payment orders that the demo
// pays a few seconds after they open or when their code page is fetched.
// Used under the web replies' lock.
#pragma once

#include <json/value.h>

#include "AccountStore.h"
#include "WebBox.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>

namespace webservice {

class WebAccounts {
public:
    using Clock = std::chrono::steady_clock;

    // `settings`: the demo's "accounts" ({"smsSeconds", "payAfterSeconds"});
    // `payItems`: the recharge offers' reply ({"items": [{"id", "price",
    // "androidmoney"}, ...]}).
    WebAccounts(const Json::Value& settings, const Json::Value& payItems);

    // The reply data of an account request type; nullopt for other types.
    // `webUrl`: the service's own address, for the code pages.
    std::optional<Json::Value> answer(const std::string& type, const Json::Value& request, AccountStore& accounts,
                                      const std::string& webUrl, Clock::time_point now);
    // The page a payment code leads to ("/pay/code?order=..."): pays the
    // order; nullopt for another path.
    std::optional<std::string> page(const std::string& target);

private:
    struct Order {
        int touserid = 0;
        int price = 0;
        std::int64_t gold = 0;
        Clock::time_point opened;
        bool paid = false;
        bool credited = false;
        std::int64_t userMoney = 0;
        std::string openedAt;  // the local time it opened, as the pay log shows it
    };
    struct SentCode {
        std::string code;
        std::string token;
    };

    Json::Value phoneCode(const Json::Value& request);
    Json::Value registration(const Json::Value& request, AccountStore& accounts);
    Json::Value personalData(const Json::Value& request, AccountStore& accounts);
    Json::Value openOrder(const Json::Value& request, const std::string& webUrl, Clock::time_point now);
    Json::Value checkOrder(const Json::Value& request, AccountStore& accounts, Clock::time_point now);
    Json::Value payLog(const Json::Value& request, AccountStore& accounts) const;

    int m_smsSeconds = 60;
    std::chrono::seconds m_payAfter{5};
    Json::Value m_payItems;
    std::map<std::string, SentCode> m_codes;  // by mobile number
    std::map<std::string, Order> m_orders;    // by order id
    int m_nextOrder = 1;
    int m_nextToken = 1;
    std::minstd_rand m_random{20240601};
    WebBox m_box;
};

}  // namespace webservice
