/*
 * Tests how a CSocketChannel subclass hands results to a window. NoteChannel posts one Record for
 * each "_msg_note_resp" envelope, and ConnectedNotes wires the channel to a window and to the
 * loopback peer. The tests check that a result raised on the I/O thread is handled on the thread
 * running the message loop. They also check that each Record is destroyed exactly once whether
 * delivered or dropped, and that a flood is held back while the loop is not running.
 */
#include "channels/SocketChannel.h"

#include "HangGuard.h"
#include "LoopGuard.h"
#include "LoopbackPeer.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/Window.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr win::UINT kResult = 12135;

// Each destruction bumps *freed, which is how the tests see that every payload is released exactly
// once.
struct Record {
    explicit Record(std::atomic<int>* freed, std::wstring text) : freed(freed), text(std::move(text)) {}
    ~Record() { ++*freed; }
    std::atomic<int>* freed;
    std::wstring text;
};

// Posts one record per "_msg_note_resp" to the channel's window.
class NoteChannel : public CSocketChannel {
public:
    explicit NoteChannel(std::atomic<int>* freed) {
        m_dispatcher.add("_msg_note_resp", [this, freed](const Json::Value& data) {
            // The envelope's id becomes the posted message's lParam, and post's result is kept in
            // posted for the tests to read.
            const int id = data["id"].asInt();
            posted = post(kResult, 0, id, win::Payload(std::make_unique<Record>(freed, L"note")));
        });
    }
    ~NoteChannel() override { onClose(false); }
    std::atomic<bool> posted{false};
};

// A note channel posting to `window` and connected to the loopback peer, with
// the peer's end of the connection (none when the channel did not connect).
struct ConnectedNotes {
    // peer is declared before channel, so it is constructed first (its port exists before connect)
    // and destroyed after the channel.
    ConnectedNotes(std::atomic<int>* freed, win::HWND window) : channel(freed) {
        channel.setWindow(window);
        // session stays null when connect fails, which each test asserts before using it.
        if (channel.connect("127.0.0.1", peer.port())) session = peer.nextSession();
    }
    LoopbackPeer peer;
    NoteChannel channel;
    std::shared_ptr<PeerSession> session;
};

}  // namespace

TEST(ChannelPost, ResultFromTheIoThreadReachesTheWindowOnItsThread) {
    LoopGuard guard("the message loop did not end");
    std::atomic<int> freed = 0;
    const auto uiThread = std::this_thread::get_id();
    bool onUiThread = false;
    std::wstring text;
    win::LPARAM lParam = 0;
    win::HWND window = win::CreateWindow([&](win::Message& m) -> win::LRESULT {
        if (m.message == kResult) {
            onUiThread = std::this_thread::get_id() == uiThread;
            lParam = m.lParam;
            // The Record taken here is the one counted by freed once the message has been handled.
            if (auto record = m.payload.Take<Record>()) text = record->text;
            // Ends RunMessageLoop with exit code 0, which the test expects.
            win::PostQuitMessage(0);
        }
        return 0;
    });

    ConnectedNotes notes(&freed, window);
    ASSERT_TRUE(notes.session);
    notes.session->sendText(R"({"type":"_msg_note_resp","data":{"id":42}})");

    EXPECT_EQ(win::RunMessageLoop(), 0);
    EXPECT_TRUE(onUiThread);
    EXPECT_EQ(lParam, 42);
    EXPECT_EQ(text, L"note");
    EXPECT_EQ(freed, 1);
    win::DestroyWindow(window);
}

TEST(ChannelPost, RecordForAWindowThatIsGoneIsFreed) {
    std::atomic<int> freed = 0;
    win::HWND window = win::CreateWindow([](win::Message&) -> win::LRESULT { return 0; });
    // The window is gone before the channel posts, so post must fail and still release its Record.
    win::DestroyWindow(window);

    NoteChannel channel(&freed);
    channel.setWindow(window);
    // onMessage is called directly on the test thread; no connection is involved.
    channel.onMessage(R"({"type":"_msg_note_resp","data":{"id":1}})");
    EXPECT_FALSE(channel.posted);
    EXPECT_EQ(freed, 1);
}

// A flood waits in the socket while the window's thread is behind: the
// results waiting for it stay at the bound (plus what one read buffer
// holds), then every one arrives in order, and the connection still works.
TEST(ChannelPost, AFloodWaitsInTheSocketWhileTheWindowsThreadIsBehind) {
    // 3000 envelopes of about 1 KB each (1000 bytes of padding), far more than the waiting-results
    // bound.
    constexpr std::size_t kNotes = 3000;
    constexpr std::size_t kOneReadBuffer = 32;
    std::atomic<int> freed = 0;
    std::vector<int> ids;
    win::HWND window = win::CreateWindow([&](win::Message& m) -> win::LRESULT {
        if (m.message != kResult) return 0;
        ids.push_back(static_cast<int>(m.lParam));
        if (ids.size() == kNotes) win::PostQuitMessage(0);
        return 0;
    });
    ConnectedNotes notes(&freed, window);
    ASSERT_TRUE(notes.session);
    const std::string padding(1000, 'x');
    for (std::size_t id = 1; id <= kNotes; ++id)
        notes.session->sendText(R"({"type":"_msg_note_resp","data":{"id":)" + std::to_string(id) + R"(,"pad":")" +
                                padding + R"("}})");

    // The loop is not running yet, so queued results only grow until the channel stops reading.
    ASSERT_TRUE(PollWithGuard([&] { return win::QueuedMessages(window) > CSocketChannel::kMaxWaitingResults; }));
    // Time for an unheld connection to read thousands more.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // The bound plus kOneReadBuffer (32) results that one read may still deliver.
    EXPECT_LE(win::QueuedMessages(window), CSocketChannel::kMaxWaitingResults + kOneReadBuffer);

    LoopGuard guard("the flood never arrived whole");
    EXPECT_EQ(win::RunMessageLoop(), 0);
    std::vector<int> expected(kNotes);
    for (std::size_t i = 0; i < kNotes; ++i) expected[i] = static_cast<int>(i + 1);
    // Every id from 1 to 3000 arrives, in the order the peer sent them.
    EXPECT_EQ(ids, expected);
    EXPECT_EQ(freed, static_cast<int>(kNotes));
    // An echo after the flood shows the held-back connection still carries traffic both ways.
    ASSERT_TRUE(notes.channel.send("after the flood"));
    const auto echo = notes.session->receive();
    ASSERT_TRUE(echo);
    EXPECT_EQ(echo->text, "after the flood");
    win::DestroyWindow(window);
}
