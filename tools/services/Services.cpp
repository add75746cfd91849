/*
 * Gives other threads access to the running services. Each method hands its work to the
 * ServiceHost thread, so the demo world is only read or changed there. Sends, room pushes and
 * closes are posted and return at once. Queries and account changes go through call, which blocks
 * for the answer and throws if none comes within five seconds. The account methods apply their own
 * rules for registering, passwords, mobiles, profiles, coins, payouts, box moves and point
 * exchange directly to the world's accounts.
 */
#include "Services.h"

#include "WebRedCar.h"

#include "Envelope.h"
#include "DemoMicUsers.h"
#include "ServiceHost.h"

#include <utility>

namespace services {

Services::Services(ServicesOptions options) : m_host(std::make_unique<ServiceHost>(std::move(options))) {}

Services::~Services() = default;

void Services::start() { m_host->start(); }

void Services::stop() { m_host->stop(); }

unsigned short Services::loginPort() const { return m_host->loginPort(); }

unsigned short Services::roomPort() const { return m_host->roomPort(); }

unsigned short Services::controlPort() const { return m_host->controlPort(); }

Journal& Services::journal() { return m_host->journal(); }

// The envelope is written on the caller's thread and sent as text; no reply rule applies.
void Services::push(ConnectionId connection, const std::string& type, const Json::Value& data) {
    sendRaw(connection, writeEnvelope(type, data), Frame::Text);
}

void Services::pushToRoom(int roomid, const std::string& type, const Json::Value& data) {
    // The type and data are copied into the task because it runs later on the service thread.
    m_host->post([host = m_host.get(), roomid, type, data] { host->pushToRoom(roomid, type, data); });
}

void Services::sendRaw(ConnectionId connection, std::string bytes, Frame frame) {
    m_host->post([host = m_host.get(), connection, bytes = std::move(bytes), frame]() mutable {
        host->sendNow(connection, std::move(bytes), frame);
    });
}

void Services::closeConnection(ConnectionId connection) {
    m_host->post([host = m_host.get(), connection] { host->close(connection, true); });
}

void Services::dropConnection(ConnectionId connection) {
    m_host->post([host = m_host.get(), connection] { host->close(connection, false); });
}

// Uses call rather than post, so the rule is in force before this returns.
void Services::setReplyRule(const std::string& requestType, ReplyRule rule) {
    m_host->call([host = m_host.get(), requestType, rule] { host->setRule(requestType, rule); });
}

void Services::clearReplyRules() {
    m_host->call([host = m_host.get()] { host->clearRules(); });
}

std::vector<ConnectionId> Services::connections(Endpoint endpoint) {
    return m_host->call([host = m_host.get(), endpoint] { return host->connections(endpoint); });
}

bool Services::kick(int roomid, int toid, int seconds) {
    return m_host->call([host = m_host.get(), roomid, toid, seconds] { return host->kick(roomid, toid, seconds); });
}

std::string Services::issueToken(int userid) {
    return m_host->call([host = m_host.get(), userid] { return host->world().issueToken(userid); });
}

Json::Value Services::snapshot() {
    return m_host->call([host = m_host.get()] { return host->snapshot(); });
}

// The map is built on the service thread from the live world.
std::map<int, std::string> Services::demoMicUsers() {
    return m_host->call([host = m_host.get()] { return DemoMicUsers(host->world()); });
}

// nullopt means an unknown room, kept apart from an empty one, which gives 0.
std::optional<int> Services::usersIn(int roomid) {
    return m_host->call([host = m_host.get(), roomid]() -> std::optional<int> {
        const Room* room = host->world().findRoom(roomid);
        if (!room) return std::nullopt;
        return static_cast<int>(room->present.size());
    });
}

std::optional<std::string> Services::roomName(int roomid) {
    return m_host->call([host = m_host.get(), roomid]() -> std::optional<std::string> {
        const Room* room = host->world().findRoom(roomid);
        if (!room) return std::nullopt;
        return room->roomname;
    });
}

std::optional<Services::Wealth> Services::wealthOf(int userid) {
    return m_host->call([host = m_host.get(), userid]() -> std::optional<Wealth> {
        const Account* account = host->world().findAccount(userid);
        if (!account) return std::nullopt;
        return Wealth{account->usermoney, account->userminute, account->uservalue};
    });
}

// Returns a copy; an unknown account gives an empty list.
std::vector<int> Services::recentRooms(int userid) {
    return m_host->call([host = m_host.get(), userid] {
        const Account* account = host->world().findAccount(userid);
        return account ? account->recentRooms : std::vector<int>{};
    });
}

// Removes every occurrence of the room from the list.
void Services::forgetRecentRoom(int userid, int roomid) {
    m_host->call([host = m_host.get(), userid, roomid] {
        if (Account* account = host->world().findAccount(userid)) std::erase(account->recentRooms, roomid);
    });
}

// A taken mobile gives nullopt, but an empty mobile is never checked, so any number of accounts
// can register without one. The id is the first free one from 10001 up: with 10001 and 10002
// taken, the new account gets 10003. It starts with 1000 coins.
std::optional<int> Services::registerAccount(const std::string& mobile, const std::string& password, int sex) {
    return m_host->call([host = m_host.get(), mobile, password, sex]() -> std::optional<int> {
        std::map<int, Account>& accounts = host->world().accounts;
        for (const auto& [id, account] : accounts)
            if (!mobile.empty() && account.usermobile == mobile) return std::nullopt;
        // New accounts follow the demo's people, below its demo users.
        int userid = 10001;
        while (accounts.count(userid)) ++userid;
        Account& account = accounts[userid];
        account.userid = userid;
        account.password = password;
        account.usermobile = mobile;
        account.userseks = sex;
        account.username = "新用户" + std::to_string(userid);
        account.usermoney = 1000;
        return userid;
    });
}

int Services::userOfToken(const std::string& token) {
    return m_host->call([host = m_host.get(), token] { return host->world().userOfToken(token); });
}

// An unknown account or a wrong old password returns false and changes nothing.
bool Services::changePassword(int userid, const std::string& oldPassword, const std::string& newPassword) {
    return m_host->call([host = m_host.get(), userid, oldPassword, newPassword] {
        Account* account = host->world().findAccount(userid);
        if (!account || account->password != oldPassword) return false;
        account->password = newPassword;
        return true;
    });
}

// An account with no stored mobile can never be reset, even when an empty mobile is given.
bool Services::resetPassword(int userid, const std::string& mobile, const std::string& newPassword) {
    return m_host->call([host = m_host.get(), userid, mobile, newPassword] {
        Account* account = host->world().findAccount(userid);
        if (!account || account->usermobile.empty() || account->usermobile != mobile) return false;
        account->password = newPassword;
        return true;
    });
}

// Fails when any other account has the same mobile. This includes the empty string, so clearing a
// mobile fails while another account has none.
bool Services::setMobile(int userid, const std::string& mobile) {
    return m_host->call([host = m_host.get(), userid, mobile] {
        DemoWorld& world = host->world();
        Account* account = world.findAccount(userid);
        if (!account) return false;
        for (const auto& [id, other] : world.accounts)
            if (id != userid && other.usermobile == mobile) return false;
        account->usermobile = mobile;
        return true;
    });
}

bool Services::setPersonal(int userid, int headid, int sex, const std::string& nickname, const std::string& birthday,
                           const std::string& province, const std::string& city, const std::string& signature) {
    return m_host->call([host = m_host.get(), userid, headid, sex, nickname, birthday, province, city, signature] {
        Account* account = host->world().findAccount(userid);
        if (!account) return false;
        account->userheadid = headid;
        account->userseks = sex;
        account->username = nickname;
        account->birthday = birthday;
        account->province = province;
        account->city = city;
        account->signature = signature;
        return true;
    });
}

// coins is added as given, and the new balance is returned.
std::optional<std::int64_t> Services::credit(int userid, std::int64_t coins) {
    return m_host->call([host = m_host.get(), userid, coins]() -> std::optional<std::int64_t> {
        Account* account = host->world().findAccount(userid);
        if (!account) return std::nullopt;
        account->usermoney += coins;
        return account->usermoney;
    });
}

// True only for a known account that has already collected this kind.
bool Services::payoutCollected(int userid, const std::string& kind) {
    return m_host->call([host = m_host.get(), userid, kind] {
        const Account* account = host->world().findAccount(userid);
        return account && account->collectedPayouts.count(kind) > 0;
    });
}

// insert() reports false for a kind already collected, so each kind pays an account at most once;
// a repeat returns nullopt and pays nothing.
std::optional<std::int64_t> Services::collectPayout(int userid, const std::string& kind, std::int64_t coins) {
    return m_host->call([host = m_host.get(), userid, kind, coins]() -> std::optional<std::int64_t> {
        Account* account = host->world().findAccount(userid);
        if (!account || !account->collectedPayouts.insert(kind).second) return std::nullopt;
        account->usermoney += coins;
        return account->usermoney;
    });
}

// Reads the world's moneywages field.
std::int64_t Services::wages() {
    return m_host->call([host = m_host.get()]() -> std::int64_t { return host->world().wages.moneywages; });
}

// The services:: prefix selects the free function that takes the world, not this member of the
// same name.
std::optional<Json::Value> Services::answerRedCar(const std::string& type, const Json::Value& data) {
    return m_host->call(
        [host = m_host.get(), type, data] { return services::answerRedCar(host->world(), type, data); });
}

namespace {

// Fields in order: coins, points, box coins, box points.
Services::Balances balancesOf(const Account& account) {
    return {account.usermoney, account.userminute, account.boxsmoney, account.boxsminute};
}

}  // namespace

// The lambda returns a pair so that wrongPassword is set on the caller's thread, not from the
// service thread. Negative amounts, or both amounts zero, are refused. Taking out needs a
// non-empty box password that matches; putting in needs none. The references pick the direction:
// putting in 50 coins moves usermoney from 200 to 150 and boxsmoney from 0 to 50. If either
// balance is short, nothing moves.
std::optional<Services::Balances> Services::moveBox(int userid, bool intoBox, std::int64_t coins, std::int64_t points,
                                                    const std::string& password, bool& wrongPassword) {
    using Moved = std::pair<std::optional<Balances>, bool>;
    const Moved moved = m_host->call([host = m_host.get(), userid, intoBox, coins, points, password]() -> Moved {
        Account* account = host->world().findAccount(userid);
        if (!account || coins < 0 || points < 0 || (coins == 0 && points == 0)) return {std::nullopt, false};
        if (!intoBox && (account->boxpass.empty() || account->boxpass != password)) return {std::nullopt, true};
        std::int64_t& coinsFrom = intoBox ? account->usermoney : account->boxsmoney;
        std::int64_t& pointsFrom = intoBox ? account->userminute : account->boxsminute;
        std::int64_t& coinsTo = intoBox ? account->boxsmoney : account->usermoney;
        std::int64_t& pointsTo = intoBox ? account->boxsminute : account->userminute;
        if (coins > coinsFrom || points > pointsFrom) return {std::nullopt, false};
        coinsFrom -= coins;
        pointsFrom -= points;
        coinsTo += coins;
        pointsTo += points;
        return {balancesOf(*account), false};
    });
    wrongPassword = moved.second;
    return moved.first;
}

// An empty password is refused, so a box password, once set, can't be cleared here.
bool Services::setBoxPassword(int userid, const std::string& password) {
    return m_host->call([host = m_host.get(), userid, password] {
        Account* account = host->world().findAccount(userid);
        if (!account || password.empty()) return false;
        account->boxpass = password;
        return true;
    });
}

// Points turn into coins one for one: exchanging 30 of 100 points leaves 70 points and adds 30
// coins. Zero, negative or excess points are refused.
std::optional<Services::Balances> Services::exchangePoints(int userid, std::int64_t points) {
    return m_host->call([host = m_host.get(), userid, points]() -> std::optional<Balances> {
        Account* account = host->world().findAccount(userid);
        if (!account || points <= 0 || points > account->userminute) return std::nullopt;
        account->userminute -= points;
        account->usermoney += points;
        return balancesOf(*account);
    });
}

// work is captured by reference, not copied, and runs on the service thread with the world.
Json::Value Services::withWorld(const std::function<Json::Value(DemoWorld&)>& work) {
    return m_host->call([host = m_host.get(), &work]() -> Json::Value { return work(host->world()); });
}

}  // namespace services
