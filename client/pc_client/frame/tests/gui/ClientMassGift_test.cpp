// The mass gift end to end under a display: in room 8001 the mass-gift
// window lists the room, two ticked users and a confirmed send reach the
// room service as one mass request with the users ascending; a guest whose
// money cannot pay for a dear mass gift is told so and nothing is sent, also
// when the gift is clicked in the room's gift panel while the window is open.
#include "ClientFixture.h"
#include "ClientHarness.h"
#include "ClientSteps.h"
#include "core/AppContext.h"
#include "dialogs/WndShowMass.h"
#include "frame/WndHall.h"
#include "model/RoomObj.h"
#include "platform/uikit/UIlib.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace clienttest;

constexpr const wchar_t* kMassClass = L"_ShowMassWnd";
constexpr const wchar_t* kPromptClass = L"_ShowPromptWnd";
constexpr int kDearCoffee = 278;
constexpr int kRose = 1;

CWndShowMass* MassWindow() { return dynamic_cast<CWndShowMass*>(FindVisibleWindow(kMassClass)); }

// Clicks "群刷" until the window shows: a click that comes while the room
// page is still being set up is not taken.
Step OpenMassWindow() {
    auto ticks = std::make_shared<int>(0);
    return [ticks] {
        if (MassWindow()) {
            Report("mass window shown");
            return true;
        }
        CWndHall* hall = Hall();
        if (hall && (*ticks)++ % 50 == 0) PostClick(*hall, L"btn_mass_prop");
        return false;
    };
}

// Ticks the rows of the two users once the window lists them.
Step TickRows(std::vector<int> users) {
    return [users] {
        CWndShowMass* mass = MassWindow();
        if (!mass) return false;
        auto* list = static_cast<ui::CListUI*>(mass->GetPaintManager().FindControl(L"room_mass_list"));
        std::vector<ui::CControlUI*> rows;
        for (int i = 0; list && i < list->GetCount(); ++i) {
            ui::CControlUI* row = list->GetItemAt(i);
            const auto* id = reinterpret_cast<const int*>(row->GetTag());
            for (int user : users) {
                if (id && *id == user) rows.push_back(row);
            }
        }
        if (rows.size() != users.size()) return false;
        for (ui::CControlUI* row : rows) mass->GetPaintManager().SendNotify(row, L"itemclick");
        std::string chosen;
        for (int id : mass->getUserList()) chosen += " " + std::to_string(id);
        Report("chosen" + chosen);
        return true;
    };
}

// The dear gift of the first class, ten of it.
Step ChooseDearGift() {
    return [] {
        CWndShowMass* mass = MassWindow();
        auto* gifts =
            mass ? static_cast<ui::CComboUI*>(mass->GetPaintManager().FindControl(L"gift_combo_name")) : nullptr;
        if (!gifts) return false;
        for (int i = 0; i < gifts->GetCount(); ++i) {
            if (static_cast<int>(gifts->GetItemAt(i)->GetTag()) == kDearCoffee) gifts->SelectItem(i);
        }
        return SetControlText(*mass, L"gift_edit_number", L"10");
    };
}

// A hundred roses for each of two users cost 2000 coins; the guest has 1000.
Step SetMassCount() {
    return [] {
        CWndShowMass* mass = MassWindow();
        return mass && SetControlText(*mass, L"gift_edit_number", L"100");
    };
}

// The rose's button in the room's gift panel.
Step ClickPanelRose() {
    return [] {
        CWndHall* hall = Hall();
        if (!hall || !PostClick(*hall, L"btn_send_prop_" + std::to_wstring(kRose))) return false;
        Report("panel rose clicked");
        return true;
    };
}

Step ClickSend() {
    return [] {
        CWndShowMass* mass = MassWindow();
        return mass && PostClick(*mass, L"btn_send");
    };
}

Step ConfirmPrompt() {
    return [] {
        ui::WindowImplBase* prompt = FindVisibleWindow(kPromptClass);
        ui::CControlUI* total = prompt ? prompt->GetPaintManager().FindControl(L"prop_moeny_total") : nullptr;
        if (!total || !PostClick(*prompt, L"btn_confirm")) return false;
        Report("prompt " + Utf8(total->GetText()));
        return true;
    };
}

// The balance label before the gift.
std::wstring& BalanceBeforeMassGift() {
    static std::wstring text;
    return text;
}

