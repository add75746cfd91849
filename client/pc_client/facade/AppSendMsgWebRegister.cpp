// The phone code and the registration: no signed-in user is needed.
#include "facade/AppSendMsg.h"
#include "facade/WebForwarders.h"

using facade::Forward;
using facade::ForwardRecord;

void CAppSendMsg::requestPhoneCode(std::wstring phoneid, RecordCallback<_msg_phone_code_resp> callback) {
    // No userid or token is needed; only the phone number is sent.
    m_spWebsSockt->requestPhoneCode(std::move(phoneid), ForwardRecord(callback));
}

void CAppSendMsg::requestUserRegister(int seks, int code, std::wstring phoneid, std::wstring passwd,
                                      std::wstring codetoken, RegisterCallback callback) {
    // The callback gets password, userid and code by reference; on a refused registration the test
    // expects an empty password and userid 0 beside the code.
    m_spWebsSockt->requestUserRegister(seks, code, std::move(phoneid), std::move(passwd), std::move(codetoken),
                                       Forward(callback));
}
