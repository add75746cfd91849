// Records of the room's manager list and gift ranking, the turntable game and
// the gift backpack. A record handed to a callback by pointer belongs to the
// receiver.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One manager of the room.
struct _tagRoomManageItems {
    int userlevel = 0;
    int userid = 0;
    std::wstring username;
};

// One user of the room's ranking by the value of the gifts he gave.
struct _tagRoomUserTopItems {
    int userid = 0;
    int userlevel = 0;
    int userheadid = 0;  // the user's head picture number
    std::wstring username;
    int64_t propprice = 0;  // the value of his gifts
};

// One prize of the turntable.
struct _tagTurntableItems {
    int propid = 0;    // the gift won
    int propsort = 0;  // the prize's place on the wheel
    std::wstring proprate;
    std::wstring propname;
};

struct _msg_turntable_items_resp {
    int64_t price = 0;  // the price of one draw
    std::vector<_tagTurntableItems> items;
};

// One gift won by a draw.
struct _tagLuckPropItems {
    int propid = 0;
    int number = 0;  // how many of the gift
    std::wstring propname;
};

// The outcome of one or several draws.
struct _msg_turntable_luck_resp {
    int userid = 0;
    int number = 0;  // the user's draws left
    int propid = 0;  // the prize on which the wheel stops
    int userlevel = 0;
    int64_t usermoney = 0;
    std::wstring username;
    std::vector<_tagLuckPropItems> items;
};

// One win in the turntable's record.
struct _tagRotaryLogItems {
    int headid = 0;  // the winner's head picture number
    int userid = 0;
    std::wstring username;
    std::wstring lotterydata;  // what was won
    std::wstring createtime;
};

struct _msg_turntable_lottery_log_resp {
    int userid = 0;
    std::vector<_tagRotaryLogItems> items;
};

// One kind of gift in the user's backpack.
struct _tagRucksackItems {
    int propid = 0;  // the gift's id in the gift catalogue
    int number = 0;  // how many of it the backpack holds
};

struct _msg_user_rucksack_resp {
    std::vector<_tagRucksackItems> items;
};
