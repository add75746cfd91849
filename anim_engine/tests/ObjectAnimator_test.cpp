// Property animators and the animator pool.
#include "EngineFixture.h"

#include "anim_engine/AnimatorPool.h"

namespace pageant::test {
namespace {

// Builds a 100 x 100 root that holds a 20 x 20 star at (10, 10) and an auto-started set with one
// 1000 ms animator aimed at the star. The given attributes are appended to that animator element.
std::string ObjectAnimatorLayout(const std::string& attributes) {
    return "<animWidget name=\"RootControl\" pos=\"0,0\" size=\"100,100\">"
           "<animWidget name=\"star\" pos=\"10,10\" size=\"20,20\"/>"
           "<animatorSet autoStart=\"1\"><animator TagetName=\"star\" Duration=\"1000\" " +
           attributes + "/></animatorSet></animWidget>";
}

class ObjectAnimators : public EngineTest {
protected:
    // The star, kept past the end of the animation (which destroys it).
    std::shared_ptr<SAnimWidget> Star(const std::string& attributes) {
        SAnimWidget* root = Widget(ObjectAnimatorLayout(attributes).c_str());
        root->SSendMessage(WM_ANIM_START);
        // The star is returned as a shared pointer taken from the widget itself, so it stays
        // usable after the animation ends.
        return std::dynamic_pointer_cast<SAnimWidget>(root->FindChildByName(L"star")->shared_from_this());
    }
};

// With the fixture's 50 ms ticks, 10 ticks reach 500 ms and alpha reads 127, halfway to 255. Ten
// more ticks reach the end at 255, and 2 further ticks show that the value holds.
TEST_F(ObjectAnimators, AlphaClimbsAndStays) {
    auto star = Star("propertyName=\"alpha\" StartValue=\"0\" EndValue=\"255\" LoopCount=\"1\"");
    Tick(10);
    EXPECT_EQ(star->alpha(), 127);
    Tick(10);
    EXPECT_EQ(star->alpha(), 255);
    Tick(2);
    EXPECT_EQ(star->alpha(), 255);
}

TEST_F(ObjectAnimators, FillBeforeWithoutFillAfterPutsTheValueBack) {
    struct Case {
        const char* property;
        const char* values;
        float (*read)(SAnimWidget*);
        float restored;
    } cases[] = {
        {"alpha", "StartValue=\"255\" EndValue=\"0\"", [](SAnimWidget* w) { return float(w->alpha()); }, 255},
        {"rotation", "StartValue=\"0\" EndValue=\"90\"", [](SAnimWidget* w) { return w->rotate(); }, 0},
        {"scale", "StartValue=\"1\" EndValue=\"2\"", [](SAnimWidget* w) { return w->scaleX(); }, 1},
    };
    // Each case makes a new host before building its layout, so each star lives in its own scene.
    for (const auto& c : cases) {
        host = std::make_shared<PlayHost>(400, 300);
        auto star = Star(std::string("propertyName=\"") + c.property + "\" " + c.values +
                         " fillBefore=\"1\" fillAfter=\"0\" LoopCount=\"1\"");
        Tick(10);
        // Halfway through, the value must differ from the start value. After the full 1000 ms it
        // must be back at the start value.
        EXPECT_NE(c.read(star.get()), c.restored) << c.property;
        Tick(10);
        EXPECT_EQ(c.read(star.get()), c.restored) << c.property;
    }
}

// At 500 ms into a loop the star sits at 10 + 50 = 60 and is floating. When the first loop ends,
// at 1000 ms, it is back at its laid-out 10. The next loop repeats the same positions.
TEST_F(ObjectAnimators, TranslationReturnsToItsLaidOutPlaceEachLoop) {
    auto star = Star("propertyName=\"translationX\" StartValue=\"0\" EndValue=\"100\" LoopCount=\"3\"");
    Tick(10);
    EXPECT_EQ(star->GetWindowRect().left, 60);
    EXPECT_TRUE(star->IsFloating());
    Tick(10);
    EXPECT_EQ(star->GetWindowRect().left, 10) << "back under layout after the first loop";
    Tick(10);
    EXPECT_EQ(star->GetWindowRect().left, 60);
}

TEST_F(ObjectAnimators, VisibleHidesAtTheFirstStepAndEnds) {
    auto star = Star("propertyName=\"visible\" visible=\"0\"");
    EXPECT_TRUE(star->IsVisible());
    Tick();
    EXPECT_FALSE(star->IsVisible());
    // A single tick both hides the star and ends the animation, and host->stopEvents() reports
    // exactly one stop.
    EXPECT_EQ(host->stopEvents(), 1);
}

// Only the first "fade" is kept. The unnamed animator and the unknown element add nothing, so the
// pool holds one entry. The manager lists the pool only while it loads. find returns an animator
// whose container is the window it was given.
TEST(AnimatorPool, FirstDefinitionOfANameWins) {
    sui::SApplication app;
    SAnimatorPoolMgr mgr;
    auto window = std::make_shared<sui::SWindow>();
    window->SetName(L"w");
    pugi::xml_document doc;
    ASSERT_TRUE(
        doc.load_string("<ObjectAnimator>"
                        "<animator name=\"fade\" propertyName=\"alpha\" Duration=\"100\"/>"
                        "<animator name=\"fade\" propertyName=\"rotation\" Duration=\"200\"/>"
                        "<animator propertyName=\"scale\"/>"
                        "<nosuch name=\"x\"/></ObjectAnimator>"));
    SAnimatorPool pool(window.get());
    pool.load(doc.child("ObjectAnimator"));
    EXPECT_EQ(pool.size(), 1u);
    EXPECT_EQ(mgr.size(), 0u) << "listed only while loading";
    auto fade = pool.find(L"fade", window.get());
    ASSERT_TRUE(fade);
    EXPECT_EQ(fade->getContainer(), window.get());
}

}  // namespace
}  // namespace pageant::test
