/*
 * Turns JSON text into the demo world. parse checks the top level and "greeting" and puts the web
 * URL in place of the placeholder in the greeting and "wechatCodeUrl". It reads accounts and rooms
 * into id-keyed maps and gives each room's residents a fresh presence. It then applies the listed
 * seats, linked mics, private mics and queue to those presences, and only after that adds the
 * generated crowds. Absent lists such as "demoChat", "wechatCodes" or "cars" simply add nothing.
 * Account and Room helpers keep recent rooms, ranks and mic lists, and m_tokens maps issued tokens
 * to user ids.
 */
#include "DemoWorld.h"

#include "Crowd.h"
#include "JsonRead.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace services {

namespace {

const char* const kWebUrlPlaceholder = "${WEB_URL}";

// Each search resumes just past the inserted text, so a replacement containing the searched text
// is not expanded again. For example, replacing "${WEB_URL}" with "X${WEB_URL}" in "${WEB_URL}/a"
// gives "X${WEB_URL}/a" and stops.
std::string replaceAll(std::string text, const std::string& what, const std::string& with) {
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
    return text;
}

// Walks objects and arrays recursively and rewrites only string values; member names and numbers
// stay as they are.
void fillPlaceholders(Json::Value& value, const std::string& webUrl) {
    if (value.isString()) {
        value = replaceAll(value.asString(), kWebUrlPlaceholder, webUrl);
    } else if (value.isObject()) {
        for (const auto& name : value.getMemberNames()) fillPlaceholders(value[name], webUrl);
    } else if (value.isArray()) {
        for (auto& element : value) fillPlaceholders(element, webUrl);
    }
}

// Keeps only positive integers, in their order: [3, 0, "7", 5] gives [3, 5]. A missing or
// non-array member gives an empty list.
std::vector<int> readIds(const Json::Value& object, const char* key) {
    std::vector<int> ids;
    const Json::Value& list = object[key];
    if (!list.isArray()) return ids;
    for (const auto& element : list)
        if (element.isInt() && element.asInt() > 0) ids.push_back(element.asInt());
    return ids;
}

Account readAccount(const Json::Value& json) {
    Account a;
    a.userid = readInt(json, "userid");
    a.password = readText(json, "password");
    a.boxpass = readText(json, "boxpass");
    a.username = readText(json, "username");
    a.userseks = readInt(json, "userseks");
    a.userhost = readInt(json, "userhost");
    a.userlevel = readInt(json, "userlevel");
    a.userdepot = readInt(json, "userdepot");
    a.userheadid = readInt(json, "userheadid");
    a.boxznumber = readInt(json, "boxznumber");
    a.usermoney = readInt64(json, "usermoney");
    a.uservalue = readInt64(json, "uservalue");
    a.userminute = readInt64(json, "userminute");
    a.boxsmoney = readInt64(json, "boxsmoney");
    a.boxsvalue = readInt64(json, "boxsvalue");
    a.boxsminute = readInt64(json, "boxsminute");
    a.city = readText(json, "city");
    a.province = readText(json, "province");
    a.birthday = readText(json, "birthday");
    a.signature = readText(json, "signature");
    a.userlabel = readText(json, "userlabel");
    a.usermobile = readText(json, "usermobile");
    a.userimages = readText(json, "userimages");
    a.occupation = readText(json, "occupation");
    a.userheadurl = readText(json, "userheadurl");
    a.carid = readInt(json, "carid");
    a.carname = readText(json, "carname");
    a.carstart = readBool(json, "carstart");
    // The named car enters the garage with "carfuel" as its oil; with a carid of 0 or less the
    // garage stays empty.
    if (a.carid > 0) a.garage.push_back({a.carid, readInt(json, "carfuel")});
    a.robot = readBool(json, "robot");
    // A frozen account is frozen until the clock's largest time point, which the run never
    // reaches.
    if (readBool(json, "frozen")) a.frozenUntil = Clock::time_point::max();
    const Json::Value& rucksack = json["rucksack"];
    if (rucksack.isObject())
        for (const auto& key : rucksack.getMemberNames())
            a.rucksack[std::atoi(key.c_str())] = readInt(rucksack, key.c_str());
    a.recentRooms = readIds(json, "recent");
    return a;
}

Room readRoom(const Json::Value& json) {
    Room r;
    r.roomid = readInt(json, "roomid");
    r.barsid = readInt(json, "barsid");
    r.navsid = readInt(json, "navsid");
    // The room's "userid" member names its owner.
    r.ownerid = readInt(json, "userid");
    r.sitemaleid = readInt(json, "sitemaleid");
    r.sitefemaleid = readInt(json, "sitefemaleid");
    r.roomattr = readInt(json, "roomattr");
    r.isreward = readInt(json, "isreward");
    r.roomname = readText(json, "roomname");
    r.roomnote = readText(json, "roomnote");
    r.roomtheme = readText(json, "roomtheme");
    r.roompass = readText(json, "roompass");
    r.roompubs = readText(json, "roompubs");
    r.roomimge = readText(json, "roomimge");
    r.vice = readIds(json, "roomvice");
    for (int id : readIds(json, "roommanage")) r.managers.insert(id);
    for (int id : readIds(json, "tempmanage")) r.tempManagers.insert(id);
    for (int id : readIds(json, "banschat")) r.banChat.insert(id);
    r.residents = readIds(json, "residents");
    r.privateMics = readIds(json, "privatemics");
    r.queue = readIds(json, "queue");
    r.visiting = readBool(json, "visiting");
    const std::vector<int> seated = readIds(json, "seats");
    // Seats take the first kSeats positive ids in order. Since readIds drops zeros, "seats": [0,
    // 12] puts 12 on seat 0.
    for (std::size_t seat = 0; seat < seated.size() && seat < r.seats.size(); ++seat) r.seats[seat] = seated[seat];
    const std::vector<int> linked = readIds(json, "linked");
    for (std::size_t seat = 0; seat < linked.size() && seat < r.linked.size(); ++seat) r.linked[seat] = linked[seat];
    return r;
}

// Reads an array member of root into a map keyed by each entry's idKey. It throws when the member
// is not an array, an entry is not an object, an id is not positive, or an id repeats. As a
// result, every key in the map is a positive id that was read once.
template <typename Item, typename Read>
void readList(const Json::Value& root, const char* key, const char* idKey, std::map<int, Item>& into, Read read) {
    const Json::Value& list = root[key];
    if (!list.isArray()) throw std::runtime_error(std::string("demo world: \"") + key + "\" must be an array");
    for (const auto& element : list) {
        if (!element.isObject())
            throw std::runtime_error(std::string("demo world: an entry of \"") + key + "\" is not an object");
        const int id = readInt(element, idKey);
        if (id <= 0)
            throw std::runtime_error(std::string("demo world: an entry of \"") + key + "\" lacks a positive \"" +
                                     idKey + "\"");
        if (!into.emplace(id, read(element)).second)
            throw std::runtime_error(std::string("demo world: \"") + key + "\" lists " + idKey + " " +
                                     std::to_string(id) + " twice");
    }
}

}  // namespace

