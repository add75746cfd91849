// The animator kinds on a hand-driven clock.
#include "EngineFixture.h"

#include "anim_engine/AnimTimerHandler.h"
#include "anim_engine/AnimatorBezier.h"
#include "anim_engine/AnimatorFrame.h"
#include "anim_engine/AnimatorSet.h"
#include "anim_engine/EventAnimateStop.h"
#include "platform/sui/SkinImgFrame.h"

namespace pageant::test {
namespace {

// Builds a 40x40 RootControl holding a 20x20 star at 10,10 and a set started by WM_ANIM_START;
// RootControl is the name PlayHost destroys when the set ends.
std::string AnimatorSetLayout(const std::string& animators,
                              const std::string& setAttributes = "ordering=\"together\"") {
    return "<animWidget name=\"RootControl\" pos=\"0,0\" size=\"40,40\">"
           "<animWidget name=\"star\" pos=\"10,10\" size=\"20,20\"/>"
           "<animatorSet autoStart=\"1\" " +
           setAttributes + ">" + animators + "</animatorSet></animWidget>";
}

class Animators : public EngineTest {
protected:
    SAnimWidget* Start(const std::string& xml) {
        SAnimWidget* root = Widget(xml.c_str());
        // Id 6000 is what Finished looks for in the host's list, and a set that starts answers 0.
        root->SetID(6000);
        EXPECT_EQ(root->SSendMessage(WM_ANIM_START), 0);
        return root;
    }
    sui::CRect Star(SAnimWidget* root) { return root->FindChildByName(L"star")->GetWindowRect(); }
    // The star, kept past the end of the animation (which destroys it).
    std::shared_ptr<sui::SWindow> Keep(SAnimWidget* root) {
        // The shared pointer keeps the star alive after the host destroys RootControl, so its rect
        // can still be read at the end.
        return std::static_pointer_cast<sui::SWindow>(root->FindChildByName(L"star")->shared_from_this());
    }
    bool Finished() const { return host->finished() == std::vector<int>{6000}; }

