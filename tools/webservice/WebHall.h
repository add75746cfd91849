// The hall of the local web service: categories, rooms, banners, search,
// and each user's favourite and recently visited rooms, kept while the
// service runs. Built from the demo's "hall" member:
// {"people": n, "categories": [{"id", "name", "children": [{"id", "name"}]}],
//  "rooms": [{"roomid", "category", "roomname", "usernumber", "roomimage"}],
//  "swiper": [...], "recent": {"<userid>": [roomid, ...]}}.
// Child entry 1 of the first category is the user's favourites (type 1),
// child 2 his recent rooms (type 2). Given an account store, the recent
// rooms and the rooms' user counts are the store's. Not thread-safe: the
// caller locks.
#pragma once

#include "AccountStore.h"

#include <json/value.h>

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace webservice {

class WebHall {
public:
    static constexpr int kFavourites = 1;
    static constexpr int kRecent = 2;
    explicit WebHall(const Json::Value& hall);

    // A room the store does not know counts its demo "usernumber" and keeps
    // its demo "roomname".
    void setAccounts(std::shared_ptr<AccountStore> accounts) { m_accounts = std::move(accounts); }

    // The reply data of a hall request type, or nullopt for another type.
    std::optional<Json::Value> answer(const std::string& type, const Json::Value& request);

private:
    Json::Value navigation() const;
    Json::Value roomList(const std::vector<int>& ids) const;
    std::vector<int> roomsOf(int userid, int id) const;
    std::vector<int> search(const std::string& keyword) const;
    int usersIn(int roomid) const;
    // A room the store does not know keeps its demo name.
    std::string roomName(int roomid) const;

    Json::Value m_hall;
    std::vector<int> m_order;
    std::map<int, Json::Value> m_rooms;
    std::map<int, std::vector<int>> m_favourites;
    std::map<int, std::vector<int>> m_recent;
    std::shared_ptr<AccountStore> m_accounts;
};

}  // namespace webservice
