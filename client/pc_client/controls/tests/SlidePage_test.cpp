// Slide pages and their drag handlers, case by case.
#include "client/pc_client/controls/SlidePage.h"

#include <gtest/gtest.h>

#include "client/pc_client/controls/ClientElements.h"
#include "client/pc_client/controls/SlidePageItemUI.h"
#include "platform/uikit/UIlib.h"
#include "platform/uikit/tests/TestWindow.h"

namespace ui {
namespace {

class SlidePageTest : public ::testing::Test {
protected:
    void SetUp() override {
        CWindowWnd::SetHostKind(HostKind::Offscreen);
        // Registering the client elements lets the HorSlidePage, VerSlidePage and SlidePageItem
        // tags in the layouts be built.
        ClientElements::registerAll();
    }
    // A 300 x 100 horizontal slide page with the attributes and pages given.
    CHorSlidePageUI* open(const std::wstring& attributes, const std::wstring& pages = kThreePages) {
        // Assigning a new window destroys the previous one. A test can therefore call `open` once
        // per case, and pointers from earlier calls stop being valid.
        window_ = std::make_unique<uitest::TestWindow>(L"<Window size=\"300,100\"><HorSlidePage name=\"slide\" " +
                                                       attributes + L">" + pages + L"</HorSlidePage></Window>");
        EXPECT_TRUE(window_->Create({}, L"slide")) << "layout";
        window_->GetPaintManager().UpdateLayout();
        return static_cast<CHorSlidePageUI*>(window_->Find(L"slide"));
    }
    static void tick(CControlUI* slide) {
        TEventUI event;
        event.Type = UIEVENT_TIMER;
        // Each call drives exactly one step of the strip's timer, without waiting on a real clock.
        event.wParam = 1;
        slide->Event(event);
    }
    static void send(CControlUI* page, EventType type, Point at) {
        TEventUI event;
        event.Type = type;
        event.ptMouse = at;
        page->Event(event);
    }
    int left(const wchar_t* name) { return window_->Find(name)->GetPos().left; }
    // Only the `selectchanged` notifications are kept, each as the page index carried in its
    // wParam.
    std::vector<uintptr_t> selections() const {
        std::vector<uintptr_t> out;
        for (const auto& seen : window_->seen) {
            if (seen.type == L"selectchanged") out.push_back(seen.wParam);
        }
        return out;
    }

