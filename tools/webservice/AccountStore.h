// The accounts of the login and room services that a demo runs beside the
// web service. Given one, the web service reports their balances, recent
// rooms and rooms' user counts instead of its fixed demo data, so that what
// the client reads from either side agrees. Called on the web service's
// thread.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace webservice {

class AccountStore {
public:
    struct Wealth {
        std::int64_t coins = 0;
        std::int64_t points = 0;
        std::int64_t charm = 0;
    };

    virtual ~AccountStore() = default;

    // The users in a room now; nullopt for a room the services do not know.
    virtual std::optional<int> usersIn(int roomid) = 0;
    // nullopt for an account the services do not know.
    virtual std::optional<Wealth> wealthOf(int userid) = 0;
    // The rooms the user entered, the latest first.
    virtual std::vector<int> recentRooms(int userid) = 0;
    virtual void forgetRecentRoom(int userid, int roomid) = 0;
};

}  // namespace webservice
