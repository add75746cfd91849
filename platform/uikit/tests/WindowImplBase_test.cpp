// Windows built from layout text, drawn offscreen and driven by control name.
#include "platform/uikit/WindowImplBase.h"

#include <gtest/gtest.h>

#include "platform/uikit/UIlib.h"
#include "platform/uikit/tests/TestWindow.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/TextCodec.h"
#include "platform/win/Window.h"

namespace ui {
namespace {

using uitest::Click;
using uitest::TestWindow;

// The top 30 pixels are a caption band. btn_del_id and btn_del_all share the group "del", while
// btn_save_passwd has none. OwnElement is not a kit element, so TestWindow::CreateControl supplies
// it as a label.
constexpr const wchar_t* kLoginWindow =
    LR"(<?xml version="1.0" encoding="UTF-8"?>
<Window size="320,240" caption="0,0,0,30">
  <VerticalLayout name="root" bkcolor="#FFFFFFFF">
    <HorizontalLayout height="30"><Label name="title" text="用户登录"/><Button name="btn_close" width="30"/></HorizontalLayout>
    <HorizontalLayout height="30">
      <Option name="btn_del_id" group="del" selected="true" text="one"/>
      <Option name="btn_del_all" group="del" text="all"/>
      <Option name="btn_save_passwd" text="keep"/>
    </HorizontalLayout>
    <Button name="btn_user_login" height="30" text="登录"/>
    <Button name="btn_off" height="30" enabled="false"/>
    <Slider name="volume" height="20" min="0" max="100" value="10"/>
    <Label name="info" height="30" showhtml="true" text="{a http://example/}详情{/a}"/>
    <OwnElement name="own" height="20"/>
  </VerticalLayout>
</Window>)";

class WindowTest : public ::testing::Test {
protected:
    // Every test in this suite builds its windows on the offscreen host, which draws to an image
    // and records tool tips and move drags.
    void SetUp() override { CWindowWnd::SetHostKind(HostKind::Offscreen); }
};

TEST_F(WindowTest, BuildsFromSkinTextAndSendsWindowInitWhenShown) {
    TestWindow window(kLoginWindow);
    ASSERT_TRUE(window.Create({}, L"用户登录"));
    EXPECT_EQ(window.GetWindowRect().GetWidth(), 320);
    EXPECT_EQ(window.Find(L"title")->GetText(), L"用户登录");
    // OwnElement is the only element the kit asks the window to create.
    EXPECT_EQ(window.asked, std::vector<std::wstring>{L"OwnElement"});
    EXPECT_EQ(window.Find(L"own")->GetClass(), L"LabelUI");
    // windowinit is sent only once the window is shown, and only once.
    EXPECT_TRUE(window.Senders(L"windowinit").empty());
    window.ShowWindow();
    EXPECT_EQ(window.Senders(L"windowinit").size(), 1u);
    // The login button follows two 30-pixel rows with no padding, so it spans 60..90 over the full
    // width.
    EXPECT_EQ(window.Find(L"btn_user_login")->GetPos(), (Rect{0, 60, 320, 90}));
}

TEST_F(WindowTest, ClicksReachTheWindowByControlName) {
    TestWindow window(kLoginWindow);
    ASSERT_TRUE(window.Create({}, L"login"));
    window.ShowWindow();
    EXPECT_TRUE(Click(window, L"btn_user_login"));
    EXPECT_TRUE(Click(window, L"btn_off"));
    // The disabled button gets no click, though it still sees the pointer come in.
    EXPECT_EQ(window.Senders(L"click"), std::vector<std::wstring>{L"btn_user_login"});
    EXPECT_NE(std::find(window.Senders(L"mouseenter").begin(), window.Senders(L"mouseenter").end(), L"btn_off"),
              window.Senders(L"mouseenter").end());
}

TEST_F(WindowTest, FocusAndHoverFollowThePointer) {
    TestWindow window(kLoginWindow);
    ASSERT_TRUE(window.Create({}, L"login"));
    window.ShowWindow();
    Click(window, L"btn_user_login");
    Click(window, L"btn_del_all");
    // Each click moves focus, so btn_del_all takes it and btn_user_login loses it.
    EXPECT_EQ(window.Senders(L"setfocus"), (std::vector<std::wstring>{L"btn_user_login", L"btn_del_all"}));
    EXPECT_EQ(window.Senders(L"killfocus"), std::vector<std::wstring>{L"btn_user_login"});
    window.Find(L"btn_user_login")->SetToolTip(L"登录");
    Click(window, L"btn_user_login");
    // The tip was set after the first click. It appears when the pointer comes back over the
    // button.
    EXPECT_EQ(static_cast<OffscreenSurface*>(window.GetSurface())->GetToolTip(), L"登录");
    Rect login = window.Find(L"btn_user_login")->GetPos();
    // The recorded pointer stays at the centre of the last click.
    EXPECT_EQ(window.GetClientCursorPos(), (Point{(login.left + login.right) / 2, (login.top + login.bottom) / 2}));
    EXPECT_EQ(window.GetPaintManager().FindControl(window.GetClientCursorPos())->GetName(), L"btn_user_login");
    auto left = window.Senders(L"mouseleave");
    // Moving to btn_del_all made the pointer leave the login button.
    EXPECT_NE(std::find(left.begin(), left.end(), L"btn_user_login"), left.end());
}

TEST_F(WindowTest, ReleaseOutsideTheButtonIsNoClick) {
    TestWindow window(kLoginWindow);
    ASSERT_TRUE(window.Create({}, L"login"));
    window.ShowWindow();
    Rect rc = window.Find(L"btn_user_login")->GetPos();
    window.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rc.left + 5, rc.top + 5));
    // The release lands 40 pixels below the button, so the press does not become a click.
    window.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(rc.left + 5, rc.bottom + 40));
    EXPECT_TRUE(window.Senders(L"click").empty());
}

