// Records of the strong box, the recharge log and level keeping. A record
// handed to a callback by pointer belongs to the receiver.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The balances after a move into or out of the strong box; a balance is
// empty when the reply did not carry it, and the receiver then keeps the one
// it has.
struct _msg_user_deposit_resp {
    int userid = 0;
    int64_t money = 0;                    // the money moved
    int64_t integral = 0;                 // the points moved
    std::optional<int64_t> usermoney;     // the user's money after the move
    std::optional<int64_t> userintegral;  // the user's points after the move
    std::optional<int64_t> boxsmoney;     // the strong box's money after the move
    std::optional<int64_t> boxsintegral;  // the strong box's points after the move
};

// One movement of the strong box.
struct _tagBoxsLogItems {
    int64_t boxmoney = 0;   // the money moved
    int64_t boxminute = 0;  // the points moved
    std::wstring createtime;
    bool status = false;  // true for a deposit, false for a withdrawal
};

// One recharge.
struct _tagPayLogItems {
    std::wstring orderid;
    int paynumber = 0;
    int moneynumber = 0;
    bool status = false;  // true only when the service reports the payment as made
    std::wstring createtime;
};

struct _msg_user_pay_log_resp {
    int carnumber = 0;  // recharge cards bought this month
    std::vector<_tagPayLogItems> items;
};

// How many recharge cards the user bought this month and how many more he
// needs to rise a level or to keep his present one.
struct _msg_user_relegation_resp {
    int paynum = 0;
    int updatenum = 0;
    int relegationnum = 0;
    std::wstring lastday;  // the day until which the level holds
};