    static constexpr const wchar_t* kThreePages =
        L"<SlidePageItem name=\"p0\" width=\"300\"/><SlidePageItem name=\"p1\" width=\"300\"/>"
        L"<SlidePageItem name=\"p2\" width=\"300\"/>";
    std::unique_ptr<uitest::TestWindow> window_;
};

TEST_F(SlidePageTest, SelectingAPageSlidesByTheStepAndReportsTheArrival) {
    const struct Case {
        const wchar_t* attributes;
        int moves;
    } cases[] = {
        {L"", 6},
        {L"selectspeed=\"20\"", 30},
        {L"speed=\"0\"", 1},
    };
    for (const Case& c : cases) {
        CHorSlidePageUI* slide = open(c.attributes);
        ASSERT_EQ(left(L"p2"), 600);
        // The first tick handles the initial page, which here moves nothing and reports nothing.
        tick(slide);
        slide->selectPage(2);
        // Page 3 does not exist among three pages, so the target stays 2.
        slide->selectPage(3);
        EXPECT_EQ(slide->getTargetIndex(), 2);
        for (int i = 0; i < c.moves; ++i) tick(slide);
        EXPECT_EQ(left(L"p2"), 0);
        EXPECT_EQ(left(L"p0"), -600);
        EXPECT_TRUE(selections().empty());
        // Arrival is reported on the tick after the last move, not on the move itself.
        tick(slide);
        EXPECT_EQ(selections(), std::vector<uintptr_t>{2});
        EXPECT_EQ(slide->getCurSel(), 2);
        EXPECT_EQ(slide->getTargetIndex(), -1);
    }
}

TEST_F(SlidePageTest, ItsTimerRunsOnlyWhileTheStripHasAPageToReach) {
    CHorSlidePageUI* slide = open(L"");
    CPaintManagerUI& manager = window_->GetPaintManager();
    tick(slide);
    // `KillTimer` returning false shows that no tick timer was set after the first tick.
    EXPECT_FALSE(manager.KillTimer(slide, CHorSlidePageUI::kTickTimer)) << "an idle strip still ticks";
    slide->selectPage(2);
    // Guard against a hang only; the timer's period is not checked.
    bool expired = false;
    const guint guard = g_timeout_add(
        5000, [](gpointer flag) { return *static_cast<bool*>(flag) = true, G_SOURCE_REMOVE; }, &expired);
    while (selections().empty() && !expired) g_main_context_iteration(nullptr, TRUE);
    if (!expired) g_source_remove(guard);
    EXPECT_EQ(selections(), std::vector<uintptr_t>{2});
    EXPECT_EQ(left(L"p2"), 0);
    EXPECT_FALSE(manager.KillTimer(slide, CHorSlidePageUI::kTickTimer)) << "the strip ticks on after arriving";
}

TEST_F(SlidePageTest, HundredPixelStepsOfTheDefaultSpeed) {
    CHorSlidePageUI* slide = open(L"");
    slide->selectPage(2);
    std::vector<int> lefts;
    for (int i = 0; i < 3; ++i) {
        tick(slide);
        lefts.push_back(left(L"p2"));
    }
    // Starting from 600, each tick moves p2 by 100.
    EXPECT_EQ(lefts, (std::vector<int>{500, 400, 300}));
}

TEST_F(SlidePageTest, TheInitialPageIsReachedByAJumpUnlessAutomoveIsOff) {
    CHorSlidePageUI* slide = open(L"selectid=\"2\"");
    // With `selectid` 2, a single tick puts p2 in place and reports 2.
    tick(slide);
    EXPECT_EQ(left(L"p2"), 0);
    EXPECT_EQ(selections(), std::vector<uintptr_t>{2});

    slide = open(L"selectid=\"2\" automove=\"false\"");
    tick(slide);
    slide->selectPage(1);
    tick(slide);
    // With automove off, p2 is still at 600 after selecting page 1 and one tick, and nothing is
    // reported.
    EXPECT_EQ(left(L"p2"), 600);
    EXPECT_TRUE(selections().empty());
}

TEST_F(SlidePageTest, AttributesThatDoNotParseLeaveTheSettingUnchanged) {
    CHorSlidePageUI* slide =
        open(L"speed=\"fast\" distance=\"12px\" alignpoint=\"middle\" selectspeed=\"\" selectid=\"-3\"");
    // Each setting keeps its default: speed 100, distance 0, the top-left align point and select
    // speed 0.
    EXPECT_EQ(slide->getSpeed(), 100);
    EXPECT_EQ(slide->getDistance(), 0);
    EXPECT_EQ(slide->getAlignPoint(), SLIDE_TOPLEFT);
    EXPECT_EQ(slide->getSelectSpeed(), 0);
    EXPECT_EQ(slide->getSelectId(), 0) << "a page before the first is the first";
    // A valid value parsed after the invalid ones still takes effect.
    slide->SetAttribute(L"alignpoint", L"bottomcenter");
    EXPECT_EQ(slide->getAlignPoint(), SLIDE_BOTTOMCENTER);
}

TEST_F(SlidePageTest, SelfAdaptionKeepsEmptySpaceAwayFromBothEnds) {
    const std::wstring narrow =
        L"<SlidePageItem width=\"50\"/><SlidePageItem width=\"50\"/><SlidePageItem width=\"50\"/>";
    const struct Case {
        const wchar_t* align;
        const wchar_t* pages;
        int index;
        int expected;
    } cases[] = {
        {L"topleft", narrow.c_str(), 1, 0},  {L"leftcenter", narrow.c_str(), 2, 0},
        {L"topright", narrow.c_str(), 0, 2}, {L"bottomright", narrow.c_str(), 1, 2},
        {L"center", narrow.c_str(), 1, 1},   {L"topleft", kThreePages, 2, 2},
    };
    for (const Case& c : cases) {
        CHorSlidePageUI* slide = open(L"selfadaption=\"true\" alignpoint=\"" + std::wstring(c.align) + L"\"", c.pages);
        EXPECT_EQ(slide->alignIndex(c.index), c.expected) << c.index;
        // With self adaption off, `alignIndex` returns its argument unchanged.
        slide->setSelfAdaption(false);
        EXPECT_EQ(slide->alignIndex(c.index), c.index);
    }
}

TEST_F(SlidePageTest, RemovingTheSelectedLastPageSelectsTheNewLastPage) {
    CHorSlidePageUI* slide = open(L"selectid=\"2\"");
    tick(slide);
    ASSERT_EQ(slide->getCurSel(), 2);
    // Removing the selected last page moves the selection to the page that is now last.
    EXPECT_TRUE(slide->Remove(window_->Find(L"p2")));
    EXPECT_EQ(slide->getCurSel(), 1);
    EXPECT_EQ(slide->getPages().size(), 2u);
    // An index past the end is refused and removes nothing.
    EXPECT_FALSE(slide->RemoveAt(5));
    slide->RemoveAll();
    // With no pages left, the selection is -1.
    EXPECT_EQ(slide->getCurSel(), -1);
    EXPECT_TRUE(slide->getPages().empty());
}

TEST_F(SlidePageTest, DragsMoveTheStripAlongItsAxisWithinThePagesFlags) {
    const struct Case {
        const wchar_t* pageFlags;
        Point from, to;
        int expectedLeft;
    } cases[] = {
        {L"", {100, 20}, {130, 60}, 30},
        {L"leftmove=\"false\"", {100, 20}, {70, 20}, 0},
        {L"leftmove=\"false\"", {100, 20}, {140, 20}, 40},
        {L"rightmove=\"false\"", {100, 20}, {140, 20}, 0},
        {L"move=\"false\"", {100, 20}, {60, 20}, 0},
    };
    for (const Case& c : cases) {
        CHorSlidePageUI* slide = open(L"", L"<SlidePageItem name=\"p0\" width=\"300\" " + std::wstring(c.pageFlags) +
                                               L"/><SlidePageItem name=\"p1\" width=\"300\"/>");
        // One tick is sent before the drag, as in the other drag cases.
        tick(slide);
        CControlUI* page = window_->Find(L"p0");
        const int top = page->GetPos().top;
        send(page, UIEVENT_BUTTONDOWN, c.from);
        send(page, UIEVENT_MOUSEMOVE, c.to);
        EXPECT_EQ(left(L"p0"), c.expectedLeft) << window_->seen.size();
        EXPECT_EQ(left(L"p1"), 300 + c.expectedLeft);
        EXPECT_EQ(page->GetPos().top, top) << "only along x";
    }
}

TEST_F(SlidePageTest, LeavingTheLayoutEndsTheDragUnlessEnableOver) {
    for (bool enableOver : {false, true}) {
        CHorSlidePageUI* slide = open(enableOver ? L"enableover=\"true\"" : L"");
        tick(slide);
        CControlUI* page = window_->Find(L"p0");
        send(page, UIEVENT_BUTTONDOWN, {200, 50});
        send(page, UIEVENT_MOUSEMOVE, {40, 50});
        // The pointer at x -20 is outside the strip. Without enableover the drag ends here with p0
        // at -220 and page 1 targeted, so the move to -60 is ignored. With enableover the drag
        // goes on to -260, with no target.
        send(page, UIEVENT_MOUSEMOVE, {-20, 50});
        const int target = slide->getTargetIndex();
        send(page, UIEVENT_MOUSEMOVE, {-60, 50});
        if (enableOver) {
            EXPECT_EQ(target, -1);
            EXPECT_EQ(left(L"p0"), -260);
        } else {
            EXPECT_EQ(target, 1) << "page 1 shows most";
            EXPECT_EQ(left(L"p0"), -220) << "the drag ended";
            // p1 starts at 80 after the drag, within reach of the ticks sent here; it then settles
            // at 0 and reports 1.
            for (int i = 0; i < 3; ++i) tick(slide);
            EXPECT_EQ(left(L"p1"), 0);
            EXPECT_EQ(selections(), std::vector<uintptr_t>{1});
        }
    }
}

TEST_F(SlidePageTest, ADropPicksThePageByDistanceWhenOneIsSet) {
    const struct Case {
        int dragBy;
        int target;
    } cases[] = {{-30, 0}, {-60, 1}, {60, 0}};
    for (const Case& c : cases) {
        CHorSlidePageUI* slide = open(L"distance=\"50\"");
        tick(slide);
        CControlUI* page = window_->Find(L"p0");
        send(page, UIEVENT_BUTTONDOWN, {150, 50});
        send(page, UIEVENT_MOUSEMOVE, {150 + c.dragBy, 50});
        send(page, UIEVENT_BUTTONUP, {150 + c.dragBy, 50});
        EXPECT_EQ(slide->getTargetIndex(), c.target) << c.dragBy;
    }
}

TEST_F(SlidePageTest, OnlySlidePageItemPagesKeepTheirOffsetsAcrossLayouts) {
    CHorSlidePageUI* slide =
        open(L"", L"<SlidePageItem name=\"p0\" width=\"300\"/><Control name=\"p1\" width=\"300\"/>");
    tick(slide);
    // Both pages are shifted by -40 along x.
    slide->forEachPage(-40, 0);
    EXPECT_EQ(left(L"p0"), -40);
    EXPECT_EQ(left(L"p1"), 260);
    slide->NeedUpdate();
    window_->GetPaintManager().UpdateLayout();
    EXPECT_EQ(left(L"p0"), -40);
    // After a new layout only the SlidePageItem keeps its offset. The plain Control returns to
    // 300.
    EXPECT_EQ(left(L"p1"), 300);
    EXPECT_EQ(static_cast<CSlidePageItemUI*>(window_->Find(L"p0"))->getOffset(), (Point{-40, 0}));
}

TEST_F(SlidePageTest, AReleasedHandlerLeavesAPageThatLivesOn) {
    CHorSlidePageUI* slide = open(L"");
    tick(slide);
    CControlUI* page = window_->Find(L"p1");
    ASSERT_FALSE(page->OnEvent.IsEmpty());
    // The second argument keeps the page alive after removal, so the test deletes it itself.
    ASSERT_TRUE(slide->Remove(page, true));
    EXPECT_TRUE(page->OnEvent.IsEmpty());
    send(page, UIEVENT_BUTTONDOWN, {10, 10});
    send(page, UIEVENT_MOUSEMOVE, {50, 10});
    // With its handler released, the page's mouse events no longer move the remaining strip.
    EXPECT_EQ(left(L"p0"), 0);
    delete page;
}

TEST_F(SlidePageTest, TheVerticalTwinSlidesAlongY) {
    window_ = std::make_unique<uitest::TestWindow>(
        L"<Window size=\"100,200\"><VerSlidePage name=\"slide\"><SlidePageItem name=\"p0\" height=\"200\"/>"
        L"<SlidePageItem name=\"p1\" height=\"200\"/></VerSlidePage></Window>");
    ASSERT_TRUE(window_->Create({}, L"slide"));
    window_->GetPaintManager().UpdateLayout();
    auto* slide = static_cast<CVerSlidePageUI*>(window_->Find(L"slide"));
    tick(slide);
    CControlUI* page = window_->Find(L"p0");
    // The drag from y 150 to 30 moves the page 120 up. The 40-pixel change in x is ignored.
    send(page, UIEVENT_BUTTONDOWN, {50, 150});
    send(page, UIEVENT_MOUSEMOVE, {90, 30});
    send(page, UIEVENT_BUTTONUP, {90, 30});
    EXPECT_EQ(page->GetPos().left, 0);
    EXPECT_EQ(page->GetPos().top, -120);
    EXPECT_EQ(slide->getTargetIndex(), 1);
    // p1 starts at 80 and settles at 0 within these ticks, then reports 1.
    for (int i = 0; i < 3; ++i) tick(slide);
    EXPECT_EQ(window_->Find(L"p1")->GetPos().top, 0);
    EXPECT_EQ(selections(), std::vector<uintptr_t>{1});
}

}  // namespace
}  // namespace ui
