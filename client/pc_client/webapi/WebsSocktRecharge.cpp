// The recharge log and the level-keeping figures.
#include "webapi/WebsSockt.h"

#include "webapi/UserRequest.h"

namespace {

// This table does not include status; status is set separately from paid().
const webs::Fields<_tagPayLogItems> kPayLog = {
    {"paynumber", &_tagPayLogItems::paynumber},
    {"moneynumber", &_tagPayLogItems::moneynumber},
    {"orderid", &_tagPayLogItems::orderid},
    {"createtime", &_tagPayLogItems::createtime},
};

using Relegation = _msg_user_relegation_resp;
// Level-keeping figures, read from the top of the reply with recordReader.
const webs::Fields<Relegation> kRelegation = {
    {"paynum", &Relegation::paynum},
    {"updatenum", &Relegation::updatenum},
    {"relegationnum", &Relegation::relegationnum},
    {"lastday", &Relegation::lastday},
};

// A recharge counts as paid only when the service says so: an entry without
// a status is shown as failed, never as paid.
bool paid(const Json::Value& entry) { return webs::hasMember(entry, "status") && webs::readInt(entry, "status") == 0; }

}  // namespace

void libWebsSockt::requestUserPayLog(int userid, std::wstring usertoken, int nindex,
                                     RecordCallback<_msg_user_pay_log_resp> callback) {
    Json::Value data = webs::userRequest(userid, ansi(usertoken));
    data["nindex"] = nindex;
    exchange("_msg_user_pay_log_req", data, [&callback](const Json::Value& reply) -> Completion {
        if (webs::readServiceCode(reply) != 0) return {};
        auto record = std::make_unique<_msg_user_pay_log_resp>();
        // carnumber is read from the top of the reply, next to the list.
        record->carnumber = webs::readInt(reply, "carnumber");
        record->items = webs::readList(reply, "items", kPayLog);
        // The raw list is taken again with ListForm::ArrayOrNone, so a missing "items" gives an
        // empty array and the loop does not run.
        const Json::Value& list = webs::listMember(reply, "items", webs::ListForm::ArrayOrNone);
        // Entry i takes paid() of raw element i, which relies on readList yielding one entry per
        // array element, in order. For example, the raw list [{"status":0},{}] gives true, then
        // false.
        for (Json::ArrayIndex i = 0; i < list.size(); ++i) record->items[i].status = paid(list[i]);
        return handOver(std::move(record), callback);
    });
}

void libWebsSockt::requestUserRelegation(int userid, std::wstring usertoken,
                                         RecordCallback<_msg_user_relegation_resp> callback) {
    exchange("_msg_user_relegation_req", webs::userRequest(userid, ansi(usertoken)),
             recordReader(kRelegation, std::move(callback)));
}
