#pragma once

#include "Connection.h"

#include <json/json.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace services {

using Clock = std::chrono::steady_clock;

// One of a user's cars and the fuel left in it.
struct OwnedCar {
    int carid = 0;
    int oil = 0;
};

struct Account {
    int userid = 0;
    std::string password;  // demo only; never logged, never sent back
    std::string boxpass;   // likewise
    std::string username;
    int userseks = 0, userhost = 0, userlevel = 0, userdepot = 0, userheadid = 0, boxznumber = 0;
    std::int64_t usermoney = 0, uservalue = 0, userminute = 0, boxsmoney = 0, boxsvalue = 0, boxsminute = 0;
    std::string city, province, birthday, signature, userlabel, usermobile, userimages, occupation, userheadurl;
    int carid = 0;
    std::string carname;
    bool carstart = false;
    bool robot = false;            // a demo user who lives in a room without a client
    std::vector<OwnedCar> garage;  // his cars, the one named above among them
    std::optional<Clock::time_point> frozenUntil;
    std::map<int, int> rucksack;             // gift id -> count
    std::vector<int> recentRooms;            // the rooms he entered, the latest first
    std::set<std::string> collectedPayouts;  // "wages", "reward", "consume" of this run

    // Puts the room first among his recent rooms.
    void enteredRoom(int roomid);
};

struct Prop {
    int propid = 0;
    std::string propname, propunit, propicon;
    std::int64_t propprice = 0;  // what the sender pays for one
    std::int64_t income = 0;     // what the receiver gains for one
    int attr = 0;                // 4: given to everybody in the room at once
    int sendcharm = 0;           // 0: the receiver gains points, 1: charm
    bool lucky = false;          // each gift may win its sender a multiple of its price
};

// A user's state inside one room.
struct Presence {
    ConnectionId connection = 0;  // 0 for demo users
    int micstatus = 0;            // 0 off, 1 public mic, 2/3 private mic, 4 queued, 7 linked mic
    int micorders = 0;            // seat index on a public mic (3-5 linked), else queue position
    // Closed flags: true means the microphone or camera is off.
    bool openaudio = true;
    bool openvideo = true;
    // Taking a mic: the microphone starts closed, the camera open.
    void takeMic() {
        openaudio = true;
        openvideo = false;
    }
    bool invisible = false;
};

struct TrackGift {
    int fromid = 0, toid = 0, propid = 0, propnum = 0, sendtype = 0;
    std::string sendtime;
};

// A car on sale: fuel use in litres per 100 km, price, and the fuel it
// needs to start.
struct Car {
    int carid = 0, caroil = 0, startoil = 0;
    std::int64_t carprice = 0;
    std::string carname;
};

struct EnvelopeGrab {
    int userid = 0;
    std::int64_t amount = 0;
    std::string time;
};

struct RedEnvelope {
    int respid = 0, fromid = 0, sharesLeft = 0, types = 0;
    int number = 0, status = 0;  // its shares; for whom it was (the sender's choice)
    std::int64_t price = 0, moneyLeft = 0;
    std::string createtime;
    std::set<int> grabbedBy;
    std::vector<EnvelopeGrab> grabs;  // in the order they came
};

struct Room {
    static constexpr int kSeats = 3;

    int roomid = 0, barsid = 0, navsid = 0, ownerid = 0, sitemaleid = 0, sitefemaleid = 0, roomattr = 0, isreward = 0;
    std::string roomname, roomnote, roomtheme, roompass, roompubs, roomimge;
    std::vector<int> vice;
    std::set<int> managers, tempManagers, banChat, blacklist;
    std::map<int, Clock::time_point> kickedUntil;
    std::vector<int> residents;    // demo users present from the start
    std::vector<int> privateMics;  // residents on a private mic from the start
    bool visiting = false;         // demo users off the mics leave now and then and come back

    std::map<int, Presence> present;   // user id -> presence
    std::array<int, kSeats> seats{};   // user id per public seat, 0 when free
    std::array<int, kSeats> linked{};  // user id per linked mic (positions 3-5), 0 when free
    std::vector<int> queue;            // user ids waiting for a public seat
    std::vector<TrackGift> track;
    // Private words to demo users not answered yet: (demo user, writer).
    std::vector<std::pair<int, int>> unanswered;
    std::map<int, RedEnvelope> envelopes;

    bool isVice(int userid) const;
    bool isOwnerOrVice(int userid) const { return userid == ownerid || isVice(userid); }
    // Owner, vice owner, manager or temporary manager.
    bool canManage(int userid) const;
    // Higher is stronger: 4 owner, 3 vice, 2 manager, 1 temporary manager, 0 none.
    int rank(int userid) const;
    void leaveMics(int userid);
};

// A turntable draw's prizes, for the records of wins.
struct RotaryWin {
    int userid = 0, headid = 0;
    std::string username, createtime, lotterydata;
};

// What one lucky gift sending won at one multiple.
struct LuckyWin {
    int roomid = 0, propid = 0, userid = 0, rate = 0, count = 0;
    std::int64_t money = 0;
    std::string username, time;
};

struct Wages {
    std::int64_t pastwages = 0, canswages = 0, todaywages = 0;
    int is_status = 0, onlinetime = 0, todaystime = 0, moneywages = 0;
    std::string onlinedate;
};

// Everything the services know. Loaded from a JSON file; lives on the service thread.
class DemoWorld {
public:
    // Throws std::runtime_error with a readable reason when the file is missing or malformed.
    static DemoWorld load(const std::filesystem::path& file, const std::string& webUrl);
    static DemoWorld parse(const std::string& text, const std::string& webUrl);

    Json::Value greeting;  // the greeting's "items"
    std::map<int, Account> accounts;
    std::map<int, Prop> props;
    std::map<int, Room> rooms;
    std::vector<std::string> demoChatLines;
    std::vector<std::string> demoHornLines;
    Wages wages;
    std::vector<RotaryWin> rotaryWins;       // the oldest first
    std::vector<LuckyWin> luckyWins;         // the oldest first
    int siegePropId = 0;                     // the gift that holds a room's castle
    std::string siegeTime;                   // when the castles were taken, "YYYY-MM-DD hh:mm:ss"
    std::int64_t trackThreshold = 1000;      // a gift worth this much joins the room's gift track
    std::map<std::string, int> wechatCodes;  // WeChat authorisation code -> user id
    std::vector<Car> cars;                   // the car shop
    int fuelLitres = 1;                      // the day's fuel price: litres per unit
    int fuelPrice = 10;                      // and coins per unit
    int nextEnvelopeId = 1;                  // envelope ids are the world's, not a room's
    std::string wechatCodeUrl;

    Account* findAccount(int userid);
    Room* findRoom(int roomid);
    const Prop* findProp(int propid) const;
    const Car* findCar(int carid) const;

    std::string issueToken(int userid);
    // The user a token was issued to, 0 when none.
    int userOfToken(const std::string& token) const;

private:
    std::map<std::string, int> m_tokens;
};

}  // namespace services
