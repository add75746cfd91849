// The room's payouts end to end under a display: in room 8001 the visitor
// opens wages, room reward and consumption reward from the function menu and
// collects each; the balance label then shows what the last collection
// carried, which is what the services' account holds.
#include "ClientFixture.h"
#include "ClientHarness.h"
#include "ClientSteps.h"
#include "core/AppContext.h"
#include "model/UserObj.h"
#include "platform/uikit/MenuWnd.h"
#include "platform/uikit/UIlib.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace clienttest;

// Pairs the name of an item in the room's function menu with the class of the window that item
// opens. CollectEveryPayout walks kPayouts in this order, so wages are collected first and
// consumption reward last.
struct Payout {
    const wchar_t* menuItem;
    const wchar_t* windowClass;
};
const Payout kPayouts[] = {{L"_menu_room_wages", L"_RoomWagesWnd"},
                           {L"_menu_room_reward", L"_RoomRewardWnd"},
                           {L"_menu_room_consumptions", L"_RoomConsumeWnd"}};

// Shared between steps of one session: RememberMoney fills it once the room shows, and
// ReportMoneyLabel compares against it. It holds the label's user data, which is the plain figure,
// not the formatted text.
std::shared_ptr<std::wstring> moneyBefore = std::make_shared<std::wstring>();

// Returns false until the balance label exists and carries user data. It then keeps the figure and
// reports it, and the test reads that report back with After and stoll.
Step RememberMoney() {
    return [] {
        ui::CControlUI* money = HallControl(L"label_min_user_money");
        if (!money || money->GetUserData().empty()) return false;
        *moneyBefore = money->GetUserData();
        Report("money before " + Utf8(*moneyBefore));
        return true;
    };
}

// Posts a click on the named item of whichever menu is active. It returns false while no menu is
// open yet.
Step PickInMenu(std::wstring item) {
    return [item] {
        ui::CMenuWnd* menu = ui::CMenuWnd::GetActiveMenu();
        return menu && PostClick(*menu, item);
    };
}

// Null when no window of the class is visible or it has no "btn_confirm". CollectIn and
// WaitForCollected both read the button state through this.
ui::CControlUI* CollectButton(const wchar_t* windowClass) {
    ui::WindowImplBase* window = FindVisibleWindow(windowClass);
    return window ? window->GetPaintManager().FindControl(L"btn_confirm") : nullptr;
}

// Clicks the collect button once the figures made it one.
Step CollectIn(const wchar_t* windowClass) {
    // Waits while the button is missing, disabled or already reads "已领取", so the click is posted
    // only once the window shows collectable figures.
    return [windowClass] {
        ui::CControlUI* button = CollectButton(windowClass);
        if (!button || !button->IsEnabled() || button->GetText() == L"已领取") return false;
        return PostClick(*FindVisibleWindow(windowClass), L"btn_confirm");
    };
}

// A collected window shows a disabled button reading "已领取". The report line is checked once per
// payout class in the test.
Step WaitForCollected(const wchar_t* windowClass) {
    return [windowClass] {
        ui::CControlUI* button = CollectButton(windowClass);
        if (!button || button->IsEnabled() || button->GetText() != L"已领取") return false;
        Report("collected in " + Utf8(windowClass));
        return true;
    };
}

// The label follows the signed-in user's money, which the last reply set.
Step ReportMoneyLabel() {
    // Passes only when the label's figure has moved from moneyBefore and also equals the current
    // user's money. A label that changed but still lags the user object keeps the step waiting.
    return [] {
        ui::CControlUI* money = HallControl(L"label_min_user_money");
        const auto self = CAppContext::instance().getCurrentUser();
        if (!money || !self || money->GetUserData() == *moneyBefore ||
            money->GetUserData() != std::to_wstring(self->getUserMoney()))
            return false;
        Report("money label " + Utf8(money->GetUserData()) + " " + Utf8(money->GetText()));
        return true;
    };
}

// Three steps enter the room and remember the money. Each payout then adds five: open the menu,
// pick the item, collect, wait for "已领取", close. Closing each window before opening the menu again
// keeps one payout window up at a time. That makes 3 + 3×5 + 1 = 19 steps.
std::vector<Step> CollectEveryPayout() {
    std::vector<Step> steps = {ClickRoomCard(8001), WaitForRoom(8001), RememberMoney()};
    for (const Payout& payout : kPayouts) {
        steps.push_back(ClickInHall(L"btn_show_menu"));
        steps.push_back(PickInMenu(payout.menuItem));
        steps.push_back(CollectIn(payout.windowClass));
        steps.push_back(WaitForCollected(payout.windowClass));
        steps.push_back(ClickIn(payout.windowClass, L"btn_close"));
    }
    steps.push_back(ReportMoneyLabel());
    return steps;
}

// "1234567" -> "1,234,567".
std::string Grouped(std::int64_t amount) {
    std::string digits = std::to_string(amount);
    // Inserts commas from the right every three digits. For 1234567: at=4 gives "1234,567", at=1
    // gives "1,234,567", and at=-2 stops. A three-digit figure starts at 0 and gets no comma.
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<size_t>(at), ",");
    return digits;
}

// Finds the first report line that starts with prefix, since rfind at position 0 is a prefix test.
// It returns the rest of that line, or an empty string when no line matches.
std::string After(const ChildResult& result, const std::string& prefix) {
    for (const std::string& line : result.report) {
        if (line.rfind(prefix, 0) == 0) return line.substr(prefix.size());
    }
    return {};
}

class ClientPayouts : public ClientWindowTest {};

TEST_F(ClientPayouts, TheThreePayoutsReachTheAccountAndTheBalanceLabel) {
    const ChildResult result = run(HallSession(L"10001", L"demo123", CollectEveryPayout()));

    ASSERT_TRUE(result.exited) << "the client did not end; it reported:\n" << Shown(result);
    EXPECT_EQ(result.exitCode, 0) << Shown(result);
    for (const Payout& payout : kPayouts)
        EXPECT_TRUE(result.saw("collected in " + Utf8(payout.windowClass))) << Shown(result);
    const auto wealth = services().wealthOf(10001);
    ASSERT_TRUE(wealth);
    const std::int64_t account = wealth->coins;
    const std::string before = After(result, "money before ");
    ASSERT_FALSE(before.empty()) << Shown(result);
    // 100 wages, 200 room reward, 520 consumption reward.
    EXPECT_EQ(account, std::stoll(before) + 820);
    // The label line must carry the account both as the plain figure and as "金币" followed by the
    // grouped figure, for example "money label 1820 金币1,820".
    EXPECT_TRUE(result.saw("money label " + std::to_string(account) + " 金币" + Grouped(account))) << Shown(result);
}

}  // namespace
