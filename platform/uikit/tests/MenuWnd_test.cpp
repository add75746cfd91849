// Popup menus built from menu layout text, picked by item name.
#include "platform/uikit/MenuWnd.h"

#include <gtest/gtest.h>

#include <optional>

#include "platform/uikit/UIlib.h"
#include "platform/uikit/tests/GoldenImage.h"
#include "platform/uikit/tests/TestWindow.h"

namespace ui {
namespace {

// Five items and one separator; the last item, _menu_more, holds a submenu with one item.
constexpr const wchar_t* kMenuLayout =
    LR"(<?xml version="1.0" encoding="UTF-8"?>
<Window>
  <Font id="0" name="WenQuanYi Micro Hei" size="13" default="true"/>
  <Menu>
    <MenuElement name="_menu_chat_cut" text="剪切"/>
    <MenuElement name="_menu_chat_copy" text="复制"/>
    <MenuElement name="_menu_chat_paste" text="粘贴"/>
    <MenuElement line="true"/>
    <MenuElement name="_menu_chat_selall" text="全选" checked="true"/>
    <MenuElement name="_menu_more" text="More">
      <MenuElement name="_menu_sub_one" text="One"/>
    </MenuElement>
  </Menu>
</Window>)";

// Records the menu messages it gets, with the clicked item's name.
class OwnerWindow : public uitest::TestWindow {
public:
    using TestWindow::TestWindow;
    // "?" stands for a click whose item ClickedItem cannot give.
    LRESULT HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) override {
        if (uMsg == WM_MENUCLICK) {
            const MenuCmd* cmd = CMenuWnd::ClickedItem(*this);
            clicked.push_back(cmd ? cmd->name : L"?");
        }
        return TestWindow::HandleCustomMessage(uMsg, wParam, lParam, bHandled);
    }
    std::vector<std::wstring> clicked;
};

class MenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        CWindowWnd::SetHostKind(HostKind::Offscreen);
        ASSERT_TRUE(owner.Create({}, L"owner"));
        owner.ShowWindow();
    }
    // Menus left open by a test are closed and the loop pumped, so none reaches the next test.
    void TearDown() override {
        CMenuWnd::CloseAll();
        uitest::Pump();
    }
    OwnerWindow owner{LR"(<Window size="200,100"><VerticalLayout/></Window>)"};
};

TEST_F(MenuTest, ClickingAnItemPostsTheMenuMessageWithItsName) {
    // With no alignment given, the menu's top-left corner is put at the point.
    CMenuWnd* menu = CMenuWnd::CreateMenu(kMenuLayout, {300, 200}, &owner.GetPaintManager());
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->IsWindowVisible());
    EXPECT_EQ(menu->GetWindowRect().left, 300);
    EXPECT_EQ(menu->GetWindowRect().top, 200);
    ASSERT_TRUE(uitest::Click(*menu, L"_menu_chat_copy"));
    uitest::Pump();
    EXPECT_EQ(owner.clicked, std::vector<std::wstring>{L"_menu_chat_copy"});
    EXPECT_EQ(CMenuWnd::GetLastClickedName(), L"_menu_chat_copy");
    // A click closes the menu, so no menu is active afterwards.
    EXPECT_EQ(CMenuWnd::GetActiveMenu(), nullptr);
}

TEST_F(MenuTest, DisabledItemsAndSeparatorsDoNothing) {
    CMenuWnd* menu = CMenuWnd::CreateMenu(kMenuLayout, {10, 10}, &owner.GetPaintManager());
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->SetItemEnabled(L"_menu_chat_cut", false));
    // False for a name no item has.
    EXPECT_FALSE(menu->SetItemEnabled(L"_no_such_item", false));
    EXPECT_TRUE(menu->SetItemChecked(L"_menu_chat_copy", true));
    EXPECT_TRUE(menu->FindMenuItem(L"_menu_chat_copy")->IsChecked());
    uitest::Click(*menu, L"_menu_chat_cut");
    uitest::Pump();
    EXPECT_TRUE(owner.clicked.empty());
    // A click on the disabled item posts nothing and leaves the menu open.
    EXPECT_EQ(CMenuWnd::GetActiveMenu(), menu);
}

TEST_F(MenuTest, AlignmentPutsTheChosenCornerAtThePoint) {
    CMenuWnd* menu = CMenuWnd::CreateMenu(kMenuLayout, {500, 400}, &owner.GetPaintManager(),
                                          eMenuAlignment_Left | eMenuAlignment_Bottom);
    ASSERT_NE(menu, nullptr);
    Rect rc = menu->GetWindowRect();
    EXPECT_EQ(rc.left, 500);
    EXPECT_EQ(rc.bottom, 400);
    // Five items of 26, a 7-pixel separator and 2 more: 130 + 7 + 2 = 139.
    EXPECT_EQ(rc.GetHeight(), 5 * 26 + 7 + 2);
    menu = CMenuWnd::CreateMenu(kMenuLayout, {500, 400}, &owner.GetPaintManager(),
                                eMenuAlignment_Right | eMenuAlignment_Top);
    uitest::Pump();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->GetWindowRect().right, 500);
    EXPECT_EQ(menu->GetWindowRect().top, 400);
}

