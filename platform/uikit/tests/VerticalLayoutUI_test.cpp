// Positions of a small fixture window: stacking, sharing, padding, inset,
// tabs, tiles, floating controls and scrolling.
#include <gtest/gtest.h>

#include <memory>

#include "platform/uikit/UIlib.h"
#include "platform/uikit/WheelStep.h"

namespace ui {
namespace {

// Each test builds its layout into one paint manager owned by the fixture. No window is involved.
class LayoutFixture : public ::testing::Test {
protected:
    // Positions exist only once UpdateLayout has run against a client size, so the size is set
    // before the layout is computed.
    void Build(const wchar_t* xml, Size client) {
        CDialogBuilder builder;
        CControlUI* root = builder.Create(xml, nullptr, &manager);
        ASSERT_TRUE(root);
        manager.AttachDialog(root);
        manager.SetClientSize(client);
        manager.UpdateLayout();
    }
    Rect Pos(const wchar_t* name) {
        CControlUI* control = manager.FindControl(name);
        // The failure message streams the name's length rather than the wide name itself.
        EXPECT_TRUE(control) << "no control " << std::wstring(name).size();
        return control ? control->GetPos() : Rect{};
    }
    CPaintManagerUI manager;
};

constexpr const wchar_t* kVerticalLayout =
    LR"(<Window size="400,300">
 <VerticalLayout name="root" inset="10,10,10,10" childpadding="5">
   <HorizontalLayout name="top" height="40">
     <Button name="left" width="100"/>
     <Control name="fill"/>
     <Button name="right" width="60" padding="4,0,6,0"/>
   </HorizontalLayout>
   <Control name="middle"/>
   <Control name="shared" minheight="50"/>
   <TabLayout name="tabs" height="60" inset="2,2,2,2"><Control name="page0" width="30"/><Control name="page1"/></TabLayout>
   <Control name="floater" float="true" pos="300,5,350,25"/>
 </VerticalLayout>
</Window>)";

TEST_F(LayoutFixture, PlacesTheFixtureWindow) {
    Build(kVerticalLayout, {400, 300});
    // The root's 10-pixel inset leaves 10..390 across and 10..290 down. right ends at
    // 390-6-60=324..384, and fill ends 4 pixels before it, at 320. Down the page, top takes 40,
    // tabs 60 and three 5-pixel gaps 15, leaving 165. middle gets 57 (55..112) and shared gets 108
    // (117..225), its 50-pixel minimum plus 58. page0 sits inside the tabs' 2-pixel inset, and
    // floater keeps its own position.
    struct Case {
        const wchar_t* name;
        Rect expected;
    } cases[] = {
        {L"root", {0, 0, 400, 300}},      {L"top", {10, 10, 390, 50}},    {L"left", {10, 10, 110, 50}},
        {L"fill", {110, 10, 320, 50}},    {L"right", {324, 10, 384, 50}}, {L"middle", {10, 55, 390, 112}},
        {L"shared", {10, 117, 390, 225}}, {L"tabs", {10, 230, 390, 290}}, {L"page0", {12, 232, 42, 288}},
        {L"floater", {300, 5, 350, 25}},
    };
    // On failure, the name's length is printed to tell the cases apart.
    for (const Case& c : cases) EXPECT_EQ(Pos(c.name), c.expected) << std::wstring(c.name).size();
}

TEST_F(LayoutFixture, FollowsResizeAndHiddenControls) {
    Build(kVerticalLayout, {400, 300});
    manager.FindControl(L"middle")->SetVisible(false);
    manager.SetClientSize({500, 300});
    manager.UpdateLayout();
    // With middle hidden, its 57 pixels and one 5-pixel gap go to shared, which now starts at 55.
    // The wider client moves the right edge to 490.
    EXPECT_EQ(Pos(L"shared"), (Rect{10, 55, 490, 225}));
    // right now starts at 500-10-6-60=424, so fill ends 4 pixels before it, at 420.
    EXPECT_EQ(Pos(L"fill"), (Rect{110, 10, 420, 50}));
}

TEST_F(LayoutFixture, NegativeFixedSizeIsIgnored) {
    Build(kVerticalLayout, {400, 300});
    CControlUI* left = manager.FindControl(L"left");
    left->SetFixedWidth(-20);
    // A negative width is rejected and the earlier 100 stays.
    EXPECT_EQ(left->GetFixedWidth(), 100);
    left->SetFixedWidth(0);
    manager.UpdateLayout();
    // Width 0 lets left share the row with fill: 380 minus right's 70 with padding leaves 310, so
    // each gets 155.
    EXPECT_EQ(Pos(L"left").GetWidth(), 155);
}

TEST_F(LayoutFixture, TabShowsOnlyTheSelectedPage) {
    Build(kVerticalLayout, {400, 300});
    auto* tabs = static_cast<CTabLayoutUI*>(manager.FindControl(L"tabs"));
    EXPECT_EQ(tabs->GetCurSel(), 0);
    EXPECT_FALSE(manager.FindControl(L"page1")->IsVisible());
    EXPECT_TRUE(tabs->SelectItem(1));
    // There are only two pages, so index 2 is refused.
    EXPECT_FALSE(tabs->SelectItem(2));
    manager.UpdateLayout();
    EXPECT_FALSE(manager.FindControl(L"page0")->IsVisible());
    // The shown page fills the tab inside its 2-pixel inset.
    EXPECT_EQ(Pos(L"page1"), (Rect{12, 232, 388, 288}));
}

TEST_F(LayoutFixture, TileLayoutFillsRowsOfColumns) {
    Build(
        LR"(<Window><TileLayout name="grid" columns="3" itemsize="0,20" childpadding="0">
      <Control name="c0"/><Control name="c1"/><Control name="c2"/><Control name="c3"/></TileLayout></Window>)",
        {300, 100});
    // Three columns over 300 pixels make each cell 100 wide, and the item size fixes each row at
    // 20 high.
    EXPECT_EQ(Pos(L"c0"), (Rect{0, 0, 100, 20}));
    EXPECT_EQ(Pos(L"c2"), (Rect{200, 0, 300, 20}));
    // The fourth control wraps to the second row.
    EXPECT_EQ(Pos(L"c3"), (Rect{0, 20, 100, 40}));
}