TEST_F(WindowTest, OptionsOfAGroupAreExclusive) {
    TestWindow window(kLoginWindow);
    ASSERT_TRUE(window.Create({}, L"login"));
    window.ShowWindow();
    auto* one = static_cast<COptionUI*>(window.Find(L"btn_del_id"));
    auto* all = static_cast<COptionUI*>(window.Find(L"btn_del_all"));
    auto* keep = static_cast<COptionUI*>(window.Find(L"btn_save_passwd"));
    ASSERT_TRUE(Click(window, L"btn_del_all"));
    EXPECT_TRUE(all->IsSelected());
    EXPECT_FALSE(one->IsSelected());
    // Joining the group deselects btn_del_id first, so both report selectchanged, the loser first.
    EXPECT_EQ(window.Senders(L"selectchanged"), (std::vector<std::wstring>{L"btn_del_id", L"btn_del_all"}));
    ASSERT_TRUE(Click(window, L"btn_del_all"));
    // Clicking a selected option of a group leaves it selected.
    EXPECT_TRUE(all->IsSelected());
    Click(window, L"btn_save_passwd");
    Click(window, L"btn_save_passwd");
    // btn_save_passwd has no group, so two clicks turn it on and off again. The del group is not
    // touched.
    EXPECT_FALSE(keep->IsSelected());
    EXPECT_TRUE(all->IsSelected());
}

TEST_F(WindowTest, SliderReportsItsNewValue) {
    TestWindow window(kLoginWindow);
    ASSERT_TRUE(window.Create({}, L"login"));
    window.ShowWindow();
    auto* slider = static_cast<CSliderUI*>(window.Find(L"volume"));
    Rect rc = slider->GetPos();
    window.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(rc.left, rc.top + 5));
    window.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(rc.right - 1, rc.top + 5));
    window.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(rc.right - 1, rc.top + 5));
    // Dragging from the left edge to the last pixel sets the slider to its maximum, 100.
    EXPECT_EQ(slider->GetValue(), 100);
    // Only one valuechanged is expected for the whole drag.
    EXPECT_EQ(window.Senders(L"valuechanged"), std::vector<std::wstring>{L"volume"});
}

