// The strong box: moving money and points in and out, and its log.
#include "webapi/WebsSockt.h"

#include "webapi/UserRequest.h"

#include <memory>

namespace {

using Deposit = _msg_user_deposit_resp;
// Read for deposit and takeout replies alike: the amounts moved and the balances held by the user
// and in the box.
const webs::Fields<Deposit> kDeposit = {
    {"userid", &Deposit::userid},
    {"money", &Deposit::money},
    {"integral", &Deposit::integral},
    {"usermoney", &Deposit::usermoney},
    {"boxsmoney", &Deposit::boxsmoney},
    {"userintegral", &Deposit::userintegral},
    {"boxsintegral", &Deposit::boxsintegral},
};

// Log entry fields; status is absent from this table and is filled from the raw items afterwards.
const webs::Fields<_tagBoxsLogItems> kBoxLog = {
    {"boxmoney", &_tagBoxsLogItems::boxmoney},
    {"boxminute", &_tagBoxsLogItems::boxminute},
    {"createtime", &_tagBoxsLogItems::createtime},
};

// Adds both amounts to the userRequest base as Json::Int64, so 64-bit values keep their width.
Json::Value moveRequest(int userid, const std::string& usertoken, int64_t usermoney, int64_t propmoney) {
    Json::Value data = webs::userRequest(userid, usertoken);
    data["usermoney"] = static_cast<Json::Int64>(usermoney);
    data["propmoney"] = static_cast<Json::Int64>(propmoney);
    return data;
}

}  // namespace

// A deposit sends no box password, and its reply goes through the shared record reader.
void libWebsSockt::requestUserDeposit(int userid, std::wstring usertoken, int64_t usermoney, int64_t propmoney,
                                      RecordCallback<_msg_user_deposit_resp> callback) {
    exchange("_msg_user_deposit_req", moveRequest(userid, ansi(usertoken), usermoney, propmoney),
             recordReader(kDeposit, std::move(callback)));
}

void libWebsSockt::requestUserTakeout(int userid, std::wstring usertoken, int64_t usermoney, int64_t propmoney,
                                      std::wstring boxpasswd, TakeoutCallback callback) {
    // The service checks the strong-box password as the user typed it.
    Json::Value data = moveRequest(userid, ansi(usertoken), usermoney, propmoney);
    // Only takeout adds this member to the move request.
    data["boxpasswd"] = ansi(boxpasswd);
    exchange("_msg_user_takeout_req", data, [&callback](const Json::Value& reply) -> Completion {
        // The code is the caller's to judge: the record comes with every code.
        const int code = webs::readServiceCode(reply);
        // The unique_ptr sits in a shared_ptr so the completion lambda can be copied, which a
        // lambda holding the unique_ptr itself could not be.
        auto record = std::make_shared<std::unique_ptr<Deposit>>(std::make_unique<Deposit>());
        webs::readFields(reply, **record, kDeposit);
        return [record, code, &callback] {
            // release hands ownership to the callback as a raw pointer; if the completion never
            // runs, the shared_ptr frees the record, and a second run would pass nullptr.
            Deposit* raw = record->release();
            callback(raw, code);
        };
    });
}

void libWebsSockt::requestUserBoxLog(int userid, std::wstring usertoken, BoxLogCallback callback) {
    exchange("_msg_user_box_log_req", webs::userRequest(userid, ansi(usertoken)),
             [&callback](const Json::Value& reply) -> Completion {
                 // A refused log request builds no completion.
                 if (webs::readServiceCode(reply) != 0) return {};
                 // The same items member that readList reads is walked again here to get status,
                 // which kBoxLog doesn't carry.
                 const Json::Value& list = webs::listMember(reply, "items", webs::ListForm::ArrayOrNone);
                 // For each element, "status": 0 sets the entry's status to true and "status": 1
                 // sets it to false.
                 auto entries =
                     std::make_shared<std::vector<_tagBoxsLogItems>>(webs::readList(reply, "items", kBoxLog));
                 // A status of 0, or none, is a deposit.
                 for (Json::ArrayIndex i = 0; i < list.size(); ++i)
                     (*entries)[i].status = webs::readInt(list[i], "status") == 0;
                 // The vector is shared for the same copyability reason, and its contents are
                 // moved into the callback.
                 return [entries, &callback] { callback(std::move(*entries)); };
             });
}
