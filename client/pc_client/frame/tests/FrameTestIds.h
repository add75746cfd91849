// The rooms, users and gifts the frame tests name, as the test hosts' demo
// data holds them.
#pragma once

inline constexpr int kRoom = 8001;         // the room the tests enter
inline constexpr int kCrowdedRoom = 8003;  // the room of 10,000 users
inline constexpr int kSelf = 10001;        // the signed-in user
inline constexpr int kPeer = 20001;        // another user in the room
inline constexpr int kRose = 5;
inline constexpr int kOrdinaryGift = 116;  // attribute 0, price 1
inline constexpr int kGiftToAll = 2;       // the big firework
inline constexpr int kSpecialGift = 19;    // attribute 8: never secret in the all-gifts window
inline constexpr int kMicGuardDepot = 101;
