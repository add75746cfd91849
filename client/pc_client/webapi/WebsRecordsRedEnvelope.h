// The records of the red envelope logs and of one envelope's details.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One envelope that the user grabbed from.
struct _tagRedReceiveItems {
    int respid = 0;  // the envelope
    int userid = 0;
    int robtype = 0;       // the envelope's kind
    int64_t robprice = 0;  // the amount grabbed; never negative
    std::wstring username;
    std::wstring createtime;
};

struct _msg_red_receive_log_resp {
    int haspage = 0;  // non-zero: there is a next page
    std::vector<_tagRedReceiveItems> items;
};

// One envelope that the user sent.
struct _tagRedSendoutItems {
    int type = 0;       // the envelope's kind
    int64_t price = 0;  // the envelope's amount: ten-thousands of coins make it, so 64-bit
    int respid = 0;
    int number = 0;  // parts
    int robnum = 0;  // parts grabbed
    int status = 0;  // who it was meant for: 0 the room, 1 managers, 2 mics, 3 mic queue, else nobles
    std::wstring createtime;
};

struct _msg_red_sendout_log_resp {
    int haspage = 0;
    std::vector<_tagRedSendoutItems> items;
};

// One grab from an envelope.
struct _tagRedGrabItems {
    int userid = 0;
    int64_t robprice = 0;  // a part of the envelope's 64-bit amount
    std::wstring username;
    std::wstring createtime;
};

struct _msg_red_details_resp {
    int number = 0;
    int robnum = 0;
    int userid = 0;  // the sender
    std::wstring username;
    std::wstring createtime;
    std::vector<_tagRedGrabItems> items;
};
