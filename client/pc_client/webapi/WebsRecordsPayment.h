// The records of the phone code, the registration, the recharge offers, the
// payment orders and the payment check.
#pragma once

#include <cstdint>
#include <string>

// The service code that the registration's callback receives when the service
// said success without naming the new account: no account can be signed in
// with, so the registration counts as failed.
inline constexpr int kRegisterWithoutAccount = -1;

// The status of a payment check that did not report a payment in full (no
// status, a non-zero serviceCode, a negative amount): not paid.
inline constexpr int kPayStatusNotReported = -1;

// A verification code sent by SMS.
struct _msg_phone_code_resp {
    int seconds = 0;  // before another code may be asked for
    std::wstring smscode;
    std::wstring codetoken;  // sent back with the registration
};

// One recharge offer.
struct _tagAppPayItems {
    int id = 0;
    int price = 0;  // yuan
    int applemoney = 0;
    int androidmoney = 0;
    int donatemoney = 0;
    int appleid = 0;
};

// A payment order.
struct _msg_wechat_pay_resp {
    int price = 0;  // yuan to pay
    std::wstring orderid;
    std::wstring codeurl;  // what the payment code picture says
};

// The outcome of a payment check: status 0 is a payment received and
// credited, any other value none.
struct _msg_user_pay_status_resp {
    int status = 0;
    int price = 0;
    int64_t gold = 0;        // money credited
    int64_t user_money = 0;  // the user's money after the credit
};