void Account::enteredRoom(int roomid) {
    // As many as a hall list shows comfortably.
    constexpr std::size_t kRecentRooms = 20;
    // Drops any earlier mention of the room, puts it first and keeps at most 20 rooms: entering 7
    // with [5, 7, 9] gives [7, 5, 9].
    recentRooms.erase(std::remove(recentRooms.begin(), recentRooms.end(), roomid), recentRooms.end());
    recentRooms.insert(recentRooms.begin(), roomid);
    if (recentRooms.size() > kRecentRooms) recentRooms.resize(kRecentRooms);
}

bool Room::isVice(int userid) const { return std::find(vice.begin(), vice.end(), userid) != vice.end(); }

bool Room::canManage(int userid) const { return rank(userid) > 0; }

// Checked from the strongest rank down, so an owner who is also listed as a manager still ranks 4.
int Room::rank(int userid) const {
    if (userid == ownerid) return 4;
    if (isVice(userid)) return 3;
    if (managers.count(userid)) return 2;
    if (tempManagers.count(userid)) return 1;
    return 0;
}

// Frees every public seat and linked mic the user holds and drops him from the queue. present and
// privateMics are left unchanged.
void Room::leaveMics(int userid) {
    for (auto& seat : seats)
        if (seat == userid) seat = 0;
    for (auto& seat : linked)
        if (seat == userid) seat = 0;
    queue.erase(std::remove(queue.begin(), queue.end(), userid), queue.end());
}

