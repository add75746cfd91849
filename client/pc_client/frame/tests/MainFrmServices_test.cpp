// The main frame against the local login and room services over loopback:
// the greeting starts the login beat, a room connection sends the join, the
// join starts the room beat, and beats the service leaves unanswered lead to
// the reconnect notice on the fourth tick.
#include <gtest/gtest.h>

#include <glib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Services.h"
#include "controls/ClientKit.h"
#include "core/AppConfig.h"
#include "core/AppContext.h"
#include "core/RoomObj.h"
#include "core/UserObj.h"
#include "facade/AppSendMsg.h"
#include "frame/ClientLayers.h"
#include "frame/MainFrm.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/TextCodec.h"
#include "platform/win/Window.h"
#include "frame/tests/OffscreenClientKit.h"

namespace {

using namespace std::chrono_literals;

constexpr auto kHangGuard = 60s;
constexpr int kDemoUser = 10001;
constexpr int kOpenRoom = 8001;

// A context whose configuration names the local login service.
class LoopbackContext : public CAppContext {
public:
    explicit LoopbackContext(int loginPort) : m_loginPort(loginPort) {}

protected:
    class LoopbackConfig : public CAppConfig {
    public:
        LoopbackConfig(IAppConfigHost& host, int port) : CAppConfig(host), m_port(port) {}
        const char* getServerIp() override { return "127.0.0.1"; }
        int getServerPort() override { return m_port; }

    private:
        int m_port;
    };

    CAppConfig* createConfig() override { return new LoopbackConfig(*this, m_loginPort); }

private:
    int m_loginPort;
};

// Ticks come from the test; the loop stops once the awaited message ran.
class LoopbackMainFrm : public CWndMainFrm {
public:
    using CWndMainFrm::CWndMainFrm;

    LRESULT onConnectLoginService(UINT m, WPARAM w, LPARAM l, bool& h) override {
        return stopAfter(m, CWndMainFrm::onConnectLoginService(m, w, l, h));
    }
    LRESULT onJoinRoom(UINT m, WPARAM w, LPARAM l, bool& h) override {
        return stopAfter(m, CWndMainFrm::onJoinRoom(m, w, l, h));
    }
    LRESULT onRoomHeartBeat(UINT m, WPARAM w, LPARAM l, bool& h) override {
        return stopAfter(m, CWndMainFrm::onRoomHeartBeat(m, w, l, h));
    }
    bool startTimer(std::uintptr_t id, unsigned) override { return timers.push_back(id), true; }
    bool stopTimer(std::uintptr_t) override { return true; }
    int showToolTip(ui::HWND, const std::wstring& text) override { return boxes.push_back(text), 1; }
    void showChatTip(const std::wstring& text) override { chatTips.push_back(text); }

    // Runs the loop until `message` was handled.
    bool runUntil(UINT message) {
        awaited = message;
        GSource* guard = g_timeout_source_new_seconds(static_cast<unsigned>(kHangGuard.count()));
        g_source_set_callback(
            guard, [](gpointer) -> gboolean { return win::PostQuitMessage(-1), G_SOURCE_REMOVE; }, nullptr, nullptr);
        g_source_attach(guard, nullptr);
        const int result = win::RunMessageLoop();
        g_source_destroy(guard);
        g_source_unref(guard);
        return result == 0;
    }

    std::vector<std::uintptr_t> timers;
    std::vector<std::wstring> boxes;
    std::vector<std::wstring> chatTips;

private:
    LRESULT stopAfter(UINT message, LRESULT result) {
        if (message == awaited) win::PostQuitMessage(0);
        return result;
    }

    UINT awaited = 0;
};

class MainFrmServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(frametest::SetUpOffscreenClientKit()) << "CORVINA_ROOT is not set";

        services::ServicesOptions options;
        options.worldFile = DEMO_WORLD_FILE;
        options.webUrl = "http://127.0.0.1:1";
        options.seed = 7;
        running = std::make_unique<services::Services>(options);
        running->start();

        installRoot = std::filesystem::temp_directory_path() / ("mainfrm_services_" + std::to_string(getpid()));
        std::filesystem::create_directories(installRoot / "config");
        context = std::make_unique<LoopbackContext>(running->loginPort());
        layers = std::make_unique<CClientLayers>(*context);
        context->init(win::Utf8ToWide(installRoot.string() + "/"), layers.get());

