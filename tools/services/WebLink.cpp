#include "WebLink.h"

#include "Services.h"
#include "WebService.h"

#include <stdexcept>

namespace services {

namespace {

// A service thread that does not answer in time reads as an account or room
// the services do not know.
class ServicesAccounts final : public webservice::AccountStore {
public:
    explicit ServicesAccounts(Services& services) : m_services(services) {}

    std::optional<int> usersIn(int roomid) override
    {
        try {
            return m_services.usersIn(roomid);
        } catch (const std::runtime_error&) {
            return std::nullopt;
        }
    }

    std::optional<Wealth> wealthOf(int userid) override
    {
        try {
            const std::optional<Services::Wealth> wealth = m_services.wealthOf(userid);
            if (!wealth)
                return std::nullopt;
            return Wealth{wealth->coins, wealth->points, wealth->charm};
        } catch (const std::runtime_error&) {
            return std::nullopt;
        }
    }

    std::vector<int> recentRooms(int userid) override
    {
        try {
            return m_services.recentRooms(userid);
        } catch (const std::runtime_error&) {
            return {};
        }
    }

    void forgetRecentRoom(int userid, int roomid) override
    {
        try {
            m_services.forgetRecentRoom(userid, roomid);
        } catch (const std::runtime_error&) {
        }
    }

private:
    Services& m_services;
};

}  // namespace

std::shared_ptr<webservice::AccountStore> accountsOf(Services& services)
{
    return std::make_shared<ServicesAccounts>(services);
}

void linkWebService(webservice::WebService& web, Services& services)
{
    web.setVariable("ROOM_PORT", services.roomPort());
    web.setAccounts(accountsOf(services));
}

}  // namespace services
