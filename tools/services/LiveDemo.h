#pragma once

// Boost 1.74's Asio uses std::exchange in C++20 mode without including <utility>.
#include <utility>

#include "DemoWorld.h"
#include "Outbox.h"
#include "RoomService.h"

#include <boost/asio.hpp>

#include <chrono>

namespace services {

// The demo users of each room that has a visitor: now and then one of them
// chats, takes or leaves a mic, or sends a gift. Runs on the service thread.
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

    boost::asio::steady_timer m_timer;
    DemoWorld& m_world;
    RoomService& m_rooms;
    Outbox& m_out;
    std::chrono::milliseconds m_interval;
    bool m_running = false;
};

}  // namespace services
