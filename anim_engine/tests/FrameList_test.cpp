// The frame list: one registration while it is not empty, no destroyed
// animator in it, tasks after a host has gone doing nothing.
#include "EngineFixture.h"

#include "anim_engine/AnimTimerHandler.h"
#include "anim_engine/AnimatorPos.h"

#include <thread>

namespace pageant::test {
namespace {

class FrameList : public EngineTest {
protected:
    std::shared_ptr<CAnimatorPos> Animator(SAnimWidget* target, int duration) {
        auto animator = std::make_shared<CAnimatorPos>();
        animator->setContainer(target);
        animator->setTarget(target);
        animator->SetAttribute(L"Duration", std::to_wstring(duration), sui::AttrMode::Loading);
        animator->SetAttribute(L"EndValue", L"100,0", sui::AttrMode::Loading);
        animator->SetAttribute(L"LoopCount", L"1", sui::AttrMode::Loading);
        return animator;
    }
};

TEST_F(FrameList, AStartBeforeTheRemovalTaskRunsDoesNotRegisterTwice) {
    SAnimWidget* a = Widget("<animWidget name=\"a\" pos=\"0,0\" size=\"10,10\"/>");
    SAnimWidget* b = Widget("<animWidget name=\"b\" pos=\"0,50\" size=\"10,10\"/>");
    auto first = Animator(a, 50);
    auto second = Animator(b, 1000);
    first->start();
    clock->Advance(50);
    host->TickTimeline();  // first ends; its removal is posted, not yet run
    EXPECT_FALSE(first->isRunning());
    second->start();
    PlayHost::pumpMessages();  // the removal runs while second is listed
    auto& handler = CAnimTimerHandler::instance();
    EXPECT_TRUE(handler.isRegistered());
    EXPECT_EQ(handler.size(), 1u);
    EXPECT_TRUE(host->IsTimelineRunning());
    // One step per tick: 100 px over 1000 ms is 5 px per 50 ms tick.
    Tick();
    EXPECT_EQ(b->GetWindowRect().left, 5);
    second->stop();
    PlayHost::pumpMessages();
    EXPECT_FALSE(handler.isRegistered());
    EXPECT_FALSE(host->IsTimelineRunning());
}

TEST_F(FrameList, ADestroyedAnimatorLeavesTheListAtOnce) {
    SAnimWidget* a = Widget("<animWidget name=\"a\" pos=\"0,0\" size=\"10,10\"/>");
    auto animator = Animator(a, 1000);
    animator->start();
    EXPECT_EQ(CAnimTimerHandler::instance().size(), 1u);
    animator.reset();
    EXPECT_EQ(CAnimTimerHandler::instance().size(), 0u);
    EXPECT_FALSE(host->IsTimelineRunning());
    Tick();
}

TEST_F(FrameList, TasksForAHostThatIsGoneDoNothing) {
    SAnimWidget* a = Widget(
        "<animWidget name=\"RootControl\" pos=\"0,0\" size=\"10,10\">"
        "<animatorSet autoStart=\"1\"/></animWidget>");
    a->SSendMessage(WM_ANIM_START);  // an empty set ends at once: its end is posted
    host.reset();
    PlayHost::pumpMessages();
    EXPECT_EQ(CAnimTimerHandler::instance().size(), 0u);
    EXPECT_FALSE(CAnimTimerHandler::instance().isRegistered());
}

TEST_F(FrameList, ASecondEngineThreadStartsClean) {
    SAnimWidget* a = Widget("<animWidget name=\"a\" pos=\"0,0\" size=\"10,10\"/>");
    auto animator = Animator(a, 1000);
    animator->start();
    size_t other = 99;
    bool registered = true;
    std::thread([&] {
        other = CAnimTimerHandler::instance().size();
        registered = CAnimTimerHandler::instance().isRegistered();
    }).join();
    EXPECT_EQ(other, 0u);
    EXPECT_FALSE(registered);
}

}  // namespace
}  // namespace pageant::test
