// The car mall and the user's garage.
#include "webapi/WebsSockt.h"

#include "model/UserObj.h"
#include "webapi/WebsContext.h"

namespace {

// These fields map the reply members onto _tagCarItems; kGarageCar differs only in filling
// carprice from "startoil".
const webs::Fields<_tagCarItems> kMallCar = {
    {"carid", &_tagCarItems::carid},       {"caroil", &_tagCarItems::caroil},   {"status", &_tagCarItems::status},
    {"carprice", &_tagCarItems::carprice}, {"carname", &_tagCarItems::carname},
};

// A garage car names the oil it needs to start where a mall car names its price.
const webs::Fields<_tagCarItems> kGarageCar = {
    {"carid", &_tagCarItems::carid},       {"caroil", &_tagCarItems::caroil},   {"status", &_tagCarItems::status},
    {"startoil", &_tagCarItems::carprice}, {"carname", &_tagCarItems::carname},
};

// This is the base body of every car request; the token comes in already converted to ANSI.
Json::Value userRequest(int userid, const std::string& usertoken) {
    Json::Value data(Json::objectValue);
    data["userid"] = userid;
    data["usertoken"] = usertoken;
    return data;
}

// The car body is the user body plus "carid".
Json::Value carRequest(int userid, const std::string& usertoken, int carid) {
    Json::Value data = userRequest(userid, usertoken);
    data["carid"] = carid;
    return data;
}

}  // namespace

// `true` selects kMallCar and setCarMall; requestCarMine passes false for kGarageCar and
// setMyCars.
void libWebsSockt::requestCarMallInfo(int userid, std::wstring usertoken, std::function<void(bool)> callback) {
    requestCarList("_msg_car_mall_info_req", userid, usertoken, true, std::move(callback));
}

void libWebsSockt::requestCarMine(int userid, std::wstring usertoken, std::function<void(bool)> callback) {
    requestCarList("_msg_car_mine_req", userid, usertoken, false, std::move(callback));
}

// The whole list replaces the configuration's; a successful reply without a
// list of cars leaves it empty.
void libWebsSockt::requestCarList(const char* type, int userid, const std::wstring& usertoken, bool mall,
                                  std::function<void(bool)> callback) {
    exchange(type, userRequest(userid, ansi(usertoken)),
             [this, mall, &callback](const Json::Value& reply) -> Completion {
                 if (webs::readServiceCode(reply) != 0) return {};
                 // A missing or non-array "items" gives an empty list, but an entry with a
                 // wrong-typed member throws, so nothing is replaced. The list is shared so that
                 // copies of the completion do not copy it.
                 auto cars = std::make_shared<std::vector<_tagCarItems>>(
                     webs::readList(reply, "items", mall ? kMallCar : kGarageCar));
                 return [this, mall, cars, &callback] {
                     // The vector is moved out, which works because postDocument runs the
                     // completion once.
                     if (mall)
                         m_context.setCarMall(std::move(*cars));
                     else
                         m_context.setMyCars(std::move(*cars));
                     // Only `true` is ever passed; on failure there is no call at all.
                     callback(true);
                 };
             });
}

void libWebsSockt::requestCarPurchase(int userid, std::wstring usertoken, int carid,
                                      std::function<void(int64_t&)> callback) {
    exchange("_msg_car_purchase_req", carRequest(userid, ansi(usertoken), carid),
             [this, &callback](const Json::Value& reply) -> Completion {
                 if (webs::readServiceCode(reply) != 0) return {};
                 // This is read only so that a non-numeric userid fails the reply.
                 webs::readInt(reply, "userid");  // not used, but must be a number
                 // An absent balance becomes nullopt, and the purchase does not store the balance
                 // itself.
                 const std::optional<int64_t> usermoney = webs::readOptionalInt64(reply, "usermoney");
                 return [this, usermoney, &callback] {
                     // The receiver stores what it is handed: without a new
                     // balance it gets the one the user has.
                     int64_t money = usermoney ? *usermoney : m_context.getCurrentUser()->getUserMoney();
                     callback(money);
                 };
             });
}

void libWebsSockt::requestCarStart(int userid, std::wstring usertoken, int carid, std::function<void(int&)> callback) {
    exchange("_msg_car_start_req", carRequest(userid, ansi(usertoken), carid),
             [&callback](const Json::Value& reply) -> Completion {
                 if (webs::readServiceCode(reply) != 0) return {};
                 // The id handed over is the reply's, not the one sent, so a reply without "carid"
                 // gives 0.
                 const int started = webs::readInt(reply, "carid");
                 webs::readInt(reply, "userid");
                 return [started, &callback] {
                     int carid = started;
                     callback(carid);
                 };
             });
}

void libWebsSockt::requestCarPriceOil(int userid, std::wstring usertoken, std::function<void(int&, int&)> callback) {
    exchange("_msg_car_price_oil_req", userRequest(userid, ansi(usertoken)),
             [&callback](const Json::Value& reply) -> Completion {
                 if (webs::readServiceCode(reply) != 0) return {};
                 // The values are handed over in the order (caroil, priceoil), as read from the
                 // reply.
                 const int caroil = webs::readInt(reply, "caroil");
                 const int priceoil = webs::readInt(reply, "priceoil");
                 return [caroil, priceoil, &callback] {
                     int oil = caroil;
                     int price = priceoil;
                     callback(oil, price);
                 };
             });
}

void libWebsSockt::requestCarRefuel(int userid, std::wstring usertoken, int carid, int oilsize,
                                    std::function<void(int&, int&)> callback) {
    Json::Value data = carRequest(userid, ansi(usertoken), carid);
    // The refuel body is the car body plus the amount of oil.
    data["oilsize"] = oilsize;
    exchange("_msg_car_refuel_req", data, [this, &callback](const Json::Value& reply) -> Completion {
        if (webs::readServiceCode(reply) != 0) return {};
        const int refuelled = webs::readInt(reply, "carid");
        const int caroil = webs::readInt(reply, "caroil");
        const std::optional<int64_t> usermoney = webs::readOptionalInt64(reply, "usermoney");
        return [this, refuelled, caroil, usermoney, &callback] {
            // Unlike the purchase, the refuel stores the new balance itself when the reply names
            // one; without one the balance is left alone.
            if (usermoney) m_context.getCurrentUser()->setUserMoney(*usermoney);
            int car = refuelled;
            int oil = caroil;
            // The callback receives the reply's carid and caroil, each copied into a local because
            // the callback takes references.
            callback(car, oil);
        };
    });
}
