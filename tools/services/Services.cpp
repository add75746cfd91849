#include "Services.h"

#include "Envelope.h"
#include "ServiceHost.h"

namespace services {

Services::Services(ServicesOptions options) : m_host(std::make_unique<ServiceHost>(std::move(options))) {}

Services::~Services() = default;

void Services::start()
{
    m_host->start();
}

void Services::stop()
{
    m_host->stop();
}

unsigned short Services::loginPort() const
{
    return m_host->loginPort();
}

unsigned short Services::roomPort() const
{
    return m_host->roomPort();
}

unsigned short Services::controlPort() const
{
    return m_host->controlPort();
}

Journal& Services::journal()
{
    return m_host->journal();
}

void Services::push(ConnectionId connection, const std::string& type, const Json::Value& data)
{
    sendRaw(connection, writeEnvelope(type, data), Frame::Text);
}

void Services::pushToRoom(int roomid, const std::string& type, const Json::Value& data)
{
    m_host->post([host = m_host.get(), roomid, type, data] { host->pushToRoom(roomid, type, data); });
}

void Services::sendRaw(ConnectionId connection, std::string bytes, Frame frame)
{
    m_host->post([host = m_host.get(), connection, bytes = std::move(bytes), frame]() mutable {
        host->sendNow(connection, std::move(bytes), frame);
    });
}

void Services::closeConnection(ConnectionId connection)
{
    m_host->post([host = m_host.get(), connection] { host->close(connection, true); });
}

void Services::dropConnection(ConnectionId connection)
{
    m_host->post([host = m_host.get(), connection] { host->close(connection, false); });
}

void Services::setReplyRule(const std::string& requestType, ReplyRule rule)
{
    m_host->call([host = m_host.get(), requestType, rule] { host->setRule(requestType, rule); });
}

void Services::clearReplyRules()
{
    m_host->call([host = m_host.get()] { host->clearRules(); });
}

std::vector<ConnectionId> Services::connections(Endpoint endpoint)
{
    return m_host->call([host = m_host.get(), endpoint] { return host->connections(endpoint); });
}

bool Services::kick(int roomid, int toid, int seconds)
{
    return m_host->call([host = m_host.get(), roomid, toid, seconds] { return host->kick(roomid, toid, seconds); });
}

std::string Services::issueToken(int userid)
{
    return m_host->call([host = m_host.get(), userid] { return host->world().issueToken(userid); });
}

Json::Value Services::snapshot()
{
    return m_host->call([host = m_host.get()] { return host->snapshot(); });
}

std::optional<int> Services::usersIn(int roomid)
{
    return m_host->call([host = m_host.get(), roomid]() -> std::optional<int> {
        const Room* room = host->world().findRoom(roomid);
        if (!room)
            return std::nullopt;
        return static_cast<int>(room->present.size());
    });
}

std::optional<Services::Wealth> Services::wealthOf(int userid)
{
    return m_host->call([host = m_host.get(), userid]() -> std::optional<Wealth> {
        const Account* account = host->world().findAccount(userid);
        if (!account)
            return std::nullopt;
        return Wealth{account->usermoney, account->userminute, account->uservalue};
    });
}

std::vector<int> Services::recentRooms(int userid)
{
    return m_host->call([host = m_host.get(), userid] {
        const Account* account = host->world().findAccount(userid);
        return account ? account->recentRooms : std::vector<int>{};
    });
}

void Services::forgetRecentRoom(int userid, int roomid)
{
    m_host->call([host = m_host.get(), userid, roomid] {
        if (Account* account = host->world().findAccount(userid))
            std::erase(account->recentRooms, roomid);
    });
}

}  // namespace services
