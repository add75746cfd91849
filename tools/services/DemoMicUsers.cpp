#include "DemoMicUsers.h"

namespace services {

namespace {

bool OnAMic(int micstatus) { return micstatus == 1 || micstatus == 2 || micstatus == 3 || micstatus == 7; }

}  // namespace

std::map<int, std::string> DemoMicUsers(const Json::Value& snapshot) {
    std::map<int, std::string> users;
    const Json::Value& rooms = snapshot["rooms"];
    for (const std::string& roomid : rooms.getMemberNames()) {
        const Json::Value& mics = rooms[roomid]["mics"];
        bool visited = false;
        for (const std::string& userid : mics.getMemberNames()) {
            visited = visited || !mics[userid]["demo"].asBool();
        }
        if (!visited) continue;
        for (const std::string& userid : mics.getMemberNames()) {
            const Json::Value& mic = mics[userid];
            if (!mic["demo"].asBool() || !OnAMic(mic["micstatus"].asInt())) continue;
            users[std::stoi(userid)] = snapshot["accounts"][userid]["username"].asString();
        }
    }
    return users;
}

}  // namespace services
