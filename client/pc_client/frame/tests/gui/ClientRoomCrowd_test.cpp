// The crowded room end to end under a display: a click on its card enters
// it, the all-users list holds its ten thousand users soon after the room
// page shows, the list scrolls to its end, and a search typed into the
// search box narrows it.
#include "ClientFixture.h"
#include "ClientHarness.h"
#include "ClientSteps.h"
#include "controls/VListUI.h"
#include "core/AppContext.h"
#include "frame/AppItems.h"
#include "frame/MainFrm.h"
#include "frame/WndHall.h"
#include "platform/uikit/ControlUI.h"
#include "platform/win/TextCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

namespace {

using namespace clienttest;
using namespace std::chrono_literals;

constexpr auto kCrowdDeadline = 90s;
constexpr int kCrowdedRoom = 8003;
constexpr int kCrowd = 10000;

CVBaseListUI* UserList() { return dynamic_cast<CVBaseListUI*>(HallControl(L"room_user_list")); }

// The room page of the crowded room is up.
Step WaitForCrowdedRoomPage() {
    return [] {
        CWndHall* hall = Hall();
        ui::CControlUI* id = HallControl(L"label_room_id");
        if (!hall || !hall->isRoomPageShown() || !id || id->GetText() != L"ID:" + std::to_wstring(kCrowdedRoom))
            return false;
        Report("room page shown");
        return true;
    };
}

// Waits until the caption counts the whole crowd and the list holds as many
// rows. The list comes with the room's first messages.
Step WaitForFilledList() {
    return [] {
        ui::CControlUI* caption = HallControl(L"btn_user_items");
        CVBaseListUI* list = UserList();
        if (!caption || !list || list->getItemCount() < kCrowd ||
            caption->GetText() != L"全部/" + std::to_wstring(list->getItemCount()))
            return false;
        Report("filled " + win::WideToUtf8(caption->GetText()));
        return true;
    };
}

Step ScrollToEnd() {
    return [] {
        CVBaseListUI* list = UserList();
        if (!list) return false;
        list->EndDown();
        const int pos = list->GetScrollPos().cy;
        if (pos <= 0 || pos != list->GetScrollRange().cy) return false;
        Report("scrolled to the end");
        return true;
    };
}

// Types pinyin initials into the search box by its name, as its text change
// reaches the hall.
Step SearchFor(std::wstring text) {
    return [text] {
        CWndHall* hall = Hall();
        ui::CControlUI* edit = HallControl(L"edit_user_search");
        if (!hall || !edit) return false;
        edit->SetText(text);
        hall->GetPaintManager().SendNotify(edit, L"textchanged");
        Report("searched " + win::WideToUtf8(text));
        return true;
    };
}

Step WaitForNarrowedList() {
    return [] {
        ui::CControlUI* caption = HallControl(L"btn_user_items");
        CVBaseListUI* list = UserList();
        if (!caption || !list || list->getItemCount() == 0 || list->getItemCount() >= kCrowd) return false;
        if (caption->GetText() != L"全部/" + std::to_wstring(list->getItemCount())) return false;
        Report("narrowed");
        return true;
    };
}

class ClientRoomCrowd : public ClientWindowTest {};

TEST_F(ClientRoomCrowd, TheCrowdFillsTheListWhichScrollsAndNarrowsToASearch) {
    const ChildResult result =
        run(HallSession(L"10001", L"demo123",
                        {ClickRoomCard(kCrowdedRoom), WaitForCrowdedRoomPage(), WaitForFilledList(), ScrollToEnd(),
                         SearchFor(L"ZW"), WaitForNarrowedList()}),
            kCrowdDeadline);

    ASSERT_TRUE(result.exited) << "the client did not end; it reported:\n" << Shown(result);
    EXPECT_EQ(result.exitCode, 0) << Shown(result);
    EXPECT_TRUE(result.saw("card clicked")) << Shown(result);
    EXPECT_TRUE(result.saw("room page shown")) << Shown(result);
    EXPECT_TRUE(std::any_of(result.report.begin(), result.report.end(), [](const std::string& line) {
        return line.rfind("filled 全部/", 0) == 0;
    })) << Shown(result);
    EXPECT_TRUE(result.saw("scrolled to the end")) << Shown(result);
    EXPECT_TRUE(result.saw("searched ZW")) << Shown(result);
    EXPECT_TRUE(result.saw("narrowed")) << Shown(result);
}

}  // namespace
