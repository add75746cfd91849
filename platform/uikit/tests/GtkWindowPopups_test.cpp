// Popups and modal boxes on a display where no window manager runs (bare
// Xvfb): a click outside a popup closes it, and the owner of a modal box has
// the keyboard again once the box is gone.
#include <glib.h>
#include <gtk/gtk.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "platform/uikit/GtkSurface.h"
#include "platform/uikit/UIlib.h"
#include "platform/uikit/tests/DisplayDriver.h"
#include "platform/win/TextCodec.h"

namespace ui {
namespace {

using uitest::PumpUntil;
using uitest::RunProgram;
using uitest::ShownWindow;

// The combo and its two items sit at the top, the empty Control takes the space between, and the
// "elsewhere" label near the bottom is the spot in the owner, away from the combo, that tests
// click.
constexpr const wchar_t* kOwnerSkin =
    LR"(<Window size="360,260">
  <VerticalLayout bkcolor="#FFFFFFFF" inset="20,20,20,20">
    <Combo name="combo" height="28" width="120" bkcolor="#FFEEEEEE">
      <ListLabelElement text="1" height="22"/>
      <ListLabelElement text="10" height="22"/>
    </Combo>
    <Control/>
    <Label name="elsewhere" height="40" text="别处"/>
  </VerticalLayout></Window>)";

// The move uses --sync, so the pointer is in place before the click is sent; button 1 is the left
// button and 3 the right, and both go through the X server like a user's.
void ClickAt(Point screen, int button = 1) {
    RunProgram({"xdotool", "mousemove", "--sync", std::to_string(screen.x), std::to_string(screen.y)});
    RunProgram({"xdotool", "click", std::to_string(button)});
}

// The rectangle is in the window's client coordinates and its centre is turned into screen
// coordinates for xdotool; for example {20,20,140,48} has the client centre (80,34).
Point MiddleOf(const CWindowWnd& window, const Rect& rc) {
    return window.ClientToScreen({(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
}

// Having the keyboard is read as the GTK toplevel being active; a surface that is not a GtkSurface
// counts as not having it.
bool HasKeyboard(const CWindowWnd& window) {
    auto* surface = dynamic_cast<GtkSurface*>(window.GetSurface());
    return surface && gtk_window_is_active(GTK_WINDOW(surface->GetToplevel()));
}

constexpr const wchar_t* kOneItemMenu =
    LR"(<Window><Menu><MenuElement name="one" text="一" height="24"/></Menu></Window>)";

// Opens its menu where the right button is let go, as the hall does.
class MenuOwner : public ShownWindow {
public:
    using ShownWindow::ShownWindow;
    // The menu opens at the release point in screen coordinates, and the message still goes on to
    // the base class.
    LRESULT HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) override {
        if (uMsg == WM_RBUTTONUP)
            CMenuWnd::CreateMenu(kOneItemMenu, ClientToScreen({GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)}),
                                 &m_PaintManager);
        return ShownWindow::HandleMessage(uMsg, wParam, lParam);
    }
};

// False while no menu is active, so it can be polled before the menu exists.
bool MenuHasKeyboard() { return CMenuWnd::GetActiveMenu() && HasKeyboard(*CMenuWnd::GetActiveMenu()); }

class GtkWindowPopups : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("NO_AT_BRIDGE", "1", 1);
        if (!GtkSurface::DisplayAvailable()) GTEST_SKIP() << "no display";
        CWindowWnd::SetHostKind(HostKind::Gtk);
        const std::wstring title = L"uikit popups " + std::to_wstring(getpid());
        ASSERT_TRUE(owner.Create({}, title, 0, 0, 60, 60));
        owner.ShowWindow();
        // Each test starts only once the owner is painted and holds the keyboard, so a later
        // return of the keyboard means something.
        ASSERT_TRUE(PumpUntil([&] { return owner.painted && HasKeyboard(owner); }));
    }
    // Puts the host kind back so that later tests do not run on GTK.
    void TearDown() override { CWindowWnd::SetHostKind(HostKind::Auto); }

    Point Elsewhere() { return MiddleOf(owner, owner.Find(L"elsewhere")->GetPos()); }

    MenuOwner owner{kOwnerSkin};
};

