// Accounts held in plain maps, for the web service's tests.
#pragma once

#include "AccountStore.h"

#include <algorithm>
#include <map>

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
    std::vector<int> recentRooms(int userid) override { return recent[userid]; }
    void forgetRecentRoom(int userid, int roomid) override { std::erase(recent[userid], roomid); }
};
