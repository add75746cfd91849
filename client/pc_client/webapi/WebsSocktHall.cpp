// Hall navigation and the room lists.
#include "webapi/WebsSockt.h"

namespace {

// Parent navigation entries, read from the reply's "parent".
const webs::Fields<_tagNavParentItems> kParent = {
    {"id", &_tagNavParentItems::id},
    {"type", &_tagNavParentItems::type},
    {"name", &_tagNavParentItems::name},
    {"icon", &_tagNavParentItems::icon},
};

// Child navigation entries, read from the reply's "child".
const webs::Fields<_tagNavChildItems> kChild = {
    {"id", &_tagNavChildItems::id},         {"idx", &_tagNavChildItems::idx},   {"type", &_tagNavChildItems::type},
    {"number", &_tagNavChildItems::number}, {"name", &_tagNavChildItems::name}, {"icon", &_tagNavChildItems::icon},
};

// These counters are read from the top of the hall reply, not from a list, into the same record
// that holds both navigation lists.
const webs::Fields<_msg_hall_nav_resp> kHallCounters = {
    {"people", &_msg_hall_nav_resp::people},
    {"lately", &_msg_hall_nav_resp::lately},
    {"collect", &_msg_hall_nav_resp::collect},
};

// Room entry shared by the child room list, the parent room list and the room search.
const webs::Fields<_tagRoomItems> kRoom = {
    {"barsid", &_tagRoomItems::barsid},     {"navsid", &_tagRoomItems::navsid},
    {"roomid", &_tagRoomItems::roomid},     {"usernumber", &_tagRoomItems::usernumber},
    {"roomname", &_tagRoomItems::roomname}, {"roomimage", &_tagRoomItems::roomimage},
};

const webs::Fields<_tagSwiperItems> kSwiper = {
    {"title", &_tagSwiperItems::title},
    {"imgUrl", &_tagSwiperItems::imgUrl},
    {"jumpUrl", &_tagSwiperItems::jumpUrl},
};

// Builds the document shared by the child and parent room lists; both messages send the same five
// values.
Json::Value roomPageRequest(int userid, const std::string& usertoken, int page, int type, int id) {
    Json::Value data(Json::objectValue);
    data["id"] = id;
    data["type"] = type;
    data["pages"] = page;
    data["userid"] = userid;
    data["usertoken"] = usertoken;
    return data;
}

}  // namespace

void libWebsSockt::requestHallNav(int userid, std::wstring usertoken, RecordCallback<_msg_hall_nav_resp> callback) {
    Json::Value data(Json::objectValue);
    data["userid"] = userid;
    data["usertoken"] = ansi(usertoken);
    // One reply carries the parent list, the child list and the three counters, so one record
    // holds all of them.
    exchange("_msg_hall_nav_req", data, [&callback](const Json::Value& reply) -> Completion {
        if (webs::readServiceCode(reply) != 0) return {};
        auto record = std::make_unique<_msg_hall_nav_resp>();
        record->parent = webs::readList(reply, "parent", kParent);
        record->child = webs::readList(reply, "child", kChild);
        webs::readFields(reply, *record, kHallCounters);
        return handOver(std::move(record), callback);
    });
}

void libWebsSockt::requestChildNavItems(int userid, std::wstring usertoken, int page, int type, int id,
                                        RecordCallback<_msg_child_nav_items_resp> callback) {
    // Child rooms are read by roomListReader, the same reader that the room search uses.
    exchange("_msg_child_nav_items_req", roomPageRequest(userid, ansi(usertoken), page, type, id),
             roomListReader(std::move(callback)));
}

// The callback is moved into the reader, so each reader owns its own copy; a nonzero service code
// gives an empty Completion.
libWebsSockt::Reader libWebsSockt::roomListReader(RecordCallback<_msg_child_nav_items_resp> callback) {
    return [callback = std::move(callback)](const Json::Value& reply) -> Completion {
        if (webs::readServiceCode(reply) != 0) return {};
        auto record = std::make_unique<_msg_child_nav_items_resp>();
        record->items = webs::readList(reply, "items", kRoom);
        return handOver(std::move(record), callback);
    };
}

void libWebsSockt::requestParentNavItems(int userid, std::wstring usertoken, int page, int type, int id,
                                         RecordCallback<_msg_parent_nav_items_resp> callback) {
    // Besides its rooms, the parent page returns entries under "swiper", each read with kSwiper.
    exchange("_msg_parent_nav_items_req", roomPageRequest(userid, ansi(usertoken), page, type, id),
             [&callback](const Json::Value& reply) -> Completion {
                 if (webs::readServiceCode(reply) != 0) return {};
                 auto record = std::make_unique<_msg_parent_nav_items_resp>();
                 record->swiper = webs::readList(reply, "swiper", kSwiper);
                 record->items = webs::readList(reply, "items", kRoom);
                 return handOver(std::move(record), callback);
             });
}
