// The main frame against the local login and room services over loopback:
// the greeting starts the login beat, a room connection sends the join, the
// join starts the room beat, and beats the service leaves unanswered lead to
// the reconnect notice on the fourth tick. The room's residents, its password
// and a kick as the service deals them.
#include <gtest/gtest.h>

#include <glib.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/tests/DemoServices.h"
#include "controls/ClientKit.h"
#include "config/AppConfig.h"
#include "core/AppContext.h"
#include "model/RoomObj.h"
#include "model/UserObj.h"
#include "facade/AppSendMsg.h"
#include "frame/AppPopupMgr.h"
#include "frame/ClientLayers.h"
#include "frame/MainFrm.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/TextCodec.h"
#include "platform/win/Window.h"
#include "controls/tests/OffscreenClientKit.h"

namespace {

using namespace std::chrono_literals;

// Bounds every wait in these tests: the quit source in runUntil, the deadline in runUntilTrue and
// the journal waits, so a service that never answers fails the test instead of hanging it.
constexpr auto kHangGuard = 60s;
// The tests rely on the demo services' data for these ids: 8001 is an open room whose residents
// include 20001, its owner, and 8002 asks for a password.
constexpr int kSignedInDemoUser = 10001;
constexpr int kOpenDemoRoom = 8001;
constexpr int kPasswordRoom = 8002;
constexpr int kOtherDemoUser = 10002;
constexpr int kOpenRoomOwner = 20001;

// A context whose configuration names the local login service.
class LoopbackContext : public CAppContext {
public:
    explicit LoopbackContext(int loginPort) : m_loginPort(loginPort) {}

protected:
    // Overrides only the address and the port, so the context's login connection goes to the
    // loopback service started in SetUp.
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

// The password prompt answers what the test queued; an empty queue closes it.
class ScriptedPopups : public CAppPopupMgr {
public:
    using CAppPopupMgr::CAppPopupMgr;
    // Counts every prompt. While passwords remain, it hands out the first one and returns 1; once
    // the queue is empty it returns kPasswordClosed, which ends the join.
    int showRoomPasswd(win::HWND, std::wstring& password) override {
        ++asked;
        if (passwords.empty()) return CWndMainFrm::kPasswordClosed;
        password = passwords.front();
        passwords.pop_front();
        return 1;
    }

    std::deque<std::wstring> passwords;
    int asked = 0;
};

class LoopbackLayers : public CClientLayers {
public:
    explicit LoopbackLayers(CAppContext& context) : CClientLayers(context), m_context(context) {}
    // The pointer is kept so tests can queue passwords and read `asked`; it stays null until the
    // context requests its popup manager, which happens during SetUp.
    CAppPopupMgr* createPopupMgr() override {
        popups = new ScriptedPopups(&m_context.m_skinObserver, &m_context);
        return popups;
    }

    ScriptedPopups* popups = nullptr;

private:
    CAppContext& m_context;
};

// Ticks come from the test; the loop stops once the awaited message ran.
class LoopbackMainFrm : public CWndMainFrm {
public:
    using CWndMainFrm::CWndMainFrm;

    // Each override runs the frame's own handler first and then lets stopAfter end the loop, so
    // the handler's effects are in place when runUntil returns.
    LRESULT onConnectLoginService(UINT m, WPARAM w, LPARAM l, bool& h) override {
        return stopAfter(m, CWndMainFrm::onConnectLoginService(m, w, l, h));
    }
    LRESULT onJoinRoom(UINT m, WPARAM w, LPARAM l, bool& h) override {
        return stopAfter(m, CWndMainFrm::onJoinRoom(m, w, l, h));
    }
    LRESULT onRoomHeartBeat(UINT m, WPARAM w, LPARAM l, bool& h) override {
        return stopAfter(m, CWndMainFrm::onRoomHeartBeat(m, w, l, h));
    }
    LRESULT onUserList(UINT m, WPARAM w, LPARAM l, bool& h) override {
        return stopAfter(m, CWndMainFrm::onUserList(m, w, l, h));
    }
    LRESULT onKickOutRoom(UINT m, WPARAM w, LPARAM l, bool& h) override {
        return stopAfter(m, CWndMainFrm::onKickOutRoom(m, w, l, h));
    }
    // Timers are recorded in start order and never fire; tests drive them with tick.
    bool startTimer(std::uintptr_t id, unsigned) override { return timers.push_back(id), true; }
    bool stopTimer(std::uintptr_t) override { return true; }
    // Each box text is recorded and 1 is returned, as if the box were confirmed.
    int showToolTip(ui::HWND, const std::wstring& text) override { return boxes.push_back(text), 1; }
    void showChatTip(const std::wstring& text) override { chatTips.push_back(text); }

