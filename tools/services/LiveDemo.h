#pragma once

// Boost 1.74's Asio uses std::exchange in C++20 mode without including <utility>.
#include <utility>

#include "DemoWorld.h"
#include "Outbox.h"
#include "RoomService.h"

#include <boost/asio.hpp>

#include <chrono>
#include <string>

namespace services {

// The demo users of each room that has a visitor: now and then one of them
// chats (as the client writes chat: a font and emoticons; at times to a
// visitor), throws dice, sends flowers, takes or leaves a mic, or sends a
// gift; private words to them are answered on the next round. Runs on the
// service thread.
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
    void actIn(Room& room, int userid);
    void answer(Room& room);
    std::string chatHtml(const std::string& text);

    boost::asio::steady_timer m_timer;
    DemoWorld& m_world;
    RoomService& m_rooms;
    Outbox& m_out;
    std::chrono::milliseconds m_interval;
    bool m_running = false;
};

}  // namespace services