DemoWorld DemoWorld::load(const std::filesystem::path& file, const std::string& webUrl) {
    // Read in binary mode so the text reaches the JSON reader byte for byte.
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("demo world: cannot open " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), webUrl);
}

DemoWorld DemoWorld::parse(const std::string& text, const std::string& webUrl) {
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value root;
    std::string errors;
    if (!reader->parse(text.data(), text.data() + text.size(), &root, &errors))
        throw std::runtime_error("demo world: not JSON: " + errors);
    if (!root.isObject()) throw std::runtime_error("demo world: the top level must be an object");

    DemoWorld world;
    world.greeting = root["greeting"];
    if (!world.greeting.isObject()) throw std::runtime_error("demo world: \"greeting\" must be an object");
    // The greeting is copied out first, then its strings get the web URL in place of the
    // placeholder.
    fillPlaceholders(world.greeting, webUrl);

    readList(root, "accounts", "userid", world.accounts, readAccount);
    readList(root, "rooms", "roomid", world.rooms, readRoom);
    std::map<int, CrowdPlan> crowds;
    // Crowd plans are gathered here but applied only after every room's listed members are placed.
    // readList has already accepted every room, so each roomid found here is a key of world.rooms.
    for (const Json::Value& room : root["rooms"])
        if (const CrowdPlan crowd = readCrowd(room); crowd.count > 0) crowds[readInt(room, "roomid")] = crowd;

    for (auto& [roomid, room] : world.rooms) {
        for (int resident : room.residents) {
            const Account* account = world.findAccount(resident);
            if (!account)
                throw std::runtime_error("demo world: room " + std::to_string(roomid) + " names unknown resident " +
                                         std::to_string(resident));
            // Each listed resident must have an account. His presence starts from defaults, and
            // the steps below set his mic state on top of it.
            room.present[resident] = Presence{};
        }
        // Demo users on mics speak and show their camera.
        for (int place = 0; place < 2 * Room::kSeats; ++place) {
            const bool isLinked = place >= Room::kSeats;
            const int userid = isLinked ? room.linked[place - Room::kSeats] : room.seats[place];
            if (!userid) continue;
            auto presence = room.present.find(userid);
            if (presence == room.present.end())
                throw std::runtime_error("demo world: room " + std::to_string(roomid) + " seats " +
                                         std::to_string(userid) + ", who is no resident");
            // Places 0-2 are public seats and 3-5 are linked mics, so micorders is the place
            // itself. Both closed flags are cleared, which the Presence convention reads as
            // microphone and camera on.
            presence->second.micstatus = isLinked ? 7 : 1;
            presence->second.micorders = place;
            presence->second.openaudio = false;
            presence->second.openvideo = false;
        }
        // Private mics and queue entries must also name residents; queue positions follow the list
        // order.
        for (int onPrivate : room.privateMics) {
            auto presence = room.present.find(onPrivate);
            if (presence == room.present.end())
                throw std::runtime_error("demo world: room " + std::to_string(roomid) + " puts " +
                                         std::to_string(onPrivate) + " on a private mic, who is no resident");
            presence->second.micstatus = 2;
        }
        for (std::size_t at = 0; at < room.queue.size(); ++at) {
            auto presence = room.present.find(room.queue[at]);
            if (presence == room.present.end())
                throw std::runtime_error("demo world: room " + std::to_string(roomid) + " queues " +
                                         std::to_string(room.queue[at]) + ", who is no resident");
            presence->second.micstatus = 4;
            presence->second.micorders = static_cast<int>(at);
        }
    }
    // This runs after the listed seats and queue are applied, so a crowd fills only free seats and
    // its queue entries follow the listed ones. populateCrowd throws when a crowd id already
    // belongs to an account.
    for (const auto& [roomid, crowd] : crowds) populateCrowd(world, world.rooms[roomid], crowd);
    for (const auto& line : root["demoChat"])
        if (line.isString()) world.demoChatLines.push_back(line.asString());
    for (const auto& line : root["demoHorns"])
        if (line.isString()) world.demoHornLines.push_back(line.asString());
    const Json::Value& codes = root["wechatCodes"];
    if (codes.isObject())
        for (const auto& code : codes.getMemberNames()) world.wechatCodes[code] = readInt(codes, code.c_str());
    const Json::Value& wages = root["wages"];
    world.wages.pastwages = readInt64(wages, "pastwages");
    world.wages.canswages = readInt64(wages, "canswages");
    world.wages.todaywages = readInt64(wages, "todaywages");
    world.wages.is_status = readInt(wages, "is_status");
    world.wages.onlinetime = readInt(wages, "onlinetime");
    world.wages.todaystime = readInt(wages, "todaystime");
    world.wages.moneywages = readInt(wages, "moneywages");
    world.wages.onlinedate = readText(wages, "onlinedate");
    world.wechatCodeUrl = replaceAll(readText(root, "wechatCodeUrl"), kWebUrlPlaceholder, webUrl);
    for (const Json::Value& car : root["cars"]) {
        Car c;
        c.carid = readInt(car, "carid");
        c.carname = readText(car, "carname");
        c.caroil = readInt(car, "caroil");
        c.carprice = readInt64(car, "carprice");
        c.startoil = readInt(car, "startoil");
        world.cars.push_back(c);
    }
    const Json::Value& fuel = root["fuel"];
    // The current fuelLitres and fuelPrice are passed to readInt as the values to keep.
    world.fuelLitres = readInt(fuel, "caroil", world.fuelLitres);
    world.fuelPrice = readInt(fuel, "priceoil", world.fuelPrice);
    world.siegePropId = readInt(root, "siegePropId");
    world.siegeTime = readText(root, "siegeTime");
    world.trackThreshold = readInt64(root, "trackThreshold", world.trackThreshold);
    return world;
}

