// The red envelope logs and one envelope's details.
#include "facade/AppSendMsg.h"
#include "facade/WebForwarders.h"

using facade::ForwardRecord;

void CAppSendMsg::requestRedReceiveLog(int userid, std::wstring usertoken, int pages,
                                       RecordCallback<_msg_red_receive_log_resp> callback) {
    // Each red envelope request sends the caller's userid and token with its own value; the record
    // goes to the callback, or is freed when there is none.
    m_spWebsSockt->requestRedReceiveLog(userid, std::move(usertoken), pages, ForwardRecord(callback));
}

void CAppSendMsg::requestRedSendoutLog(int userid, std::wstring usertoken, int pages,
                                       RecordCallback<_msg_red_sendout_log_resp> callback) {
    // pages goes out unchanged, 0 included.
    m_spWebsSockt->requestRedSendoutLog(userid, std::move(usertoken), pages, ForwardRecord(callback));
}

void CAppSendMsg::requestRedDetails(int userid, std::wstring usertoken, int respid,
                                    RecordCallback<_msg_red_details_resp> callback) {
    // respid picks the single envelope whose details come back as one record.
    m_spWebsSockt->requestRedDetails(userid, std::move(usertoken), respid, ForwardRecord(callback));
}
