// The facade's channel side: the window hand-over, requests without a
// connection, and the login and room services over loopback.
#include "facade/AppSendMsg.h"

#include "channels/tests/ClientLoopThreads.h"
#include "channels/tests/HangGuard.h"
#include "channels/tests/LoopGuard.h"
#include "FacadeTestHost.h"
#include "Services.h"
#include "WebService.h"
#include "channels/ChannelMessages.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/Window.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Sign-in arguments for the demo world: a 32-character machine id, user 10001 with its password,
// and room 8001, which the join test opens.
constexpr const wchar_t* kMachineId = L"0123456789ABCDEF0123456789ABCDEF";
constexpr int kDemoUser = 10001;
constexpr const wchar_t* kDemoPassword = L"demo123";
constexpr int kOpenRoom = 8001;

// A window that hands every channel message to a test's handler.
class ChannelWindow {
public:
    using Handler = std::function<void(win::Message&)>;
    // The window procedure passes only messages in the range
    // kFirstChannelMessage..kLastChannelMessage to the handler, and returns 0 for every message.
    explicit ChannelWindow(Handler handler)
        : m_handler(std::move(handler)), m_window(win::CreateWindow([this](win::Message& m) -> win::LRESULT {
              if (m.message >= kFirstChannelMessage && m.message <= kLastChannelMessage) m_handler(m);
              return 0;
          })) {}
    // The window is destroyed in the destructor body, before m_handler is destroyed, so no message
    // can reach a dead handler.
    ~ChannelWindow() { win::DestroyWindow(m_window); }
    ChannelWindow(const ChannelWindow&) = delete;
    ChannelWindow& operator=(const ChannelWindow&) = delete;

    win::HWND handle() const { return m_window; }

private:
    Handler m_handler;
    win::HWND m_window;
};

// Services for the loopback tests: the demo world file, a fixed seed of 7, and a web address on
// loopback port 1.
services::ServicesOptions DemoServices() {
    services::ServicesOptions options;
    options.worldFile = DEMO_WORLD_FILE;
    options.webUrl = "http://127.0.0.1:1";
    options.seed = 7;
    return options;
}

// Copies each wchar_t into a char, so the result is exact only when every character fits in one
// byte, as the ASCII test values do.
std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

// With neither connectLogin nor connectRoom called, every send must return false.
TEST(RequestFacade, EveryRequestWithoutAConnectionSendsNothing) {
    FacadeTestHost host;
    CAppSendMsg facade(host, host);
    const std::vector<std::pair<const char*, std::function<bool()>>> requests = {
        {"login heart beat", [&] { return facade.sendLoginHeartBeat(); }},
        {"WeChat code", [&] { return facade.sendWechatCode(); }},
        {"sign-in", [&] { return facade.sendUserLogin(kDemoUser, kDemoPassword, kMachineId, 1, 4); }},
        {"room heart beat", [&] { return facade.sendRoomHeartBeat(); }},
        {"join", [&] { return facade.sendJoinRoom({}); }},
        {"chat", [&] { return facade.sendChatMsg({}); }},
        {"mic", [&] { return facade.sendRoomMic({}); }},
        {"kick", [&] { return facade.sendKickOutRoom({}); }},
        {"wages", [&] { return facade.sendUserWages({}); }},
    };
    // The `<< name` text is printed only when the expectation fails, and tells which request went
    // wrong.
    for (const auto& [name, request] : requests) EXPECT_FALSE(request()) << name;
}

// Setting a second window replaces the first without error. Closing connections that were never
// opened, twice each, must do no harm. No client loop thread may be left running.
TEST(RequestFacade, SetWindowAndClosingTwiceAreHarmless) {
    FacadeTestHost host;
    CAppSendMsg facade(host, host);
    ChannelWindow first([](win::Message&) {});
    ChannelWindow second([](win::Message&) {});
    EXPECT_TRUE(facade.setWindow(first.handle()));
    EXPECT_TRUE(facade.setWindow(second.handle()));
    facade.closeRoom();
    facade.closeRoom();
    facade.closeLogin();
    facade.closeLogin();
    EXPECT_EQ(CountClientLoopThreads(), 0);
}

