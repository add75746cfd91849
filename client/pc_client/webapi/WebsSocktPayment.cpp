// Recharge offers, payment orders and the payment check. The payment
// operations go to the payment service's own address with a flat document.
#include "webapi/WebsSockt.h"

#include "webapi/WebsContext.h"

#include <cstdio>
#include <memory>

namespace {

using PayItem = _tagAppPayItems;
// One recharge offer: its price and the amounts credited under the keys appleid, applemoney,
// donatemoney and androidmoney.
const webs::Fields<PayItem> kPayItem = {
    {"id", &PayItem::id},
    {"price", &PayItem::price},
    {"appleid", &PayItem::appleid},
    {"applemoney", &PayItem::applemoney},
    {"donatemoney", &PayItem::donatemoney},
    {"androidmoney", &PayItem::androidmoney},
};

// Order reply, shared by the payment order and both URL requests.
const webs::Fields<_msg_wechat_pay_resp> kPayOrder = {
    {"price", &_msg_wechat_pay_resp::price},
    {"orderid", &_msg_wechat_pay_resp::orderid},
    {"codeurl", &_msg_wechat_pay_resp::codeurl},
};

using PayStatus = _msg_user_pay_status_resp;
const webs::Fields<PayStatus> kPayStatus = {
    {"status", &PayStatus::status},
    {"price", &PayStatus::price},
    {"gold", &PayStatus::gold},
    {"user_money", &PayStatus::user_money},
};

// A check counts as a payment only when the reply says so in full: its
// status 0 given, no failure code, and no amount below zero.
bool ReportsPayment(const Json::Value& reply, const PayStatus& record) {
    // All five checks must hold. For example, status 0 with price -5 gives false, and so does a
    // reply with no "status" member at all.
    return webs::hasMember(reply, "status") && webs::readServiceCode(reply) == 0 && record.price >= 0 &&
           record.gold >= 0 && record.user_money >= 0;
}

}  // namespace

void libWebsSockt::requestUserPayItems(int userid, std::wstring usertoken, PayItemsCallback callback) {
    Json::Value data(Json::objectValue);
    data["userid"] = userid;
    data["usertoken"] = ansi(usertoken);
    exchange("_msg_user_pay_items_req", data, [&callback](const Json::Value& reply) -> Completion {
        if (webs::readServiceCode(reply) != 0) return {};
        // The list sits in a shared vector so the completion can be copied; the completion moves
        // the list out and passes it to the callback by value.
        auto items = std::make_shared<std::vector<PayItem>>(webs::readList(reply, "items", kPayItem));
        return [items, &callback] { callback(std::move(*items)); };
    });
}

void libWebsSockt::requestWechatPay(int payid, int roomid, int userid, std::wstring usertoken, int usersid,
                                    RecordCallback<_msg_wechat_pay_resp> callback) {
    Json::Value data(Json::objectValue);
    data["payid"] = payid;
    data["roomid"] = roomid;
    data["userid"] = userid;
    data["usersid"] = usersid;
    data["usertoken"] = ansi(usertoken);
    // This order goes through exchange, while the URL requests below go through payExchange.
    exchange("_msg_wechat_pay_req", data, recordReader(kPayOrder, std::move(callback)));
}

void libWebsSockt::requestGetUrlType2(int payid, int roomid, int payuserid, int touserid,
                                      RecordCallback<_msg_wechat_pay_resp> callback) {
    // Differs from requestGetUrlType1 only in sending type 2.
    requestGetUrl(2, payid, roomid, payuserid, touserid, std::move(callback));
}

void libWebsSockt::requestGetUrlType1(int payid, int roomid, int payuserid, int touserid,
                                      RecordCallback<_msg_wechat_pay_resp> callback) {
    requestGetUrl(1, payid, roomid, payuserid, touserid, std::move(callback));
}

void libWebsSockt::requestGetUrl(int type, int payid, int roomid, int payuserid, int touserid,
                                 RecordCallback<_msg_wechat_pay_resp> callback) {
    Json::Value document(Json::objectValue);
    document["type"] = type;
    document["payid"] = payid;
    document["roomid"] = roomid;
    document["touserid"] = touserid;
    document["payuserid"] = payuserid;
    // Posted to the payment address plus "/geturl" through payExchange, not through exchange.
    payExchange("/geturl", document, recordReader(kPayOrder, std::move(callback)));
}

void libWebsSockt::requestCheckPay(std::wstring orderid, RecordCallback<_msg_user_pay_status_resp> callback) {
    Json::Value document(Json::objectValue);
    document["orderid"] = ansi(orderid);
    // There is no service-code gate here, so every reply that reaches the reader produces a record
    // that is handed over.
    payExchange("/checkpay", document, [&callback](const Json::Value& reply) -> Completion {
        auto record = std::make_unique<PayStatus>();
        webs::readFields(reply, *record, kPayStatus);
        // Only a status read as 0 is checked. A reply with status 0 and gold -1 fails
        // ReportsPayment, so its status becomes kPayStatusNotReported; a nonzero status is passed
        // on unchanged.
        if (record->status == 0 && !ReportsPayment(reply, *record)) record->status = kPayStatusNotReported;
        return handOver(std::move(record), callback);
    });
}

void libWebsSockt::payExchange(const char* path, const Json::Value& document, const Reader& read) {
    const std::string base = ansi(m_context.getAppPayUrl());
    // With no payment address set, the request is dropped and the reader never runs.
    if (base.empty()) return;
    // The service chooses its scheme; the client keeps the address it was
    // given and says once that payments to it travel in the clear.
    if (!webs::IsHttps(base) && base != m_plainPaymentWarned) {
        std::fprintf(stderr,
                     "warning: the payment address %s is not https: payment orders and checks travel "
                     "unencrypted and the service is not authenticated\n",
                     base.c_str());
        // Only the last address warned about is kept. Address A warns once, A again is silent,
        // address B then warns, and going back to A warns again.
        m_plainPaymentWarned = base;
    }
    // The path is joined to the base by plain concatenation.
    postDocument(base + path, document, read);
}
