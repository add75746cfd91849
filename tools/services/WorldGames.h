// The room games as the web service answers them beside these services: a
// turntable of twelve prizes from the world's gifts whose draws spend the
// account's chances and fill its rucksack, the records of its wins, and the
// lucky-gift records the room service's wins left. Runs on the service
// thread, on the world.
#pragma once

#include "DemoWorld.h"

#include <json/json.h>

#include <random>
#include <string>

namespace services::games {

constexpr int kPrizes = 12;
// The most draws one request may ask for.
constexpr int kMaxDraws = 50;
// The multiple whose wins the whole service lists.
constexpr int kBigRate = 500;

// The reply data of the turntable's prizes: the world's gifts in turn.
Json::Value turntableItems(const DemoWorld& world);

// A draw's reply data; with serviceCode 0 also the room to tell and what.
struct Draw {
    Json::Value reply;
    int roomid = 0;      // the room the player is in; 0 for none
    Json::Value result;  // the room push "_msg_start_rotary_resp"
};
// `number` draws for the user signed in with `token`: refused (code 1) for
// another user or a number outside 1-50, code 2 with fewer chances left.
Draw drawTurntable(DemoWorld& world, int userid, const std::string& token, int number, std::mt19937& random,
                   const std::string& now);

// The user's rucksack as the backpack reply lists it.
Json::Value rucksack(const DemoWorld& world, int userid);
// The turntable's wins, the newest first: everybody's (userid 0) or one user's.
Json::Value rotaryLog(const DemoWorld& world, int userid);
// Today's lucky-gift figures of a room, one item per gift.
Json::Value roomLottery(const DemoWorld& world, int roomid);
// The whole service's 500-times wins, the newest first.
Json::Value roomRate(const DemoWorld& world, int roomid);

}  // namespace services::games