TEST_F(WindowTest, LinksInLabelTextsAreClickable) {
    TestWindow window(kLoginWindow);
    ASSERT_TRUE(window.Create({}, L"login"));
    window.ShowWindow();
    // The window is rendered before the press, which lands 4 pixels in from the label's left edge,
    // halfway down, where the link text begins.
    static_cast<OffscreenSurface*>(window.GetSurface())->Render();
    auto* info = static_cast<CLabelUI*>(window.Find(L"info"));
    Rect rc = info->GetPos();
    LPARAM at = MAKELPARAM(rc.left + 4, (rc.top + rc.bottom) / 2);
    window.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
    window.SendMessage(WM_LBUTTONUP, 0, at);
    EXPECT_EQ(window.Senders(L"link"), std::vector<std::wstring>{L"info"});
    EXPECT_EQ(info->GetClickedLink(), L"http://example/");
}

TEST_F(WindowTest, UnknownElementRefusesTheWindow) {
    TestWindow window(L"<Window><VerticalLayout><Marquee/></VerticalLayout></Window>");
    // An element the kit does not know, and that CreateControl does not supply, makes Create fail.
    // The error names the element in angle brackets.
    EXPECT_FALSE(window.Create({}, L"broken"));
    EXPECT_NE(window.GetSkinError().find(L"<Marquee>"), std::wstring::npos);
}

class ModalWindow : public TestWindow {
public:
    using TestWindow::TestWindow;
    // On WM_USER+1 the window records whether its owner is disabled and reads any int payload. It
    // then closes with wParam as the result.
    LRESULT HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) override {
        if (uMsg == WM_USER + 1) {
            ownerEnabledMeanwhile = CWindowWnd::FromHandle(GetOwner())->IsWindowEnabled();
            if (win::Payload* payload = GetCurrentPayload())
                payloadValue = payload->Get<int>() ? *payload->Get<int>() : 0;
            Close(static_cast<UINT>(wParam));
            bHandled = true;
            return 0;
        }
        return TestWindow::HandleCustomMessage(uMsg, wParam, lParam, bHandled);
    }
    // Sets finalSeen, which the tests use to see that the window's last message arrived.
    void OnFinalMessage(HWND) override { finalSeen = true; }
    bool ownerEnabledMeanwhile = true;
    int payloadValue = 0;
    bool finalSeen = false;
};

TEST_F(WindowTest, ModalWindowDisablesItsOwnerAndReturnsTheCloseResult) {
    TestWindow owner(kLoginWindow);
    ASSERT_TRUE(owner.Create({}, L"owner"));
    owner.ShowWindow();
    ModalWindow modal(L"<Window><Button name='btn_confirm'/></Window>");
    ASSERT_TRUE(modal.Create(owner.GetHWND(), L"modal"));
    modal.CenterWindow();
    // The message is posted before ShowModal, so the modal loop delivers it and the window closes
    // itself with 7.
    modal.PostMessage(WM_USER + 1, 7, 0, win::Payload::Make<int>(42));
    EXPECT_EQ(modal.ShowModal(), 7u);
    EXPECT_FALSE(modal.ownerEnabledMeanwhile);
    EXPECT_EQ(modal.payloadValue, 42);
    // After the modal returns, the final message has been seen, the handle is cleared, and the
    // owner is enabled again.
    EXPECT_TRUE(modal.finalSeen);
    EXPECT_FALSE(modal.GetHWND());
    EXPECT_TRUE(owner.IsWindowEnabled());
}

