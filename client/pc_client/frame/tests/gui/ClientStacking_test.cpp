// Windows opened from menus on a display without a window manager: each
// comes up above the hall that owns it, and once it is closed the hall takes
// clicks and keys again. The mass-gift window stays above the room after its
// confirmation box. The order is the X server's (XQueryTree). A right click
// on a user row through the server opens his menu, also while the menu of
// another is open.
#include "ClientFixture.h"
#include "ClientHarness.h"
#include "ClientSteps.h"
#include "dialogs/WndShowMass.h"
#include "frame/WndHall.h"
#include "platform/uikit/GtkSurface.h"
#include "platform/uikit/UIlib.h"

#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#include <glib.h>
#include <gtk/gtk.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Named: a unity batch shares one unit with other window tests' helpers.
namespace stackingtest {
namespace {

using namespace clienttest;
using namespace std::chrono_literals;

constexpr auto kStackingDeadline = 120s;

std::optional<Window> XWindowOf(ui::CWindowWnd& window) {
    auto* surface = dynamic_cast<ui::GtkSurface*>(window.GetSurface());
    GdkWindow* gdkWindow = surface ? gtk_widget_get_window(surface->GetToplevel()) : nullptr;
    if (!gdkWindow) return std::nullopt;
    return GDK_WINDOW_XID(gdkWindow);
}

// Where the window lies among the root's children, counted from the bottom.
std::optional<unsigned int> StackPlace(Window window) {
    Display* display = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) return std::nullopt;
    std::optional<unsigned int> place;
    for (unsigned int i = 0; i < count; ++i) {
        if (children[i] == window) place = i;
    }
    if (children) XFree(children);
    return place;
}

// Reports "<name> above the hall" or "<name> below the hall" once the window
// of that class shows and no menu is open any more.
Step CheckAboveHall(std::wstring className, std::string name) {
    return [className, name] {
        CWndHall* hall = Hall();
        ui::WindowImplBase* window = FindVisibleWindow(className);
        if (!hall || !window || ui::CMenuWnd::GetActiveMenu()) return false;
        const auto upper = XWindowOf(*window);
        const auto lower = XWindowOf(*hall);
        if (!upper || !lower) return false;
        const auto upperPlace = StackPlace(*upper);
        const auto lowerPlace = StackPlace(*lower);
        if (!upperPlace || !lowerPlace) return false;
        Report(name + (*upperPlace > *lowerPlace ? " above the hall" : " below the hall"));
        return true;
    };
}

// Once the window of that class is gone: reports "<name> closed, hall takes
// input" when the hall is enabled and has the server's keyboard focus.
Step CheckHallTakesInput(std::wstring className, std::string name) {
    return [className, name] {
        CWndHall* hall = Hall();
        if (!hall || FindVisibleWindow(className)) return false;
        const auto hallWindow = XWindowOf(*hall);
        if (!hallWindow) return false;
        Window focus = 0;
        int revert = 0;
        XGetInputFocus(GDK_DISPLAY_XDISPLAY(gdk_display_get_default()), &focus, &revert);
        if (!hall->IsWindowEnabled() || focus != *hallWindow) return false;
        Report(name + " closed, hall takes input");
        return true;
    };
}

Step WaitForRecentCard(int room) {
    return [room] {
        CWndHall* hall = Hall();
        if (!hall || !hall->IsWindowVisible()) return false;
        ui::CPaintManagerUI& manager = hall->GetPaintManager();
        return manager.FindSubControlByName(manager.FindControl(L"view_items_child"),
                                            L"btn_join_room_" + std::to_wstring(room)) != nullptr;
    };
}

Step WaitForRoomPage(int room) {
    return [room] {
        CWndHall* hall = Hall();
        ui::CControlUI* id = hall ? hall->GetPaintManager().FindControl(L"label_room_id") : nullptr;
        return hall && hall->isRoomPageShown() && id && id->GetText() == L"ID:" + std::to_wstring(room);
    };
}

// Right-clicks the row of the all-users list that shows the user's name.
Step RightClickUserRow(std::wstring userName) {
    return [userName] {
        return !ui::CMenuWnd::GetActiveMenu() && RightClickUserName(userName) &&
               ui::CMenuWnd::GetActiveMenu() != nullptr;
    };
}

Step OpenFunctionMenu() {
    return [] {
        CWndHall* hall = Hall();
        return hall && !ui::CMenuWnd::GetActiveMenu() && PostClick(*hall, L"btn_show_menu");
    };
}

// The middle of the visible text of the all-users list that starts with the
// user's name, in the hall's client coordinates.
std::optional<ui::Point> UserRowPoint(CWndHall& hall, const std::wstring& userName) {
    ui::CControlUI* list = hall.GetPaintManager().FindControl(L"room_user_list");
    if (!list) return std::nullopt;
    ui::CControlUI* name = list->FindControl(
        [&userName](ui::CControlUI* c) -> ui::CControlUI* {
            return c->IsVisible() && c->GetText().rfind(userName, 0) == 0 ? c : nullptr;
        },
        ui::UIFIND_ALL);
    if (!name) return std::nullopt;
    const ui::Rect& rc = name->GetPos();
    if (rc.right <= rc.left || rc.bottom <= rc.top) return std::nullopt;
    return ui::Point{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

// Right-clicks the user's row with the X server's pointer, as a user does.
Step RealRightClickUserRow(std::wstring userName) {
    return [userName] {
        CWndHall* hall = Hall();
        const auto at = hall ? UserRowPoint(*hall, userName) : std::nullopt;
        if (!at) return false;
        const ui::Point screen = hall->ClientToScreen(*at);
        gchar* argv[] = {const_cast<gchar*>("xdotool"),
                         const_cast<gchar*>("mousemove"),
                         const_cast<gchar*>("--sync"),
                         g_strdup(std::to_string(screen.x).c_str()),
                         g_strdup(std::to_string(screen.y).c_str()),
                         const_cast<gchar*>("click"),
                         const_cast<gchar*>("3"),
                         nullptr};
        const bool ran = g_spawn_sync(nullptr, argv, nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr, nullptr, nullptr,
                                      nullptr, nullptr);
        g_free(argv[3]);
        g_free(argv[4]);
        return ran;
    };
}

// Reports "menu of <name>" once the open menu is the user's (its first line
// names him).
Step WaitForUserMenu(std::wstring userName) {
    return [userName] {
        ui::CMenuWnd* menu = ui::CMenuWnd::GetActiveMenu();
        ui::CControlUI* root = menu ? menu->GetPaintManager().GetRoot() : nullptr;
        if (!root || !menu->IsWindowVisible()) return false;
        ui::CControlUI* title = root->FindControl(
            [&userName](ui::CControlUI* c) -> ui::CControlUI* {
                return c->GetText().rfind(userName + L"(", 0) == 0 ? c : nullptr;
            },
            ui::UIFIND_ALL);
        if (!title) return false;
        Report("menu of " + Utf8(userName));
        return true;
    };
}

// A menu open a while: any focus change it would not survive has happened.
Step StillOpenAfterTicks(std::wstring userName, int ticks) {
    auto left = std::make_shared<int>(ticks);
    return [userName, left] {
        if (--*left > 0) return false;
        if (ui::CMenuWnd::GetActiveMenu() && ui::CMenuWnd::GetActiveMenu()->IsWindowVisible())
            Report("menu of " + Utf8(userName) + " stays open");
        return true;
    };
}

class ClientStacking : public ClientWindowTest {};

TEST_F(ClientStacking, TheCollectedRoomsBoxComesUpAboveTheHall) {
    const ChildResult result =
        run(HallSession(L"10001", L"demo123",
                        {ClickInHall(L"nav_child_2"), WaitForRecentCard(8001), OpenCardMenu(8001),
                         ChooseInMenu(L"MenuCollect"), CheckAboveHall(kToolTipClass, "collected box"), AnswerToolTip(),
                         CheckHallTakesInput(kToolTipClass, "collected box")}),
            kStackingDeadline);

    ASSERT_TRUE(result.exited) << "the client did not end; it reported:\n" << Shown(result);
    EXPECT_TRUE(result.saw("tip (8001)房间收藏成功")) << Shown(result);
    EXPECT_TRUE(result.saw("collected box above the hall")) << Shown(result);
    EXPECT_TRUE(result.saw("collected box closed, hall takes input")) << Shown(result);
}

// What the owner of room 8002 opens from the user menu of 云朵's row and from
// the function menu.
struct MenuWindow {
    bool userMenu;
    const wchar_t* item;
    const wchar_t* className;
    const char* name;
};

const MenuWindow kRoomWindows[] = {
    {true, L"_menu_kicked_room", L"_KickedUserWnd", "kick"},
    {true, L"_menu_freeze_user", L"_ForzenUserWnd", "freeze"},
    {true, L"_menu_add_blacklist", L"_BlackListWnd", "blacklist"},
    {true, L"_menu_open_user_info", L"_UserInfoWnd", "user card"},
    {false, L"_menu_room_wages", L"_RoomWagesWnd", "wages"},
    {false, L"_menu_room_reward", L"_RoomRewardWnd", "reward"},
    {false, L"_menu_room_consumptions", L"_RoomConsumeWnd", "consumption reward"},
};

TEST_F(ClientStacking, WindowsOfTheUserAndFunctionMenusComeUpAboveTheRoom) {
    std::vector<Step> inHall = {ClickRoomCard(8002), WaitForRoomPage(8002)};
    for (const MenuWindow& window : kRoomWindows) {
        inHall.push_back(window.userMenu ? RightClickUserRow(L"云朵") : OpenFunctionMenu());
        inHall.push_back(ChooseInMenu(window.item));
        inHall.push_back(CheckAboveHall(window.className, window.name));
        inHall.push_back(SystemCloseOf(window.className));
        inHall.push_back(CheckHallTakesInput(window.className, window.name));
    }
    const ChildResult result = run(HallSession(L"10001", L"demo123", std::move(inHall)), kStackingDeadline);

    ASSERT_TRUE(result.exited) << "the client did not end; it reported:\n" << Shown(result);
    for (const MenuWindow& window : kRoomWindows) {
        EXPECT_TRUE(result.saw(std::string(window.name) + " above the hall")) << Shown(result);
        EXPECT_TRUE(result.saw(std::string(window.name) + " closed, hall takes input")) << Shown(result);
    }
}

constexpr const wchar_t* kMassClass = L"_ShowMassWnd";
constexpr const wchar_t* kPromptClass = L"_ShowPromptWnd";

CWndShowMass* MassWindow() { return dynamic_cast<CWndShowMass*>(FindVisibleWindow(kMassClass)); }

// Clicks "群刷" until the window shows: a click that comes while the room
// page is still being set up is not taken.
Step OpenMassWindow() {
    auto ticks = std::make_shared<int>(0);
    return [ticks] {
        if (MassWindow()) return true;
        CWndHall* hall = Hall();
        if (hall && (*ticks)++ % 50 == 0) PostClick(*hall, L"btn_mass_prop");
        return false;
    };
}

// Ticks the first row of the list once it lists users and asks to send.
Step TickFirstRowAndSend() {
    return [] {
        CWndShowMass* mass = MassWindow();
        auto* list = mass ? static_cast<ui::CListUI*>(mass->GetPaintManager().FindControl(L"room_mass_list")) : nullptr;
        if (!list || list->GetCount() == 0) return false;
        // A click ticks and unticks: tick once, then only ask again.
        if (mass->getUserList().empty()) mass->GetPaintManager().SendNotify(list->GetItemAt(0), L"itemclick");
        return !mass->getUserList().empty() && PostClick(*mass, L"btn_send");
    };
}

Step ConfirmPrompt() {
    return [] {
        ui::WindowImplBase* prompt = FindVisibleWindow(kPromptClass);
        return prompt && PostClick(*prompt, L"btn_confirm");
    };
}

Step WaitForNoPrompt() {
    return [] { return FindVisibleWindow(kPromptClass) == nullptr; };
}

TEST_F(ClientStacking, TheMassGiftWindowStaysAboveTheRoomAfterItsConfirmation) {
    const ChildResult result =
        run(HallSession(L"10001", L"demo123",
                        {ClickRoomCard(8001), WaitForRoomPage(8001), WaitForRoomUsers({20001, 20002}), OpenMassWindow(),
                         CheckAboveHall(kMassClass, "mass window"), TickFirstRowAndSend(),
                         CheckAboveHall(kPromptClass, "confirmation"), ConfirmPrompt(), WaitForNoPrompt(),
                         CheckAboveHall(kMassClass, "confirmed mass window")}),
            kStackingDeadline);

    ASSERT_TRUE(result.exited) << "the client did not end; it reported:\n" << Shown(result);
    for (const char* line :
         {"mass window above the hall", "confirmation above the hall", "confirmed mass window above the hall"})
        EXPECT_TRUE(result.saw(line)) << line << "\n" << Shown(result);
}

TEST_F(ClientStacking, RightClicksOnUserRowsOpenTheirMenusAlsoOverAnOpenMenu) {
    const ChildResult result =
        run(HallSession(L"10001", L"demo123",
                        {ClickRoomCard(8001), WaitForRoomPage(8001), RealRightClickUserRow(L"夜莺"),
                         WaitForUserMenu(L"夜莺"), StillOpenAfterTicks(L"夜莺", 10), RealRightClickUserRow(L"老王"),
                         WaitForUserMenu(L"老王"), StillOpenAfterTicks(L"老王", 10)}),
            kStackingDeadline);

    ASSERT_TRUE(result.exited) << "the client did not end; it reported:\n" << Shown(result);
    for (const char* line : {"menu of 夜莺", "menu of 夜莺 stays open", "menu of 老王", "menu of 老王 stays open"})
        EXPECT_TRUE(result.saw(line)) << line << "\n" << Shown(result);
}

}  // namespace
}  // namespace stackingtest
