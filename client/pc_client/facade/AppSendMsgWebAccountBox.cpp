// The phone number, the strong box, the recharge log and level keeping.
#include "facade/AppSendMsg.h"
#include "facade/WebForwarders.h"

using facade::Forward;
using facade::ForwardList;
using facade::ForwardRecord;

namespace {

// A withdrawal record that nobody asked for is freed rather than lost.
libWebsSockt::TakeoutCallback ForwardTakeout(const CAppSendMsg::TakeoutCallback& callback) {
    // The wrapper holds a reference to the caller's callback, so it is usable only while the
    // requestUserTakeout call that built it is still running.
    return [&callback](_msg_user_deposit_resp*& record, int code) {
        // With no callback, adopt takes the record and its returned owner is dropped at once,
        // which frees it; the code is then discarded.
        if (callback)
            callback(record, code);
        else
            libWebsSockt::adopt(record);
    };
}

}  // namespace

// The userid and token are the caller's own, not a signed-in user's; the numeric code reaches the
// callback unchanged, whatever its value.
void CAppSendMsg::requestUserPhoneSetting(int userid, std::wstring usertoken, std::wstring newphone,
                                          CodeCallback callback) {
    // The by-value strings are moved on, since this method has no further use for them.
    m_spWebsSockt->requestUserPhoneSetting(userid, std::move(usertoken), std::move(newphone), Forward(callback));
}

void CAppSendMsg::requestUserPhoneBinding(int userid, std::wstring usertoken, std::wstring newphone,
                                          CodeCallback callback) {
    m_spWebsSockt->requestUserPhoneBinding(userid, std::move(usertoken), std::move(newphone), Forward(callback));
}

// The amounts are int64_t here, so a value such as 5000000000, beyond a 32-bit int, reaches the
// web client without narrowing.
void CAppSendMsg::requestUserDeposit(int userid, std::wstring usertoken, int64_t usermoney, int64_t propmoney,
                                     RecordCallback<_msg_user_deposit_resp> callback) {
    // When a callback is given, the record goes to it and is not freed here, so the callback takes
    // ownership, as the tests do with adopt.
    m_spWebsSockt->requestUserDeposit(userid, std::move(usertoken), usermoney, propmoney, ForwardRecord(callback));
}

// The withdrawal has its own wrapper because its callback takes the record and a code together; a
// refused withdrawal still passes both on.
void CAppSendMsg::requestUserTakeout(int userid, std::wstring usertoken, int64_t usermoney, int64_t propmoney,
                                     std::wstring boxpasswd, TakeoutCallback callback) {
    m_spWebsSockt->requestUserTakeout(userid, std::move(usertoken), usermoney, propmoney, std::move(boxpasswd),
                                      ForwardTakeout(callback));
}

// The box log's entries arrive as a vector and are moved, in order, into a std::list for the
// callback; an empty reply gives an empty list.
void CAppSendMsg::requestUserBoxLog(int userid, std::wstring usertoken, BoxLogCallback callback) {
    m_spWebsSockt->requestUserBoxLog(userid, std::move(usertoken), ForwardList(callback));
}

void CAppSendMsg::requestUserPayLog(int userid, std::wstring usertoken, int nindex,
                                    RecordCallback<_msg_user_pay_log_resp> callback) {
    // nindex is passed on as given; the reply arrives as one record.
    m_spWebsSockt->requestUserPayLog(userid, std::move(usertoken), nindex, ForwardRecord(callback));
}

void CAppSendMsg::requestUserRelegation(int userid, std::wstring usertoken,
                                        RecordCallback<_msg_user_relegation_resp> callback) {
    // With no callback, the relegation record is freed rather than passed on.
    m_spWebsSockt->requestUserRelegation(userid, std::move(usertoken), ForwardRecord(callback));
}
