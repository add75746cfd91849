// Horns: paid lines that every room hears, each carrying the room its sender
// is in so that a big horn's link can lead there.
#include "RoomService.h"

#include "JsonRead.h"
#include "WorldJson.h"

namespace services {

void RoomService::horn(const Actor& actor, const Json::Value& data, Outbox& out) {
    const int msgtype = readInt(data, "msgtype");
    const std::int64_t price = readInt64(m_world.greeting, msgtype == kBigHorn ? "big_horn" : "small_horn");
    Account& from = *actor.account;
    if (price < 0) return refuse(actor, out);
    if (from.usermoney < price) return refuse(actor, out, NotEnoughMoney);
    from.usermoney -= price;

    Json::Value line = replyData(0);
    line["roomid"] = actor.room->roomid;
    line["fromid"] = actor.userid;
    line["fromlevel"] = from.userlevel;
    line["fromdepot"] = from.userdepot;
    line["fromname"] = from.username;
    line["toid"] = 0;
    line["tolevel"] = 0;
    line["todepot"] = 0;
    line["toname"] = std::string();
    line["msgtype"] = msgtype;
    line["content"] = readText(data, "content");
    for (auto& [roomid, room] : m_world.rooms) sendToRoom(room, "_msg_chat_msg_resp", line, out);
}

}  // namespace services