    // A skin of `frames` states.
    void AddStrip(const wchar_t* name, int frames) {
        auto skin = std::make_shared<sui::SSkinImgFrame>();
        // The image is 10 pixels per frame across, and states splits it into that many frames.
        skin->SetImage(sui::MakeImage(10 * frames, 10));
        skin->SetAttribute(L"states", std::to_wstring(frames), sui::AttrMode::Loading);
        auto pool = std::make_shared<sui::SSkinPool>();
        pool->AddSkin(name, skin);
        app.GetSkinPoolMgr().PushSkinPool(pool);
    }
};

TEST_F(Animators, PositionMovesFromStartToEndAndTheSetEnds) {
    SAnimWidget* root = Start(AnimatorSetLayout(
        "<animatorPos TagetName=\"star\" Duration=\"1000\" StartValue=\"0,0\" EndValue=\"100,-50\" LoopCount=\"1\"/>"));
    // One 50 ms tick is 5% of 1000 ms: x moves by 5 and y by -2.5, taking the star from 10,10 to
    // 15,8.
    Tick();
    EXPECT_EQ(Star(root), (sui::CRect{15, 8, 35, 28}));
    // Twenty ticks reach 1000 ms; the end also empties the timer handler and stops the timeline.
    Tick(19);
    EXPECT_TRUE(Finished());
    EXPECT_EQ(CAnimTimerHandler::instance().size(), 0u);
    EXPECT_FALSE(host->IsTimelineRunning());
}

TEST_F(Animators, LoopCountZeroAndOneStopAfterOneLoopMinusOneRunsOn) {
    // A fresh host per case keeps the finished lists apart; ten 50 ms ticks cover 500 ms, well
    // past one 200 ms loop.
    for (auto [loops, finished] : {std::pair{"0", true}, {"1", true}, {"-1", false}}) {
        host = std::make_shared<PlayHost>(400, 300);
        Start(AnimatorSetLayout(
            std::string("<animatorPos TagetName=\"star\" Duration=\"200\" EndValue=\"10,0\" LoopCount=\"") + loops +
            "\"/>"));
        Tick(10);
        EXPECT_EQ(Finished(), finished) << loops;
    }
}

TEST_F(Animators, DelayRunsOnceBeforeTheFirstLoop) {
    SAnimWidget* root =
        Start(AnimatorSetLayout("<animatorPos TagetName=\"star\" Duration=\"1000\" delayed=\"500\" "
                                "EndValue=\"100,0\" LoopCount=\"2\"/>"));
    // Nine ticks are 450 ms, inside the 500 ms delay; after 29 ticks loop one ends at 110, and
    // tick 30 is already 5% into loop two.
    Tick(9);
    EXPECT_EQ(Star(root).left, 10) << "nothing moves before 500 ms";
    Tick(1);
    EXPECT_EQ(Star(root).left, 15);
    Tick(19);
    EXPECT_EQ(Star(root).left, 110);
    Tick(1);
    EXPECT_EQ(Star(root).left, 15) << "the second loop starts without a delay";
}

TEST_F(Animators, StepsComeNoCloserThanTheRefreshInterval) {
    AddStrip(L"five", 5);
    SAnimWidget* root =
        Start(AnimatorSetLayout("<animatorFrame TagetName=\"star\" skin=\"five\" RefreshClock=\"50\" "
                                "Duration=\"100000\"/>"));
    auto* star = dynamic_cast<SAnimWidget*>(root->FindChildByName(L"star"));
    Tick(4, 20);
    EXPECT_EQ(star->frameIdx(), 1) << "80 ms of 20 ms ticks: one step";
}

TEST_F(Animators, FrameStepsWrapAroundTheSkin) {
    AddStrip(L"five", 5);
    SAnimWidget* root =
        Start(AnimatorSetLayout("<animatorFrame TagetName=\"star\" skin=\"five\" step=\"2\" Duration=\"100000\"/>"));
    auto* star = dynamic_cast<SAnimWidget*>(root->FindChildByName(L"star"));
    std::vector<int> shown;
    for (int i = 0; i < 5; ++i) {
        Tick();
        shown.push_back(star->frameIdx());
    }
    // A step of 2 over five frames wraps modulo 5: 2, 4, 6 to 1, 3, 8 to 0... that is 2, 4, 1, 3,
    // 0.
    EXPECT_EQ(shown, (std::vector<int>{2, 4, 1, 3, 0}));
}

TEST_F(Animators, BezierSamplesItsPathOnePointPerStep) {
    SAnimWidget* root =
        Start(AnimatorSetLayout("<animatorBezier name=\"b\" TagetName=\"star\" Duration=\"1000\" RefreshClock=\"50\" "
                                "EndValue=\"100,0\" bezierV1=\"30,80\" bezierV2=\"70,80\" LoopCount=\"1\"/>"));
    auto* set = dynamic_cast<CAnimatorSet*>(root->animatorSet());
    ASSERT_TRUE(set);
    auto* bezier = dynamic_cast<CAnimatorBezier*>(set->children()[0].get());
    ASSERT_TRUE(bezier);
    ASSERT_EQ(bezier->points().size(), 16u);
    EXPECT_EQ(bezier->points().front(), (std::pair<float, float>{0, 0}));
    EXPECT_EQ(bezier->points().back(), (std::pair<float, float>{100, 0}));
    // A cubic at t = 0.5 gives y = 0.375·80 + 0.375·80 = 60; point 8 of 16 lies at t = 8/15, hence
    // the tolerance of 3.
    EXPECT_NEAR(bezier->points()[8].second, 60, 3) << "the middle of the curve bends towards the controls";
    // One sampled point per tick: fifteen ticks leave the set running, and the sixteenth ends it.
    Tick(15);
    EXPECT_TRUE(host->finished().empty());
    Tick();
    EXPECT_TRUE(Finished());
}

TEST_F(Animators, FillAfterKeepsTheEndAsTheNewBase) {
    for (auto [fill, expectedLeft] : {std::pair{"fillAfter=\"1\"", 70}, {"fillAfter=\"0\" fillBefore=\"1\"", 20}}) {
        host = std::make_shared<PlayHost>(400, 300);
        // The second animator keeps the animation (and its windows) alive.
        SAnimWidget* root =
            Start(AnimatorSetLayout(std::string("<animatorPos TagetName=\"star\" Duration=\"100\" "
                                                "EndValue=\"50,0\" LoopCount=\"1\" ") +
                                    fill + "/><animatorPos TagetName=\"RootControl\" Duration=\"100000\"/>"));
        auto* star = dynamic_cast<SAnimWidget*>(root->FindChildByName(L"star"));
        // Two ticks end the star's move at 60. fillAfter keeps 60 as the base, so an offset of 10
        // gives 70; without it the base returns to 10 and the same offset gives 20.
        Tick(2);
        star->setPositionOffset(10, 0);
        EXPECT_EQ(star->GetWindowRect().left, expectedLeft) << fill;
    }
}

TEST_F(Animators, SequentialSetRunsItsChildrenInTurn) {
    // Each child lasts 100 ms, two ticks, and the next starts only when the previous one ends.
    SAnimWidget* root = Start(AnimatorSetLayout(
        "<animatorPos name=\"a\" TagetName=\"star\" Duration=\"100\" EndValue=\"10,0\" LoopCount=\"1\"/>"
        "<animatorPos name=\"b\" TagetName=\"star\" Duration=\"100\" EndValue=\"0,10\" LoopCount=\"1\"/>"
        "<animatorPos name=\"c\" TagetName=\"star\" Duration=\"100\" EndValue=\"5,5\" LoopCount=\"1\"/>",
        "ordering=\"sequentially\""));
    auto* set = dynamic_cast<CAnimatorSet*>(root->animatorSet());
    auto running = [&] {
        std::wstring names;
        for (auto& child : set->children())
            if (static_cast<CAnimatorBase*>(child.get())->isRunning()) names += child->GetName();
        return names;
    };
    EXPECT_EQ(running(), L"a");
    Tick(2);
    EXPECT_EQ(running(), L"b");
    Tick(2);
    EXPECT_EQ(running(), L"c");
    EXPECT_TRUE(host->finished().empty());
    Tick(2);
    EXPECT_TRUE(Finished());
}

TEST_F(Animators, AFinishedSequentialSetStartedAgainBeginsWithItsFirstChild) {
    auto widget = std::make_shared<SAnimWidget>();
    host->scene()->InsertChild(widget);
    widget->SetName(L"w");
    auto set = std::make_shared<CAnimatorSet>();
    set->setContainer(widget.get());
    set->SetAttribute(L"ordering", L"sequentially", sui::AttrMode::Loading);
    int ends = 0;
    // Two 50 ms children, so three 50 ms ticks cover the whole set.
    for (int i = 0; i < 2; ++i) {
        auto child = std::make_shared<CAnimatorPos>();
        child->setContainer(widget.get());
        child->setTarget(widget.get());
        child->SetAttribute(L"Duration", L"50", sui::AttrMode::Loading);
        child->SetAttribute(L"LoopCount", L"1", sui::AttrMode::Loading);
        set->addChild(child);
    }
    // The end of a set inside another is handed to the outer set's events.
    auto outer = std::make_shared<CAnimatorSet>();
    outer->addChild(set);
    outer->GetEventSet().Subscribe(EVT_ANI_STOP, [&](sui::EventArgs& evt) {
        ends += evt.sender == set.get();
        return false;
    });
    // The set is started directly rather than through a widget, so its end is seen only through
    // outer's subscription.
    set->start();
    Tick(3);
    EXPECT_EQ(ends, 1);
    // A second start must begin again from child 0, not leave the set at its end.
    set->start();
    EXPECT_TRUE(static_cast<CAnimatorBase*>(set->children()[0].get())->isRunning());
    Tick(3);
    EXPECT_EQ(ends, 2);
}

TEST_F(Animators, AChildWithFinishedFlagsEndsATogetherSet) {
    // The short child's FinshedFlags ends the whole set at 100 ms while the long child still has
    // 9900 ms left, and the set then reports that flag.
    SAnimWidget* root = Start(AnimatorSetLayout(
        "<animatorPos name=\"long\" TagetName=\"star\" Duration=\"10000\" EndValue=\"10,0\" LoopCount=\"1\"/>"
        "<animatorPos name=\"short\" TagetName=\"star\" Duration=\"100\" EndValue=\"0,10\" LoopCount=\"1\" "
        "FinshedFlags=\"1\"/>"));
    // Kept here: the set goes with its widget when the animation ends.
    auto set = std::dynamic_pointer_cast<CAnimatorSet>(root->animatorSet()->shared_from_this());
    Tick(3);
    EXPECT_TRUE(Finished());
    EXPECT_EQ(host->stopEvents(), 1) << "the set ends once";
    EXPECT_EQ(set->getFinishedFlags(), 1);
}

TEST_F(Animators, WithoutTargetOrUsableSkinTheEndComesAtOnce) {
    struct Case {
        const char* what;
        std::string xml;
    } cases[] = {
        {"set before its target",
         "<animWidget name=\"RootControl\" pos=\"0,0\" size=\"40,40\"><animatorSet autoStart=\"1\">"
         "<animatorPos TagetName=\"late\" Duration=\"1000\"/></animatorSet><animWidget name=\"late\"/></animWidget>"},
        {"frame without skin", AnimatorSetLayout("<animatorFrame TagetName=\"star\" skin=\"nosuch\"/>")},
        {"frameless skin", AnimatorSetLayout("<animatorFrame TagetName=\"star\" skin=\"empty\"/>")},
        {"empty set", AnimatorSetLayout("")},
        {"unknown property", AnimatorSetLayout("<animator TagetName=\"star\" propertyName=\"colour\"/>")},
    };
    // The "empty" skin has no image, so it has no frames to show.
    auto pool = std::make_shared<sui::SSkinPool>();
    pool->AddSkin(L"empty", std::make_shared<sui::SSkinImgFrame>());
    app.GetSkinPoolMgr().PushSkinPool(pool);
    for (const auto& c : cases) {
        host = std::make_shared<PlayHost>(400, 300);
        Start(c.xml);
        // No tick is given, so pumping the posted messages alone must end each case.
        PlayHost::pumpMessages();
        EXPECT_TRUE(Finished()) << c.what;
    }
}

TEST_F(Animators, ZeroDurationAndRefreshStepEveryTickAndEndAtOnce) {
    SAnimWidget* root = Start(AnimatorSetLayout(
        "<animatorPos TagetName=\"star\" Duration=\"0\" RefreshClock=\"0\" EndValue=\"30,0\" LoopCount=\"1\"/>"));
    auto star = Keep(root);
    // One 1 ms tick: a zero duration goes straight to the end, 10 + 30 = 40.
    Tick(1, 1);
    EXPECT_EQ(star->GetWindowRect().left, 40);
    EXPECT_TRUE(Finished());
}

TEST_F(Animators, ZeroRefreshBezierIsCapped) {
    SAnimWidget* root =
        Start(AnimatorSetLayout("<animatorBezier TagetName=\"star\" Duration=\"100000000\" RefreshClock=\"0\" "
                                "EndValue=\"1,1\" LoopCount=\"1\"/>"));
    auto* set = dynamic_cast<CAnimatorSet*>(root->animatorSet());
    auto* bezier = dynamic_cast<CAnimatorBezier*>(set->children()[0].get());
    // With RefreshClock 0 over 100000000 ms, the inner points stop at kMaxInnerPoints, plus the
    // start and end points.
    EXPECT_EQ(bezier->points().size(), static_cast<size_t>(CAnimatorBezier::kMaxInnerPoints) + 2);
}

TEST_F(Animators, UnknownEasingCurveKeepsTheLinearOne) {
    SAnimWidget* root =
        Start(AnimatorSetLayout("<animatorPos TagetName=\"star\" Duration=\"1000\" EndValue=\"100,0\" "
                                "EasingCurve=\"NoSuchCurve\" LoopCount=\"1\"/>"));
    // Ten ticks are half of 1000 ms; the linear curve gives 50, so left is 60.
    Tick(10);
    EXPECT_EQ(Star(root).left, 60);
}

TEST_F(Animators, EasingCurveShapesTheMovement) {
    SAnimWidget* root =
        Start(AnimatorSetLayout("<animatorPos TagetName=\"star\" Duration=\"1000\" EndValue=\"100,0\" "
                                "EasingCurve=\"OutQuart\" LoopCount=\"1\"/>"));
    // OutQuart at 0.5 is 1 − 0.5^4 = 0.9375, so the star moves 94 of 100.
    Tick(10);
    EXPECT_EQ(Star(root).left, 10 + 94);
}

TEST_F(Animators, ScaleResizesFromTheStartSize) {
    SAnimWidget* root =
        Start(AnimatorSetLayout("<animatorScale TagetName=\"star\" Duration=\"1000\" StartValue=\"1,1\" "
                                "EndValue=\"2,0.5\" LoopCount=\"1\"/>"));
    auto star = Keep(root);
    // Half way the scale is 1.5 by 0.75 of 20x20, giving 30x15; at the end it is 2 by 0.5, giving
    // 40x10.
    Tick(10);
    EXPECT_EQ(star->GetWindowRect().Width(), 30);
    EXPECT_EQ(star->GetWindowRect().Height(), 15);
    Tick(10);
    EXPECT_EQ(star->GetWindowRect().Width(), 40);
    EXPECT_EQ(star->GetWindowRect().Height(), 10);
    EXPECT_TRUE(Finished());
}

TEST_F(Animators, SizesStayWithinPictureLimits) {
    SAnimWidget* root =
        Start(AnimatorSetLayout("<animatorScale TagetName=\"star\" Duration=\"100\" StartValue=\"1,1\" "
                                "EndValue=\"100000,-5\" LoopCount=\"1\"/>"));
    auto star = Keep(root);
    // Width 20·100000 is held at kMaxSide, and the negative height at 0.
    Tick(2);
    EXPECT_EQ(star->GetWindowRect().Width(), sui::kMaxSide);
    EXPECT_EQ(star->GetWindowRect().Height(), 0);
}

TEST_F(Animators, AMovedWidgetRedrawsItsOldAndNewPlace) {
    SAnimWidget* root =
        Start(AnimatorSetLayout("<animatorPos TagetName=\"star\" Duration=\"1000\" EndValue=\"100,0\" "
                                "LoopCount=\"1\"/>"));
    // Four ticks in, a render clears the dirty area, so the next 50 ms frame's invalidation, a
    // move of 5, is all that remains.
    Tick(4);
    host->Render(true);
    sui::CRect before = Star(root);
    clock->Advance(50);
    CAnimTimerHandler::instance().OnNextFrame();
    EXPECT_EQ(host->GetDirtyBounds(), before.Union(Star(root)));
    EXPECT_EQ(Star(root).left, before.left + 5);
}

}  // namespace
}  // namespace pageant::test
