// The GIF timers' ticks reach every GIF control of the window, and only those.
#include "client/pc_client/controls/GifTimers.h"

#include <gtest/gtest.h>

#include "platform/uikit/UIlib.h"
#include "platform/uikit/tests/TestWindow.h"

namespace ui {
namespace {

// Stands in for a GIF control: counts the ticks it receives.
class TickCounter : public CLabelUI {
public:
    // GetClass returns the name given here, so the counter stands for a GIF control of that kind.
    explicit TickCounter(std::wstring className) : m_className(std::move(className)) {}
    std::wstring GetClass() const override { return m_className; }
    // Starts the timer for its kind on init, which is why both timers are registered once the
    // window is created.
    void DoInit() override {
        if (m_className == L"CGifAnimTimerUI")
            GifTimers::startAnimTimer(*m_manager);
        else
            GifTimers::startAnimationTimer(*m_manager);
    }
    // Timer events are recorded by id; every other event goes on to the label.
    void DoEvent(TEventUI& event) override {
        if (event.Type == UIEVENT_TIMER)
            ticks.push_back(event.wParam);
        else
            CLabelUI::DoEvent(event);
    }
    std::vector<uintptr_t> ticks;

private:
    std::wstring m_className;
};

class GifTimersTest : public ::testing::Test {
protected:
    // Registers the two counters under layout tag names; TearDown unregisters them so that other
    // tests don't build them.
    void SetUp() override {
        CWindowWnd::SetHostKind(HostKind::Offscreen);
        CDialogBuilder::RegisterControl(L"TestGifTimer", [] { return new TickCounter(L"CGifAnimTimerUI"); });
        CDialogBuilder::RegisterControl(L"TestGifAnimation", [] { return new TickCounter(L"CGifAnimationUI"); });
    }
    void TearDown() override {
        CDialogBuilder::UnregisterControl(L"TestGifTimer");
        CDialogBuilder::UnregisterControl(L"TestGifAnimation");
    }
};

TickCounter* Counter(uitest::TestWindow& window, const std::wstring& name) {
    return static_cast<TickCounter*>(window.Find(name));
}

// Ticks also reach hidden and disabled controls, but each control gets only its own kind: a and
// hidden see two timer ticks, anim only the animation tick. gone is removed between the two ticks
// and can't be found afterwards.
TEST_F(GifTimersTest, TicksReachEveryGifControlOfTheirKindButNotRemovedOnes) {
    uitest::TestWindow window(
        LR"(<Window size="200,200"><VerticalLayout name="root">
        <TestGifTimer name="a"/><TestGifTimer name="hidden" visible="false" enabled="false"/>
        <TestGifTimer name="gone"/><TestGifAnimation name="anim"/><Label name="plain"/>
      </VerticalLayout></Window>)");
    ASSERT_TRUE(window.Create({}, L"gif"));
    CPaintManagerUI& manager = window.GetPaintManager();
    EXPECT_TRUE(manager.IsKitTimer(TIMER_GIFANIMTIMER));
    EXPECT_TRUE(manager.IsKitTimer(TIMER_GIFANIMATION));

    manager.OnWindowTimer(TIMER_GIFANIMTIMER);
    static_cast<CContainerUI*>(window.Find(L"root"))->Remove(window.Find(L"gone"));
    manager.OnWindowTimer(TIMER_GIFANIMTIMER);
    manager.OnWindowTimer(TIMER_GIFANIMATION);

    const std::vector<uintptr_t> two{TIMER_GIFANIMTIMER, TIMER_GIFANIMTIMER};
    EXPECT_EQ(Counter(window, L"a")->ticks, two);
    EXPECT_EQ(Counter(window, L"hidden")->ticks, two);
    EXPECT_EQ(window.Find(L"gone"), nullptr);
    EXPECT_EQ(Counter(window, L"anim")->ticks, std::vector<uintptr_t>{TIMER_GIFANIMATION});
}

// A WM_TIMER carrying the GIF timer id goes through the broadcast and reaches every counter once.
TEST_F(GifTimersTest, TheWindowTimerDrivesTheBroadcast) {
    uitest::TestWindow window(
        LR"(<Window size="200,200"><VerticalLayout>
        <TestGifTimer name="a"/><TestGifTimer name="b"/></VerticalLayout></Window>)");
    ASSERT_TRUE(window.Create({}, L"gif"));
    window.SendMessage(WM_TIMER, TIMER_GIFANIMTIMER, 0);
    EXPECT_EQ(Counter(window, L"a")->ticks.size(), 1u);
    EXPECT_EQ(Counter(window, L"b")->ticks.size(), 1u);
}

}  // namespace
}  // namespace ui
