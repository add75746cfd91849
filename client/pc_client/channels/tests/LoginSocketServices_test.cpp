// The login channel against the local login service over loopback.
#include "channels/LoginSocket.h"

#include "LoopGuard.h"
#include "ChannelTestHost.h"
#include "Services.h"
#include "channels/ChannelMessages.h"
#include "channels/ChannelRecords.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/Window.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

// A private message id outside the channel's message range, so the window procedure can tell the
// drop notice apart from channel results.
constexpr win::UINT kPeerGone = win::WM_APP + 2;
constexpr const wchar_t* kMachineId = L"0123456789ABCDEF0123456789ABCDEF";

// Tells the window when the service ends the connection.
class PeerWatchingLogin : public libLoginSocket {
public:
    using libLoginSocket::libLoginSocket;
    // Posts kPeerGone only when keepClient is true, which this test takes as the service ending
    // the connection. The final onClose(false) at teardown posts nothing.
    void onClose(bool keepClient) override {
        if (keepClient) win::PostMessage(m_window, kPeerGone);
        libLoginSocket::onClose(keepClient);
    }
    // Keeps the handle so onClose can post kPeerGone to the same window the channel reports to.
    bool setWindow(win::HWND hWnd) override {
        m_window = hWnd;
        return libLoginSocket::setWindow(hWnd);
    }

private:
    win::HWND m_window;
};

TEST(LoginChannelOverLoopback, GreetingWrongPasswordSignInHeartBeatAndDrop) {
    services::ServicesOptions options;
    options.worldFile = DEMO_WORLD_FILE;
    options.webUrl = "http://127.0.0.1:1";
    options.seed = 7;
    services::Services services(options);
    services.start();

    // If any step never comes, the guard fails the test with this text and quits the loop after
    // its limit, instead of hanging.
    LoopGuard guard("the sign-in never finished");
    ChannelTestHost host;
    PeerWatchingLogin channel(host);
    std::vector<win::UINT> steps;
    std::wstring greetedUrl;
    win::LPARAM refusal = -1;
    win::LPARAM signedInId = 0;
    bool sendAfterDrop = true;

    win::HWND window = win::CreateWindow([&](win::Message& m) -> win::LRESULT {
        // Drops messages outside the channel's range other than kPeerGone, so only the steps of
        // the exchange are recorded.
        if (m.message < kFirstChannelMessage || (m.message > kLastChannelMessage && m.message != kPeerGone)) return 0;
        steps.push_back(m.message);
        switch (m.message) {
            // Each handler sends the next request, so the steps chain. The greeting leads to a
            // wrong password, then a refusal, then the right password. Success leads to a heart
            // beat, whose reply makes the service drop every login connection, which ends in
            // kPeerGone.
            case WM_CONNECT_LOGIN_SERVICE:
                if (auto greeting = m.payload.Take<_tagConnectLoginServiceResp>()) greetedUrl = greeting->appUrl;
                channel.sendUserLogin(10001, L"not-the-password", kMachineId, 1, 4);
                break;
            case WM_USER_LOGIN_ERROR:
                refusal = m.lParam;
                channel.sendUserLogin(10001, L"demo123", kMachineId, 1, 4);
                break;
            case WM_USER_LOGIN_SUCCESS:
                signedInId = m.lParam;
                channel.sendLoginHeartBeat();
                break;
            case WM_LOGIN_HEART_BEAT:
                for (auto id : services.connections(services::Endpoint::Login)) services.dropConnection(id);
                break;
            case kPeerGone:
                // Once the service has dropped the connection, a heart beat is expected to fail.
                // Its result is kept before the loop is told to end.
                sendAfterDrop = channel.sendLoginHeartBeat();
                win::PostQuitMessage(0);
                break;
        }
        return 0;
    });
    channel.setWindow(window);
    ASSERT_TRUE(channel.connect("127.0.0.1", services.loginPort()));

    EXPECT_EQ(win::RunMessageLoop(), 0);
    EXPECT_EQ(steps, (std::vector<win::UINT>{WM_CONNECT_LOGIN_SERVICE, WM_USER_LOGIN_ERROR, WM_USER_LOGIN_SUCCESS,
                                             WM_LOGIN_HEART_BEAT, kPeerGone}));
    EXPECT_EQ(greetedUrl, L"http://127.0.0.1:1/api");
    EXPECT_EQ(host.getConfig().getAppUrl(), L"http://127.0.0.1:1/api");
    EXPECT_EQ(host.getConfig().getBigHornPrice(), 1000);
    EXPECT_EQ(refusal, 0);
    EXPECT_EQ(signedInId, 10001);
    EXPECT_EQ(host.m_user->getUserId(), 10001);
    EXPECT_EQ(host.m_user->getUserName(), L"小明");
    EXPECT_EQ(host.m_user->getUserMoney(), 500000);
    EXPECT_FALSE(host.m_user->getUserToken().empty());
    EXPECT_EQ(host.m_user->getLevelName(), L"Star");
    EXPECT_FALSE(sendAfterDrop);

    // Closing with keepClient false posts no kPeerGone, so nothing reaches the window while it and
    // the service are torn down.
    channel.onClose(false);
    win::DestroyWindow(window);
    services.stop();
}

}  // namespace