// The pointer leaving, or a modal window that disables the window under it,
// takes the tool tip away; nothing else would until the pointer moves.
TEST_F(WindowTest, TheToolTipGoesWhenThePointerLeavesOrAModalWindowOpens) {
    // Each pass builds a fresh owner and shows its tool tip. One pass opens a modal window, and
    // the other sends WM_MOUSELEAVE.
    for (const bool modalOpens : {false, true}) {
        TestWindow owner(kLoginWindow);
        ASSERT_TRUE(owner.Create({}, L"owner"));
        owner.ShowWindow();
        owner.Find(L"btn_user_login")->SetToolTip(L"关闭");
        auto* surface = static_cast<OffscreenSurface*>(owner.GetSurface());
        ASSERT_TRUE(Click(owner, L"btn_user_login"));
        ASSERT_EQ(surface->GetToolTip(), L"关闭");
        if (modalOpens) {
            ModalWindow modal(L"<Window><Button name='btn_confirm'/></Window>");
            ASSERT_TRUE(modal.Create(owner.GetHWND(), L"modal"));
            // Posted before the modal loop runs, the message closes the modal at once with result
            // 1.
            modal.PostMessage(WM_USER + 1, 1, 0, win::Payload::Make<int>(0));
            modal.ShowModal();
        } else {
            owner.SendMessage(WM_MOUSELEAVE);
        }
        // On failure, the pass is printed.
        EXPECT_EQ(surface->GetToolTip(), L"") << modalOpens;
    }
}

// A page switched away under a still pointer takes its control's tool tip
// with it: the pointer has left the control, though it never moved.
TEST_F(WindowTest, TheToolTipGoesWhenItsControlIsHiddenUnderTheStillPointer) {
    TestWindow window(
        LR"(<Window size="200,100"><TabLayout name="pages">
        <HorizontalLayout><Button name="btn_room_close" tooltip="关闭"/></HorizontalLayout>
        <HorizontalLayout><Control name="hall_page"/></HorizontalLayout>
      </TabLayout></Window>)");
    ASSERT_TRUE(window.Create({}, L"pages"));
    window.ShowWindow();
    auto* surface = static_cast<OffscreenSurface*>(window.GetSurface());
    CControlUI* button = window.Find(L"btn_room_close");
    const Rect at = button->GetPos();
    // Only a move is sent, with no click, so the pointer rests over the button.
    window.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM((at.left + at.right) / 2, (at.top + at.bottom) / 2));
    ASSERT_EQ(surface->GetToolTip(), L"关闭");
    ASSERT_EQ(window.GetPaintManager().GetHover(), button);
    // Switching to page 1 hides the button while the pointer stays where it is.
    static_cast<CTabLayoutUI*>(window.Find(L"pages")->GetInterface(L"TabLayout"))->SelectItem(1);
    ASSERT_NE(surface->Render(), nullptr);
    // After a render of the switched page, both the tip and the hover are gone.
    EXPECT_EQ(surface->GetToolTip(), L"");
    EXPECT_EQ(window.GetPaintManager().GetHover(), nullptr);
}

TEST_F(WindowTest, SystemCommandsMinimiseMaximiseRestoreAndClose) {
    // ModalWindow is used here only for its finalSeen flag.
    ModalWindow window(kLoginWindow);
    ASSERT_TRUE(window.Create({}, L"sys"));
    window.ShowWindow();
    window.SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE);
    EXPECT_TRUE(window.IsZoomed());
    window.GetPaintManager().UpdateLayout();
    // Maximised, the root spans the offscreen work area.
    EXPECT_EQ(window.Find(L"root")->GetPos().GetWidth(), OffscreenSurface::WorkArea().GetWidth());
    window.SendMessage(WM_SYSCOMMAND, SC_RESTORE);
    EXPECT_FALSE(window.IsZoomed());
    // Restoring brings back the 320-pixel width from the layout.
    EXPECT_EQ(window.GetWindowRect().GetWidth(), 320);
    window.SendMessage(WM_SYSCOMMAND, SC_MINIMIZE);
    EXPECT_TRUE(window.IsIconic());
    window.SendMessage(WM_SYSCOMMAND, SC_CLOSE);
    EXPECT_TRUE(window.finalSeen);
    // SC_CLOSE destroys the window and delivers its final message.
    EXPECT_FALSE(win::IsWindow(window.GetHWND()));
}

