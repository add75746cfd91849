// The exit window over the built skin, offscreen: which choices the hall's
// page allows and what each choice does, through seams that record instead
// of closing the hall or starting a program.
#include "frame/WndExitApp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/ClientKit.h"
#include "frame/AppPopupMgr.h"
#include "frame/WndToolTip.h"
#include "platform/uikit/tests/TestWindow.h"
#include "platform/win/TextCodec.h"
#include "platform/win/Window.h"
#include "controls/tests/OffscreenClientKit.h"

namespace {

using uitest::Click;
using uitest::Pump;

// Replaces the exit window's steps with ones that append their own name to journal, in call order.
// A test can then compare the exact sequence a choice runs. The hall page is fixed when the window
// is built.
class RecordingExitApp : public CWndExitApp {
public:
    explicit RecordingExitApp(int page) : m_page(page) {}

    // The program's own way of starting a copy.
    bool startForReal(const std::wstring& program) { return CWndExitApp::startProgram(program); }

    // What the recording startProgram answers. Setting it to false sends log-out down its failure
    // branch, as the start-failure test shows.
    bool starts = true;
    std::vector<std::string> journal;

protected:
    int hallPage() const override { return m_page; }
    void exitRoom() override { journal.push_back("exitRoom"); }
    void leaveRoom() override { journal.push_back("leaveRoom"); }
    void closeHall() override { journal.push_back("closeHall"); }
    void closeHallWindow() override { journal.push_back("closeHallWindow"); }
    void closeChannels() override { journal.push_back("closeChannels"); }
    void endProcess() override { journal.push_back("endProcess"); }
    bool startProgram(const std::wstring& program) override {
        // Narrows each wchar_t to one char. This reads correctly only for an ASCII path such as
        // the one programPath returns here.
        journal.push_back("start " + std::string(program.begin(), program.end()));
        return starts;
    }
    // The log-out cases expect exactly this path after "start ".
    std::wstring programPath() const override { return L"/opt/corvina/Bin/corvina_client"; }
    void reportStartFailure() override { journal.push_back("reportStartFailure"); }

private:
    int m_page;
};

class WndExitAppTest : public ::testing::Test {
protected:
    // The whole test stops here when the offscreen kit cannot be set up, and the message names the
    // variable it needs.
    void SetUp() override { ASSERT_TRUE(kittest::SetUpOffscreenClientKit()) << "CORVINA_ROOT is not set"; }

    // Opens the window over a hall on `page`.
    std::unique_ptr<RecordingExitApp> open(int page) {
        auto window = std::make_unique<RecordingExitApp>(page);
        // EXPECT rather than ASSERT: a skin failure is reported with the skin's own error, but the
        // window is still returned to the test.
        EXPECT_TRUE(window->Create({}, L"")) << window->GetSkinError();
        window->ShowWindow();
        return window;
    }

    static bool enabled(RecordingExitApp& window, const wchar_t* name) {
        // The name must exist in the skin. FindControl's result is dereferenced without a check.
        return window.GetPaintManager().FindControl(name)->IsEnabled();
    }
};

TEST_F(WndExitAppTest, HallPageAllowsExitAndLogOutAndRoomPageOnlyLeavingTheRoom) {
    struct Case {
        int page;
        bool room, hall, login;
    } cases[] = {{0, false, true, true}, {1, true, false, false}, {2, true, false, false}};
    for (const Case& c : cases) {
        auto window = open(c.page);
        EXPECT_EQ(enabled(*window, L"btn_exit_room"), c.room) << c.page;
        EXPECT_EQ(enabled(*window, L"btn_exit_hall"), c.hall) << c.page;
        EXPECT_EQ(enabled(*window, L"btn_exit_login"), c.login) << c.page;
    }
}

TEST_F(WndExitAppTest, EachChoiceClosesTheWindowAndDoesItsSteps) {
    struct Case {
        int page;
        const wchar_t* button;
        std::vector<std::string> steps;
    } cases[] = {
        {1, L"btn_exit_room", {"exitRoom"}},
        {0, L"btn_exit_hall", {"leaveRoom", "closeHallWindow", "closeChannels", "endProcess"}},
        {0, L"btn_exit_login", {"start /opt/corvina/Bin/corvina_client", "leaveRoom", "closeHall"}},
        {0, L"btn_close", {}},
    };
    for (const Case& c : cases) {
        auto window = open(c.page);
        // Taken before the click because the window is destroyed by it. IsWindow on the old handle
        // then shows that it closed.
        win::HWND hwnd = window->GetHWND();
        ASSERT_TRUE(Click(*window, c.button));
        // Runs the messages the click posted, so the close and the steps have happened before the
        // checks.
        Pump();
        EXPECT_EQ(window->journal, c.steps) << c.button;
        EXPECT_FALSE(win::IsWindow(hwnd)) << c.button;
    }
}

TEST_F(WndExitAppTest, DisabledChoicesDoNothing) {
    auto window = open(1);
    // Click still reports success on a disabled button. The empty journal and the open window are
    // what show that nothing ran.
    ASSERT_TRUE(Click(*window, L"btn_exit_hall"));
    ASSERT_TRUE(Click(*window, L"btn_exit_login"));
    Pump();
    EXPECT_TRUE(window->journal.empty());
    EXPECT_TRUE(win::IsWindow(window->GetHWND()));
}

TEST_F(WndExitAppTest, LogOutThatCannotStartAFreshCopyKeepsTheUserSignedIn) {
    auto window = open(0);
    // Makes the recorded start fail. Log-out then records only the start and reportStartFailure,
    // skipping leaveRoom and closeHall, yet the window still closes.
    window->starts = false;
    win::HWND hwnd = window->GetHWND();
    ASSERT_TRUE(Click(*window, L"btn_exit_login"));
    Pump();
    EXPECT_EQ(window->journal,
              (std::vector<std::string>{"start /opt/corvina/Bin/corvina_client", "reportStartFailure"}));
    EXPECT_FALSE(win::IsWindow(hwnd));
}

TEST_F(WndExitAppTest, FreshCopyStartsByPathWithoutAShell) {
    RecordingExitApp window(0);
    // Calls the base startProgram. A real program starts; a missing path or an empty string fails;
    // a string with "; touch ..." fails because it is taken whole as one path, not split by a
    // shell.
    EXPECT_TRUE(window.startForReal(L"/bin/true"));
    EXPECT_FALSE(window.startForReal(L"/nonexistent/corvina_client"));
    EXPECT_FALSE(window.startForReal(L""));
    EXPECT_FALSE(window.startForReal(L"/bin/true; touch /tmp/never"));
}

}  // namespace
