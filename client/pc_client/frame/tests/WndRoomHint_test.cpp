// The joining hint's schedule on a test clock, giving a join up, and the
// room password window.
#include "frame/WndRoomHint.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/AppContext.h"
#include "model/RoomObj.h"
#include "frame/AppPopupMgr.h"
#include "frame/WndHall.h"
#include "frame/WndRoomPasswd.h"
#include "frame/WndToolTip.h"
#include "controls/tests/OffscreenClientKit.h"
#include "platform/uikit/UIlib.h"
#include "platform/uikit/tests/TestWindow.h"

namespace {

// Timers run on the test's clock: `runUntil` delivers every tick due.
class ClockedHint : public CWndRoomHint {
public:
    using CWndRoomHint::CWndRoomHint;

    // Finds the earliest due timer, with ties going to the lower id. It sets the clock to that
    // time, reschedules the timer one period later and delivers WM_TIMER, stopping once the next
    // tick is past endMs. For example, a 200 ms timer started at 0 with endMs 600 fires at 200,
    // 400 and 600.
    void runUntil(unsigned endMs) {
        while (!m_due.empty()) {
            auto next = m_due.begin();
            for (auto it = m_due.begin(); it != m_due.end(); ++it) {
                if (it->second.at < next->second.at || (it->second.at == next->second.at && it->first < next->first))
                    next = it;
            }
            if (next->second.at > endMs) break;
            // The clock is set before delivery, so timers started inside the handler count from
            // this tick.
            now = next->second.at;
            const ui::WPARAM id = next->first;
            // Rescheduled before the message, so a handler that stops or restarts this id has the
            // final say over its entry.
            next->second.at += next->second.period;
            SendMessage(ui::WM_TIMER, id, 0);
        }
        now = endMs;
    }

    // Test clock in milliseconds. Tests reset it to 0 to run a fresh schedule.
    unsigned now = 0;

protected:
    // Starting an id that is already running replaces its schedule; the first tick is one period
    // from now.
    void startTimer(ui::WPARAM id, unsigned milliseconds) override { m_due[id] = {milliseconds, now + milliseconds}; }
    void stopTimer(ui::WPARAM id) override { m_due.erase(id); }

private:
    struct Due {
        unsigned period;
        unsigned at;
    };
    std::map<ui::WPARAM, Due> m_due;
};

// Hint window over the offscreen client kit, with a context set up from the installed root.
class RoomHint : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(kittest::SetUpOffscreenClientKit()) << "CORVINA_ROOT is not set";
        context.init(kittest::InstalledRoot().wstring() + L"/");
        // A popup without an owner.
        ASSERT_TRUE(hint.Create(ui::HWND(), L"", ui::WS_POPUP, 0));
        uitest::Pump();
    }
    void TearDown() override {
        hint.Close();
        uitest::Pump();
    }

    std::wstring text() { return hint.GetPaintManager().FindControl(L"Label_text")->GetText(); }
    int progress() {
        return static_cast<ui::CProgressUI*>(hint.GetPaintManager().FindControl(L"updatestate"))->GetValue();
    }

    CAppContext context;
    ClockedHint hint{context};
};

TEST_F(RoomHint, StepsThroughTheFiveTextsThenRestartsTheBarEveryThreeSeconds) {
    struct Step {
        unsigned atMs;
        const wchar_t* text;
    };
    // The first text holds until at least 8.4 s. Later texts are checked at 8.6, 9.6, 15.6 and
    // 16.6 s, and the last still shows at 25 s.
    const Step steps[] = {
        {400, L"正在获取聊天室信息..."},  {600, L"正在获取聊天室信息..."}, {8400, L"正在获取聊天室信息..."},
        {8600, L"获取聊天室信息成功..."}, {9600, L"正在初始化聊天室..."},  {15600, L"初始化聊天室成功..."},
        {16600, L"正在进入聊天室..."},    {25000, L"正在进入聊天室..."},
    };
    hint.start(ui::HWND());
    for (const Step& step : steps) {
        hint.runUntil(step.atMs);
        EXPECT_EQ(text(), step.text) << step.atMs;
    }
    // The last stage ends at 19.5 s and every 3 s after: the bar starts at 1.
    hint.stop();
    // The clock is reset so the new start is at 0 and the bar's times count from it.
    hint.now = 0;
    hint.start(ui::HWND());
    // Just before 19.5 s the bar is above 1, and at 19.5 s it is back at 1.
    hint.runUntil(19499);
    const int before = progress();
    hint.runUntil(19500);
    EXPECT_EQ(progress(), 1);
    EXPECT_GT(before, 1);
    // The same restart happens 3 s later at 22.5 s.
    hint.runUntil(22499);
    EXPECT_GT(progress(), 1);
    hint.runUntil(22500);
    EXPECT_EQ(progress(), 1);
}

