// The start-up configuration and the room service's address.
#include "webapi/WebsSockt.h"

#include "model/UserObj.h"
#include "webapi/WebsContext.h"

namespace {

using Conf = _msg_init_res_conf_resp;
// Start-up configuration fields, read from the reply by recordReader.
const webs::Fields<Conf> kInitResConf = {
    {"appid", &Conf::appid},         {"appkey", &Conf::appkey},         {"appsign", &Conf::appsign},
    {"appsecret", &Conf::appsecret}, {"apppushurl", &Conf::apppushurl}, {"appplayurl", &Conf::appplayurl},
};

using Service = _msg_room_service_resp;
// Room service fields; whether the reply carries roomport and roomhost also decides what the
// context keeps.
const webs::Fields<Service> kRoomService = {
    {"appid", &Service::appid},       {"barsid", &Service::barsid},     {"navsid", &Service::navsid},
    {"roomid", &Service::roomid},     {"roomport", &Service::roomport}, {"appkey", &Service::appkey},
    {"roomhost", &Service::roomhost}, {"roomimgs", &Service::roomimgs},
};

}  // namespace

// Sends the user's id and token; the record filled through kInitResConf goes to the callback.
void libWebsSockt::requestInitResConf(int userid, std::wstring usertoken,
                                      RecordCallback<_msg_init_res_conf_resp> callback) {
    Json::Value data(Json::objectValue);
    data["userid"] = userid;
    data["usertoken"] = ansi(usertoken);
    exchange("_msg_init_res_conf_req", data, recordReader(kInitResConf, std::move(callback)));
}

void libWebsSockt::requestRoomService(int userid, bool online, std::wstring usertoken, int roomid,
                                      RecordCallback<_msg_room_service_resp> callback) {
    Json::Value data(Json::objectValue);
    data["roomid"] = roomid;
    data["userid"] = userid;
    // online goes out as a JSON boolean.
    data["online"] = online;
    data["usertoken"] = ansi(usertoken);
    // Unlike the plain record readers, this one also writes the reply's values into the shared
    // context and the current user.
    exchange("_msg_room_service_req", data, [this, &callback](const Json::Value& reply) -> Completion {
        if (webs::readServiceCode(reply) != 0) return {};
        auto record = std::make_unique<Service>();
        webs::readFields(reply, *record, kRoomService);
        // The status given to the user comes from the reply's online member, not from the online
        // argument that was sent.
        const bool invisible = webs::readFlag(reply, "online");
        // Presence is checked on the raw reply because the record, value-initialised by
        // make_unique, holds a port and a host either way.
        const bool hasPort = webs::hasMember(reply, "roomport");
        const bool hasHost = webs::hasMember(reply, "roomhost");
        // The extra step receives the filled record and copies its room values into m_context and
        // the current user.
        return handOver<Service>(std::move(record), callback, [=, this](const Service& service) {
            // Set unconditionally, unlike the port and host below.
            m_context.setRoomId(service.roomid);
            // Without an address the room keeps the one it has: an empty host
            // or port 0 can never be connected to.
            if (hasPort) m_context.setRoomPort(service.roomport);
            if (hasHost) m_context.setRoomHost(service.roomhost);
            m_context.getCurrentUser()->setOnlineStatus(invisible);
        });
    });
}
