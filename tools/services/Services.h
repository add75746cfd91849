#pragma once

#include "Connection.h"
#include "Journal.h"
#include "ReplyRule.h"
#include "ServicesOptions.h"

#include <json/json.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace services {

class DemoWorld;
class ServiceHost;

// The local login and room services in one object: two WebSocket endpoints on
// 127.0.0.1 served by one thread, a demo world, and a scripting interface for
// tests. Every public member may be called from any thread but the service
// thread itself.
class Services {
public:
    explicit Services(ServicesOptions options);  // loads the world; throws std::runtime_error
    ~Services();
    Services(const Services&) = delete;
    Services& operator=(const Services&) = delete;

    // Binds both ports and starts the service thread; throws when a port cannot be bound.
    void start();
    void stop();

    unsigned short loginPort() const;
    unsigned short roomPort() const;
    // 0 unless the options asked for a control endpoint.
    unsigned short controlPort() const;

    // Everything received, and every connection opened or closed.
    Journal& journal();

    // Sends one envelope to a connection, or to every connection in a room.
    void push(ConnectionId connection, const std::string& type, const Json::Value& data);
    void pushToRoom(int roomid, const std::string& type, const Json::Value& data);
    // Sends bytes as they are: garbage, malformed JSON, huge messages, binary frames.
    void sendRaw(ConnectionId connection, std::string bytes, Frame frame = Frame::Text);
    // Close handshake with status 1000.
    void closeConnection(ConnectionId connection);
    // Drops the TCP connection without a close handshake.
    void dropConnection(ConnectionId connection);

    // Drops or delays what a request type causes from now on; keyed by request type.
    void setReplyRule(const std::string& requestType, ReplyRule rule);
    void clearReplyRules();

    std::vector<ConnectionId> connections(Endpoint endpoint);
    // The room's owner puts `toid` out for `seconds`, as the control port's
    // kick does; false when the room or the user is not there.
    bool kick(int roomid, int toid, int seconds);
    // A token as a sign-in would issue it, so that tests may join rooms directly.
    std::string issueToken(int userid);
    // The demo world's state as JSON (money, rooms, who is present, seats, queue).
    Json::Value snapshot();
    // The demo users who publish a stream now (see DemoMicUsers.h): user ID -> name.
    std::map<int, std::string> demoMicUsers();
    // The users in a room now, demo users included; nullopt for a room the world lacks.
    std::optional<int> usersIn(int roomid);
    // The room's name as its owner last set it; nullopt for an unknown room.
    std::optional<std::string> roomName(int roomid);
    // An account's coins, points and charm now; nullopt for an unknown account.
    struct Wealth {
        std::int64_t coins = 0, points = 0, charm = 0;
    };
    std::optional<Wealth> wealthOf(int userid);
    // The rooms an account entered, the latest first; a room forgotten
    // stays out until he enters it again.
    std::vector<int> recentRooms(int userid);
    void forgetRecentRoom(int userid, int roomid);
    // What the account windows change, for the web service of a demo run.
    // A new account for the run (nullopt: the number has one already).
    std::optional<int> registerAccount(const std::string& mobile, const std::string& password, int sex);
    // The user a sign-in gave `token`; 0 for none.
    int userOfToken(const std::string& token);
    bool changePassword(int userid, const std::string& oldPassword, const std::string& newPassword);
    // Only when `mobile` is the account's security number.
    bool resetPassword(int userid, const std::string& mobile, const std::string& newPassword);
    // False for an unknown account or a number another account holds.
    bool setMobile(int userid, const std::string& mobile);
    // The account's personal data as the personal data window saves it;
    // false for an unknown account.
    bool setPersonal(int userid, int headid, int sex, const std::string& nickname, const std::string& birthday,
                     const std::string& province, const std::string& city, const std::string& signature);
    // The account's money after adding `coins`; nullopt for an unknown one.
    std::optional<std::int64_t> credit(int userid, std::int64_t coins);
    // Payouts ("wages", "reward", "consume") are collected once a run.
    bool payoutCollected(int userid, const std::string& kind);
    // The account's money after paying it `coins` of payout `kind`; nullopt
    // for an unknown account or a payout he collected already.
    std::optional<std::int64_t> collectPayout(int userid, const std::string& kind, std::int64_t coins);
    // The wages the room service offers now.
    std::int64_t wages();
    // The web service's car shop, garage and red envelope logs from the
    // world (see WebRedCar.h); nullopt for another request type.
    std::optional<Json::Value> answerRedCar(const std::string& type, const Json::Value& data);
    // The strong box and the exchange of points into as many coins: the
    // balances after, nullopt when refused (a negative amount, two zero
    // amounts, more than the giving side holds, an unknown account; out of
    // the box, a password other than the box's, which sets `wrongPassword`).
    struct Balances {
        std::int64_t coins = 0, points = 0, boxCoins = 0, boxPoints = 0;
    };
    std::optional<Balances> moveBox(int userid, bool intoBox, std::int64_t coins, std::int64_t points,
                                    const std::string& password, bool& wrongPassword);
    bool setBoxPassword(int userid, const std::string& password);
    std::optional<Balances> exchangePoints(int userid, std::int64_t points);
    // Runs `work` on the service thread with the world and returns its
    // result: what the web service of a demo run answers from it.
    Json::Value withWorld(const std::function<Json::Value(DemoWorld&)>& work);

private:
    std::unique_ptr<ServiceHost> m_host;
};

}  // namespace services
