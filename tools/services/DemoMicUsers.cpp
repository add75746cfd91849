/*
 * Lists the demo users who send a stream. It looks only at rooms where at least one presence has a
 * client connection. In those rooms, each connection-less presence with micstatus 1, 2, 3 or 7
 * maps to its account's username, or to its id as text when no account exists.
 */
#include "DemoMicUsers.h"

#include <algorithm>

namespace services {

namespace {

bool OnAMic(int micstatus) { return micstatus == 1 || micstatus == 2 || micstatus == 3 || micstatus == 7; }

}  // namespace

std::map<int, std::string> DemoMicUsers(const DemoWorld& world) {
    std::map<int, std::string> users;
    for (const auto& [roomid, room] : world.rooms) {
        const bool visited = std::any_of(room.present.begin(), room.present.end(),
                                         [](const auto& entry) { return entry.second.connection != 0; });
        if (!visited) continue;
        for (const auto& [userid, presence] : room.present) {
            if (presence.connection != 0 || !OnAMic(presence.micstatus)) continue;
            const auto account = world.accounts.find(userid);
            users[userid] = account == world.accounts.end() ? std::to_string(userid) : account->second.username;
        }
    }
    return users;
}

}  // namespace services