// The handler drives the exchange with the real login service. On WM_CONNECT_LOGIN_SERVICE it
// sends the sign-in. On success or error it posts quit with 0, which ends RunMessageLoop.
TEST(RequestFacadeOverLoopback, SignInIsForwardedWithItsArguments) {
    services::Services services(DemoServices());
    services.start();
    FacadeTestHost host;
    host.setLoginServer("127.0.0.1", services.loginPort());
    CAppSendMsg facade(host, host);

    LoopGuard guard("the exchange never finished");
    std::vector<win::UINT> steps;
    ChannelWindow window([&](win::Message& m) {
        steps.push_back(m.message);
        // Sending from inside the connect notification ensures the sign-in leaves only after the
        // login channel is connected.
        if (m.message == WM_CONNECT_LOGIN_SERVICE)
            EXPECT_TRUE(facade.sendUserLogin(kDemoUser, kDemoPassword, kMachineId, 1, 4));
        else if (m.message == WM_USER_LOGIN_SUCCESS || m.message == WM_USER_LOGIN_ERROR)
            win::PostQuitMessage(0);
    });
    facade.setWindow(window.handle());
    ASSERT_TRUE(facade.connectLogin());
    EXPECT_EQ(win::RunMessageLoop(), 0);

    // An error reply, or any extra channel message, would change this list from exactly connect
    // then success.
    EXPECT_EQ(steps, (std::vector<win::UINT>{WM_CONNECT_LOGIN_SERVICE, WM_USER_LOGIN_SUCCESS}));
    // The journal holds what the login service received. waitForRequest waits up to kHangGuard,
    // and an empty result fails the ASSERT.
    const auto signIn = services.journal().waitForRequest("_msg_user_login_req", kHangGuard);
    ASSERT_TRUE(signIn);
    EXPECT_EQ(signIn->data["userid"].asInt(), kDemoUser);
    EXPECT_EQ(signIn->data["password"].asString(), "demo123");
    EXPECT_EQ(signIn->data["useruuid"].asString(), Narrow(kMachineId));
    EXPECT_EQ(signIn->data["loginstatus"].asInt(), 1);
    EXPECT_EQ(signIn->data["logintype"].asInt(), 4);
    // After success, the host's shared user object holds the signed-in id and a non-empty token,
    // which later requests read from the host.
    EXPECT_EQ(host.m_user->getUserId(), kDemoUser);
    EXPECT_FALSE(host.m_user->getUserToken().empty());
}

// Each open connection adds one client loop thread. Destroying the facade must stop both threads,
// and the journal must show the room connection closing before the login connection.
TEST(RequestFacadeOverLoopback, TeardownEndsTheRoomConnectionThenTheLoginConnection) {
    services::Services services(DemoServices());
    services.start();
    FacadeTestHost host;
    host.setLoginServer("127.0.0.1", services.loginPort());
    const int threadsBefore = CountClientLoopThreads();

    auto facade = std::make_unique<CAppSendMsg>(host, host);
    ASSERT_TRUE(facade->connectLogin());
    ASSERT_TRUE(facade->connectRoom("127.0.0.1", services.roomPort()));
    auto& journal = services.journal();
    ASSERT_TRUE(journal.waitForConnection(services::Endpoint::Login, true, kHangGuard));
    ASSERT_TRUE(journal.waitForConnection(services::Endpoint::Room, true, kHangGuard));
    EXPECT_EQ(CountClientLoopThreads(), threadsBefore + 2);

    // reset destroys the facade, and the destructor performs the teardown being tested.
    facade.reset();
    // Thread exit is polled rather than checked once after reset returns.
    EXPECT_TRUE(PollWithGuard([&] { return CountClientLoopThreads() == threadsBefore; }));
    const auto roomClosed = journal.waitForConnection(services::Endpoint::Room, false, kHangGuard);
    const auto loginClosed = journal.waitForConnection(services::Endpoint::Login, false, kHangGuard);
    ASSERT_TRUE(roomClosed);
    ASSERT_TRUE(loginClosed);
    // sequence is the journal's event order, so "less than" means the room close was recorded
    // first.
    EXPECT_LT(roomClosed->sequence, loginClosed->sequence);
}

// Calling connectRoom while a room connection is open must close the old connection, open a new
// one, and leave exactly one room thread.
TEST(RequestFacadeOverLoopback, ConnectRoomAgainReplacesTheConnection) {
    services::Services services(DemoServices());
    services.start();
    FacadeTestHost host;
    CAppSendMsg facade(host, host);
    const int threadsBefore = CountClientLoopThreads();
    auto& journal = services.journal();

    ASSERT_TRUE(facade.connectRoom("127.0.0.1", services.roomPort()));
    ASSERT_TRUE(journal.waitForConnection(services::Endpoint::Room, true, kHangGuard));
    // The sequence taken here is passed to the later open-wait, so it looks only at events from
    // this point on. This skips the first connection's open.
    const std::size_t second = journal.nextSequence();
    ASSERT_TRUE(facade.connectRoom("127.0.0.1", services.roomPort()));
    EXPECT_TRUE(journal.waitForConnection(services::Endpoint::Room, false, kHangGuard));
    EXPECT_TRUE(journal.waitForConnection(services::Endpoint::Room, true, kHangGuard, second));
    // One extra thread, not two: the old room loop must be gone.
    EXPECT_TRUE(PollWithGuard([&] { return CountClientLoopThreads() == threadsBefore + 1; }));

    facade.closeRoom();
    EXPECT_TRUE(PollWithGuard([&] { return CountClientLoopThreads() == threadsBefore; }));
}