ui::CControlUI* MassGiftBalanceLabel() {
    CWndHall* hall = Hall();
    return hall ? hall->GetPaintManager().FindControl(L"label_min_user_money") : nullptr;
}

Step RememberBalanceBeforeMassGift() {
    return [] {
        ui::CControlUI* money = MassGiftBalanceLabel();
        if (!money || money->GetText().empty()) return false;
        BalanceBeforeMassGift() = money->GetText();
        return true;
    };
}

// The room service answered the mass gift: the balance label moved.
Step WaitForBalanceChange() {
    return [] {
        ui::CControlUI* money = MassGiftBalanceLabel();
        if (!money || money->GetText() == BalanceBeforeMassGift()) return false;
        Report("balance changed");
        return true;
    };
}

class ClientMassGift : public ClientWindowTest {};

TEST_F(ClientMassGift, TwoTickedUsersGetOneMassRequestInAscendingOrder) {
    const ChildResult result = run(HallSession(
        L"10001", L"demo123",
        {ClickRoomCard(8001), WaitForRoom(8001), RememberBalanceBeforeMassGift(), WaitForRoomUsers({20001, 20002}),
         OpenMassWindow(), TickRows({20002, 20001}), ClickSend(), ConfirmPrompt(), WaitForBalanceChange()}));

    ASSERT_TRUE(result.exited) << "the client did not end; it reported:\n" << Shown(result);
    EXPECT_EQ(result.exitCode, 0) << Shown(result);
    EXPECT_TRUE(result.saw("chosen 20001 20002")) << Shown(result);
    const auto mass = services().roomRequest("_msg_send_mass_req");
    ASSERT_TRUE(mass) << Shown(result);
    ASSERT_EQ(mass->data["useritems"].size(), 2u);
    EXPECT_EQ(mass->data["useritems"][0].asInt(), 20001);
    EXPECT_EQ(mass->data["useritems"][1].asInt(), 20002);
    EXPECT_EQ(mass->data["propid"].asInt(), 1);
    EXPECT_EQ(mass->data["propnum"].asInt(), 1);
}

TEST_F(ClientMassGift, AGuestWhoCannotPayIsToldAndNothingIsSent) {
    const ChildResult result =
        run(HallSession(L"10004", L"demo000",
                        {ClickRoomCard(8001), WaitForRoom(8001), WaitForRoomUsers({20001, 20002}), OpenMassWindow(),
                         TickRows({20001, 20002}), ChooseDearGift(), ClickSend(), ConfirmPrompt(), AnswerToolTip()}));

    ASSERT_TRUE(result.exited) << "the client did not end; it reported:\n" << Shown(result);
    EXPECT_TRUE(result.saw("prompt 总额：{c #00FD332F}5000{/c} 金币")) << Shown(result);
    EXPECT_TRUE(result.saw("tip 对不起，您的余额已不足！")) << Shown(result);
    EXPECT_FALSE(services().roomRequest("_msg_send_mass_req"));
}

// While the mass window is open with users ticked, a gift of the panel goes
// to them at the window's count: the guest confirms 2 x 100 roses, cannot
// pay 2000 and is told so; neither a mass nor a single gift is sent.
TEST_F(ClientMassGift, APanelGiftTheGuestCannotPayForTheTickedUsersIsRefusedAfterTheConfirmation) {
    const ChildResult result = run(
        HallSession(L"10004", L"demo000",
                    {ClickRoomCard(8001), WaitForRoom(8001), WaitForRoomUsers({20001, 20002}), OpenMassWindow(),
                     TickRows({20001, 20002}), SetMassCount(), ClickPanelRose(), ConfirmPrompt(), AnswerToolTip()}));

    ASSERT_TRUE(result.exited) << "the client did not end; it reported:\n" << Shown(result);
    EXPECT_EQ(result.exitCode, 0) << Shown(result);
    EXPECT_TRUE(result.saw("chosen 20001 20002")) << Shown(result);
    EXPECT_TRUE(result.saw("prompt 总额：{c #00FD332F}2000{/c} 金币")) << Shown(result);
    EXPECT_TRUE(result.saw("tip 对不起，您的余额已不足！")) << Shown(result);
    EXPECT_FALSE(services().roomRequest("_msg_send_mass_req"));
    EXPECT_FALSE(services().roomRequest("_msg_send_prop_req"));
}

}  // namespace
