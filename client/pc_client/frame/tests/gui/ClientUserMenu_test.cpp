// The user menu end to end under a display: in the owner's room a user row
// found by name is right-clicked, the menu's copy of his number is picked,
// and the desktop clipboard holds the number.
#include "ClientFixture.h"
#include "ClientHarness.h"
#include "ClientSteps.h"
#include "frame/WndHall.h"
#include "platform/uikit/Clipboard.h"
#include "platform/uikit/ControlUI.h"
#include "platform/uikit/MenuWnd.h"
#include "platform/uikit/WindowMessages.h"
#include "platform/win/TextCodec.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

namespace {

using namespace clienttest;
using namespace std::chrono_literals;

// Replaces run's default deadline for this test.
constexpr auto kUserMenuDeadline = 90s;
constexpr int kUserMenuRoom = 8002;
// Searched as a prefix of a row's text in the room user list.
constexpr const wchar_t* kUserName = L"云朵";
// The clipboard must hold exactly this string.
constexpr const wchar_t* kUserNumber = L"20005";

Step WaitForUserMenuRoomPage() {
    return [] {
        CWndHall* hall = Hall();
        ui::CControlUI* id = hall ? hall->GetPaintManager().FindControl(L"label_room_id") : nullptr;
        // Waits for "ID:8002" exactly, so a room page for another room does not end the wait.
        if (!hall || !hall->isRoomPageShown() || !id || id->GetText() != L"ID:" + std::to_wstring(kUserMenuRoom))
            return false;
        Report("room page shown");
        return true;
    };
}

Step RightClickUserRow() {
    return [] {
        // Keeps returning false until a laid-out row starting with the name exists.
        if (!RightClickUserName(kUserName)) return false;
        Report("row right-clicked");
        return true;
    };
}

Step PickCopyUserId() {
    return [] {
        ui::CMenuWnd* menu = ui::CMenuWnd::GetActiveMenu();
        // Needs the menu that the right click opened; the step fails while no menu is active.
        if (!menu || !PostClick(*menu, L"_menu_copy_user_id")) return false;
        Report("copy picked");
        return true;
    };
}

Step WaitForClipboard() {
    return [] {
        // The wide clipboard text is compared as is, and the number is reported in UTF-8 as
        // "clipboard 20005", which the test looks for.
        if (ui::GetClipboardText() != kUserNumber) return false;
        Report("clipboard " + win::WideToUtf8(kUserNumber));
        return true;
    };
}

class ClientUserMenu : public ClientWindowTest {};

TEST_F(ClientUserMenu, ARightClickedRowsMenuCopiesTheUsersNumber) {
    const ChildResult result = run(HallSession(L"10001", L"demo123",
                                               {ClickRoomCard(kUserMenuRoom), WaitForUserMenuRoomPage(),
                                                RightClickUserRow(), PickCopyUserId(), WaitForClipboard()}),
                                   kUserMenuDeadline);

    ASSERT_TRUE(result.exited) << "the client did not end; it reported:\n" << Shown(result);
    EXPECT_EQ(result.exitCode, 0) << Shown(result);
    EXPECT_TRUE(result.saw("row right-clicked")) << Shown(result);
    EXPECT_TRUE(result.saw("copy picked")) << Shown(result);
    EXPECT_TRUE(result.saw("clipboard 20005")) << Shown(result);
}

}  // namespace
