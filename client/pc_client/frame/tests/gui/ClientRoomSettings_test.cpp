// The room settings end to end under a display: the owner of room 8002 opens
// them from the room's manage button, renames the room, and the room page
// shows the name the room service answered with.
#include "ClientFixture.h"
#include "ClientHarness.h"
#include "ClientSteps.h"
#include "frame/WndHall.h"
#include "platform/uikit/ControlUI.h"
#include "platform/uikit/PaintManagerUI.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace clienttest;

// Window class that FindVisibleWindow looks up: RenameInSettings waits for it to show, and
// WaitForNewName waits for it to be gone.
const wchar_t* const kSettingsClass = L"_SettingsRoomWnd";
const wchar_t* const kNewName = L"周末派对";

// Polls until the hall shows the room page with label ID:8002; the null checks keep it false while
// the hall or label does not exist yet.
Step WaitForRoom8002() {
    return [] {
        CWndHall* hall = Hall();
        ui::CControlUI* id = hall ? hall->GetPaintManager().FindControl(L"label_room_id") : nullptr;
        return hall && hall->isRoomPageShown() && id && id->GetText() == L"ID:8002";
    };
}

Step ClickManageButton() { return ClickInHall(L"btn_show_manage"); }

// Stays false until the settings window shows the room's present name "私密包厢", so the new text is
// typed only after the window has filled its fields; then it sets the name and clicks confirm in
// the same tick.
Step RenameInSettings() {
    return [] {
        ui::WindowImplBase* settings = FindVisibleWindow(kSettingsClass);
        if (!settings) return false;
        ui::CControlUI* name = settings->GetPaintManager().FindControl(L"editRoomName");
        if (!name || name->GetText() != L"私密包厢") return false;
        return SetControlText(*settings, L"editRoomName", kNewName) && PostClick(*settings, L"btn_confirm");
    };
}

Step WaitForNewName() {
    return [] {
        CWndHall* hall = Hall();
        ui::CControlUI* name = hall ? hall->GetPaintManager().FindControl(L"label_room_name") : nullptr;
        // Done only once the label shows the new name and the settings window has closed.
        if (!name || name->GetText() != kNewName || FindVisibleWindow(kSettingsClass)) return false;
        Report("room renamed");
        return true;
    };
}

class ClientRoomSettings : public ClientWindowTest {};

TEST_F(ClientRoomSettings, TheOwnerRenamesHisRoomAndTheRoomPageShowsTheNewName) {
    const ChildResult result = run(HallSession(
        L"10001", L"demo123",
        {ClickRoomCard(8002), WaitForRoom8002(), ClickManageButton(), RenameInSettings(), WaitForNewName()}));

    ASSERT_TRUE(result.exited) << "the client did not end; it reported:\n" << Shown(result);
    EXPECT_EQ(result.exitCode, 0) << Shown(result);
    EXPECT_TRUE(result.saw("room renamed")) << Shown(result);
    // The request the local room service recorded must name room 8002, the new name and the
    // signed-in account 10001 as owner.
    const auto sent = services().roomRequest("_msg_room_property_set_req");
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->data["roomname"].asString(), "周末派对");
    EXPECT_EQ(sent->data["roomid"].asInt(), 8002);
    EXPECT_EQ(sent->data["ownerid"].asInt(), 10001);
}

}  // namespace
