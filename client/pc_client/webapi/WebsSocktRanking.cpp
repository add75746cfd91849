// The room's manager list and its gift ranking, one page each.
#include "webapi/WebsSockt.h"

#include "webapi/UserRequest.h"

#include <memory>

namespace {

// Room manager entries: the user's id, level and name.
const webs::Fields<_tagRoomManageItems> kManager = {
    {"userid", &_tagRoomManageItems::userid},
    {"userlevel", &_tagRoomManageItems::userlevel},
    {"username", &_tagRoomManageItems::username},
};

// Gift ranking entries: the user, the user's level, head id, total gift price and name.
const webs::Fields<_tagRoomUserTopItems> kTopUser = {
    {"userid", &_tagRoomUserTopItems::userid},         {"userlevel", &_tagRoomUserTopItems::userlevel},
    {"userheadid", &_tagRoomUserTopItems::userheadid}, {"propprice", &_tagRoomUserTopItems::propprice},
    {"username", &_tagRoomUserTopItems::username},
};

// Builds on userRequest by adding the page and the room; each request below sends this same
// document.
Json::Value roomPageRequest(int userid, const std::string& usertoken, int roomid, int pages) {
    Json::Value data = webs::userRequest(userid, usertoken);
    data["pages"] = pages;
    data["roomid"] = roomid;
    return data;
}

}  // namespace

void libWebsSockt::requestRoomManageList(int userid, std::wstring usertoken, int roomid, int pages,
                                         ManageListCallback callback) {
    exchange("_msg_room_manage_list_req", roomPageRequest(userid, ansi(usertoken), roomid, pages),
             [&callback](const Json::Value& reply) -> Completion {
                 if (webs::readServiceCode(reply) != 0) return {};
                 // pagesize is read from the top of the reply and handed over with the entries.
                 const int pagesize = webs::readInt(reply, "pagesize");
                 auto entries =
                     std::make_shared<std::vector<_tagRoomManageItems>>(webs::readList(reply, "items", kManager));
                 // The entries are moved out of the shared vector into the callback, together with
                 // pagesize.
                 return [entries, pagesize, &callback] { callback(std::move(*entries), pagesize); };
             });
}

void libWebsSockt::requestRoomUserTop(int userid, std::wstring usertoken, int roomid, int pages,
                                      UserTopCallback callback) {
    exchange("_msg_room_user_top_req", roomPageRequest(userid, ansi(usertoken), roomid, pages),
             [&callback](const Json::Value& reply) -> Completion {
                 if (webs::readServiceCode(reply) != 0) return {};
                 auto entries =
                     std::make_shared<std::vector<_tagRoomUserTopItems>>(webs::readList(reply, "items", kTopUser));
                 // The ranking hands over only its entries; no page size is read.
                 return [entries, &callback] { callback(std::move(*entries)); };
             });
}
