// The room games end to end under a display, as 10001 in room 8001: the
// turntable opens from the room's button, a draw spends a chance, the
// highlight stops on the prize and its tip shows, and the prize is in the
// gift panel's backpack; the lucky-gift records open from theirs.
#include "ClientFixture.h"
#include "ClientHarness.h"
#include "ClientSteps.h"
#include "dialogs/WndGameRotary.h"
#include "dialogs/WndGameTip.h"
#include "frame/WndHall.h"
#include "platform/uikit/UIlib.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using namespace clienttest;

// Carries values from one step to a later one: the start button's text before the draw, and the
// prop id of the prize.
struct Seen {
    std::wstring chances;
    int prize = 0;
};
std::shared_ptr<Seen> seen = std::make_shared<Seen>();

// Null while no visible window of that class is a `CWndGameRotary`.
CWndGameRotary* Game() { return dynamic_cast<CWndGameRotary*>(FindVisibleWindow(L"_GameRotaryWnd")); }

Step WaitForBoard() {
    return [] {
        CWndGameRotary* game = Game();
        // The board counts as ready once it has 12 items and the start button shows text; that
        // text is kept so a spent chance can be detected later.
        if (!game || game->items().size() != 12) return false;
        ui::CControlUI* start = game->GetPaintManager().FindControl(L"btn_start_1");
        if (!start || start->GetText().empty()) return false;
        seen->chances = start->GetText();
        Report("turntable with " + Utf8(seen->chances) + " chances");
        return true;
    };
}

Step Draw() {
    return [] {
        CWndGameRotary* game = Game();
        return game && PostClick(*game, L"btn_start_1");
    };
}

Step WaitForSpin() {
    return [] {
        CWndGameRotary* game = Game();
        // Waits until the spin runs and the won items are known; the first won item's `propid` is
        // taken as the prize.
        if (!game || !game->spin().running() || game->wonItems().empty()) return false;
        seen->prize = game->wonItems().front().propid;
        Report("spinning");
        return true;
    };
}

Step WaitForResult() {
    return [] {
        CWndGameRotary* game = Game();
        // A result needs the spin stopped and a non-empty tip text. The start button's text must
        // also differ from the one kept before the draw, showing a chance was spent, and the prop
        // mask must be visible.
        if (!game || game->spin().running() || !game->lotteryTip() || game->lotteryTip()->text().empty()) return false;
        ui::CControlUI* start = game->GetPaintManager().FindControl(L"btn_start_1");
        ui::CControlUI* mask = game->GetPaintManager().FindControl(L"label_prop_mask");
        if (!start || start->GetText() == seen->chances || !mask || !mask->IsVisible()) return false;
        Report("won " + Utf8(game->lotteryTip()->text()) + "; chances " + Utf8(start->GetText()));
        return true;
    };
}

Step CloseGame() {
    return [] {
        CWndGameRotary* game = Game();
        return game && PostClick(*game, L"btn_close");
    };
}

Step WaitForPrizeInBackpack() {
    return [] {
        CWndHall* hall = Hall();
        ui::CControlUI* rucksack = HallControl(L"layout_rucksack");
        // Waits until the game window is gone; the backpack must then hold a send button whose id
        // ends with the prize, e.g. "btn_send_prop_" plus the id.
        if (!hall || Game() || !rucksack) return false;
        const std::wstring button = L"btn_send_prop_" + std::to_wstring(seen->prize);
        if (!hall->GetPaintManager().FindSubControlByName(rucksack, button)) return false;
        Report("prize in the backpack");
        return true;
    };
}

// Posts the click on every poll until the records window appears, and returns false after posting
// so that the next poll checks for the window.
Step OpenRecords() {
    return [] {
        if (FindVisibleWindow(L"_ShowRecordWnd")) {
            Report("records shown");
            return true;
        }
        CWndHall* hall = Hall();
        if (hall) PostClick(*hall, L"btn_record_prop");
        return false;
    };
}

class ClientGames : public ClientWindowTest {};

// The steps run in order: open the room, open the board, draw, see the spin and its result, close
// the game, find the prize in the backpack, open the records.
TEST_F(ClientGames, ADrawStopsOnItsPrizeAndFillsTheBackpack) {
    const ChildResult result =
        run(HallSession(L"10001", L"demo123",
                        {ClickRoomCard(8001), WaitForRoom(8001), ClickInHall(L"btn_room_geme"), WaitForBoard(), Draw(),
                         WaitForSpin(), WaitForResult(), CloseGame(), WaitForPrizeInBackpack(), OpenRecords()}));

    ASSERT_TRUE(result.exited) << "the client did not end; it reported:\n" << Shown(result);
    EXPECT_EQ(result.exitCode, 0) << Shown(result);
    EXPECT_TRUE(result.saw("prize in the backpack")) << Shown(result);
    EXPECT_TRUE(result.saw("records shown")) << Shown(result);
}

}  // namespace
