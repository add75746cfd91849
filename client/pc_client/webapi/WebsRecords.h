// The records that web service replies become. A record handed to a callback
// by pointer belongs to the receiver, who deletes it (libWebsSockt::adopt
// takes it into a std::unique_ptr).
#pragma once

#include "config/CatalogueItems.h"
#include "config/CatalogueReplies.h"
#include "webapi/WebsRecordsPayment.h"
#include "webapi/WebsRecordsRedEnvelope.h"
#include "webapi/WebsRecordsBoxAndPay.h"
#include "webapi/WebsRecordsRoomGames.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The audio/video cloud set-up of the signed-in user.
struct _msg_init_res_conf_resp {
    std::wstring appid;
    std::wstring appkey;
    std::wstring appsign;
    std::wstring appsecret;
    std::wstring apppushurl;
    std::wstring appplayurl;
};

// Where a room's service runs.
struct _msg_room_service_resp {
    int appid = 0;
    int barsid = 0;
    int navsid = 0;
    int roomid = 0;
    int roomport = 0;
    std::wstring appkey;
    std::wstring roomhost;
    std::wstring roomimgs;
};

struct _tagNavParentItems {
    int id = 0;
    int type = 0;
    std::wstring name;
    std::wstring icon;
};

struct _tagNavChildItems {
    int id = 0;
    int idx = 0;
    int type = 0;
    int number = 0;
    std::wstring name;
    std::wstring icon;
};

struct _msg_hall_nav_resp {
    int people = 0;  // users online
    int lately = 0;
    int collect = 0;
    std::vector<_tagNavParentItems> parent;
    std::vector<_tagNavChildItems> child;
};

// One room of a room list.
struct _tagRoomItems {
    int barsid = 0;
    int navsid = 0;
    int roomid = 0;
    int usernumber = 0;
    std::wstring roomname;
    std::wstring roomimage;
};

// One banner of the hall's sliding pictures.
struct _tagSwiperItems {
    std::wstring title;
    std::wstring imgUrl;
    std::wstring jumpUrl;
};

struct _msg_child_nav_items_resp {
    std::vector<_tagRoomItems> items;
};

struct _msg_parent_nav_items_resp {
    std::vector<_tagRoomItems> items;
    std::vector<_tagSwiperItems> swiper;
};

struct _tagRoomLotteryItems {
    int propid = 0;
    int propprice = 0;
    int proprate10 = 0;
    int proprate50 = 0;
    int proprate500 = 0;
};

struct _msg_room_lottery_resp {
    int roomid = 0;
    std::vector<_tagRoomLotteryItems> items;
};

// One 500-times lucky-gift win of today.
struct _tagRoomRateItems {
    int propid = 0;
    int userid = 0;
    int proprate = 0;
    std::wstring username;
    std::wstring proptime;
};

struct _msg_room_rate_resp {
    int roomid = 0;
    std::vector<_tagRoomRateItems> items;
};

// The balances are empty when the reply did not carry them: the receiver then
// keeps the balance it has.
struct _msg_money_exchange_resp {
    int roomid = 0;
    int userid = 0;
    int64_t amount = 0;
    std::optional<int64_t> usermoney;
    std::optional<int64_t> propmoney;
};

struct _msg_wages_info_resp {
    int64_t pastwages = 0;
    int64_t canswages = 0;
    int64_t todaywages = 0;
    int is_status = 0;  // non-zero: today's wages are collected
    int onlinetime = 0;
    int todaystime = 0;
    int moneywages = 0;
    std::wstring onlinedate;
};

struct _msg_room_reward_resp {
    int userid = 0;
    int hasstatus = 0;  // non-zero: today's reward is collected
    int usernumber = 0;
    int goodnumber = 0;
    int rewardmoney = 0;
    int addressnumber = 0;
};

struct _msg_room_consume_resp {
    int userid = 0;
    int hasstatus = 0;  // non-zero: today's reward is collected
    int64_t pastsnumber = 0;
    int64_t todaynumber = 0;
    int64_t monthnumber = 0;
    int64_t rewardmoney = 0;
};

// The balances are empty when the reply did not carry them: the receiver then
// keeps the balance it has.
struct _msg_user_wealth_resp {
    int roomid = 0;
    int userid = 0;
    std::optional<int64_t> usermoney;   // coins
    std::optional<int64_t> propmoney;   // points
    std::optional<int64_t> valuemoney;  // charm value
    std::wstring onlinetime;
    std::wstring inwheattime;
    std::wstring managestime;
};

// One gift of a gift log.
struct _tagPropLogItems {
    int userid = 0;  // the other user of the gift
    int propnum = 0;
    int propprice = 0;
    std::wstring propname;
    std::wstring propunit;
    std::wstring createtime;
};
