// The favourite rooms and the room search.
#include "facade/AppSendMsg.h"
#include "facade/WebForwarders.h"

using facade::Forward;
using facade::ForwardRecord;

void CAppSendMsg::requestCollectRoom(int userid, std::wstring usertoken, int roomid,
                                     std::function<void(int)> callback) {
    // The callback receives the code by value; with an empty callback the reply goes unreported,
    // but the request is still sent.
    m_spWebsSockt->requestCollectRoom(userid, std::move(usertoken), roomid, Forward(callback));
}

void CAppSendMsg::requestDeleteLogRoom(int userid, std::wstring usertoken, int roomid, bool status,
                                       std::function<void(int)> callback) {
    // status is forwarded as given, false included, and appears in the request's JSON.
    m_spWebsSockt->requestDeleteLogRoom(userid, std::move(usertoken), roomid, status, Forward(callback));
}

void CAppSendMsg::requestSearchRoom(int userid, std::wstring usertoken, std::wstring keyword,
                                    RecordCallback<_msg_child_nav_items_resp> callback) {
    // The keyword is sent as given, non-ASCII text included, and the matching rooms return as one
    // record.
    m_spWebsSockt->requestSearchRoom(userid, std::move(usertoken), std::move(keyword), ForwardRecord(callback));
}
