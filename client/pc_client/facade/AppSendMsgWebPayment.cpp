// Recharge offers, payment orders and the payment check.
#include "facade/AppSendMsg.h"
#include "facade/WebForwarders.h"

using facade::ForwardList;
using facade::ForwardRecord;

void CAppSendMsg::requestUserPayItems(int userid, std::wstring usertoken, PayItemsCallback callback) {
    // The offers come back as a std::list built from the web client's vector in the same order, so
    // the first offer stays first.
    m_spWebsSockt->requestUserPayItems(userid, std::move(usertoken), ForwardList(callback));
}

void CAppSendMsg::requestWechatPay(int payid, int roomid, int userid, std::wstring usertoken, int usersid,
                                   RecordCallback<_msg_wechat_pay_resp> callback) {
    // Unlike the two order requests below, this one sends usertoken along with the ids.
    m_spWebsSockt->requestWechatPay(payid, roomid, userid, std::move(usertoken), usersid, ForwardRecord(callback));
}

// The payment service's order document names no token.
void CAppSendMsg::requestGetUrlType2(int payid, int roomid, int payuserid, std::wstring, int touserid,
                                     RecordCallback<_msg_wechat_pay_resp> callback) {
    // The token parameter is unnamed and never forwarded, so the order request carries only the
    // ids; this method's request has type 2.
    m_spWebsSockt->requestGetUrlType2(payid, roomid, payuserid, touserid, ForwardRecord(callback));
}

void CAppSendMsg::requestGetUrlType1(int payid, int roomid, int payuserid, std::wstring, int touserid,
                                     RecordCallback<_msg_wechat_pay_resp> callback) {
    // Same as above with type 1; payuserid and touserid may differ, as 7 and 8 in the test.
    m_spWebsSockt->requestGetUrlType1(payid, roomid, payuserid, touserid, ForwardRecord(callback));
}

void CAppSendMsg::requestCheckPay(std::wstring orderid, RecordCallback<_msg_user_pay_status_resp> callback) {
    // No user or token is sent: the order id alone identifies the payment to check.
    m_spWebsSockt->requestCheckPay(std::move(orderid), ForwardRecord(callback));
}
