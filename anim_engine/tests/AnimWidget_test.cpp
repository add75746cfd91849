// The animation widget: gift count, transform centre, includes, drawing.
#include "EngineFixture.h"

#include "anim_engine/AnimatorSet.h"
#include "platform/sui/PackageWriter.h"
#include "platform/sui/ResProviderZip.h"
#include "platform/sui/SkinImgFrame.h"

namespace pageant::test {
namespace {

// Fixture that installs the digit skins the gift count widget picks from.
class AnimWidgetTest : public EngineTest {
protected:
    // Skin sets 1 to 5 each get an "x" skin of 10x12 and digit skins of 14x20; only sets 4 and 5
    // also get a "bJ" skin.
    AnimWidgetTest() {
        auto pool = std::make_shared<sui::SSkinPool>();
        auto add = [&](const std::wstring& name, int w, int h) {
            auto skin = std::make_shared<sui::SSkinImgFrame>();
            skin->SetImage(sui::MakeImage(w, h));
            pool->AddSkin(name, skin);
        };
        for (const wchar_t* prefix : {L"skin.1_", L"skin.2_", L"skin.3_", L"skin.4_", L"skin.5_"}) {
            add(std::wstring(prefix) + L"x", 10, 12);
            for (wchar_t d = L'0'; d <= L'9'; ++d) add(std::wstring(prefix) + d, 14, 20);
        }
        add(L"skin.4_bJ", 120, 40);
        add(L"skin.5_bJ", 150, 50);
        app.GetSkinPoolMgr().PushSkinPool(pool);
    }

    std::vector<std::wstring> Names(SAnimWidget* w) {
        std::vector<std::wstring> names;
        for (const auto& skin : w->countSkins()) names.push_back(skin->GetName());
        return names;
    }
};

// Without a bJ skin the width sums the skins and the height is the tallest: "25" is 10 + 14 + 14 =
// 38 by 20. With one, as for "520", the size is the bJ skin's, 120x40.
TEST_F(AnimWidgetTest, GiftCountPicksDigitSkinsAndSize) {
    struct Case {
        const wchar_t* text;
        std::vector<std::wstring> skins;
        sui::CSize size;
    } cases[] = {
        {L"25", {L"skin.2_x", L"skin.2_2", L"skin.2_5"}, {38, 20}},
        {L"7", {L"skin.1_x", L"skin.1_7"}, {24, 20}},
        {L"100", {L"skin.3_x", L"skin.3_1", L"skin.3_0", L"skin.3_0"}, {52, 20}},
        {L"520", {L"skin.4_bJ", L"skin.4_x", L"skin.4_5", L"skin.4_2", L"skin.4_0"}, {120, 40}},
        {L"1314", {L"skin.5_bJ", L"skin.5_x", L"skin.5_1", L"skin.5_3", L"skin.5_1", L"skin.5_4"}, {150, 50}},
    };
    for (const auto& c : cases) {
        SAnimWidget* w = Widget("<animWidget name=\"Small_Number\" pos=\"0,0\"/>");
        ASSERT_EQ(w->SetAttribute(L"gift_count", c.text, sui::AttrMode::Runtime), sui::S_OK) << c.text;
        EXPECT_EQ(Names(w), c.skins) << c.text;
        EXPECT_EQ(w->GetDesiredSize(), c.size) << c.text;
    }
}

// The count 25 is set first so each refusal can be seen to keep the three skins and the 38x20
// size.
TEST_F(AnimWidgetTest, GiftCountBelowTwoIsRefused) {
    SAnimWidget* w = Widget("<animWidget name=\"Small_Number\" pos=\"0,0\"/>");
    w->SetAttribute(L"gift_count", L"25", sui::AttrMode::Runtime);
    for (const wchar_t* text : {L"1", L"0", L"-5", L"many", L"99999999999999999999999"})
        EXPECT_EQ(w->SetAttribute(L"gift_count", text, sui::AttrMode::Runtime), sui::E_FAIL) << text;
    EXPECT_EQ(Names(w).size(), 3u);
    EXPECT_EQ(w->GetDesiredSize(), (sui::CSize{38, 20}));
}

TEST_F(AnimWidgetTest, RotateCentre) {
    // The default centre is the middle of the rect, 100 + 20 and 50 + 10; RotateCenter is an
    // offset from the top-left, so "10,20" gives 110 and 70.
    SAnimWidget* w = Widget("<animWidget pos=\"100,50\" size=\"40,20\"/>");
    EXPECT_EQ(w->transformCentre(), (std::pair<double, double>{120, 60}));
    w->SetAttribute(L"RotateCenter", L"10,20", sui::AttrMode::Runtime);
    EXPECT_EQ(w->transformCentre(), (std::pair<double, double>{110, 70}));
    // A single number is refused and the earlier centre stays.
    EXPECT_EQ(w->SetAttribute(L"RotateCenter", L"10", sui::AttrMode::Runtime), sui::E_FAIL);
    EXPECT_EQ(w->transformCentre(), (std::pair<double, double>{110, 70}));
}

TEST_F(AnimWidgetTest, RotationInvalidatesTheCircleAroundIt) {
    SAnimWidget* w = Widget("<animWidget pos=\"100,100\" size=\"40,20\"/>");
    // Rendering first clears the dirty area, so afterwards only the rotation's invalidation
    // remains.
    host->Render(true);
    w->SetAttribute(L"rotate", L"30", sui::AttrMode::Update);
    // r = sqrt(20^2 + 10^2) = 22.36: 3 more left and right, 13 above and below.
    EXPECT_EQ(host->GetDirtyBounds(), (sui::CRect{97, 87, 143, 133}));
}

// Expected: "part" yields fromInclude while its include of itself is dropped, "loop" adds nothing,
// a missing layout is skipped, and later siblings still load.
TEST_F(AnimWidgetTest, IncludesAreReadAndSelfIncludesRefused) {
    sui::SPackageWriter writer;
    writer.AddResource("LAYOUT", "part", "part.xml",
                       "<include><animWidget name=\"fromInclude\"/><include src=\"LAYOUT:part\"/></include>");
    writer.AddResource("LAYOUT", "loop", "loop.xml", "<include><include src=\"loop\"/></include>");
    auto provider = std::make_shared<sui::SResProviderZip>();
    ASSERT_TRUE(provider->InitFromMemory(writer.WriteToMemory(""), ""));
    app.AddResProvider(provider);
    SAnimWidget* w = Widget(
        "<animWidget><include src=\"part\"/><include src=\"loop\"/>"
        "<include src=\"LAYOUT:missing\"/><animWidget name=\"after\"/></animWidget>");
    std::vector<std::wstring> children;
    for (const auto& child : w->GetChildren()) children.push_back(child->GetName());
    EXPECT_EQ(children, (std::vector<std::wstring>{L"fromInclude", L"after"}));
}

TEST_F(AnimWidgetTest, AutoStartOffLeavesTheSetAlone) {
    SAnimWidget* w = Widget("<animWidget name=\"RootControl\"><animatorSet autoStart=\"false\"/></animWidget>");
    // A widget whose set has autoStart off, or that has no set, answers 1, whereas a started set
    // answers 0 in the Animators fixture.
    EXPECT_EQ(w->SSendMessage(WM_ANIM_START), 1);
    SAnimWidget* none = Widget("<animWidget/>");
    EXPECT_EQ(none->SSendMessage(WM_ANIM_START), 1);
}

}  // namespace
}  // namespace pageant::test
