// The strong box and the exchange of a demo run against the services'
// accounts: deposits, withdrawals with the box password, the box password,
// the run's box log, and points exchanged for coins. Used under the web
// replies' lock.
#pragma once

#include <json/value.h>

#include "AccountStore.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace webservice {

// The local time now, "YYYY-MM-DD HH:MM:SS", as the logs show it.
std::string localTimeText();

class WebBox {
public:
    // The reply data of a strong box or exchange request type; nullopt for
    // other types.
    std::optional<Json::Value> answer(const std::string& type, const Json::Value& request, AccountStore& accounts);

private:
    struct Movement {
        bool intoBox = true;
        std::int64_t coins = 0;
        std::int64_t points = 0;
        std::string time;
    };

    Json::Value move(bool intoBox, int userid, const Json::Value& request, AccountStore& accounts);
    Json::Value log(int userid) const;

    std::map<int, std::vector<Movement>> m_logs;  // by user, oldest first
};

}  // namespace webservice
