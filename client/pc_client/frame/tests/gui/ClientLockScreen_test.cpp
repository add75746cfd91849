// The chat panes' toolbars in the running client: the real pointer over the
// public pane brings its toolbar to the pane's top-right corner, its lock
// stops the pane scrolling, and the pointer leaving hides it again.
#include "ClientFixture.h"
#include "ClientHarness.h"
#include "ClientSteps.h"
#include "controls/HtmlContainerUI.h"
#include "frame/WndHall.h"
#include "platform/uikit/ControlUI.h"
#include "platform/uikit/tests/DisplayDriver.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace clienttest;

constexpr wchar_t kToolbarClass[] = L"_LockScreenPubWnd";

// Moves the control's client-area rectangle to screen coordinates, keeping its size; a missing
// pane gives an empty rectangle at the hall's client origin.
ui::Rect PaneOnScreen(CWndHall& hall, const wchar_t* name) {
    ui::CControlUI* pane = hall.GetPaintManager().FindControl(name);
    const ui::Rect at = pane ? pane->GetPos() : ui::Rect{};
    const ui::Point topLeft = hall.ClientToScreen({at.left, at.top});
    return {topLeft.x, topLeft.y, topLeft.x + at.GetWidth(), topLeft.y + at.GetHeight()};
}

void MovePointer(int x, int y) {
    // --sync makes xdotool return only once the pointer has arrived.
    uitest::RunProgram({"xdotool", "mousemove", "--sync", std::to_string(x), std::to_string(y)});
}

Step PointAtPublicPane() {
    return [] {
        CWndHall* hall = Hall();
        if (!hall || !hall->isRoomPageShown()) return false;
        const ui::Rect pane = PaneOnScreen(*hall, L"ie_pubChat");
        if (pane.IsEmpty()) return false;
        // One move at the pane's middle ends the step; whether the toolbar appears is the next
        // step's check.
        MovePointer(pane.left + pane.GetWidth() / 2, pane.top + pane.GetHeight() / 2);
        return true;
    };
}

// Reports where the toolbar shows against the pane's corner.
Step WaitForToolbar() {
    return [] {
        CWndHall* hall = Hall();
        ui::WindowImplBase* toolbar = FindVisibleWindow(kToolbarClass);
        if (!hall || !toolbar) return false;
        const ui::Rect pane = PaneOnScreen(*hall, L"ie_pubChat");
        const ui::Rect at = toolbar->GetWindowRect();
        // Reports the gap from the toolbar's right edge to the pane's and from the pane's top to
        // the toolbar's; the test expects 10, 2 and a height of 26.
        Report("toolbar right " + std::to_string(pane.right - at.right) + " top " + std::to_string(at.top - pane.top) +
               " height " + std::to_string(at.GetHeight()));
        return true;
    };
}

Step LockPublicPane() { return ClickIn(kToolbarClass, L"btn_lock_pub"); }

Step WaitForLockedPane() {
    return [] {
        CWndHall* hall = Hall();
        ui::CControlUI* control = hall ? hall->GetPaintManager().FindControl(L"ie_pubChat") : nullptr;
        // Locked means the pane's auto-scroll is off; no HtmlContainer interface leaves the step
        // waiting.
        auto* pane = control ? static_cast<ui::CHtmlContainerUI*>(control->GetInterface(L"HtmlContainer")) : nullptr;
        if (!pane || pane->isAutoScroll()) return false;
        Report("pane locked");
        return true;
    };
}

Step PointAwayFromThePanes() {
    return [] {
        CWndHall* hall = Hall();
        if (!hall) return false;
        const ui::Rect pane = PaneOnScreen(*hall, L"ie_pubChat");
        // 40 pixels left of the pane's left edge and 5 below its top, outside the public pane.
        MovePointer(pane.left - 40, pane.top + 5);
        return true;
    };
}

Step WaitForNoToolbar() {
    return [] {
        // Finishes only once no window of the toolbar's class is visible.
        if (FindVisibleWindow(kToolbarClass)) return false;
        Report("toolbar hidden");
        return true;
    };
}

class ClientLockScreen : public ClientWindowTest {};

TEST_F(ClientLockScreen, ThePointerOverThePublicPaneBringsItsToolbarWhoseLockStopsTheScrolling) {
    const ChildResult result =
        run(HallSession(L"10002", L"demo456",
                        {ClickRoomCard(8001), PointAtPublicPane(), WaitForToolbar(), LockPublicPane(),
                         WaitForLockedPane(), PointAwayFromThePanes(), WaitForNoToolbar()}));

    ASSERT_TRUE(result.exited) << "the client did not end; it reported:\n" << Shown(result);
    EXPECT_EQ(result.exitCode, 0) << Shown(result);
    EXPECT_TRUE(result.saw("toolbar right 10 top 2 height 26")) << Shown(result);
    EXPECT_TRUE(result.saw("pane locked")) << Shown(result);
    EXPECT_TRUE(result.saw("toolbar hidden")) << Shown(result);
}

}  // namespace