TEST_F(LayoutFixture, ScrollingContainerMovesItsChildren) {
    Build(
        LR"(<Window><Default name="VScrollBar" value="width=&quot;12&quot; linesize=&quot;20&quot;"/>
      <VerticalLayout name="list" vscrollbar="true">
      <Control height="30" name="r0"/><Control height="30"/><Control height="30"/><Control height="30"/>
      <Control height="30"/><Control height="30"/><Control height="30"/><Control height="30"/>
      <Control height="30"/><Control height="30" name="r9"/></VerticalLayout></Window>)",
        {200, 100});
    auto* list = static_cast<CContainerUI*>(manager.FindControl(L"list"));
    // Ten 30-pixel rows make 300 pixels in a 100-pixel view, so the scroll range is 200.
    EXPECT_EQ(list->GetScrollRange().cy, 200);
    ASSERT_TRUE(list->GetVerticalScrollBar()->IsVisible());
    int barWidth = list->GetVerticalScrollBar()->GetThickness();
    EXPECT_EQ(barWidth, 12);
    // The 12-pixel bar narrows each row to 188 pixels.
    EXPECT_EQ(Pos(L"r0"), (Rect{0, 0, 200 - barWidth, 30}));
    list->SetScrollPos({0, 50});
    EXPECT_EQ(Pos(L"r0").top, -50);
    list->ScrollToBottom();
    // At the bottom the position is 200, so r9, which starts at 270, shows at 70..100.
    EXPECT_EQ(Pos(L"r9"), (Rect{0, 70, 200 - barWidth, 100}));
    // A notch moves the desktop's usual step: the 100 pixels shown to the
    // power of two thirds, 22, whatever the bar's line size.
    manager.OnScrollWheel({10, 10}, 120);
    EXPECT_EQ(list->GetScrollPos().cy, 200 - 22);
    // A half notch the other way moves half the step, 11, back towards the bottom.
    manager.OnScrollWheel({10, 10}, -60);
    EXPECT_EQ(list->GetScrollPos().cy, 200 - 11);
    // x=195 lies on the 12-pixel bar (188..200). Two notches move 44, as they would over the view.
    manager.OnScrollWheel({195, 10}, 240);
    EXPECT_EQ(list->GetScrollPos().cy, 200 - 11 - 44) << "over the bar as over the view";
}

// The cases pin the rounding: 100 to the two-thirds power is about 21.5 and gives 22, 400 gives
// about 54.3 and 54, and a page of 0 still moves 1. A negative delta gives a positive distance,
// and three notches move three steps.
TEST(WheelStep, ANotchMovesThePageSizeToThePowerOfTwoThirds) {
    const struct {
        int page;
        int step;
    } cases[] = {{0, 1}, {1, 1}, {8, 4}, {100, 22}, {400, 54}, {1000, 100}};
    for (const auto& c : cases) {
        EXPECT_EQ(WheelScrollStep(c.page), c.step) << c.page;
        EXPECT_EQ(WheelScrollDistance(-kWheelNotch * 3, c.page), 3 * c.step) << c.page;
        EXPECT_EQ(WheelScrollDistance(kWheelNotch, c.page), -c.step) << c.page;
    }
}

}  // namespace
}  // namespace ui
