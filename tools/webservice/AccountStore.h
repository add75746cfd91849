// The accounts of the login and room services that a demo runs beside the
// web service. Given one, the web service reports their balances, recent
// rooms and rooms' user counts instead of its fixed demo data, so that what
// the client reads from either side agrees. Called on the web service's
// thread.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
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
    // The room's name now; nullopt for a room the services do not know.
    virtual std::optional<std::string> roomName(int roomid) {
        (void)roomid;
        return std::nullopt;
    }
    // nullopt for an account the services do not know.
    virtual std::optional<Wealth> wealthOf(int userid) = 0;
    // The rooms the user entered, the latest first.
    virtual std::vector<int> recentRooms(int userid) = 0;
    virtual void forgetRecentRoom(int userid, int roomid) = 0;

    // What the account windows change. A store that keeps none of it
    // refuses them all.
    //
    // A new account with this mobile number and password; nullopt when the
    // number has an account already.
    virtual std::optional<int> registerAccount(const std::string& mobile, const std::string& password, int sex) {
        (void)mobile, (void)password, (void)sex;
        return std::nullopt;
    }
    // The user that signed in with `token`; 0 for none.
    virtual int userOfToken(const std::string& token) {
        (void)token;
        return 0;
    }
    // False for an unknown account or one whose password is not `oldPassword`.
    virtual bool changePassword(int userid, const std::string& oldPassword, const std::string& newPassword) {
        (void)userid, (void)oldPassword, (void)newPassword;
        return false;
    }
    // False unless the account's security number is `mobile`.
    virtual bool resetPassword(int userid, const std::string& mobile, const std::string& newPassword) {
        (void)userid, (void)mobile, (void)newPassword;
        return false;
    }
    virtual bool setMobile(int userid, const std::string& mobile) {
        (void)userid, (void)mobile;
        return false;
    }
    // The personal data a user saves, as the account keeps it.
    struct Personal {
        int headid = 0;
        int sex = 0;
        std::string nickname, birthday, province, city, signature;
    };
    // Stores the account's personal data; false for an unknown account.
    virtual bool setPersonal(int userid, const Personal& personal) {
        (void)userid, (void)personal;
        return false;
    }
    // Adds coins to the account; its new money, nullopt for an unknown one.
    virtual std::optional<std::int64_t> credit(int userid, std::int64_t coins) {
        (void)userid, (void)coins;
        return std::nullopt;
    }

    // The payouts ("wages", "reward", "consume"), each collected once a run.
    virtual bool payoutCollected(int userid, const std::string& kind) {
        (void)userid, (void)kind;
        return false;
    }
    // Pays `coins` of payout `kind` into the account: its new money, nullopt
    // for an unknown account or a payout collected already.
    virtual std::optional<std::int64_t> collectPayout(int userid, const std::string& kind, std::int64_t coins) {
        (void)userid, (void)kind, (void)coins;
        return std::nullopt;
    }
    // The wages the room service offers.
    virtual std::int64_t wages() { return 0; }

    // The strong box and the exchange of points into coins.
    struct Balances {
        std::int64_t coins = 0;
        std::int64_t points = 0;
        std::int64_t boxCoins = 0;
        std::int64_t boxPoints = 0;
    };
    enum class BoxResult { Done, Refused, WrongPassword };
    // Moves coins and points into the box or, with its password, out of it;
    // `after` gets the balances. A negative amount, two zero amounts or more
    // than the giving side holds are refused.
    virtual BoxResult moveBox(int userid, bool intoBox, std::int64_t coins, std::int64_t points,
                              const std::string& password, Balances& after) {
        (void)userid, (void)intoBox, (void)coins, (void)points, (void)password, (void)after;
        return BoxResult::Refused;
    }
    virtual bool setBoxPassword(int userid, const std::string& password) {
        (void)userid, (void)password;
        return false;
    }
    // Turns points into as many coins; the balances after, nullopt when the
    // amount is not above 0 or above the points held.
    virtual std::optional<Balances> exchangePoints(int userid, std::int64_t points) {
        (void)userid, (void)points;
        return std::nullopt;
    }
};

}  // namespace webservice
