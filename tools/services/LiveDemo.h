#pragma once

// Boost 1.74's Asio uses std::exchange in C++20 mode without including <utility>.
#include <utility>

#include "DemoWorld.h"
#include "Outbox.h"
#include "RoomService.h"

#include <boost/asio.hpp>

#include <chrono>
#include <map>
#include <string>
#include <vector>

namespace services {

// The demo users of each room that has a visitor: now and then one of them
// chats (as the client writes chat: a font and emoticons; at times to a
// visitor), throws dice, sends flowers, takes or leaves a mic, or sends a
// gift; private words to them are answered on the next round. Once in a
// while a resident of any room sends a horn. Runs on the service thread. In a
// room with a crowd, crowd members also leave and come back, and so do the
// demo users of a visiting room, now and then.
class LiveDemo {
public:
    LiveDemo(boost::asio::io_context& io, DemoWorld& world, RoomService& rooms, Outbox& out,
             std::chrono::milliseconds interval);

    void start();
    void stop();
    // One round of activity in every visited room.
    void tick();

private:
    void schedule();
    void actIn(Room& room, int userid, const std::vector<int>& visitors);
    void comeAndGo(Room& room);
    void answer(Room& room);
    void horn();
    std::string chatHtml(const std::string& text);

    boost::asio::steady_timer m_timer;
    DemoWorld& m_world;
    RoomService& m_rooms;
    Outbox& m_out;
    std::chrono::milliseconds m_interval;
    bool m_running = false;
    // Crowd members who left, by room, to come back later.
    std::map<int, std::vector<int>> m_away;
};

}  // namespace services