const Car* DemoWorld::findCar(int carid) const {
    for (const Car& car : cars)
        if (car.carid == carid) return &car;
    return nullptr;
}

Account* DemoWorld::findAccount(int userid) {
    auto found = accounts.find(userid);
    return found == accounts.end() ? nullptr : &found->second;
}

Room* DemoWorld::findRoom(int roomid) {
    auto found = rooms.find(roomid);
    return found == rooms.end() ? nullptr : &found->second;
}

const Prop* DemoWorld::findProp(int propid) const {
    auto found = props.find(propid);
    return found == props.end() ? nullptr : &found->second;
}

// Builds 32 hex characters from std::random_device, then erases any token the user already held.
// Each user therefore has at most one token, and an older token resolves to 0 in userOfToken.
std::string DemoWorld::issueToken(int userid) {
    static const char* const kHex = "0123456789abcdef";
    std::random_device entropy;
    std::string token;
    for (int i = 0; i < 32; ++i) token += kHex[entropy() % 16];
    for (auto it = m_tokens.begin(); it != m_tokens.end();)
        it = it->second == userid ? m_tokens.erase(it) : std::next(it);
    m_tokens[token] = userid;
    return token;
}

int DemoWorld::userOfToken(const std::string& token) const {
    auto found = m_tokens.find(token);
    return found == m_tokens.end() ? 0 : found->second;
}

}  // namespace services
