#include "LiveDemo.h"

#include "WorldJson.h"

#include <iterator>
#include <vector>

namespace services {

namespace {

// A demo user's purse is topped up to this when a gift would empty it.
constexpr std::int64_t kDemoPurse = 1000000;
// Rooms with more demo users than this hold a crowd whose members come and go.
constexpr std::size_t kCrowdSize = 100;

}  // namespace

LiveDemo::LiveDemo(boost::asio::io_context& io, DemoWorld& world, RoomService& rooms, Outbox& out,
                   std::chrono::milliseconds interval)
    : m_timer(io), m_world(world), m_rooms(rooms), m_out(out), m_interval(interval)
{
}

void LiveDemo::start()
{
    m_running = true;
    schedule();
}

void LiveDemo::stop()
{
    m_running = false;
    m_timer.cancel();
}

void LiveDemo::schedule()
{
    if (!m_running)
        return;
    m_timer.expires_after(m_interval);
    m_timer.async_wait([this](boost::system::error_code error) {
        if (error || !m_running)
            return;
        tick();
        schedule();
    });
}

void LiveDemo::tick()
{
    for (auto& [roomid, room] : m_world.rooms) {
        std::vector<int> demoUsers;
        bool visited = false;
        for (const auto& [userid, presence] : room.present) {
            if (presence.connection)
                visited = true;
            else
                demoUsers.push_back(userid);
        }
        if (!visited || demoUsers.empty())
            continue;
        std::uniform_int_distribution<std::size_t> pick(0, demoUsers.size() - 1);
        actIn(room, demoUsers[pick(m_rooms.random())]);
        if (demoUsers.size() > kCrowdSize)
            comeAndGo(room);
    }
}

// About as many come back as leave, so the crowd keeps its size.
void LiveDemo::comeAndGo(Room& room)
{
    auto& random = m_rooms.random();
    std::vector<int>& away = m_away[room.roomid];
    if (!away.empty() && std::uniform_int_distribution<int>(0, 1)(random)) {
        const std::size_t at = std::uniform_int_distribution<std::size_t>(0, away.size() - 1)(random);
        const int userid = away[at];
        away.erase(away.begin() + static_cast<std::ptrdiff_t>(at));
        m_rooms.demoArrive(room, userid, m_out);
        return;
    }
    auto member = room.present.begin();
    std::advance(member, std::uniform_int_distribution<std::size_t>(0, room.present.size() - 1)(random));
    if (member->second.connection || member->second.micstatus != 0)
        return;
    const int userid = member->first;
    away.push_back(userid);
    m_rooms.demoLeave(room, userid, m_out);
}

void LiveDemo::actIn(Room& room, int userid)
{
    auto& random = m_rooms.random();
    std::vector<int> present;
    for (const auto& [id, presence] : room.present)
        if (id != userid)
            present.push_back(id);
    const int choice = std::uniform_int_distribution<int>(0, 9)(random);

    Envelope request;
    request.data = Json::Value(Json::objectValue);
    if (choice < 6 && !m_world.demoChatLines.empty()) {
        std::uniform_int_distribution<std::size_t> line(0, m_world.demoChatLines.size() - 1);
        request.type = "_msg_chat_msg_req";
        request.data["toid"] = 0;
        request.data["msgtype"] = 0;
        request.data["content"] = m_world.demoChatLines[line(random)];
    } else if (choice < 8 && !present.empty() && !m_world.props.empty()) {
        auto prop = m_world.props.begin();
        std::advance(prop, std::uniform_int_distribution<std::size_t>(0, m_world.props.size() - 1)(random));
        Account* self = m_world.findAccount(userid);
        if (self && self->usermoney < prop->second.propprice * 10)
            self->usermoney = kDemoPurse;
        request.type = "_msg_send_prop_req";
        request.data["toid"] = present[std::uniform_int_distribution<std::size_t>(0, present.size() - 1)(random)];
        request.data["propid"] = prop->first;
        request.data["propnum"] = std::uniform_int_distribution<int>(1, 9)(random);
        request.data["sendtype"] = 0;
        request.data["rucksack"] = false;
    } else {
        const bool onMic = room.present[userid].micstatus != 0;
        request.type = "_msg_room_mic_req";
        request.data["toid"] = 0;
        request.data["type"] = 4;
        request.data["action"] = onMic ? 1 : 0;
    }
    m_rooms.actAs(userid, room.roomid, request, m_out);
}

}  // namespace services