// The road from sign-in into a room: the login service, the web service's
// room address, the room service, each reached through the facade.
TEST(RequestFacadeOverLoopback, SignInAskForTheRoomsAddressAndJoinIt) {
    services::Services services(DemoServices());
    services.start();
    webservice::WebServiceOptions webOptions;
    webOptions.dataFile = CORVINA_WEB_DEMO_FILE;
    webservice::WebService web(webOptions);
    web.start();
    // The room-service reply in this setup carries the host and port given by these variables. The
    // handler then connects to whatever the reply names.
    web.setVariable("ROOM_HOST", "127.0.0.1");
    web.setVariable("ROOM_PORT", services.roomPort());

    FacadeTestHost host;
    host.setLoginServer("127.0.0.1", services.loginPort());
    const std::string webUrl = web.url();
    host.m_webUrl = std::wstring(webUrl.begin(), webUrl.end());
    CAppSendMsg facade(host, host);

    LoopGuard guard("the exchange never finished");
    // Declared outside the handler so the final checks can see that sendJoinRoom left the caller's
    // record as it was.
    _msg_join_room_req join;
    std::unique_ptr<_msg_room_service_resp> roomService;
    win::WPARAM joinedUser = 0;
    // Starts at -1 so that a run which never reaches WM_JOIN_ROOM fails the check for 0.
    win::LPARAM joinCode = -1;
    ChannelWindow window([&](win::Message& m) {
        switch (m.message) {
            case WM_CONNECT_LOGIN_SERVICE:
                facade.sendUserLogin(kDemoUser, kDemoPassword, kMachineId, 1, 4);
                break;
            case WM_USER_LOGIN_SUCCESS:
                // roomService is tested right after this call returns, so the test relies on the
                // callback having run by then.
                facade.requestRoomService(
                    host.m_user->getUserId(), false, host.m_user->getUserToken(), kOpenRoom,
                    [&](_msg_room_service_resp*& record) { roomService = libWebsSockt::adopt(record); });
                // With no room address there is nothing to connect to. The loop is ended with -1,
                // which fails the RunMessageLoop check.
                if (!roomService) {
                    ADD_FAILURE() << "no room address";
                    win::PostQuitMessage(-1);
                    break;
                }
                // roomport is cast to unsigned short, so a port above 65535 would wrap.
                facade.connectRoom(Narrow(roomService->roomhost).c_str(),
                                   static_cast<unsigned short>(roomService->roomport));
                break;
            case WM_CONNECT_ROOM_SERVICE:
                // The notification's wParam must be the facade's current room connection.
                EXPECT_EQ(m.wParam, facade.roomConnection());
                join.barsid = roomService->barsid;
                join.navsid = roomService->navsid;
                join.roomid = roomService->roomid;
                join.userid = host.m_user->getUserId();
                join.usertoken = host.m_user->getUserToken();
                EXPECT_TRUE(facade.sendJoinRoom(join));
                break;
            case WM_JOIN_ROOM:
                // WM_JOIN_ROOM carries the joined user in wParam and the result code in lParam. 0
                // is the code expected here.
                joinedUser = m.wParam;
                joinCode = m.lParam;
                win::PostQuitMessage(0);
                break;
            case WM_USER_LOGIN_ERROR:
                ADD_FAILURE() << "sign-in refused";
                win::PostQuitMessage(-1);
                break;
        }
    });
    facade.setWindow(window.handle());
    ASSERT_TRUE(facade.connectLogin());
    EXPECT_EQ(win::RunMessageLoop(), 0);

    EXPECT_EQ(joinCode, 0);
    EXPECT_EQ(joinedUser, static_cast<win::WPARAM>(kDemoUser));
    // The whole flow sends just one web request, the room-service request.
    ASSERT_EQ(web.requests().size(), 1u);
    EXPECT_EQ(web.requests()[0].data["roomid"].asInt(), kOpenRoom);
    const auto sent = services.journal().waitForRequest("_msg_join_room_req", kHangGuard);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->data["roomid"].asInt(), kOpenRoom);
    EXPECT_EQ(sent->data["userid"].asInt(), kDemoUser);
    EXPECT_EQ(sent->data["usertoken"].asString(), Narrow(host.m_user->getUserToken()));
    // The record handed over is the caller's own still.
    EXPECT_EQ(join.roomid, kOpenRoom);
    EXPECT_EQ(join.usertoken, host.m_user->getUserToken());
}

}  // namespace
