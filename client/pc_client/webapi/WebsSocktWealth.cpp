// The user's balances and the logs of gifts received and sent.
#include "webapi/WebsSockt.h"

namespace {

using Wealth = _msg_user_wealth_resp;
// The user's balances and time counters in the room, filled by recordReader.
const webs::Fields<Wealth> kWealth = {
    {"roomid", &Wealth::roomid},           {"userid", &Wealth::userid},           {"usermoney", &Wealth::usermoney},
    {"propmoney", &Wealth::propmoney},     {"valuemoney", &Wealth::valuemoney},   {"onlinetime", &Wealth::onlinetime},
    {"inwheattime", &Wealth::inwheattime}, {"managestime", &Wealth::managestime},
};

// One gift log entry, read from each element of the items list.
const webs::Fields<_tagPropLogItems> kPropLog = {
    {"userid", &_tagPropLogItems::userid},       {"propnum", &_tagPropLogItems::propnum},
    {"propprice", &_tagPropLogItems::propprice}, {"propname", &_tagPropLogItems::propname},
    {"propunit", &_tagPropLogItems::propunit},   {"createtime", &_tagPropLogItems::createtime},
};

}  // namespace

// Sends room, user and token; the record filled through kWealth goes to the callback.
void libWebsSockt::requestUserWealth(int roomid, int userid, std::wstring usertoken,
                                     RecordCallback<_msg_user_wealth_resp> callback) {
    Json::Value data(Json::objectValue);
    data["roomid"] = roomid;
    data["userid"] = userid;
    data["usertoken"] = ansi(usertoken);
    exchange("_msg_user_wealth_req", data, recordReader(kWealth, std::move(callback)));
}

// Received and sent logs both go through requestPropLog, which takes the request type as its first
// argument.
void libWebsSockt::requestReceiveProp(int userid, std::wstring usertoken, int pages, PropLogCallback callback) {
    requestPropLog("_msg_receive_prop_req", userid, usertoken, pages, std::move(callback));
}

void libWebsSockt::requestSendoutProp(int userid, std::wstring usertoken, int pages, PropLogCallback callback) {
    requestPropLog("_msg_sendout_prop_req", userid, usertoken, pages, std::move(callback));
}

void libWebsSockt::requestPropLog(const char* type, int userid, const std::wstring& usertoken, int pages,
                                  PropLogCallback callback) {
    Json::Value data(Json::objectValue);
    // pages goes out as given; the reply's pagesize comes back beside the entries.
    data["pages"] = pages;
    data["userid"] = userid;
    data["usertoken"] = ansi(usertoken);
    exchange(type, data, [&callback](const Json::Value& reply) -> Completion {
        // A refused page builds no completion, so neither entries nor pagesize are passed on.
        if (webs::readServiceCode(reply) != 0) return {};
        // Read while parsing so the completion carries only the number and the entries.
        const int pagesize = webs::readInt(reply, "pagesize");
        auto entries = std::make_shared<std::vector<_tagPropLogItems>>(webs::readList(reply, "items", kPropLog));
        // The entries are moved out of the shared vector into the callback, with pagesize as the
        // second argument.
        return [pagesize, entries, &callback] { callback(std::move(*entries), pagesize); };
    });
}
