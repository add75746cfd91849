/*
 * Builds a room's crowd of robot accounts from a count, a seed and a first id. readCrowd reads the
 * plan from the room's JSON. populateCrowd adds consecutive ids to the world's accounts and to the
 * room's residents. It then deals a shuffled order of those ids out to roles: managers, temporary
 * managers, chat bans, free public seats, the mic queue and private mics. Every random value comes
 * from one generator seeded by the plan.
 */
#include "Crowd.h"

#include <algorithm>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "JsonRead.h"

namespace services {
namespace {

// First-level GBK characters, so that their pinyin initials are known.
const char* const kSurnames[] = {"张", "王", "李", "赵", "刘", "陈", "杨", "黄", "周", "吴", "徐", "孙", "马", "朱",
                                 "胡", "郭", "何", "高", "林", "罗", "郑", "梁", "谢", "宋", "唐", "许", "韩", "冯"};
const char* const kGivenNames[] = {"伟", "芳", "娜", "敏", "静", "丽", "强", "磊", "军", "洋", "勇", "艳",
                                   "杰", "娟", "涛", "明", "超", "秀", "霞", "平", "刚", "桂", "英", "华",
                                   "玉", "萍", "红", "飞", "缩", "学", "晨", "星", "月", "云", "雪", "风"};
// Second-level characters and characters outside GBK: their initials are
// placeholders.
const char* const kRare[] = {"丌", "乂", "亓", "仝", "😀", "🎵", "𠀀"};
const char* const kAscii[] = {"alice", "Bob", "night_owl", "DJ", "star", "kitty", "Leo", "moon"};
// Nicknames that test the client's text handling.
const char* const kOdd[] = {"<b>粗体</b>", "a\"/><MenuElement name=\"_evil\" text=\"x", "&amp;&lt;", "",
                            "   空格   ",  "很长很长很长很长很长很长很长很长的昵称"};

constexpr int kManagers = 20;
constexpr int kTempManagers = 10;
constexpr int kBanned = 50;
constexpr int kQueued = 15;
constexpr int kPrivate = 8;

// Chooses by a draw from 0 to 99. Below 70 it gives a surname and one or two given names, with one
// name when the draw is a multiple of 3. From 70 to 84 it gives an ASCII name with the crowd index
// appended. From 85 to 94 it gives a surname, a kRare entry and a given name. The rest get a kOdd
// entry.
std::string nickname(std::mt19937& random, int index) {
    auto pick = [&random](const auto& table) {
        return std::string(table[std::uniform_int_distribution<size_t>(0, std::size(table) - 1)(random)]);
    };
    const int kind = std::uniform_int_distribution<int>(0, 99)(random);
    if (kind < 70) return pick(kSurnames) + pick(kGivenNames) + (kind % 3 ? pick(kGivenNames) : std::string());
    if (kind < 85) return pick(kAscii) + std::to_string(index);
    if (kind < 95) return pick(kSurnames) + pick(kRare) + pick(kGivenNames);
    return pick(kOdd);
}

}  // namespace

CrowdPlan readCrowd(const Json::Value& room) {
    const Json::Value& crowd = room["crowd"];
    CrowdPlan plan;
    // With no "crowd" object the plan keeps a count of 0, which parse takes as no crowd.
    if (!crowd.isObject()) return plan;
    plan.count = readInt(crowd, "count");
    plan.seed = static_cast<unsigned>(readInt(crowd, "seed"));
    plan.firstId = readInt(crowd, "firstid");
    return plan;
}

void populateCrowd(DemoWorld& world, Room& room, const CrowdPlan& plan) {
    // Draws are made in a fixed order, per member and then for the shuffle, so adding or moving a
    // draw changes the crowd a given seed yields.
    std::mt19937 random(plan.seed);
    std::vector<int> ids;
    for (int i = 0; i < plan.count; ++i) {
        const int id = plan.firstId + i;
        if (world.accounts.count(id))
            throw std::runtime_error("demo world: room " + std::to_string(room.roomid) + " crowd id " +
                                     std::to_string(id) + " is taken");
        Account account;
        account.userid = id;
        account.username = nickname(random, i);
        account.userseks = 1 + i % 2;
        account.userlevel = std::uniform_int_distribution<int>(1, 30)(random);
        account.userheadid = std::uniform_int_distribution<int>(1, 36)(random);
        // About one member in twenty gets a userdepot from 101 to 107; the second draw is made
        // only for those members.
        account.userdepot = std::uniform_int_distribution<int>(0, 19)(random) == 0
                                ? std::uniform_int_distribution<int>(101, 107)(random)
                                : 0;
        account.usermoney = std::uniform_int_distribution<int>(0, 100000)(random);
        account.robot = true;
        world.accounts[id] = account;
        Presence presence;
        presence.invisible = std::uniform_int_distribution<int>(0, 32)(random) == 0;
        room.present[id] = presence;
        room.residents.push_back(id);
        ids.push_back(id);
    }
    // Each shuffled id is handed out at most once, so a member gets at most one of the roles
    // below; once the ids run out, take() yields 0.
    std::shuffle(ids.begin(), ids.end(), random);
    size_t next = 0;
    auto take = [&ids, &next]() { return next < ids.size() ? ids[next++] : 0; };
    for (int i = 0; i < kManagers; ++i) room.managers.insert(take());
    for (int i = 0; i < kTempManagers; ++i) room.tempManagers.insert(take());
    for (int i = 0; i < kBanned; ++i) room.banChat.insert(take());
    // Seats already filled by listed residents are kept, and only free seats are taken.
    for (int seat = 0; seat < Room::kSeats; ++seat) {
        if (room.seats[seat]) continue;
        if (const int id = take()) {
            room.seats[seat] = id;
            room.present[id].micstatus = 1;
            room.present[id].micorders = seat;
        }
    }
    for (int i = 0; i < kQueued; ++i) {
        if (const int id = take()) {
            room.queue.push_back(id);
            room.present[id].micstatus = 4;
            // Positions continue after any queue read from the JSON: with two entries listed, the
            // first crowd entry gets 2.
            room.present[id].micorders = static_cast<int>(room.queue.size()) - 1;
        }
    }
    for (int i = 0; i < kPrivate; ++i) {
        if (const int id = take()) room.present[id].micstatus = 2 + i % 2;
    }
    // The sets may have received 0 from an exhausted take(). With a count of 30, 20 ids go to
    // managers and 10 to temporary managers, and every chat-ban take yields 0, which is removed
    // here.
    room.managers.erase(0);
    room.tempManagers.erase(0);
    room.banChat.erase(0);
}

}  // namespace services