// The work area is 1600x1000; the menu is 120 wide and 139 high.
TEST_F(MenuTest, AMenuThatDoesNotFitOpensOnTheOtherSideOfItsPointOrAnchor) {
    struct Case {
        const char* what;
        Point point;
        unsigned align;
        std::optional<Rect> anchor;
        Rect expected;
    };
    const unsigned leftTop = eMenuAlignment_Left | eMenuAlignment_Top;
    const unsigned rightBottom = eMenuAlignment_Right | eMenuAlignment_Bottom;
    // At (500, 950) the bottom would be 1089, past 1000, so the menu ends at 950 and starts at
    // 811. At x 1550 the right would be 1670, so it ends at 1550. Below the button it would end at
    // 1124, so it sits above the button's top: 960 - 139 = 821. With no room above 40 or below
    // 960, it is pushed up to end at 1000, starting at 861.
    const Case cases[] = {
        {"fits as asked", {500, 400}, leftTop, std::nullopt, {500, 400, 620, 539}},
        {"at the foot: above the point", {500, 950}, leftTop, std::nullopt, {500, 811, 620, 950}},
        {"at the right: left of the point", {1550, 400}, leftTop, std::nullopt, {1430, 400, 1550, 539}},
        {"in the corner: both", {1550, 950}, leftTop, std::nullopt, {1430, 811, 1550, 950}},
        {"at the top, opening upwards: below", {60, 50}, rightBottom, std::nullopt, {60, 50, 180, 189}},
        {"below a button at the foot: above the button",
         {500, 985},
         leftTop,
         Rect{600, 960, 640, 982},
         {500, 821, 620, 960}},
        {"fits on neither side: pushed inside", {500, 900}, leftTop, Rect{500, 40, 540, 960}, {500, 861, 620, 1000}},
    };
    for (const Case& c : cases) {
        // The anchor, when given, is the rectangle the menu opens beside.
        CMenuWnd* menu = CMenuWnd::CreateMenu(kMenuLayout, c.point, &owner.GetPaintManager(), c.align, c.anchor);
        ASSERT_NE(menu, nullptr) << c.what;
        EXPECT_EQ(menu->GetWindowRect(), c.expected) << c.what;
        // Each case's menu is closed before the next opens.
        CMenuWnd::CloseAll();
        uitest::Pump();
    }
}

TEST_F(MenuTest, ASubmenuWithoutRoomOnTheRightOpensLeftOfItsMenu) {
    // Opened with its bottom-right at (1500, 900), the menu spans 1380 to 1500. A 120-wide submenu
    // to its right would end at 1620, past the 1600-pixel work area.
    CMenuWnd* menu = CMenuWnd::CreateMenu(kMenuLayout, {1500, 900}, &owner.GetPaintManager(),
                                          eMenuAlignment_Right | eMenuAlignment_Bottom);
    ASSERT_NE(menu, nullptr);
    const Rect item = menu->GetPaintManager().FindControl(L"_menu_more")->GetPos();
    // Hovering over _menu_more opens its submenu.
    menu->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(item.left + 5, item.top + 5));
    CMenuWnd* sub = menu->GetSubMenu();
    ASSERT_NE(sub, nullptr);
    // The submenu's right edge meets the item's left edge in screen coordinates.
    EXPECT_EQ(sub->GetWindowRect().right, menu->GetWindowRect().left + item.left);
    EXPECT_EQ(sub->GetWindowRect().top, menu->GetWindowRect().top + item.top);
}

TEST_F(MenuTest, SubmenuOpensOnHoverAndItsItemsAreClickable) {
    CMenuWnd* menu = CMenuWnd::CreateMenu(kMenuLayout, {10, 10}, &owner.GetPaintManager());
    ASSERT_NE(menu, nullptr);
    Rect rc = menu->GetPaintManager().FindControl(L"_menu_more")->GetPos();
    menu->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(rc.left + 5, rc.top + 5));
    CMenuWnd* sub = menu->GetSubMenu();
    ASSERT_NE(sub, nullptr);
    // With room on the right, the submenu's left edge meets the item's right edge.
    EXPECT_EQ(sub->GetWindowRect().left, menu->GetWindowRect().left + rc.right);
    ASSERT_TRUE(uitest::Click(*sub, L"_menu_sub_one"));
    uitest::Pump();
    EXPECT_EQ(owner.clicked, std::vector<std::wstring>{L"_menu_sub_one"});
}

TEST_F(MenuTest, MenuLooksLikeTheKeptImage) {
    CMenuWnd* menu = CMenuWnd::CreateMenu(kMenuLayout, {10, 10}, &owner.GetPaintManager());
    ASSERT_NE(menu, nullptr);
    menu->SetItemEnabled(L"_menu_chat_cut", false);
    // Disabling cut and hovering over paste put both a disabled item and a hot one into the
    // compared image.
    Rect rc = menu->GetPaintManager().FindControl(L"_menu_chat_paste")->GetPos();
    menu->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(rc.left + 5, rc.top + 5));
    cairo_surface_t* actual = static_cast<OffscreenSurface*>(menu->GetSurface())->Render();
    uitest::GoldenResult result = uitest::CompareWithGolden(actual, "menu_chat_input");
    EXPECT_EQ(result.pixels, 0) << "worst difference " << result.worst << "; actual written to " << result.actualPath;
}

}  // namespace
}  // namespace ui