TEST_F(WindowTest, ADoubleClickOnTheCaptionBandMaximisesAndRestores) {
    struct Case {
        uint32_t style;
        const wchar_t* where;
        bool zoomed;
    };
    // Only a maximisable window's caption band toggles zoom, and only where no control takes the
    // click.
    const Case cases[] = {
        {WS_OVERLAPPEDWINDOW, L"title", true},
        {WS_POPUP, L"title", false},                  // no maximise box
        {WS_OVERLAPPEDWINDOW, L"btn_close", false},   // a button on the band
        {WS_OVERLAPPEDWINDOW, L"btn_del_id", false},  // below the band
    };
    for (const Case& c : cases) {
        TestWindow window(kLoginWindow);
        ASSERT_TRUE(window.Create({}, L"caption", c.style));
        window.ShowWindow();
        const Rect rc = window.Find(c.where)->GetPos();
        const LPARAM at = MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
        // Down, up, double-click and up is the order in which a double click arrives. A second
        // double click must restore the window.
        for (UINT message : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP})
            window.SendMessage(message, message == WM_LBUTTONUP ? WPARAM(0) : WPARAM(MK_LBUTTON), at);
        EXPECT_EQ(window.IsZoomed(), c.zoomed) << win::WideToUtf8(c.where);
        for (UINT message : {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONUP})
            window.SendMessage(message, message == WM_LBUTTONUP ? WPARAM(0) : WPARAM(MK_LBUTTON), at);
        EXPECT_FALSE(window.IsZoomed()) << win::WideToUtf8(c.where);
        // The pointer never moved during the presses, so no move drag was started.
        EXPECT_TRUE(static_cast<OffscreenSurface*>(window.GetSurface())->GetMoveDrags().empty());
    }
}

TEST_F(WindowTest, ACaptionPressMovesTheWindowOnceThePointerLeavesIt) {
    TestWindow window(kLoginWindow);
    ASSERT_TRUE(window.Create({}, L"caption", WS_OVERLAPPEDWINDOW));
    window.ShowWindow();
    const auto& drags = static_cast<OffscreenSurface*>(window.GetSurface())->GetMoveDrags();
    window.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(40, 10));
    window.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(43, 13));
    // A 3-pixel move after the press is still treated as a click.
    EXPECT_TRUE(drags.empty()) << "a few pixels are still a click";
    window.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(50, 13));
    // Going 10 pixels out starts a drag, recorded at the press point 40,10.
    EXPECT_EQ(drags, (std::vector<Point>{{40, 10}}));
    window.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(90, 13));
    window.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(90, 13));
    // Later moves and the release do not start another drag.
    EXPECT_EQ(drags.size(), 1u);
    window.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(40, 60));
    window.SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(90, 60));
    // y=60 lies below the 30-pixel caption band.
    EXPECT_EQ(drags.size(), 1u) << "below the caption band nothing moves";
}

TEST_F(WindowTest, WindowTimersReachTheCustomMessageHook) {
    class TimerWindow : public TestWindow {
    public:
        using TestWindow::TestWindow;
        LRESULT HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM, bool& bHandled) override {
            // Only timer 1003 is claimed. Everything else falls through unhandled.
            bHandled = uMsg == WM_TIMER && wParam == 1003;
            if (bHandled) ++ticks;
            return 0;
        }
        int ticks = 0;
    } window(L"<Window><Control/></Window>");
    ASSERT_TRUE(window.Create({}, L"timer"));
    ASSERT_TRUE(window.SetTimer(1003, 10));
    gint64 giveUp = g_get_monotonic_time() + 5 * G_USEC_PER_SEC;
    while (window.ticks < 2 && g_get_monotonic_time() < giveUp) g_main_context_iteration(nullptr, TRUE);
    EXPECT_GE(window.ticks, 2);
    EXPECT_TRUE(window.KillTimer(1003));
}

