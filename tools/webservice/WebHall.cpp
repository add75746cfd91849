/*
 * Answers the hall's request types from the demo's hall document, which the constructor splits
 * into rooms by id, their demo order and per-user recent lists. Each answer reads the request's
 * type and userid, then builds room items through roomList, which asks usersIn and roomName; these
 * prefer the account store's live values when one is set. Favourites live only in this object and
 * start empty. Recent rooms come from the store when there is one, else from the demo's lists,
 * which deletions edit.
 */
#include "WebHall.h"

#include <algorithm>

namespace webservice {

namespace {

Json::Value withCode(Json::Value data, int code) {
    data["serviceCode"] = code;
    return data;
}

// Reads a number given as a JSON int or as text. Text goes through std::stoi, so "12abc" gives 12.
// "abc", text out of int range, a missing member or any other type all give 0.
int numberField(const Json::Value& request, const char* name) {
    const Json::Value& value = request[name];
    if (value.isInt()) return value.asInt();
    if (value.isString()) {
        try {
            return std::stoi(value.asString());
        } catch (const std::exception&) {
            return 0;
        }
    }
    return 0;
}

}  // namespace

WebHall::WebHall(const Json::Value& hall) : m_hall(hall) {
    for (const Json::Value& room : hall["rooms"]) {
        const int id = room["roomid"].asInt();
        m_order.push_back(id);
        m_rooms[id] = room;
    }
    const Json::Value& recent = hall["recent"];
    // Each key of "recent" is a user id read by std::stoi, so a key that is not a number throws
    // out of the constructor.
    for (const std::string& user : recent.getMemberNames())
        for (const Json::Value& id : recent[user]) m_recent[std::stoi(user)].push_back(id.asInt());
}

int WebHall::usersIn(int roomid) const {
    if (m_accounts)
        if (std::optional<int> live = m_accounts->usersIn(roomid)) return *live;
    // A negative demo count shows as 0. at() throws for an id the demo lacks, so callers pass only
    // ids from m_order or ids already checked.
    return std::max(0, m_rooms.at(roomid)["usernumber"].asInt());
}

std::string WebHall::roomName(int roomid) const {
    if (m_accounts)
        if (std::optional<std::string> live = m_accounts->roomName(roomid)) return *live;
    return m_rooms.at(roomid)["roomname"].asString();
}

Json::Value WebHall::navigation() const {
    Json::Value nav(Json::objectValue);
    nav["people"] = 0;
    nav["parent"] = Json::Value(Json::arrayValue);
    nav["child"] = Json::Value(Json::arrayValue);
    int people = 0;
    for (int id : m_order) people += usersIn(id);
    nav["people"] = people;
    bool first = true;
    for (const Json::Value& category : m_hall["categories"]) {
        Json::Value parent(Json::objectValue);
        parent["id"] = category["id"];
        parent["type"] = 1;
        parent["name"] = category["name"];
        parent["icon"] = "";
        nav["parent"].append(parent);
        for (const Json::Value& entry : category["children"]) {
            Json::Value child(Json::objectValue);
            const int id = entry["id"].asInt();
            child["id"] = id;
            child["idx"] = category["id"];
            // A child gets type 1 only in the first category and only with id 1. Every other
            // child, the recent rooms among them, gets type 2.
            child["type"] = first && id == kFavourites ? kFavourites : 2;
            child["number"] = 0;
            child["name"] = entry["name"];
            child["icon"] = "";
            nav["child"].append(child);
        }
        first = false;
    }
    return nav;
}

Json::Value WebHall::roomList(const std::vector<int>& ids) const {
    Json::Value items(Json::arrayValue);
    for (int id : ids) {
        auto room = m_rooms.find(id);
        // Ids the demo does not know, such as a recent room that only the store has, are dropped
        // rather than listed.
        if (room == m_rooms.end()) continue;
        Json::Value item(Json::objectValue);
        item["barsid"] = 1;
        item["navsid"] = room->second["category"];
        item["roomid"] = id;
        item["usernumber"] = usersIn(id);
        item["roomname"] = roomName(id);
        item["roomimage"] = room->second["roomimage"];
        items.append(item);
    }
    return items;
}

std::vector<int> WebHall::roomsOf(int userid, int id) const {
    if (id == kRecent && m_accounts) return m_accounts->recentRooms(userid);
    // Ids 1 and 2 always mean these lists, so a category numbered 1 or 2 is never listed by
    // category. A user with no entry gets an empty list.
    if (id == kFavourites || id == kRecent) {
        const auto& lists = id == kFavourites ? m_favourites : m_recent;
        auto found = lists.find(userid);
        return found == lists.end() ? std::vector<int>{} : found->second;
    }
    std::vector<int> ids;
    for (int room : m_order)
        if (m_rooms.at(room)["category"].asInt() == id) ids.push_back(room);
    return ids;
}

std::vector<int> WebHall::search(const std::string& keyword) const {
    std::vector<int> ids;
    for (int room : m_order)
        if (std::to_string(room) == keyword || roomName(room).find(keyword) != std::string::npos) ids.push_back(room);
    return ids;
}

std::optional<Json::Value> WebHall::answer(const std::string& type, const Json::Value& request) {
    const int userid = numberField(request, "userid");
    Json::Value data(Json::objectValue);
    if (type == "_msg_hall_nav_req") return withCode(navigation(), 0);
    if (type == "_msg_parent_nav_items_req") {
        data["swiper"] = m_hall["swiper"];
        data["items"] = roomList(m_order);
        return withCode(data, 0);
    }
    if (type == "_msg_child_nav_items_req") {
        data["items"] = roomList(roomsOf(userid, numberField(request, "id")));
        return withCode(data, 0);
    }
    if (type == "_msg_search_room_req") {
        const std::string keyword = request["keyword"].asString();
        data["items"] = roomList(keyword.empty() ? std::vector<int>{} : search(keyword));
        return withCode(data, 0);
    }
    if (type == "_msg_collect_room_req") {
        const int room = numberField(request, "roomid");
        std::vector<int>& favourites = m_favourites[userid];
        // Code 1 refuses a room the demo lacks or one already listed. The lookup with [] has
        // already left an empty list for the user even when it refuses.
        if (!m_rooms.count(room) || std::count(favourites.begin(), favourites.end(), room)) return withCode(data, 1);
        favourites.push_back(room);
        return withCode(data, 0);
    }
    if (type == "_msg_delete_log_room_req") {
        const int room = numberField(request, "roomid");
        // "status" true deletes from the favourites, false from the recent rooms. With a store,
        // the store forgets the room; without one, the demo list is edited. Deleting a room that
        // is not listed changes nothing and still answers code 0.
        const bool favourite = request["status"].asBool();
        if (!favourite && m_accounts) {
            m_accounts->forgetRecentRoom(userid, room);
            return withCode(data, 0);
        }
        std::vector<int>& list = favourite ? m_favourites[userid] : m_recent[userid];
        list.erase(std::remove(list.begin(), list.end(), room), list.end());
        return withCode(data, 0);
    }
    return std::nullopt;
}

}  // namespace webservice
