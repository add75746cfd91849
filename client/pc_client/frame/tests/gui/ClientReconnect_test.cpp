// The client started while its login service is down: the login window says
// why on its connecting page, and once the service is up a click on
// "btn_reconnect" connects and the user signs in.
#include "ClientHarness.h"
#include "ClientSteps.h"
#include "LocalServices.h"

#include "frame/MainFrm.h"
#include "frame/WndLogin.h"
#include "platform/uikit/ControlUI.h"
#include "platform/uikit/TabLayoutUI.h"
#include "platform/uikit/WindowImplBase.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace clienttest;
using namespace std::chrono_literals;

constexpr auto kReconnectDeadline = 60s;
// The client gives up on the greeting after 10 s; the rest is for starting
// it on a busy machine.
constexpr auto kFailureShownWithin = 30s;
constexpr char kFailureLine[] = "connect failure ";

// The connecting page with its failure text and the button to try again.
Step WaitForConnectFailure() {
    return [] {
        ui::WindowImplBase* login = LoginWindow();
        if (!login) return false;
        ui::CPaintManagerUI& paint = login->GetPaintManager();
        auto* pages = dynamic_cast<ui::CTabLayoutUI*>(paint.FindControl(L"tab_login_page"));
        ui::CControlUI* label = paint.FindControl(L"lab_connecting");
        ui::CControlUI* button = paint.FindControl(L"btn_reconnect");
        if (!pages || pages->GetCurSel() != CWndLogin::PageConnecting || !label || !button || !button->IsVisible())
            return false;
        Report(kFailureLine + Utf8(label->GetText()));
        return true;
    };
}

Step WaitForNotice() {
    return [] { return Notified(); };
}

class ClientReconnect : public ::testing::Test {
protected:
    void SetUp() override {
        if (!DisplayAvailable()) GTEST_SKIP() << "no display (run under xvfb-run)";
        if (BuiltRoot().empty()) GTEST_SKIP() << "CORVINA_ROOT is not set";
        m_installation = std::make_unique<InstallationCopy>(BuiltRoot());
    }

    void TearDown() override { m_services.stop(); }

    std::unique_ptr<InstallationCopy> m_installation;
    LocalServices m_services;
};

TEST_F(ClientReconnect, ShowsWhyWithoutTheServiceAndSignsInAfterReconnecting) {
    std::vector<Step> steps = {WaitForConnectFailure(), WaitForNotice(), ClickInLogin(L"btn_reconnect")};
    for (Step step : SignInSteps(L"10001", L"demo123")) steps.push_back(std::move(step));
    for (Step step : {WaitForLoginClosed(), WaitForHall(), SystemCloseOf(kHallClass)}) steps.push_back(std::move(step));

    ClientChild child(m_installation->modulePath(), std::move(steps));
    // Reserved after the fork: a copy of the socket in the child would keep
    // the port from the service.
    ReservedLoopbackPort reserved;
    m_installation->pointAtLoginService(reserved.port());
    child.release();

    const auto failure = child.waitForLine(kFailureLine, kFailureShownWithin);
    ASSERT_TRUE(failure) << Shown(child.wait(0s));
    EXPECT_EQ(*failure, std::string(kFailureLine) + Utf8(CWndMainFrm::kNoServerText));

    reserved.free();
    m_services.start(reserved.port());
    child.notify();
    const ChildResult result = child.wait(kReconnectDeadline);

    ASSERT_TRUE(result.exited) << "the client did not end; it reported:\n" << Shown(result);
    EXPECT_EQ(result.exitCode, 0) << Shown(result);
    for (const char* line : {"login form", "login closed", "hall shown"})
        EXPECT_TRUE(result.saw(line)) << line << "\n" << Shown(result);
    const auto request = m_services.signInRequest();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->data["userid"].asInt(), 10001);
}

}  // namespace