    // Runs the loop until `message` was handled.
    bool runUntil(UINT message) {
        // Set before the loop starts so that stopAfter recognises the message when its handler
        // runs.
        awaited = message;
        // When 60 seconds pass first, the guard posts quit with -1, which makes the loop's result
        // nonzero and runUntil return false.
        GSource* guard = g_timeout_source_new_seconds(static_cast<unsigned>(kHangGuard.count()));
        g_source_set_callback(
            guard, [](gpointer) -> gboolean { return win::PostQuitMessage(-1), G_SOURCE_REMOVE; }, nullptr, nullptr);
        g_source_attach(guard, nullptr);
        const int result = win::RunMessageLoop();
        // Removing the guard after each run keeps it from quitting a later loop; the unref then
        // drops the reference taken at creation.
        g_source_destroy(guard);
        g_source_unref(guard);
        return result == 0;
    }

    // Runs the loop until `done` holds; answers that come later on the UI
    // thread (the audio/video room's logout) need it.
    bool runUntilTrue(std::function<bool()> done) {
        // Cleared so that no handler posts quit while this loop polls.
        awaited = 0;
        const auto deadline = std::chrono::steady_clock::now() + kHangGuard;
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            // Runs one non-blocking pass of the default context and then sleeps 1 ms, so the check
            // polls without spinning the processor.
            g_main_context_iteration(nullptr, FALSE);
            g_usleep(1000);
        }
        return true;
    }

    std::vector<std::uintptr_t> timers;
    std::vector<std::wstring> boxes;
    std::vector<std::wstring> chatTips;

private:
    // Posting quit, rather than returning from the loop, lets the current message finish before
    // RunMessageLoop returns 0.
    LRESULT stopAfter(UINT message, LRESULT result) {
        if (message == awaited) win::PostQuitMessage(0);
        return result;
    }

    UINT awaited = 0;
};

class MainFrmServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(kittest::SetUpOffscreenClientKit()) << "CORVINA_ROOT is not set";

        // Started first because the context needs the login port.
        running = frametest::StartDemoServices();

        // The process id keeps the scratch folders of concurrent test runs apart.
        installRoot = std::filesystem::temp_directory_path() / ("mainfrm_services_" + std::to_string(getpid()));
        std::filesystem::create_directories(installRoot / "config");
        context = std::make_unique<LoopbackContext>(running->loginPort());
        layers = std::make_unique<LoopbackLayers>(*context);
        context->init(win::Utf8ToWide(installRoot.string() + "/"), layers.get());

        frame = std::make_unique<LoopbackMainFrm>(*context);
        ASSERT_TRUE(frame->Create({}, L"Main", ui::WS_VISIBLE | ui::WS_OVERLAPPEDWINDOW, 0, 0, 0, 0, 0));
        frame->ShowWindow(false);
    }

    void TearDown() override {
        frame.reset();
        // The channels' threads stop before the context's own type is torn
        // down: they still call into it while a late reply arrives.
        if (context) context->release();
        context.reset();
        // The layers go after the context, which was initialised with them.
        layers.reset();
        // The services stop last, after the client's channels are closed.
        running->stop();
        std::filesystem::remove_all(installRoot);
    }

    CAppSendMsg& sendMsg() { return *context->m_pSendMsg; }
    // WM_TIMER is sent synchronously with the timer id as wParam, so the beat has been handled
    // before tick returns.
    void tick(std::uintptr_t timer) { win::SendMessage(frame->GetHWND(), ui::WM_TIMER, timer); }
    // True once the service has received `count` requests of `type`.
    bool received(const std::string& type, int count) {
        // Each wait starts one past the sequence of the previous match, so the count covers
        // distinct requests. For count 2, a first match at sequence s leads to a second wait that
        // accepts only s+1 or later.
        std::size_t from = 0;
        for (int i = 0; i < count; ++i) {
            const auto request = running->journal().waitForRequest(type, kHangGuard, from);
            if (!request) return false;
            from = request->sequence + 1;
        }
        return true;
    }

    // A signed-in user connecting to the room service for `room`.
    void connectTo(int room, int userid = kSignedInDemoUser) {
        const auto user = context->getCurrentUser();
        user->setUserId(userid);
        // The token is issued by the service itself for this user id, so the join that follows the
        // connection carries a token the service accepts.
        user->setUserToken(win::Utf8ToWide(running->issueToken(userid)));
        context->getCurrentRoom()->setRoomId(room);
        // Only the connection is made here; the join request is sent by the frame once the room
        // service is connected.
        ASSERT_TRUE(sendMsg().connectRoom("127.0.0.1", static_cast<unsigned short>(running->roomPort())));
    }

    // The signed-in demo user, in the open room, connected to the room service.
    void joinOpenRoom() {
        connectTo(kOpenDemoRoom);
        ASSERT_TRUE(frame->runUntil(WM_JOIN_ROOM));
    }

    bool roomBeatStarted() const {
        // True once the room beat timer has been started.
        return std::count(frame->timers.begin(), frame->timers.end(), TIMER_ROOM_HEART_BEAT) > 0;
    }

    std::unique_ptr<services::Services> running;
    std::filesystem::path installRoot;
    std::unique_ptr<LoopbackLayers> layers;
    std::unique_ptr<LoopbackContext> context;
    std::unique_ptr<LoopbackMainFrm> frame;
};

