// The login window against a login service that fails: refused, silent,
// dropping the connection after its greeting, replies with a member of the
// wrong type, a message beyond the size limit. The window shows why on its
// connecting page, and a new connection signs in once the service behaves.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <glib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frame/tests/DemoServices.h"
#include "channels/ClientSocket.h"
#include "config/AppConfig.h"
#include "core/AppContext.h"
#include "facade/AppSendMsg.h"
#include "frame/ClientLayers.h"
#include "frame/MainFrm.h"
#include "frame/WndLogin.h"
#include "controls/tests/OffscreenClientKit.h"
#include "platform/uikit/TabLayoutUI.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/TextCodec.h"

namespace {

using namespace std::chrono_literals;

// Closes a login window still open after this many seconds, so a case that never finishes fails
// instead of leaving the modal loop running.
constexpr unsigned kHangGuardSeconds = 60;
// Shortened greeting or reply wait for the case that runs it out, so the timeout case finishes in
// well under a second.
constexpr unsigned kShortWaitMs = 300;

// Binding to port 0 makes the system pick a free loopback port. Closing the socket again leaves
// nothing listening there, so a connection to the returned port is refused.
unsigned short ClosedPort() {
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(listener);
    return ntohs(address.sin_port);
}

// Keeps a reference to the context's port rather than a copy, so changing that port later (as the
// reconnect step does) redirects the next connection.
class PortConfig : public CAppConfig {
public:
    PortConfig(IAppConfigHost& host, const int& port) : CAppConfig(host), m_port(port) {}
    // Port 0 stands for a server list in which no server answered.
    const char* getServerIp() override { return m_port ? "127.0.0.1" : ""; }
    int getServerPort() override { return m_port; }

private:
    const int& m_port;
};

class PortContext : public CAppContext {
public:
    // Read live by PortConfig through its reference; 0 stands for no reachable server.
    int port = 0;

protected:
    CAppConfig* createConfig() override { return new PortConfig(*this, port); }
};

// A sign-in ends the login window here instead of opening the hall.
class FailureMainFrm : public CWndMainFrm {
public:
    using CWndMainFrm::CWndMainFrm;
    // Records the user id carried in lParam and closes the login window with 1, which ends the
    // modal showLogin in run.
    LRESULT onUserLoginSuccess(UINT, WPARAM, LPARAM lParam, bool&) override {
        signedIn = static_cast<int>(lParam);
        if (getLogin()) getLogin()->Close(1);
        return 0;
    }
    int signedIn = 0;
};

using Step = std::function<bool()>;

// One login failure. start chooses where the first connection goes, script sets up the demo
// service's reply rules, trigger lists the steps that provoke the failure, and expected is the
// text the connecting page must show.
struct FailureCase {
    const char* name;
    enum Start { Listening, Refused, NoServer } start;  // the login server at first
    std::function<void(services::Services&)> script;    // before the first connection
    std::vector<std::string>
        trigger;  // "badgreeting" at once; after the login form "signin", "drop", "huge", "badsignin"
    const wchar_t* expected;
    // Short only for the wait the case runs out; the others keep their
    // usual length, so that a slow machine does not fail the case early.
    CWndMainFrm::LoginWaitBounds waits{};
};

// Lets gtest print a parameter by its name in failure output.
void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.name; }

class LoginFailures : public ::testing::TestWithParam<FailureCase> {
protected:
    // Each case gets its own install root, named after the process id and the case, so parallel
    // runs do not share config files. The frame is created hidden, and the case's wait bounds are
    // set before any login starts.
    void SetUp() override {
        ASSERT_TRUE(kittest::SetUpOffscreenClientKit()) << "CORVINA_ROOT is not set";
        running = frametest::StartDemoServices();
        installRoot = std::filesystem::temp_directory_path() /
                      ("login_failures_" + std::to_string(getpid()) + "_" + GetParam().name);
        std::filesystem::create_directories(installRoot / "config");
        context = std::make_unique<PortContext>();
        // A refused port, no server (0) or the running demo login service, by the case's start.
        context->port = GetParam().start == FailureCase::Refused    ? ClosedPort()
                        : GetParam().start == FailureCase::NoServer ? 0
                                                                    : running->loginPort();
        layers = std::make_unique<CClientLayers>(*context);
        context->init(win::Utf8ToWide(installRoot.string() + "/"), layers.get());
        frame = std::make_unique<FailureMainFrm>(*context);
        ASSERT_TRUE(frame->Create({}, L"Main", ui::WS_VISIBLE | ui::WS_OVERLAPPEDWINDOW, 0, 0, 0, 0, 0));
        frame->ShowWindow(false);
        frame->setLoginWaitBounds(GetParam().waits);
    }

    // The frame goes first because it was built on the context. The demo services are stopped only
    // after the client side is gone, and the install root is deleted last.
    void TearDown() override {
        frame.reset();
        context.reset();
        layers.reset();
        running->stop();
        std::filesystem::remove_all(installRoot);
    }

