// A room service that floods chat at the socket's full speed, against the
// room channel and a window thread that spends 50 us on each chat line (the
// renderer's share) and sends a heart beat every second.
//
// The service is a child process (so that what it has not sent yet stays out
// of this process's memory): it writes chat lines as fast as the connection
// takes them and answers each heart beat. Prints the lines handled, the
// resident memory before and at its peak, the most results ever waiting for
// the window's thread, and the beats sent and answered, with the longest run
// of unanswered ones (four end the room in the client).
// First argument: seconds (default 60). Goal: under 300 MB, beats answered.
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/websocket.hpp>
#include <glib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <memory>
#include <string>

#include "ResidentMemory.h"
#include "channels/ChannelMessages.h"
#include "channels/ChannelRecords.h"
#include "channels/RoomSocket.h"
#include "channels/tests/RoomDispatchWorld.h"
#include "platform/win/Window.h"

namespace {

namespace asio = boost::asio;
namespace websocket = boost::beast::websocket;
using Clock = std::chrono::steady_clock;

constexpr auto kLineWork = std::chrono::microseconds(50);
constexpr guint kBeatMs = 1000;

std::string ChatLine(long i) {
    return R"({"type":"_msg_chat_msg_resp","data":{"serviceCode":0,"roomid":888,"fromid":)" +
           std::to_string(2000 + i % 50) + R"(,"fromlevel":5,"fromdepot":2,"fromname":"user )" + std::to_string(i) +
           R"(","toid":0,"toname":"","msgtype":1,"content":"<font color=\"#ff0000\">hello everybody, line )" +
           std::to_string(i) + R"(</font>"}})";
}

// The flooding service: one connection, one thread, writes back to back;
// a beat's answer goes out between two lines.
class FloodPeer {
public:
    explicit FloodPeer(asio::ip::tcp::socket socket) : m_ws(std::move(socket)) {}

    void run() {
        m_ws.accept();
        read();
        write();
    }

private:
    void read() {
        m_ws.async_read(m_in, [this](boost::system::error_code error, std::size_t) {
            if (error) return;
            m_in.clear();
            m_beats.push_back(R"({"type":"_msg_room_heart_beat_resp","data":{"serviceCode":0}})");
            read();
        });
    }
    void write() {
        if (!m_beats.empty()) {
            m_out = std::move(m_beats.front());
            m_beats.pop_front();
        } else {
            m_out = ChatLine(m_line++);
        }
        m_ws.async_write(asio::buffer(m_out), [this](boost::system::error_code error, std::size_t) {
            if (!error) write();
        });
    }

    websocket::stream<asio::ip::tcp::socket> m_ws;
    boost::beast::flat_buffer m_in;
    std::deque<std::string> m_beats;
    std::string m_out;
    long m_line = 0;
};

// Forks the service; returns its port, and its pid in `child`.
unsigned short StartService(pid_t& child) {
    asio::io_context io;
    asio::ip::tcp::acceptor acceptor(io, {asio::ip::make_address("127.0.0.1"), 0});
    const unsigned short port = acceptor.local_endpoint().port();
    child = fork();
    if (child == 0) {
        asio::ip::tcp::socket socket(io);
        acceptor.accept(socket);
        FloodPeer peer(std::move(socket));
        try {
            peer.run();
            io.run();
        } catch (...) {
        }
        _exit(0);
    }
    return port;
}

struct Tally {
    long lines = 0;
    long beatsSent = 0;
    long beatsAnswered = 0;
    int unanswered = 0;
    int longestUnanswered = 0;
    std::size_t mostWaiting = 0;
    long peakKb = 0;
};

}  // namespace

int main(int argc, char** argv) {
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 60;
    pid_t child = -1;
    const unsigned short port = StartService(child);
    const long beforeKb = RssKb();

    Tally tally;
    win::HWND window = win::CreateWindow([&tally](win::Message& m) -> win::LRESULT {
        if (m.message == WM_CHAT_MSG) {
            const auto line = m.payload.Take<_tagChatMsgResp>();
            const Clock::time_point until = Clock::now() + kLineWork;
            while (Clock::now() < until) {
            }
            tally.lines += line != nullptr;
            tally.mostWaiting = std::max(tally.mostWaiting, win::QueuedMessages(m.hwnd));
        } else if (m.message == WM_ROOM_HEART_BEAT) {
            ++tally.beatsAnswered;
            tally.unanswered = 0;
        }
        return 0;
    });
    RoomDispatchWorld world;
    libRoomSocket channel(world);
    channel.setWindow(window);
    if (!channel.connect("127.0.0.1", port)) {
        std::fprintf(stderr, "no connection to the flood\n");
        return 1;
    }
    struct Beat {
        libRoomSocket* channel;
        Tally* tally;
    } beat{&channel, &tally};
    g_timeout_add(
        kBeatMs,
        [](gpointer data) -> gboolean {
            auto* beat = static_cast<Beat*>(data);
            beat->tally->longestUnanswered = std::max(beat->tally->longestUnanswered, beat->tally->unanswered);
            ++beat->tally->unanswered;
            beat->tally->beatsSent += beat->channel->sendRoomHeartBeat();
            beat->tally->peakKb = std::max(beat->tally->peakKb, RssKb());
            return G_SOURCE_CONTINUE;
        },
        &beat);
    const Clock::time_point end = Clock::now() + std::chrono::seconds(seconds);
    Clock::time_point nextSample = Clock::now();
    while (Clock::now() < end) {
        g_main_context_iteration(nullptr, FALSE);
        if (Clock::now() >= nextSample) {
            tally.peakKb = std::max(tally.peakKb, RssKb());
            nextSample += std::chrono::milliseconds(100);
        }
    }
    channel.onClose(false);
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    win::DestroyWindow(window);

    std::printf("room flood for %d s: %ld chat lines handled (%ld a second)\n", seconds, tally.lines,
                tally.lines / seconds);
    std::printf("  resident memory: %.1f MB before, %.1f MB at the peak (goal under 300 MB)\n", beforeKb / 1024.0,
                tally.peakKb / 1024.0);
    std::printf("  results waiting for the window's thread: at most %zu\n", tally.mostWaiting);
    std::printf("  heart beats: %ld sent, %ld answered, at most %d unanswered in a row (four end the room)\n",
                tally.beatsSent, tally.beatsAnswered, tally.longestUnanswered);
    return 0;
}
