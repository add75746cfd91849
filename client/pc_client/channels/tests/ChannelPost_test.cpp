#include "channels/SocketChannel.h"

#include "LoopGuard.h"
#include "LoopbackPeer.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/Window.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace {

constexpr win::UINT kResult = 12135;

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
            const int id = data["id"].asInt();
            posted = post(kResult, 0, id, win::Payload(std::make_unique<Record>(freed, L"note")));
        });
    }
    ~NoteChannel() override { onClose(false); }
    std::atomic<bool> posted{false};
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
            if (auto record = m.payload.Take<Record>()) text = record->text;
            win::PostQuitMessage(0);
        }
        return 0;
    });

    LoopbackPeer peer;
    NoteChannel channel(&freed);
    channel.setWindow(window);
    ASSERT_TRUE(channel.connect("127.0.0.1", peer.port()));
    auto session = peer.nextSession();
    ASSERT_TRUE(session);
    session->sendText(R"({"type":"_msg_note_resp","data":{"id":42}})");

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
    win::DestroyWindow(window);

    NoteChannel channel(&freed);
    channel.setWindow(window);
    channel.onMessage(R"({"type":"_msg_note_resp","data":{"id":1}})");
    EXPECT_FALSE(channel.posted);
    EXPECT_EQ(freed, 1);
}
