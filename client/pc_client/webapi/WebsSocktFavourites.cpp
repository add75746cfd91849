// The user's favourite rooms and the room search.
#include "webapi/WebsSockt.h"

void libWebsSockt::requestCollectRoom(int userid, std::wstring usertoken, int roomid,
                                      std::function<void(int)> callback) {
    Json::Value data(Json::objectValue);
    data["roomid"] = roomid;
    data["userid"] = userid;
    data["usertoken"] = ansi(usertoken);
    requestServiceCode("_msg_collect_room_req", data, [&callback](int& code) { callback(code); });
}

// "status": true takes the room off the favourites, false off another of the
// user's room lists.
void libWebsSockt::requestDeleteLogRoom(int userid, std::wstring usertoken, int roomid, bool status,
                                        std::function<void(int)> callback) {
    Json::Value data(Json::objectValue);
    data["status"] = status;
    data["roomid"] = roomid;
    data["userid"] = userid;
    data["usertoken"] = ansi(usertoken);
    requestServiceCode("_msg_delete_log_room_req", data, [&callback](int& code) { callback(code); });
}

// The keyword is typed by the user and goes as UTF-8.
void libWebsSockt::requestSearchRoom(int userid, std::wstring usertoken, std::wstring keyword,
                                     RecordCallback<_msg_child_nav_items_resp> callback) {
    Json::Value data(Json::objectValue);
    data["userid"] = userid;
    data["keyword"] = utf8(keyword);
    data["usertoken"] = ansi(usertoken);
    exchange("_msg_search_room_req", data, roomListReader(std::move(callback)));
}