TEST_F(MainFrmServicesTest, GreetingStartsTheLoginBeat) {
    ASSERT_TRUE(sendMsg().connectLogin());
    // The first login beat goes out without a tick, which is why one beat is already received
    // before tick sends the second.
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
    EXPECT_EQ(join->data["roomid"].asInt(), kOpenDemoRoom);
    EXPECT_EQ(join->data["userid"].asInt(), kSignedInDemoUser);
    EXPECT_EQ(frame->timers.back(), TIMER_ROOM_HEART_BEAT);
    ASSERT_TRUE(running->journal().waitForRequest("_msg_user_list_req", kHangGuard));

    // The tick sends a beat and counts it as missed; the service's answer, handled as
    // WM_ROOM_HEART_BEAT, brings the count back to 0.
    tick(TIMER_ROOM_HEART_BEAT);
    EXPECT_EQ(frame->getRoomBeatMisses(), 1);
    ASSERT_TRUE(frame->runUntil(WM_ROOM_HEART_BEAT));
    EXPECT_EQ(frame->getRoomBeatMisses(), 0);
}

TEST_F(MainFrmServicesTest, UnansweredRoomBeatsLeadToTheReconnectNotice) {
    joinOpenRoom();
    // With the beats dropped, the miss count only grows: three ticks give no notice, and the
    // fourth shows kReconnectTip once.
    running->setReplyRule("_msg_room_heart_beat_req", services::ReplyRule::drop());
    for (int i = 0; i < 3; ++i) tick(TIMER_ROOM_HEART_BEAT);
    EXPECT_TRUE(frame->chatTips.empty());
    tick(TIMER_ROOM_HEART_BEAT);
    EXPECT_EQ(frame->chatTips, std::vector<std::wstring>{CWndMainFrm::kReconnectTip});
    EXPECT_TRUE(received("_msg_room_heart_beat_req", 4));
}

TEST_F(MainFrmServicesTest, TheOpenRoomListsItsResidents) {
    joinOpenRoom();
    ASSERT_TRUE(frame->runUntil(WM_USER_LIST));
    const auto room = context->getCurrentRoom();
    for (int resident : {20001, 20002, 20003, 20004, kSignedInDemoUser})
        EXPECT_TRUE(room->findUser(resident)) << resident;
}

TEST_F(MainFrmServicesTest, TheRoomPasswordIsAskedAgainUntilItIsRight) {
    // The first password is rejected, and the second is the one the demo service accepts.
    layers->popups->passwords = {L"wrong", L"demo-room"};
    connectTo(kPasswordRoom, kOtherDemoUser);
    ASSERT_TRUE(frame->runUntilTrue([this] { return roomBeatStarted(); }));
    EXPECT_EQ(layers->popups->asked, 2);
    EXPECT_TRUE(frame->boxes.empty());
    // Three join requests: the first without a password, then one after each of the two prompts.
    EXPECT_TRUE(received("_msg_join_room_req", 3));
    EXPECT_EQ(context->getCurrentRoom()->getRoomId(), kPasswordRoom);
}

TEST_F(MainFrmServicesTest, AClosedPasswordPromptEndsTheJoinSilently) {
    // No password is queued, so the first prompt returns kPasswordClosed. The room is reset to 0
    // with no beat and no box.
    connectTo(kPasswordRoom, kOtherDemoUser);
    ASSERT_TRUE(frame->runUntilTrue([this] { return layers->popups->asked == 1; }));
    ASSERT_TRUE(frame->runUntilTrue([this] { return context->getCurrentRoom()->getRoomId() == 0; }));
    EXPECT_FALSE(roomBeatStarted());
    EXPECT_TRUE(frame->boxes.empty());
}

TEST_F(MainFrmServicesTest, AKickedUserIsPutOutAndRefusedOnReentry) {
    joinOpenRoom();
    ASSERT_TRUE(frame->runUntil(WM_USER_LIST));
    const auto owner = context->getCurrentRoom()->findUser(kOpenRoomOwner);
    ASSERT_TRUE(owner);
    // The expected text is built through disciplineText with the owner's name, as the service
    // lists it, and the owner's id.
    const std::wstring kicked = CWndMainFrm::disciplineText(WM_KICK_OUT_ROOM, owner->getUserName(), kOpenRoomOwner);

    // The service puts the user out of room 8001; the 60 is passed through to the demo service as
    // given.
    ASSERT_TRUE(running->kick(kOpenDemoRoom, kSignedInDemoUser, 60));
    ASSERT_TRUE(frame->runUntil(WM_KICK_OUT_ROOM));
    EXPECT_EQ(frame->boxes, std::vector<std::wstring>{kicked});
    EXPECT_EQ(context->getCurrentRoom()->getRoomId(), 0);

    connectTo(kOpenDemoRoom);
    // Re-entry is refused with code 5, so a second box follows the kick's box and the room is
    // reset to 0 again.
    ASSERT_TRUE(frame->runUntilTrue([this] { return frame->boxes.size() == 2; }));
    EXPECT_EQ(frame->boxes.back(), L"对不起，您已被管理员请出了该房间");
    EXPECT_EQ(context->getCurrentRoom()->getRoomId(), 0);
}

}  // namespace
