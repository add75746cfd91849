/*
 * Drives timer-paced rounds of demo activity. start arms the timer and each expiry runs tick and
 * then re-arms it, until stop clears m_running and cancels the wait. A round goes only to rooms
 * where demo users (present without a connection) share the room with visitors (present with one).
 * In such a room, pending whispers are answered first, then one random demo user acts, and the
 * room may turn over a crowd member. Every action is built as a client request and passed to
 * RoomService::actAs under the demo user's id, so it follows the same rules and pushes as a real
 * client's. All randomness comes from the room service's engine.
 */
#include "LiveDemo.h"

#include "JsonRead.h"
#include "WorldJson.h"

#include <iterator>
#include <vector>

namespace services {

namespace {

// A demo user's purse is topped up to this when a gift would empty it.
constexpr std::int64_t kDemoPurse = 1000000;
// Rooms with more demo users than this hold a crowd whose members come and go.
constexpr std::size_t kCrowdSize = 100;
constexpr int kFlowerPhrases = 17;
constexpr int kDiceFaces = 6;
// About one round in this many brings a horn from some room.
constexpr int kHornOdds = 10;
// Emoticons of the demo catalogue and the colours demo users write in.
const char* const kEmoticons[] = {"1.gif", "2.gif", "3.gif", "4.gif", "5.gif", "6.gif", "7.gif"};
const char* const kColours[] = {"#D9435E", "#1E6FD9", "#2E8B57", "#8E44AD", "#333333"};

// Replaces the five HTML-special characters with entities, for example "a<b" becomes "a&lt;b", so
// that a configured line cannot open markup inside the font tag.
std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            case '\'':
                out += "&#39;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace

LiveDemo::LiveDemo(boost::asio::io_context& io, DemoWorld& world, RoomService& rooms, Outbox& out,
                   std::chrono::milliseconds interval)
    : m_timer(io), m_world(world), m_rooms(rooms), m_out(out), m_interval(interval) {}

void LiveDemo::start() {
    m_running = true;
    schedule();
}

void LiveDemo::stop() {
    // The flag matters as well as the cancel: a wait that has already completed still reaches its
    // handler, and the flag check there stops both tick and re-arming.
    m_running = false;
    m_timer.cancel();
}

void LiveDemo::schedule() {
    if (!m_running) return;
    m_timer.expires_after(m_interval);
    // The handler captures this, so the object must outlive any pending wait. A cancelled wait
    // arrives with an error and ends the chain without a tick.
    m_timer.async_wait([this](boost::system::error_code error) {
        if (error || !m_running) return;
        tick();
        schedule();
    });
}

void LiveDemo::tick() {
    bool visited = false;
    for (auto& [roomid, room] : m_world.rooms) {
        std::vector<int> demoUsers;
        std::vector<int> visitors;
        for (const auto& [userid, presence] : room.present)
            (presence.connection ? visitors : demoUsers).push_back(userid);
        // Rooms lacking either group are skipped. This guarantees that demoUsers and visitors are
        // non-empty for the pick below and inside actIn and comeAndGo.
        if (visitors.empty() || demoUsers.empty()) continue;
        visited = true;
        answer(room);
        std::uniform_int_distribution<std::size_t> pick(0, demoUsers.size() - 1);
        actIn(room, demoUsers[pick(m_rooms.random())], visitors);
        // Turnover happens on every round in a room with more than 100 demo users, and on one
        // round in three in a room marked visiting.
        if (demoUsers.size() > kCrowdSize ||
            (room.visiting && std::uniform_int_distribution<int>(0, 2)(m_rooms.random()) == 0))
            comeAndGo(room);
    }
    // The horn is drawn only on rounds that reached some room, at odds of 1 in kHornOdds, so about
    // one such round in ten.
    if (visited && std::uniform_int_distribution<int>(0, kHornOdds - 1)(m_rooms.random()) == 0) horn();
}

// A resident of any room, visited or not, calls out to everyone; a big horn
// carries the way into his room.
void LiveDemo::horn() {
    // Callers are residents who are currently present in their room, and the room need not have a
    // visitor.
    if (m_world.demoHornLines.empty()) return;
    std::vector<std::pair<int, int>> callers;  // (room, resident)
    for (const auto& [roomid, room] : m_world.rooms)
        for (int userid : room.residents)
            if (room.present.count(userid)) callers.emplace_back(roomid, userid);
    if (callers.empty()) return;
    auto& random = m_rooms.random();
    const auto [roomid, userid] = callers[std::uniform_int_distribution<std::size_t>(0, callers.size() - 1)(random)];
    const bool big = std::uniform_int_distribution<int>(0, 1)(random) == 1;
    Account* self = m_world.findAccount(userid);
    // The purse is topped up only when it holds less than ten big horns, read from the greeting's
    // "big_horn" member. With a price of 50, for example, a purse of 400 is reset to kDemoPurse,
    // which keeps the horn request from being refused for money.
    if (self && self->usermoney < readInt64(m_world.greeting, "big_horn") * 10) self->usermoney = kDemoPurse;

    Envelope request;
    request.type = "_msg_chat_msg_req";
    request.data = Json::Value(Json::objectValue);
    request.data["toid"] = 0;
    request.data["msgtype"] = big ? RoomService::kBigHorn : RoomService::kSmallHorn;
    std::uniform_int_distribution<std::size_t> line(0, m_world.demoHornLines.size() - 1);
    std::string content = chatHtml(m_world.demoHornLines[line(random)]);
    // Only a big horn carries the link to the caller's room.
    if (big) content += "<a href=\"tryroom://" + std::to_string(roomid) + "\">[房间入口]</a>";
    request.data["content"] = content;
    m_rooms.actAs(userid, roomid, request, m_out);
}

// About as many come back as leave, so the crowd keeps its size.
void LiveDemo::comeAndGo(Room& room) {
    auto& random = m_rooms.random();
    std::vector<int>& away = m_away[room.roomid];
    // Half the time, when someone is away, one of them returns. Otherwise a random present member
    // leaves, which keeps departures and returns roughly balanced.
    if (!away.empty() && std::uniform_int_distribution<int>(0, 1)(random)) {
        const std::size_t at = std::uniform_int_distribution<std::size_t>(0, away.size() - 1)(random);
        const int userid = away[at];
        away.erase(away.begin() + static_cast<std::ptrdiff_t>(at));
        m_rooms.demoArrive(room, userid, m_out);
        return;
    }
    auto member = room.present.begin();
    std::advance(member, std::uniform_int_distribution<std::size_t>(0, room.present.size() - 1)(random));
    // If the drawn member is a visitor or is on a mic, nothing happens this round. So a departure
    // is only attempted and may not take place.
    if (member->second.connection || member->second.micstatus != 0) return;
    const int userid = member->first;
    away.push_back(userid);
    m_rooms.demoLeave(room, userid, m_out);
}

void LiveDemo::actIn(Room& room, int userid, const std::vector<int>& visitors) {
    auto& random = m_rooms.random();
    std::vector<int> present;
    for (const auto& [id, presence] : room.present)
        if (id != userid) present.push_back(id);
    // The draw from 0 to 9 splits the actions as follows: 0–3 chat (40%), 4 dice, 5 flowers, 6–7 a
    // gift (20%). Everything else toggles the mic, and that includes a chat draw when no chat
    // lines exist and a gift draw when nobody else is present or no props exist.
    const int choice = std::uniform_int_distribution<int>(0, 9)(random);

    Envelope request;
    request.data = Json::Value(Json::objectValue);
    if (choice < 4 && !m_world.demoChatLines.empty()) {
        std::uniform_int_distribution<std::size_t> line(0, m_world.demoChatLines.size() - 1);
        const bool toVisitor = !visitors.empty() && std::uniform_int_distribution<int>(0, 2)(random) == 0;
        request.type = "_msg_chat_msg_req";
        request.data["toid"] =
            toVisitor ? visitors[std::uniform_int_distribution<std::size_t>(0, visitors.size() - 1)(random)] : 0;
        request.data["msgtype"] = 0;
        request.data["content"] = chatHtml(m_world.demoChatLines[line(random)]);
    } else if (choice == 4) {
        request.type = "_msg_chat_msg_req";
        request.data["toid"] = 0;
        request.data["msgtype"] = 6;
        // Dice and flowers are sent as chat messages of their own msgtype, and the content is only
        // the rolled number.
        request.data["content"] = std::to_string(std::uniform_int_distribution<int>(1, kDiceFaces)(random));
    } else if (choice == 5) {
        request.type = "_msg_chat_msg_req";
        request.data["toid"] = 0;
        request.data["msgtype"] = 3;
        request.data["content"] = std::to_string(std::uniform_int_distribution<int>(1, kFlowerPhrases)(random));
    } else if (choice < 8 && !present.empty() && !m_world.props.empty()) {
        auto prop = m_world.props.begin();
        std::advance(prop, std::uniform_int_distribution<std::size_t>(0, m_world.props.size() - 1)(random));
        Account* self = m_world.findAccount(userid);
        // The purse is checked against ten times the price because propnum is at most 9. With
        // price 100 and a purse of 800, the purse is reset to kDemoPurse, so the nine-gift case
        // cannot fail for money.
        if (self && self->usermoney < prop->second.propprice * 10) self->usermoney = kDemoPurse;
        // Visitors get a gift now and then, and some gifts are secret.
        const bool toVisitor = std::uniform_int_distribution<int>(0, 2)(random) == 0;
        const bool secret = std::uniform_int_distribution<int>(0, 3)(random) == 0;
        request.type = "_msg_send_prop_req";
        request.data["toid"] =
            toVisitor ? visitors[std::uniform_int_distribution<std::size_t>(0, visitors.size() - 1)(random)]
                      : present[std::uniform_int_distribution<std::size_t>(0, present.size() - 1)(random)];
        request.data["propid"] = prop->first;
        request.data["propnum"] = std::uniform_int_distribution<int>(1, 9)(random);
        request.data["sendtype"] = secret ? 1 : 0;
        request.data["rucksack"] = false;
    } else {
        const bool onMic = room.present[userid].micstatus != 0;
        request.type = "_msg_room_mic_req";
        request.data["toid"] = 0;
        request.data["type"] = 4;
        // A demo user on a mic asks to leave it (action 1), and one off the mic asks to take it
        // (action 0).
        request.data["action"] = onMic ? 1 : 0;
    }
    m_rooms.actAs(userid, room.roomid, request, m_out);
}

// Each demo user answers what was whispered to him, in private.
void LiveDemo::answer(Room& room) {
    std::vector<std::pair<int, int>> pending;
    // The swap empties the room's list before any reply is sent. Each recorded whisper is answered
    // at most once, and whispers recorded later wait for the next round.
    pending.swap(room.unanswered);
    for (const auto& [demoUser, writer] : pending) {
        // A writer who has left the room gets no reply, and the whisper is dropped.
        if (!room.present.count(writer)) continue;
        Envelope reply;
        reply.type = "_msg_chat_msg_req";
        reply.data = Json::Value(Json::objectValue);
        reply.data["toid"] = writer;
        reply.data["msgtype"] = 1;
        reply.data["content"] = chatHtml("收到你的悄悄话啦，谢谢！");
        m_rooms.actAs(demoUser, room.roomid, reply, m_out);
    }
}

// A line as the client's chat input writes it: the writer's font around the
// text, with an emoticon now and then.
std::string LiveDemo::chatHtml(const std::string& text) {
    auto& random = m_rooms.random();
    // Each call picks a fresh colour and a size from 10 to 14 pt, then appends zero to two
    // emoticon images with the {FACE} prefix. The escaped text stays inside a single font element.
    const char* colour = kColours[std::uniform_int_distribution<std::size_t>(0, std::size(kColours) - 1)(random)];
    const int size = std::uniform_int_distribution<int>(10, 14)(random);
    std::string html = "<font style=\"font-family:WenQuanYi Micro Hei;font-size:" + std::to_string(size) +
                       "pt;color:" + colour + "\">" + Escaped(text);
    const int faces = std::uniform_int_distribution<int>(0, 2)(random);
    for (int i = 0; i < faces; ++i)
        html += std::string("<img src='{FACE}") +
                kEmoticons[std::uniform_int_distribution<std::size_t>(0, std::size(kEmoticons) - 1)(random)] + "'/>";
    return html + "</font>";
}

}  // namespace services