TEST_F(WindowTest, KitTimersTickEvenWhenTheWindowClaimsEveryTimer) {
    class GreedyWindow : public TestWindow {
    public:
        using TestWindow::TestWindow;
        // Claims every WM_TIMER, including any the kit might rely on.
        LRESULT HandleCustomMessage(UINT uMsg, WPARAM, LPARAM, bool& bHandled) override {
            bHandled = uMsg == WM_TIMER;
            if (bHandled) ++claimed;
            return 0;
        }
        int claimed = 0;
    } window(L"<Window><Label name='clock'/></Window>");
    ASSERT_TRUE(window.Create({}, L"greedy"));
    // A kit timer, id 3, is set on the label through the paint manager rather than the window.
    ASSERT_TRUE(window.GetPaintManager().SetTimer(window.Find(L"clock"), 3, 10));
    gint64 giveUp = g_get_monotonic_time() + 5 * G_USEC_PER_SEC;
    while (window.Senders(L"timer").empty() && g_get_monotonic_time() < giveUp) g_main_context_iteration(nullptr, TRUE);
    // The kit timer still reaches the label, and the window still saw at least one WM_TIMER.
    EXPECT_EQ(window.Senders(L"timer").front(), L"clock");
    EXPECT_GE(window.claimed, 1);
    EXPECT_EQ(window.GetPaintManager().GetPaintWindow(), window.GetHWND());
}

TEST_F(WindowTest, WindowMayDeleteItselfWhenItsCloseButtonIsClicked) {
    class SelfDeleting : public TestWindow {
    public:
        SelfDeleting(bool& gone) : TestWindow(L"<Window><Button name='btn_close'/></Window>"), m_gone(gone) {}
        void Notify(TNotifyUI& msg) override {
            // Closing from inside a click notification is allowed even though the window later
            // deletes itself.
            if (msg.sType == L"click" && msg.pSender->GetName() == L"btn_close") Close(1);
        }
        void OnFinalMessage(HWND) override {
            m_gone = true;
            // The window owns itself and is deleted on its final message.
            delete this;
        }

    private:
        bool& m_gone;
    };
    bool gone = false;
    auto* window = new SelfDeleting(gone);
    ASSERT_TRUE(window->Create({}, L"self"));
    window->ShowWindow();
    HWND hwnd = window->GetHWND();
    ASSERT_TRUE(Click(*window, L"btn_close"));
    // Close does not finish during the click, so the window is still alive here.
    EXPECT_FALSE(gone);
    uitest::Pump();
    EXPECT_TRUE(gone);
    // After the loop runs, the window is gone and its handle maps to no window.
    EXPECT_EQ(CWindowWnd::FromHandle(hwnd), nullptr);
}

TEST_F(WindowTest, MessageBoxReturnsOkForItsButton) {
    CMessageBoxWnd box(L"错误", L"无法读取配置文件");
    ASSERT_TRUE(box.Create({}, L"错误"));
    EXPECT_EQ(box.GetPaintManager().FindControl(L"msg_text")->GetText(), L"无法读取配置文件");
    // The idle callback runs once the modal loop is pumping and clicks the confirm button.
    // Returning G_SOURCE_REMOVE makes it run only once.
    g_idle_add(
        [](gpointer data) -> gboolean {
            Click(*static_cast<CMessageBoxWnd*>(data), L"btn_confirm");
            return G_SOURCE_REMOVE;
        },
        &box);
    // Confirming the box ends ShowModal with IDOK.
    EXPECT_EQ(box.ShowModal(), IDOK);
}

}  // namespace
}  // namespace ui