    // Returns null while no login window exists, so the steps can poll before it opens.
    ui::CControlUI* control(const wchar_t* name) {
        CWndLogin* login = frame->getLogin();
        return login ? login->GetPaintManager().FindControl(name) : nullptr;
    }
    bool onPage(int page) {
        auto* pages = dynamic_cast<ui::CTabLayoutUI*>(control(L"tab_login_page"));
        return pages && pages->GetCurSel() == page;
    }
    // The newest open login connection, or 0 when there is none yet.
    services::ConnectionId loginConnection() {
        const auto open = running->connections(services::Endpoint::Login);
        return open.empty() ? 0 : open.back();
    }
    void click(const wchar_t* name) {
        ui::CControlUI* button = control(name);
        frame->getLogin()->GetPaintManager().SendNotify(button, L"click");
    }
    // Fills in the demo account and password and clicks sign-in, always finishing within a single
    // tick.
    Step signIn() {
        return [this] {
            control(L"btn_edit_account")->SetText(L"10001");
            control(L"btn_edit_passwd")->SetText(L"demo123");
            click(L"btn_user_login");
            return true;
        };
    }
    // Maps each trigger name to a step. "drop" returns true after dropping through the comma
    // operator. "badgreeting" waits for a connection and then greets with a price given as text.
    // "huge" sends one byte more than the socket's message cap.
    Step trigger(const std::string& what) {
        if (what == "signin") return signIn();
        if (what == "drop") return [this] { return running->dropConnection(loginConnection()), true; };
        if (what == "badgreeting")
            return [this] {
                const services::ConnectionId connection = loginConnection();
                if (!connection) return false;
                Json::Value data;
                data["serviceCode"] = 0;
                data["items"]["big_horn"] = "500";
                running->push(connection, "_msg_connect_login_service_resp", data);
                return true;
            };
        if (what == "huge")
            return [this] {
                running->sendRaw(loginConnection(), std::string(CClientSocket::kMaxMessageBytes + 1, ' '));
                return true;
            };
        // A sign-in reply whose money is text.
        return [this] {
            // A wait of 0 ms checks without blocking, so the step simply returns false and is
            // tried again on the next tick until the sign-in request arrives.
            const auto request = running->journal().waitForRequest("_msg_user_login_req", 0ms);
            if (!request) return false;
            Json::Value data;
            data["serviceCode"] = 0;
            data["userid"] = 10001;
            data["usermoney"] = "5000000123";
            running->push(request->connection, "_msg_user_login_success_resp", data);
            return true;
        };
    }

    // Runs the login window modally while the steps run, one per tick.
    void run(std::vector<Step> steps) {
        // Steps run strictly in order, and a step that returns false is retried on the next tick
        // rather than skipped.
        struct Driver {
            std::vector<Step> steps;
            std::size_t next = 0;
        } driver{std::move(steps)};
        // A 10 ms GLib timer drives the steps while showLogin spins its modal loop.
        const guint ticker = g_timeout_add(
            10,
            [](gpointer data) -> gboolean {
                auto* d = static_cast<Driver*>(data);
                if (d->next < d->steps.size() && d->steps[d->next]()) ++d->next;
                return G_SOURCE_CONTINUE;
            },
            &driver);
        const guint guard = g_timeout_add_seconds(
            kHangGuardSeconds,
            [](gpointer data) -> gboolean {
                auto* self = static_cast<LoginFailures*>(data);
                if (self->frame->getLogin()) self->frame->getLogin()->Close(0);
                return G_SOURCE_REMOVE;
            },
            this);
        // Returns once the login window closes, either because the user signed in or because the
        // guard fired.
        frame->showLogin();
        // Both sources are removed before driver and the fixture can go away, since the callbacks
        // hold raw pointers to them.
        g_source_remove(ticker);
        g_source_remove(guard);
        // A case that hung shows the index of the step it never got past.
        EXPECT_EQ(driver.next, driver.steps.size()) << "stopped at step " << driver.next;
    }

    std::unique_ptr<services::Services> running;
    std::filesystem::path installRoot;
    std::unique_ptr<PortContext> context;
    std::unique_ptr<CClientLayers> layers;
    std::unique_ptr<FailureMainFrm> frame;
};