// A room that never answers the join: after the last stage's rounds (31.5 s
// from the start) the join is given up as the close button gives it up, and
// the user is told.
TEST_F(RoomHint, AJoinNeverAnsweredIsGivenUpWithAWord) {
    std::vector<std::wstring> told;
    // Each tooltip is recorded, and a system close is queued for it on the GLib idle loop, so the
    // box closes after the hook has returned.
    SetToolTipHook([&](CWndToolTip& box) {
        told.push_back(box.getText());
        g_idle_add(
            [](gpointer shown) -> gboolean {
                static_cast<CWndToolTip*>(shown)->SendMessage(ui::WM_SYSCOMMAND, ui::SC_CLOSE, 0);
                return G_SOURCE_REMOVE;
            },
            &box);
    });
    context.getCurrentRoom()->setRoomId(8001);
    hint.start(ui::HWND());
    hint.ShowWindow(true, false);
    // Up to 31.499 s the user is told nothing and the room id stands.
    hint.runUntil(31499);
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(context.getCurrentRoom()->getRoomId(), 8001);
    // At 31.5 s the user is told once, the room id is reset to 0, the hint hides and it goes back
    // to stage 0.
    hint.runUntil(31500);
    SetToolTipHook({});
    EXPECT_EQ(told, std::vector<std::wstring>{CWndHall::kRoomConnectFailed});
    EXPECT_EQ(context.getCurrentRoom()->getRoomId(), 0);
    EXPECT_FALSE(hint.IsWindowVisible());
    EXPECT_EQ(hint.stage(), 0);
    // Running on to 60 s brings no second tooltip.
    hint.runUntil(60000);
    EXPECT_EQ(told.size(), 1u);
}

// stop() at 10 s resets the stage and the bar, and no later tick moves the bar again.
TEST_F(RoomHint, ClosingFromOutsideGoesBackToTheFirstStage) {
    hint.start(ui::HWND());
    hint.runUntil(10000);
    hint.stop();
    EXPECT_EQ(hint.stage(), 0);
    EXPECT_EQ(progress(), 0);
    hint.runUntil(30000);
    EXPECT_EQ(progress(), 0);
}

// The close button gives the join up: room id 0, stage 0, bar 0.
TEST_F(RoomHint, GivingTheJoinUpResetsTheRoom) {
    context.getCurrentRoom()->setRoomId(8001);
    hint.start(ui::HWND());
    hint.runUntil(1000);
    hint.GetPaintManager().SendNotify(hint.GetPaintManager().FindControl(L"btn_close"), L"click");
    EXPECT_EQ(context.getCurrentRoom()->getRoomId(), 0);
    EXPECT_EQ(hint.stage(), 0);
    EXPECT_EQ(progress(), 0);
}

class RoomPasswd : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(kittest::SetUpOffscreenClientKit()) << "CORVINA_ROOT is not set"; }
};

// Confirm copies the edit's text into the caller's string, including empty, non-Latin and
// 200-character text. The close button leaves the caller's string unchanged. Either way the edit
// ends empty.
TEST_F(RoomPasswd, ConfirmingTakesTheTypedTextAndClosingKeepsTheCallersText) {
    struct Case {
        const wchar_t* typed;
        const wchar_t* button;
        const wchar_t* result;
    };
    const std::wstring longText(200, L'x');
    const Case cases[] = {
        {L"demo-room", L"btn_confirm", L"demo-room"},
        {L"", L"btn_confirm", L""},
        {L"房间密码", L"btn_confirm", L"房间密码"},
        {L"typed", L"btn_close", L"before"},
    };
    for (const Case& c : cases) {
        std::wstring password = L"before";
        // The caller's string starts as "before", so an unchanged value shows that nothing was
        // written.
        CWndRoomPasswd window(password, nullptr);
        ASSERT_TRUE(window.Create(ui::HWND(), L"", ui::WS_POPUP, 0));
        auto* edit = window.GetPaintManager().FindControl(L"edit_room_passwd");
        ASSERT_NE(edit, nullptr);
        EXPECT_TRUE(static_cast<ui::CEditUI*>(edit)->IsPasswordMode());
        edit->SetText(c.typed);
        window.GetPaintManager().SendNotify(window.GetPaintManager().FindControl(c.button), L"click");
        EXPECT_EQ(password, c.result) << c.button;
        EXPECT_EQ(edit->GetText(), L"");
        // Pumping lets this window finish closing before the next case builds another.
        uitest::Pump();
    }
    std::wstring longPassword;
    CWndRoomPasswd window(longPassword, nullptr);
    ASSERT_TRUE(window.Create(ui::HWND(), L"", ui::WS_POPUP, 0));
    window.GetPaintManager().FindControl(L"edit_room_passwd")->SetText(longText);
    window.GetPaintManager().SendNotify(window.GetPaintManager().FindControl(L"btn_confirm"), L"click");
    EXPECT_EQ(longPassword, longText);
    uitest::Pump();
}

// Return goes to the password, which has the keyboard when the window opens.
TEST_F(RoomPasswd, ReturnInThePasswordConfirmsItAsTheButtonDoes) {
    std::wstring password = L"before";
    CWndRoomPasswd window(password, nullptr);
    ASSERT_TRUE(window.Create(ui::HWND(), L"", ui::WS_POPUP, 0));
    window.GetPaintManager().FindControl(L"edit_room_passwd")->SetText(L"demo-room");
    // Posted rather than sent, so the key is handled inside the modal loop that ShowModal starts
    // next.
    window.PostMessage(ui::WM_KEYDOWN, ui::VK_RETURN, 0);
    EXPECT_EQ(window.ShowModal(), CWndRoomPasswd::kConfirmed);
    EXPECT_EQ(password, L"demo-room");
    uitest::Pump();
}

}  // namespace
