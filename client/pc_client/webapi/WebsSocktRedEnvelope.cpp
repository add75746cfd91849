// The pages of red envelopes grabbed and sent, and one envelope's grabs.
#include "webapi/WebsSockt.h"

#include <memory>

namespace {

using Received = _tagRedReceiveItems;
// Grabbed envelopes: which envelope, who grabbed it, how it was grabbed, the amount, the name and
// the time.
const webs::Fields<Received> kReceived = {
    {"respid", &Received::respid},     {"userid", &Received::userid},     {"robtype", &Received::robtype},
    {"robprice", &Received::robprice}, {"username", &Received::username}, {"createtime", &Received::createtime},
};

using Sent = _tagRedSendoutItems;
// Sent envelopes: type, total price, count, number grabbed, status, envelope id and time.
const webs::Fields<Sent> kSent = {
    {"type", &Sent::type},     {"price", &Sent::price},   {"number", &Sent::number},         {"robnum", &Sent::robnum},
    {"status", &Sent::status}, {"respid", &Sent::respid}, {"createtime", &Sent::createtime},
};

using Grab = _tagRedGrabItems;
// One grab of an envelope: the user, the amount, the name and the time.
const webs::Fields<Grab> kGrab = {
    {"userid", &Grab::userid},
    {"robprice", &Grab::robprice},
    {"username", &Grab::username},
    {"createtime", &Grab::createtime},
};

using Details = _msg_red_details_resp;
// Envelope-level figures, read from the top of the details reply.
const webs::Fields<Details> kDetails = {
    {"number", &Details::number},     {"robnum", &Details::robnum},         {"userid", &Details::userid},
    {"username", &Details::username}, {"createtime", &Details::createtime},
};

}  // namespace

// Shared body of both log requests: type is the message name, and the reader is passed on
// unchanged.
void libWebsSockt::requestRedLog(const char* type, int userid, const std::wstring& usertoken, int pages,
                                 const Reader& read) {
    Json::Value data(Json::objectValue);
    data["pages"] = pages;
    data["userid"] = userid;
    data["usertoken"] = ansi(usertoken);
    exchange(type, data, read);
}

// In the two logs an "items" that is missing or no array is an empty page.
void libWebsSockt::requestRedReceiveLog(int userid, std::wstring usertoken, int pages,
                                        RecordCallback<_msg_red_receive_log_resp> callback) {
    requestRedLog("_msg_red_receive_log_req", userid, usertoken, pages,
                  [&callback](const Json::Value& reply) -> Completion {
                      if (webs::readServiceCode(reply) != 0) return {};
                      auto record = std::make_unique<_msg_red_receive_log_resp>();
                      // haspage is read as an integer from the top of the reply.
                      record->haspage = webs::readInt(reply, "haspage");
                      // After the list is read, a negative robprice in any entry throws
                      // ReplyError, so the whole page is rejected and nothing is handed over.
                      record->items = webs::readList(reply, "items", kReceived);
                      // The amount grabbed is an unsigned number.
                      for (const Received& entry : record->items)
                          if (entry.robprice < 0) throw webs::ReplyError("amount grabbed below zero");
                      return handOver(std::move(record), callback);
                  });
}

void libWebsSockt::requestRedSendoutLog(int userid, std::wstring usertoken, int pages,
                                        RecordCallback<_msg_red_sendout_log_resp> callback) {
    requestRedLog("_msg_red_sendout_log_req", userid, usertoken, pages,
                  [&callback](const Json::Value& reply) -> Completion {
                      if (webs::readServiceCode(reply) != 0) return {};
                      auto record = std::make_unique<_msg_red_sendout_log_resp>();
                      record->haspage = webs::readInt(reply, "haspage");
                      // The sent log has no check on amounts, unlike the grabbed log.
                      record->items = webs::readList(reply, "items", kSent);
                      return handOver(std::move(record), callback);
                  });
}

void libWebsSockt::requestRedDetails(int userid, std::wstring usertoken, int respid,
                                     RecordCallback<_msg_red_details_resp> callback) {
    Json::Value data(Json::objectValue);
    data["respid"] = respid;
    data["userid"] = userid;
    data["usertoken"] = ansi(usertoken);
    exchange("_msg_red_details_req", data, [&callback](const Json::Value& reply) -> Completion {
        if (webs::readServiceCode(reply) != 0) return {};
        auto record = std::make_unique<Details>();
        // The envelope's own figures are read before its grabs, into the same record.
        webs::readFields(reply, *record, kDetails);
        // Grabs given as anything but an array leave the envelope without grabs.
        record->items = webs::readList(reply, "items", kGrab);
        return handOver(std::move(record), callback);
    });
}