TEST_F(GtkWindowPopups, AComboDropClosesOnAClickInItsOwner) {
    auto* combo = static_cast<CComboUI*>(owner.Find(L"combo")->GetInterface(L"Combo"));
    ClickAt(MiddleOf(owner, combo->GetPos()));
    // Waiting until the drop holds the keyboard makes sure the later close comes from the outside
    // click and not from a drop that never opened.
    ASSERT_TRUE(PumpUntil([&] { return combo->GetDropWindow() && HasKeyboard(*combo->GetDropWindow()); }));
    ClickAt(Elsewhere());
    EXPECT_TRUE(PumpUntil([&] { return combo->GetDropWindow() == nullptr; }));
    EXPECT_TRUE(PumpUntil([&] { return HasKeyboard(owner); }));
}

TEST_F(GtkWindowPopups, AComboDropClosesOnAPickAndTheComboShowsIt) {
    auto* combo = static_cast<CComboUI*>(owner.Find(L"combo")->GetInterface(L"Combo"));
    ClickAt(MiddleOf(owner, combo->GetPos()));
    ASSERT_TRUE(PumpUntil([&] { return combo->GetDropWindow() && HasKeyboard(*combo->GetDropWindow()); }));
    CComboWnd* drop = combo->GetDropWindow();
    // Item 1 is "10"; its position is in the drop's client coordinates, so the middle is taken
    // relative to the drop window.
    ClickAt(MiddleOf(*drop, combo->GetItemAt(1)->GetPos()));
    EXPECT_TRUE(PumpUntil([&] { return combo->GetDropWindow() == nullptr; }));
    EXPECT_EQ(combo->GetText(), L"10");
    EXPECT_TRUE(PumpUntil([&] { return HasKeyboard(owner); }));
}

TEST_F(GtkWindowPopups, AMenuClosesOnAClickOutsideEveryWindow) {
    const Rect placed = owner.GetWindowRect();
    ClickAt(Elsewhere(), 3);
    ASSERT_TRUE(PumpUntil(MenuHasKeyboard));
    // A point 200 pixels right of and below the owner's outer rectangle, outside the owner and the
    // small menu.
    ClickAt({placed.right + 200, placed.bottom + 200});
    EXPECT_TRUE(PumpUntil([&] { return CMenuWnd::GetActiveMenu() == nullptr; }));
}

TEST_F(GtkWindowPopups, TheOwnerHasTheKeyboardAfterAModalBoxAndItsMenusStillWork) {
    CMessageBoxWnd box(L"提示", L"已保存");
    ASSERT_TRUE(box.Create(owner, L"uikit box"));
    box.CenterWindow();
    // The timeout gets the address of this pointer; the + turns the lambda, which captures
    // nothing, into a plain function for GSourceFunc.
    CMessageBoxWnd* shown = &box;
    // Once the box has the keyboard, its button is clicked through the
    // server, from inside the box's own loop.
    g_timeout_add(
        50,
        +[](gpointer data) -> gboolean {
            auto* box = *static_cast<CMessageBoxWnd**>(data);
            // It keeps polling every 50 ms until the confirm button exists and the box is active.
            if (!box->GetPaintManager().FindControl(L"btn_confirm") || !HasKeyboard(*box)) return G_SOURCE_CONTINUE;
            ClickAt(MiddleOf(*box, box->GetPaintManager().FindControl(L"btn_confirm")->GetPos()));
            return G_SOURCE_REMOVE;
        },
        &shown);
    // ShowModal runs its own loop, and the timeout fires inside it; IDOK comes from the confirm
    // button.
    EXPECT_EQ(box.ShowModal(), IDOK);
    // Removes the timeout if it is still pending, since it reads the local shown.
    g_source_remove_by_user_data(&shown);
    EXPECT_TRUE(PumpUntil([&] { return HasKeyboard(owner); }));

    // Client point (250,120) lies in the empty filler of the owner, so the right click opens
    // MenuOwner's menu there.
    ClickAt(owner.ClientToScreen({250, 120}), 3);
    ASSERT_TRUE(PumpUntil(MenuHasKeyboard));
    ClickAt(Elsewhere());
    EXPECT_TRUE(PumpUntil([&] { return CMenuWnd::GetActiveMenu() == nullptr; }));
    EXPECT_TRUE(PumpUntil([&] { return HasKeyboard(owner); }));
}

}  // namespace
}  // namespace ui
