// Accounts held in plain maps, for the web service's tests.
#pragma once

#include "AccountStore.h"

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>

// Lookups go through plain maps the tests fill directly; a missing key gives nullopt, so the code
// under test treats that room or user as unknown.
struct FakeAccounts final : webservice::AccountStore {
    std::map<int, int> users;
    std::map<int, Wealth> wealth;
    std::map<int, std::vector<int>> recent;

    std::optional<int> usersIn(int roomid) override {
        auto found = users.find(roomid);
        return found == users.end() ? std::nullopt : std::optional<int>(found->second);
    }
    std::optional<Wealth> wealthOf(int userid) override {
        auto found = wealth.find(userid);
        return found == wealth.end() ? std::nullopt : std::optional<Wealth>(found->second);
    }
    // operator[] makes an empty list for an unknown user, so recentRooms never fails and
    // forgetting a room of such a user changes nothing.
    std::vector<int> recentRooms(int userid) override { return recent[userid]; }
    void forgetRecentRoom(int userid, int roomid) override { std::erase(recent[userid], roomid); }
    bool payoutCollected(int userid, const std::string& kind) override { return collected.count({userid, kind}) > 0; }
    std::optional<std::int64_t> collectPayout(int userid, const std::string& kind, std::int64_t coins) override {
        auto found = wealth.find(userid);
        // A user without wealth is refused before anything is recorded; for a known user the
        // insert fails on a second collect of the same kind, so each user and kind pays once. The
        // new total is returned: 437960 plus 200 gives 438160.
        if (found == wealth.end() || !collected.insert({userid, kind}).second) return std::nullopt;
        return found->second.coins += coins;
    }
    std::int64_t wages() override { return offeredWages; }

    std::set<std::pair<int, std::string>> collected;
    // The wages every collect offers; the payout test expects exactly 100 added.
    std::int64_t offeredWages = 100;
};