// Steps in order: wait for the login form (except for "badgreeting", whose greeting is dropped so
// the form would never come), run the triggers, capture the connecting page's text once the retry
// button shows, point the client at the real service and retry, then sign in.
TEST_P(LoginFailures, ShowsWhyAndSignsInAfterReconnecting) {
    const FailureCase& failure = GetParam();
    if (failure.script) failure.script(*running);
    std::wstring shown;
    std::vector<Step> steps;
    if (!failure.trigger.empty() && failure.trigger.front() != "badgreeting")
        steps.push_back([this] { return onPage(CWndLogin::PageLogin); });
    for (const std::string& what : failure.trigger) steps.push_back(trigger(what));
    steps.push_back([this, &shown] {
        ui::CControlUI* retry = control(L"btn_reconnect");
        if (!onPage(CWndLogin::PageConnecting) || !retry || !retry->IsVisible()) return false;
        shown = control(L"lab_connecting")->GetText();
        return true;
    });
    steps.push_back([this] {
        running->clearReplyRules();
        // Back to the normal waits, so the shortened wait of the timeout cases does not limit the
        // retry.
        frame->setLoginWaitBounds({});
        // Through PortConfig's reference this makes the retry reach the running login service,
        // also in the Refused and NoServer cases.
        context->port = running->loginPort();
        click(L"btn_reconnect");
        return true;
    });
    steps.push_back([this] { return onPage(CWndLogin::PageLogin); });
    steps.push_back(signIn());
    run(std::move(steps));

    EXPECT_EQ(win::WideToUtf8(shown), win::WideToUtf8(failure.expected));
    EXPECT_EQ(frame->signedIn, 10001);
}

// A greeting of 15 MB (Chinese text, three bytes a character), under the
// message cap, is read like any other: the login form comes, and the
// sign-in goes through.
class LoginGreetings : public LoginFailures {};

// The service's own greeting is dropped and the test pushes a padded one instead. The rules are
// cleared just before the push so later replies flow normally.
TEST_P(LoginGreetings, AGreetingUnderTheCapIsRead) {
    // Making and sending 15 MB takes seconds on a busy machine; the wait
    // for the greeting is not what is tested here.
    frame->setLoginWaitBounds({.greetingMs = 45000});
    running->setReplyRule("_msg_connect_login_service_resp", services::ReplyRule::drop());
    run({[this] {
             const services::ConnectionId connection = loginConnection();
             if (!connection) return false;
             Json::Value data;
             data["serviceCode"] = 0;
             std::string padding;
             // 5 << 20 gives 5,242,880 characters of three UTF-8 bytes each, 15,728,640 bytes in
             // all, which stays under the message cap.
             for (int i = 0; i < (5 << 20); ++i) padding += "中";
             data["items"]["appName"] = padding;
             running->clearReplyRules();
             running->push(connection, "_msg_connect_login_service_resp", data);
             return true;
         },
         [this] { return onPage(CWndLogin::PageLogin); }, signIn()});
    EXPECT_EQ(frame->signedIn, 10001);
}

// A single case that starts listening and has no trigger; the fourth field, the expected text, is
// unused by this test.
INSTANTIATE_TEST_SUITE_P(LoginService, LoginGreetings,
                         ::testing::Values(FailureCase{"Greeting15MB", FailureCase::Listening, nullptr, {}, L""}),
                         [](const ::testing::TestParamInfo<FailureCase>& info) {
                             return std::string(info.param.name);
                         });

// The service stays silent after the connection, so either the greeting wait runs out or the test
// pushes a greeting of its own.
const auto kDropGreeting = [](services::Services& s) {
    s.setReplyRule("_msg_connect_login_service_resp", services::ReplyRule::drop());
};

// Each case names the text its failure must show. An empty server address (NoReachableServer)
// shows the no-server text. A refused port, a dropped connection and an oversized message show the
// network error. A greeting or sign-in that never arrives shows the timeout text, and a member of
// the wrong type shows the unreadable text.
INSTANTIATE_TEST_SUITE_P(
    LoginService, LoginFailures,
    ::testing::Values(
        FailureCase{"NoReachableServer", FailureCase::NoServer, nullptr, {}, CWndMainFrm::kNoServerText},
        FailureCase{"Refused", FailureCase::Refused, nullptr, {}, CWndMainFrm::kNetworkErrorText},
        FailureCase{"SilentAfterConnecting",
                    FailureCase::Listening,
                    kDropGreeting,
                    {},
                    CWndMainFrm::kTimeoutText,
                    {.greetingMs = kShortWaitMs}},
        FailureCase{"DropAfterGreeting", FailureCase::Listening, nullptr, {"drop"}, CWndMainFrm::kNetworkErrorText},
        FailureCase{"GreetingPriceAsText",
                    FailureCase::Listening,
                    kDropGreeting,
                    {"badgreeting"},
                    CWndMainFrm::kUnreadableText},
        FailureCase{"SignInMoneyAsText",
                    FailureCase::Listening,
                    [](services::Services& s) { s.setReplyRule("_msg_user_login_req", services::ReplyRule::drop()); },
                    {"signin", "badsignin"},
                    CWndMainFrm::kUnreadableText},
        FailureCase{"SilentSignIn",
                    FailureCase::Listening,
                    [](services::Services& s) { s.setReplyRule("_msg_user_login_req", services::ReplyRule::drop()); },
                    {"signin"},
                    CWndMainFrm::kTimeoutText,
                    {.replyMs = kShortWaitMs}},
        FailureCase{"OversizedMessage", FailureCase::Listening, nullptr, {"huge"}, CWndMainFrm::kNetworkErrorText}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

}  // namespace
