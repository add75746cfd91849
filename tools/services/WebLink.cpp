/*
 * Adapts Services to webservice::AccountStore so the web service reads balances, tokens, recent
 * rooms and room user counts from the same world as the login and room services. It also wires the
 * web service: the room port variable, the account store, the red-envelope and car handlers, and
 * the game handlers. Each ServicesAccounts override forwards to the Services member of the same
 * name and turns a std::runtime_error into that store method's "unknown" answer: nullopt, 0,
 * false, an empty list or Refused. Wealth and Balances are copied field by field between the
 * Services structs and the store's own.
 */
#include "WebLink.h"

#include "Services.h"
#include "WebRedCar.h"
#include "WebGames.h"
#include "WebService.h"

#include <stdexcept>

namespace services {

namespace {

// A service thread that does not answer in time reads as an account or room
// the services do not know.
class ServicesAccounts final : public webservice::AccountStore {
public:
    // Keeps only a reference, so the Services object must outlive every holder of the shared_ptr
    // that accountsOf returns.
    explicit ServicesAccounts(Services& services) : m_services(services) {}

    std::optional<int> usersIn(int roomid) override {
        try {
            return m_services.usersIn(roomid);
        } catch (const std::runtime_error&) {
            return std::nullopt;
        }
    }

    std::optional<std::string> roomName(int roomid) override {
        try {
            return m_services.roomName(roomid);
        } catch (const std::runtime_error&) {
            return std::nullopt;
        }
    }

    // Services::Wealth and the store's Wealth are distinct types; the three fields are copied in
    // order coins, points, charm.
    std::optional<Wealth> wealthOf(int userid) override {
        try {
            const std::optional<Services::Wealth> wealth = m_services.wealthOf(userid);
            if (!wealth) return std::nullopt;
            return Wealth{wealth->coins, wealth->points, wealth->charm};
        } catch (const std::runtime_error&) {
            return std::nullopt;
        }
    }

    std::vector<int> recentRooms(int userid) override {
        try {
            return m_services.recentRooms(userid);
        } catch (const std::runtime_error&) {
            return {};
        }
    }

    // A failure is swallowed, so the caller cannot tell whether the room was forgotten.
    void forgetRecentRoom(int userid, int roomid) override {
        try {
            m_services.forgetRecentRoom(userid, roomid);
        } catch (const std::runtime_error&) {
        }
    }

    std::optional<int> registerAccount(const std::string& mobile, const std::string& password, int sex) override {
        try {
            return m_services.registerAccount(mobile, password, sex);
        } catch (const std::runtime_error&) {
            return std::nullopt;
        }
    }

    // On failure this returns 0, the same value userOfToken gives for a token no sign-in issued.
    int userOfToken(const std::string& token) override {
        try {
            return m_services.userOfToken(token);
        } catch (const std::runtime_error&) {
            return 0;
        }
    }

    bool changePassword(int userid, const std::string& oldPassword, const std::string& newPassword) override {
        try {
            return m_services.changePassword(userid, oldPassword, newPassword);
        } catch (const std::runtime_error&) {
            return false;
        }
    }

    bool resetPassword(int userid, const std::string& mobile, const std::string& newPassword) override {
        try {
            return m_services.resetPassword(userid, mobile, newPassword);
        } catch (const std::runtime_error&) {
            return false;
        }
    }

    bool setMobile(int userid, const std::string& mobile) override {
        try {
            return m_services.setMobile(userid, mobile);
        } catch (const std::runtime_error&) {
            return false;
        }
    }

    bool setPersonal(int userid, const Personal& personal) override {
        try {
            return m_services.setPersonal(userid, personal.headid, personal.sex, personal.nickname, personal.birthday,
                                          personal.province, personal.city, personal.signature);
        } catch (const std::runtime_error&) {
            return false;
        }
    }

    std::optional<std::int64_t> credit(int userid, std::int64_t coins) override {
        try {
            return m_services.credit(userid, coins);
        } catch (const std::runtime_error&) {
            return std::nullopt;
        }
    }

    bool payoutCollected(int userid, const std::string& kind) override {
        try {
            return m_services.payoutCollected(userid, kind);
        } catch (const std::runtime_error&) {
            return false;
        }
    }

    std::optional<std::int64_t> collectPayout(int userid, const std::string& kind, std::int64_t coins) override {
        try {
            return m_services.collectPayout(userid, kind, coins);
        } catch (const std::runtime_error&) {
            return std::nullopt;
        }
    }

    // On failure this returns 0, which a caller cannot tell apart from zero wages.
    std::int64_t wages() override {
        try {
            return m_services.wages();
        } catch (const std::runtime_error&) {
            return 0;
        }
    }

    // Folds the optional and the wrongPassword flag into the three-way BoxResult, and writes
    // `after` only on Done. For example, a wrong box password gives nullopt with the flag set, so
    // WrongPassword; a negative amount gives nullopt with the flag clear, so Refused.
    BoxResult moveBox(int userid, bool intoBox, std::int64_t coins, std::int64_t points, const std::string& password,
                      Balances& after) override {
        try {
            // Starts false so that any refusal that does not set the flag reads as Refused.
            bool wrongPassword = false;
            const std::optional<Services::Balances> moved =
                m_services.moveBox(userid, intoBox, coins, points, password, wrongPassword);
            if (!moved) return wrongPassword ? BoxResult::WrongPassword : BoxResult::Refused;
            after = balancesOf(*moved);
            return BoxResult::Done;
        } catch (const std::runtime_error&) {
            // A runtime_error always reads as Refused, never WrongPassword, and leaves `after` as
            // it was.
            return BoxResult::Refused;
        }
    }

    bool setBoxPassword(int userid, const std::string& password) override {
        try {
            return m_services.setBoxPassword(userid, password);
        } catch (const std::runtime_error&) {
            return false;
        }
    }

    std::optional<Balances> exchangePoints(int userid, std::int64_t points) override {
        try {
            const std::optional<Services::Balances> after = m_services.exchangePoints(userid, points);
            if (!after) return std::nullopt;
            return balancesOf(*after);
        } catch (const std::runtime_error&) {
            return std::nullopt;
        }
    }

private:
    // Fills the store's Balances positionally, in the order coins, points, box coins, box points,
    // so its fields must be declared in that order.
    static Balances balancesOf(const Services::Balances& balances) {
        return {balances.coins, balances.points, balances.boxCoins, balances.boxPoints};
    }

    Services& m_services;
};

}  // namespace

// Each call makes a new adapter, but every adapter reads the same Services.
std::shared_ptr<webservice::AccountStore> accountsOf(Services& services) {
    return std::make_shared<ServicesAccounts>(services);
}

void linkWebService(webservice::WebService& web, Services& services) {
    // The port is read once, here; the web service keeps the value it has at this call.
    web.setVariable("ROOM_PORT", services.roomPort());
    web.setAccounts(accountsOf(services));
    // Registers one handler per type. Each closure captures its type by value, so it knows which
    // operation it asks for. A nullopt from answerRedCar passes through unchanged.
    for (const std::string& type : redCarRequestTypes()) {
        web.setHandler(type, [&services, type](const Json::Value& data) -> std::optional<Json::Value> {
            try {
                return services.answerRedCar(type, data);
            } catch (const std::runtime_error&) {
                return std::nullopt;
            }
        });
    }
    // Game handlers are installed after the account store and red-envelope/car handlers.
    installGameHandlers(web, services);
}

}  // namespace services
