// Red envelopes and the car shop end to end under a display: in room 8001
// the visitor sends an envelope from the room's button, the balance label
// drops at once, the demo users grab it and its details list them while his
// chat tells him of no grab of his own; then he buys a car in the hall's
// shop, the room page's balance label drops and the room's chat says so.
#include "ClientFixture.h"
#include "ClientHarness.h"
#include "ClientSteps.h"
#include "controls/HtmlContainerUI.h"
#include "frame/WndHall.h"
#include "platform/uikit/UIlib.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

namespace {

using namespace clienttest;

// Window classes of the red envelope window and the car shop, used by every lookup in these steps.
const wchar_t* const kRedPagerClass = L"RedPagerWnd";
const wchar_t* const kCarMallClass = L"_CarMallWnd";

// Shared between steps of one session. balanceBeforeRedCar keeps the label's formatted text, and
// moneyBeforeEnvelope keeps the plain figure from its user data.
std::shared_ptr<std::wstring> balanceBeforeRedCar = std::make_shared<std::wstring>();
std::shared_ptr<std::int64_t> moneyBeforeEnvelope = std::make_shared<std::int64_t>(0);
// Coins one envelope costs. The label must drop by exactly this, and the envelope request's
// "price" is checked against the same amount.
constexpr std::int64_t kEnvelopePrice = 10000;

// Null when no window of the class is visible or it lacks the named control.
ui::CControlUI* ControlOf(const wchar_t* windowClass, const std::wstring& name) {
    ui::WindowImplBase* window = FindVisibleWindow(windowClass);
    return window ? window->GetPaintManager().FindControl(name) : nullptr;
}

// Waits until the count label contains "已领取{c #E32F26}3{/c}" and exactly three controls in the
// details view contain "(200". After that it reports whether the private chat pane holds "你抢到了";
// the test expects "no".
Step WaitForDetails() {
    return [] {
        ui::CControlUI* number = ControlOf(kRedPagerClass, L"label_number");
        ui::CControlUI* view = ControlOf(kRedPagerClass, L"view_items_details");
        if (!number || !view || number->GetText().find(L"已领取{c #E32F26}3{/c}") == std::wstring::npos) return false;
        int grabbers = 0;
        view->FindControl(
            [&](ui::CControlUI* control) -> ui::CControlUI* {
                if (control->GetText().find(L"(200") != std::wstring::npos) ++grabbers;
                return nullptr;
            },
            ui::UIFIND_ALL);
        if (grabbers != 3) return false;
        Report("details list 3 demo users");
        auto* pane = dynamic_cast<ui::CHtmlContainerUI*>(HallControl(L"ie_priChat"));
        const bool ownGrab = pane && pane->getText().find(L"你抢到了") != std::wstring::npos;
        Report(std::string("own grab line ") + (ownGrab ? "yes" : "no"));
        return true;
    };
}

// Keeps the plain figure as a number so WaitForEnvelopeCharge can subtract the price from it.
Step RememberMoneyBeforeEnvelope() {
    return [] {
        ui::CControlUI* money = HallControl(L"label_min_user_money");
        if (!money || money->GetUserData().empty()) return false;
        *moneyBeforeEnvelope = std::stoll(money->GetUserData());
        return true;
    };
}

// The label shows the charge while the envelope window is still open.
Step WaitForEnvelopeCharge() {
    // Passes only when the figure equals the remembered one minus kEnvelopePrice. For the test's
    // "金币490,000", that means 500000 before and 490000 after.
    return [] {
        ui::CControlUI* money = HallControl(L"label_min_user_money");
        if (!money || money->GetUserData() != std::to_wstring(*moneyBeforeEnvelope - kEnvelopePrice)) return false;
        Report("envelope charged: " + Utf8(money->GetText()));
        return true;
    };
}

// Waits until the envelope window is gone as well as for label text. The remembered balance is
// therefore taken after the envelope was closed, not while it was still open.
Step RememberBalanceBeforeRedCar() {
    return [] {
        ui::CControlUI* money = HallControl(L"label_min_user_money");
        if (!money || money->GetText().empty() || FindVisibleWindow(kRedPagerClass)) return false;
        *balanceBeforeRedCar = money->GetText();
        return true;
    };
}

// Any change of the label text counts as the charge. It reports old and new text and whether the
// chat pane holds the purchase line, which the test expects to be "yes".
Step WaitForRedCarCharge() {
    return [] {
        ui::CControlUI* money = HallControl(L"label_min_user_money");
        if (!money || money->GetText() == *balanceBeforeRedCar) return false;
        Report("balance " + Utf8(*balanceBeforeRedCar) + " -> " + Utf8(money->GetText()));
        auto* pane = dynamic_cast<ui::CHtmlContainerUI*>(HallControl(L"ie_priChat"));
        const bool told = pane && pane->getText().find(L"恭喜您购买了座驾小跑车") != std::wstring::npos;
        Report(std::string("purchase line ") + (told ? "yes" : "no"));
        return true;
    };
}

// Returns true once no shop window is visible, so the return to the room starts only after the
// shop closed.
Step WaitForMallClosed() {
    return [] { return !FindVisibleWindow(kCarMallClass); };
}

class ClientRedCar : public ClientWindowTest {};

TEST_F(ClientRedCar, AnEnvelopeIsGrabbedByTheDemoUsersAndABoughtCarLowersTheBalance) {
    // The charge is checked right after the envelope window's "btn_send_red" and before its
    // further buttons. The car is bought from the hall page, and the session ends back in room
    // 8001.
    const ChildResult result = run(HallSession(L"10001", L"demo123",
                                               {ClickRoomCard(8001),
                                                WaitForRoom(8001),
                                                RememberMoneyBeforeEnvelope(),
                                                ClickInHall(L"btn_send_red"),
                                                ClickIn(kRedPagerClass, L"btn_send_red"),
                                                WaitForEnvelopeCharge(),
                                                ClickIn(kRedPagerClass, L"btn_build_red"),
                                                ClickIn(kRedPagerClass, L"btn_my_sendout"),
                                                ClickIn(kRedPagerClass, L"btn_resp_info_1"),
                                                WaitForDetails(),
                                                ClickIn(kRedPagerClass, L"btn_close"),
                                                RememberBalanceBeforeRedCar(),
                                                ClickInHall(L"btn_hall_return"),
                                                ClickInHall(L"btn_car_mall"),
                                                ClickIn(kCarMallClass, L"btn_purchase_1"),
                                                WaitForRedCarCharge(),
                                                ClickIn(kCarMallClass, L"btn_close"),
                                                WaitForMallClosed(),
                                                ClickInHall(L"btn_room_return"),
                                                WaitForRoom(8001)}));

    ASSERT_TRUE(result.exited) << "the client did not end; it reported:\n" << Shown(result);
    EXPECT_EQ(result.exitCode, 0) << Shown(result);
    EXPECT_TRUE(result.saw("details list 3 demo users")) << Shown(result);
    EXPECT_TRUE(result.saw("own grab line no")) << Shown(result);
    EXPECT_TRUE(result.saw("purchase line yes")) << Shown(result);
    EXPECT_TRUE(result.saw("envelope charged: 金币490,000")) << Shown(result);
    const auto envelope = services().roomRequest("_msg_red_envelope_req");
    ASSERT_TRUE(envelope);
    // The request fields must match the envelope window's values: price 10000, number 10, types 1.
    EXPECT_EQ(envelope->data["price"].asInt64(), 10000);
    EXPECT_EQ(envelope->data["number"].asInt(), 10);
    EXPECT_EQ(envelope->data["types"].asInt(), 1);
}

}  // namespace
