// 10001 under a display opens his account from the hall, chooses the strong
// box, deposits 1000 coins and sees the box's balance grow.
#include "ClientFixture.h"
#include "ClientHarness.h"
#include "ClientSteps.h"

#include "frame/WndHall.h"
#include "platform/uikit/ControlUI.h"
#include "platform/uikit/PaintManagerUI.h"
#include "platform/uikit/WindowImplBase.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace clienttest;

// Class name of the account window, which every step in this file except OpenAccount looks up.
const wchar_t* const kAccountClass = L"_UseraAcountWnd";

Step ClickInAccount(std::wstring name) {
    return [name] {
        ui::WindowImplBase* account = FindVisibleWindow(kAccountClass);
        return account && PostClick(*account, name);
    };
}

// Waits until the account window's label reads `text`, and says so.
Step WaitForLabel(std::wstring name, std::wstring text) {
    return [name, text] {
        ui::WindowImplBase* account = FindVisibleWindow(kAccountClass);
        ui::CControlUI* label = account ? account->GetPaintManager().FindControl(name) : nullptr;
        if (!label || label->GetText() != text) return false;
        // The line is "<label> <text>", for example "label_boxs_user_money 11000", the form the
        // test checks with saw.
        Report(Utf8(name + L" " + text));
        return true;
    };
}

Step TypeDeposit() {
    return [] {
        ui::WindowImplBase* account = FindVisibleWindow(kAccountClass);
        ui::CControlUI* edit = account ? account->GetPaintManager().FindControl(L"edit_join_moeny") : nullptr;
        // The edit must be visible, so the step waits until the deposit pane opened by
        // btn_jion_moeny shows. The amount is then set directly rather than typed.
        if (!edit || !edit->IsVisible()) return false;
        edit->SetText(L"1000");
        return true;
    };
}

Step WaitForAccountClosed() {
    // True as soon as no visible window of that class remains.
    return [] { return FindVisibleWindow(kAccountClass) == nullptr; };
}

Step OpenAccount() {
    return [] {
        CWndHall* hall = Hall();
        return hall && PostClick(*hall, L"btn_show_account");
    };
}

class ClientStrongBox : public ClientWindowTest {};

// Starting from 500000 coins in hand and 10000 in the box, a deposit of 1000 must leave 11000 in
// the box and 499000 in hand.
TEST_F(ClientStrongBox, ADepositMovesCoinsIntoTheBox) {
    const ChildResult result = run(HallSession(
        L"10001", L"demo123",
        {OpenAccount(), WaitForLabel(L"label_user_money", L"500000"), ClickInAccount(L"btn_strong_box"),
         WaitForLabel(L"label_boxs_user_money", L"10000"), ClickInAccount(L"btn_jion_moeny"), TypeDeposit(),
         ClickInAccount(L"btn_join_confirm"), AnswerToolTip(), WaitForLabel(L"label_boxs_user_money", L"11000"),
         WaitForLabel(L"label_user_user_money", L"499000"), ClickInAccount(L"btn_close"), WaitForAccountClosed()}));

    // A client that never ended makes the checks below meaningless, so this one stops the test.
    ASSERT_TRUE(result.exited) << "the client did not end; it reported:\n" << Shown(result);
    EXPECT_EQ(result.exitCode, 0) << Shown(result);
    EXPECT_TRUE(result.saw("tip 您存入保险箱的金额已入账")) << Shown(result);
    EXPECT_TRUE(result.saw("label_boxs_user_money 11000")) << Shown(result);
}

}  // namespace
