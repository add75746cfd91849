/*
 * Answers the web service's car shop, garage, fuel and red-envelope log requests from the demo
 * world. answerRedCar looks the request type up in a static table, checks that the userid names an
 * account and that the token was issued to that user, then calls the operation with that account.
 * Every operation returns an object whose serviceCode is 0 plus its fields, or kRefused alone. The
 * car operations change the account's money, garage and current car. The envelope operations only
 * read envelopes gathered from every room, newest first; the two logs are paged six at a time.
 * redCarRequestTypes lists the table's keys so that a caller can register one handler per type.
 */
#include "WebRedCar.h"

#include "JsonRead.h"

#include <algorithm>
#include <functional>
#include <map>

namespace services {

namespace {

// The serviceCode of every refusal; successes carry 0.
constexpr int kRefused = 1;
// Entries of one log page.
constexpr int kPageSize = 6;
// The fuel a bought car comes with.
constexpr int kFuelOfNewCar = 20;

// Every reply starts as this object, and successful operations add their fields to it.
Json::Value code(int serviceCode) {
    Json::Value data(Json::objectValue);
    data["serviceCode"] = serviceCode;
    return data;
}

// Returns the first garage entry with that carid, or null. The pointer goes into account.garage,
// so a push_back into the garage invalidates it.
OwnedCar* findOwned(Account& account, int carid) {
    for (OwnedCar& car : account.garage)
        if (car.carid == carid) return &car;
    return nullptr;
}

Json::Value carMall(DemoWorld& world, Account& account, const Json::Value&) {
    Json::Value data = code(0);
    data["items"] = Json::Value(Json::arrayValue);
    // Lists the whole catalogue; status is 1 for a car the account already owns.
    for (const Car& car : world.cars) {
        Json::Value item;
        item["carid"] = car.carid;
        item["caroil"] = car.caroil;
        item["status"] = findOwned(account, car.carid) ? 1 : 0;
        item["carprice"] = Json::Int64(car.carprice);
        item["carname"] = car.carname;
        data["items"].append(item);
    }
    return data;
}

Json::Value carPurchase(DemoWorld& world, Account& account, const Json::Value& request) {
    const Car* car = world.findCar(readInt(request, "carid"));
    // Refuses an unknown car, a car already owned, or a price above the money. Money equal to the
    // price is enough: 500 coins buys a 500-coin car and leaves 0.
    if (!car || findOwned(account, car->carid) || account.usermoney < car->carprice) return code(kRefused);
    account.usermoney -= car->carprice;
    // A bought car gets kFuelOfNewCar (20) oil, not the catalogue's caroil.
    account.garage.push_back({car->carid, kFuelOfNewCar});
    Json::Value data = code(0);
    data["userid"] = account.userid;
    data["usermoney"] = Json::Int64(account.usermoney);
    return data;
}

// A car that is not for sale any more still shows under its own name.
Json::Value carMine(DemoWorld& world, Account& account, const Json::Value&) {
    Json::Value data = code(0);
    data["items"] = Json::Value(Json::arrayValue);
    for (const OwnedCar& owned : account.garage) {
        const Car* car = world.findCar(owned.carid);
        Json::Value item;
        item["carid"] = owned.carid;
        item["caroil"] = owned.oil;
        // Here status 0 marks the started current car and 1 every other car, the reverse of the
        // shop's sense.
        item["status"] = account.carstart && account.carid == owned.carid ? 0 : 1;
        item["startoil"] = car ? car->startoil : 0;
        // For a car no longer in the catalogue, only the current car keeps a name, taken from
        // account.carname; any other such car gets an empty name.
        item["carname"] = car ? car->carname : account.carid == owned.carid ? account.carname : std::string();
        data["items"].append(item);
    }
    return data;
}

Json::Value carStart(DemoWorld& world, Account& account, const Json::Value& request) {
    const int carid = readInt(request, "carid");
    const OwnedCar* owned = findOwned(account, carid);
    const Car* car = world.findCar(carid);
    // Refuses a car the account does not own, or one whose oil is below the catalogue's startoil.
    // A car missing from the catalogue passes with any oil.
    if (!owned || (car && owned->oil < car->startoil)) return code(kRefused);
    account.carid = carid;
    // When the catalogue lacks the car, account.carname keeps its earlier value.
    if (car) account.carname = car->carname;
    // Starting takes no oil; this only marks the car as the current one.
    account.carstart = true;
    Json::Value data = code(0);
    data["carid"] = carid;
    data["userid"] = account.userid;
    return data;
}

Json::Value carPriceOil(DemoWorld& world, Account&, const Json::Value&) {
    Json::Value data = code(0);
    data["caroil"] = world.fuelLitres;
    data["priceoil"] = world.fuelPrice;
    return data;
}

// The client's sum: litres times both price figures.
Json::Value carRefuel(DemoWorld& world, Account& account, const Json::Value& request) {
    OwnedCar* owned = findOwned(account, readInt(request, "carid"));
    const std::int64_t litres = readInt(request, "oilsize");
    // Cost is litres times both world figures; for example, 10 litres with fuelLitres 2 and
    // fuelPrice 3 costs 60.
    const std::int64_t cost = litres * world.fuelLitres * world.fuelPrice;
    // Refuses a car the account does not own, litres outside 1..100000, or a cost above the money.
    if (!owned || litres <= 0 || litres > 100000 || account.usermoney < cost) return code(kRefused);
    account.usermoney -= cost;
    // The narrowing to int relies on litres being at most 100000 after the check above.
    owned->oil += static_cast<int>(litres);
    Json::Value data = code(0);
    data["carid"] = owned->carid;
    data["caroil"] = owned->oil;
    data["usermoney"] = Json::Int64(account.usermoney);
    return data;
}

// Every envelope the room service keeps, the latest first.
std::vector<const RedEnvelope*> envelopes(const DemoWorld& world) {
    std::vector<const RedEnvelope*> all;
    for (const auto& [roomid, room] : world.rooms)
        for (const auto& [respid, envelope] : room.envelopes) all.push_back(&envelope);
    // Sorting by descending respid gives the newest-first order. The pointers point into the
    // rooms' envelope containers and stay valid while the world is unchanged within one operation.
    std::sort(all.begin(), all.end(), [](const RedEnvelope* a, const RedEnvelope* b) { return a->respid > b->respid; });
    return all;
}

// One page of `entries` as the reply's "items", with "haspage" 1 when a
// later page holds more.
Json::Value page(const std::vector<Json::Value>& entries, const Json::Value& request) {
    // A negative page number is clamped to 0.
    const int pages = std::max(0, readInt(request, "pages"));
    Json::Value data = code(0);
    data["items"] = Json::Value(Json::arrayValue);
    // Pages count from 0. With pages 2, first is 12 and entries 12 to 17 are listed; haspage is 1
    // only when more than 18 entries exist.
    const std::size_t first = static_cast<std::size_t>(pages) * kPageSize;
    for (std::size_t i = first; i < entries.size() && i < first + kPageSize; ++i) data["items"].append(entries[i]);
    data["haspage"] = entries.size() > first + kPageSize ? 1 : 0;
    return data;
}

// An unknown user gives an empty name rather than a refusal.
std::string nameOf(DemoWorld& world, int userid) {
    const Account* account = world.findAccount(userid);
    return account ? account->username : std::string();
}

Json::Value redReceiveLog(DemoWorld& world, Account& account, const Json::Value& request) {
    std::vector<Json::Value> entries;
    for (const RedEnvelope* envelope : envelopes(world)) {
        for (const EnvelopeGrab& grab : envelope->grabs) {
            // One entry per grab by this account, so an envelope this account grabbed from twice
            // would give two entries.
            if (grab.userid != account.userid) continue;
            Json::Value item;
            item["respid"] = envelope->respid;
            item["userid"] = envelope->fromid;
            item["robtype"] = envelope->types;
            item["robprice"] = Json::Int64(grab.amount);
            item["username"] = nameOf(world, envelope->fromid);
            item["createtime"] = grab.time;
            entries.push_back(item);
        }
    }
    return page(entries, request);
}

Json::Value redSendoutLog(DemoWorld& world, Account& account, const Json::Value& request) {
    std::vector<Json::Value> entries;
    for (const RedEnvelope* envelope : envelopes(world)) {
        // Keeps only envelopes this account sent; robnum below counts the grabs made so far.
        if (envelope->fromid != account.userid) continue;
        Json::Value item;
        item["type"] = envelope->types;
        item["price"] = Json::Int64(envelope->price);
        item["respid"] = envelope->respid;
        item["number"] = envelope->number;
        item["robnum"] = static_cast<int>(envelope->grabs.size());
        item["status"] = envelope->status;
        item["createtime"] = envelope->createtime;
        entries.push_back(item);
    }
    return page(entries, request);
}

Json::Value redDetails(DemoWorld& world, Account&, const Json::Value& request) {
    const int respid = readInt(request, "respid");
    // Returns the first envelope in any room with the requested respid, unpaged. An unknown respid
    // gives kRefused.
    for (const RedEnvelope* envelope : envelopes(world)) {
        if (envelope->respid != respid) continue;
        Json::Value data = code(0);
        data["number"] = envelope->number;
        data["robnum"] = static_cast<int>(envelope->grabs.size());
        data["userid"] = envelope->fromid;
        data["username"] = nameOf(world, envelope->fromid);
        data["createtime"] = envelope->createtime;
        data["items"] = Json::Value(Json::arrayValue);
        for (const EnvelopeGrab& grab : envelope->grabs) {
            Json::Value item;
            item["userid"] = grab.userid;
            item["robprice"] = Json::Int64(grab.amount);
            item["username"] = nameOf(world, grab.userid);
            item["createtime"] = grab.time;
            data["items"].append(item);
        }
        return data;
    }
    return code(kRefused);
}

using Operation = std::function<Json::Value(DemoWorld&, Account&, const Json::Value&)>;

const std::map<std::string, Operation>& operations() {
    // The function-local static is built once, on first use, and C++ makes that initialisation
    // thread-safe. std::map keeps the types sorted, which fixes the order of redCarRequestTypes.
    static const std::map<std::string, Operation> table = {
        {"_msg_car_mall_info_req", carMall},
        {"_msg_car_purchase_req", carPurchase},
        {"_msg_car_mine_req", carMine},
        {"_msg_car_start_req", carStart},
        {"_msg_car_price_oil_req", carPriceOil},
        {"_msg_car_refuel_req", carRefuel},
        {"_msg_red_receive_log_req", redReceiveLog},
        {"_msg_red_sendout_log_req", redSendoutLog},
        {"_msg_red_details_req", redDetails},
    };
    return table;
}

}  // namespace

const std::vector<std::string>& redCarRequestTypes() {
    // Built once from the table's keys, so it always matches the types answerRedCar accepts.
    static const std::vector<std::string> types = [] {
        std::vector<std::string> names;
        for (const auto& [type, operation] : operations()) names.push_back(type);
        return names;
    }();
    return types;
}

std::optional<Json::Value> answerRedCar(DemoWorld& world, const std::string& type, const Json::Value& data) {
    auto operation = operations().find(type);
    // An unknown type gives nullopt rather than a refusal, so the caller can tell "not mine" from
    // "refused".
    if (operation == operations().end()) return std::nullopt;
    const int userid = readInt(data, "userid");
    Account* account = world.findAccount(userid);
    // Refuses an unknown account, userid 0, or a token whose user is not this userid. For example,
    // userid 7 sent with a token issued to user 9 gets kRefused.
    if (!account || userid == 0 || world.userOfToken(readText(data, "usertoken")) != userid) return code(kRefused);
    return operation->second(world, *account, data);
}

}  // namespace services