        frame = std::make_unique<LoopbackMainFrm>(*context);
        ASSERT_TRUE(frame->Create({}, L"Main", ui::WS_VISIBLE | ui::WS_OVERLAPPEDWINDOW, 0, 0, 0, 0, 0));
        frame->ShowWindow(false);
    }

    void TearDown() override {
        frame.reset();
        context.reset();
        layers.reset();
        running->stop();
        std::filesystem::remove_all(installRoot);
    }

    CAppSendMsg& sendMsg() { return *context->m_pSendMsg; }
    void tick(std::uintptr_t timer) { win::SendMessage(frame->GetHWND(), ui::WM_TIMER, timer); }
    // True once the service has received `count` requests of `type`.
    bool received(const std::string& type, int count) {
        std::size_t from = 0;
        for (int i = 0; i < count; ++i) {
            const auto request = running->journal().waitForRequest(type, kHangGuard, from);
            if (!request) return false;
            from = request->sequence + 1;
        }
        return true;
    }

    // The signed-in demo user, in the open room, connected to the room service.
    void joinOpenRoom() {
        const auto user = context->getCurrentUser();
        user->setUserId(kDemoUser);
        user->setUserToken(win::Utf8ToWide(running->issueToken(kDemoUser)));
        context->getCurrentRoom()->setRoomId(kOpenRoom);
        ASSERT_TRUE(sendMsg().connectRoom("127.0.0.1", static_cast<unsigned short>(running->roomPort())));
        ASSERT_TRUE(frame->runUntil(WM_JOIN_ROOM));
    }

    std::unique_ptr<services::Services> running;
    std::filesystem::path installRoot;
    std::unique_ptr<CClientLayers> layers;
    std::unique_ptr<LoopbackContext> context;
    std::unique_ptr<LoopbackMainFrm> frame;
};

TEST_F(MainFrmServicesTest, GreetingStartsTheLoginBeat) {
    ASSERT_TRUE(sendMsg().connectLogin());
    ASSERT_TRUE(frame->runUntil(WM_CONNECT_LOGIN_SERVICE));
    EXPECT_EQ(frame->timers, std::vector<std::uintptr_t>{TIMER_LOGIN_HEART_BEAT});
    ASSERT_TRUE(received("_msg_login_heart_beat_req", 1));
    tick(TIMER_LOGIN_HEART_BEAT);
    EXPECT_TRUE(received("_msg_login_heart_beat_req", 2));
}

TEST_F(MainFrmServicesTest, RoomConnectionJoinsAndTheJoinStartsTheRoomBeat) {
    joinOpenRoom();
    const auto join = running->journal().waitForRequest("_msg_join_room_req", kHangGuard);
    ASSERT_TRUE(join);
    EXPECT_EQ(join->data["roomid"].asInt(), kOpenRoom);
    EXPECT_EQ(join->data["userid"].asInt(), kDemoUser);
    EXPECT_EQ(frame->timers.back(), TIMER_ROOM_HEART_BEAT);
    ASSERT_TRUE(running->journal().waitForRequest("_msg_user_list_req", kHangGuard));

    tick(TIMER_ROOM_HEART_BEAT);
    EXPECT_EQ(frame->getRoomBeatMisses(), 1);
    ASSERT_TRUE(frame->runUntil(WM_ROOM_HEART_BEAT));
    EXPECT_EQ(frame->getRoomBeatMisses(), 0);
}

TEST_F(MainFrmServicesTest, UnansweredRoomBeatsLeadToTheReconnectNotice) {
    joinOpenRoom();
    running->setReplyRule("_msg_room_heart_beat_req", services::ReplyRule::drop());
    for (int i = 0; i < 3; ++i) tick(TIMER_ROOM_HEART_BEAT);
    EXPECT_TRUE(frame->chatTips.empty());
    tick(TIMER_ROOM_HEART_BEAT);
    EXPECT_EQ(frame->chatTips, std::vector<std::wstring>{CWndMainFrm::kReconnectTip});
    EXPECT_TRUE(received("_msg_room_heart_beat_req", 4));
}

}  // namespace
