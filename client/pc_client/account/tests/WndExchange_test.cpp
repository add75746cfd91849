// The money exchange offscreen against the local web service.
#include "account/WndExchange.h"

#include "AccountTestHost.h"

namespace {

using accounttest::AccountWindowTest;

// SetUp sets the exchange text, 12345 minutes and 500 money, then creates the window hidden and
// fills it with showBalance, so every test starts from the same balances.
class WndExchangeTest : public AccountWindowTest {
protected:
    void SetUp() override {
        AccountWindowTest::SetUp();
        context.m_pConfig->setAppExchange(L"1积分可兑换1金币");
        user->setUserMinute(12345);
        user->setUserMoney(500);
        ASSERT_TRUE(window.createHidden({}));
        window.showBalance();
    }
    void TearDown() override {
        // Close only if a test has not already closed the window.
        if (window.hasWindow()) window.Close(0);
        AccountWindowTest::TearDown();
    }

    CWndExchange window{context, frame};
};

// The balance label groups digits by thousands, while the amount edit starts with the whole minute
// balance without separators.
TEST_F(WndExchangeTest, ShowsTheMinutesWithSeparatorsAndOffersThemAll) {
    EXPECT_EQ(text(window, L"label_user_money"), L"12,345");
    EXPECT_EQ(text(window, L"edit_exchange"), L"12345");
    EXPECT_EQ(text(window, L"label_exchange"), L"1积分可兑换1金币");
}

// The largest int64 must fit: after a layout, the test expects uitest::Cuts to report nothing for
// the window.
TEST_F(WndExchangeTest, TheLargestMinutesShowWholeWithTheirSeparators) {
    user->setUserMinute(9223372036854775807);
    window.showBalance();
    EXPECT_EQ(text(window, L"label_user_money"), L"9,223,372,036,854,775,807");
    window.GetPaintManager().UpdateLayout();
    EXPECT_EQ(uitest::Cuts(window), std::vector<std::string>{});
}

// An amount above the balance, zero, a negative number, a non-number, empty text, a value beyond
// int64 and INT64_MIN each raise the same single box. The boxes are cleared each round, and no
// request is ever sent.
TEST_F(WndExchangeTest, WrongAmountsAreRefusedAndNothingIsSent) {
    for (const wchar_t* amount :
         {L"12346", L"0", L"-1", L"abc", L"", L"99999999999999999999", L"-9223372036854775808"}) {
        frame.boxes.clear();
        find(window, L"edit_exchange")->SetText(amount);
        click(window, L"btn_confirm");
        EXPECT_EQ(frame.boxes, std::vector<std::wstring>{L"对不起，您输入的兑换金额有误！"}) << std::wstring(amount);
    }
    EXPECT_TRUE(web.requests().empty());
    EXPECT_TRUE(window.hasWindow());
}

// A valid amount sends propmoney and room 8001, shows a tip and a float, and closes the window.
// The stored money becomes 100000, which is not 500 + 12345, so the new balances are not summed
// from the old ones.
TEST_F(WndExchangeTest, ExchangeStoresTheBalancesAndCloses) {
    find(window, L"edit_exchange")->SetText(L"12345");
    click(window, L"btn_confirm");
    ASSERT_EQ(requestTypes(), std::vector<std::string>{"_msg_money_exchange_req"});
    EXPECT_EQ(lastRequest().data["propmoney"].asInt64(), 12345);
    EXPECT_EQ(lastRequest().data["roomid"].asInt(), 8001);
    EXPECT_EQ(frame.tips, std::vector<std::wstring>{L"exchange 12345"});
    EXPECT_EQ(frame.floated, std::vector<std::wstring>{L"money 12345"});
    EXPECT_EQ(user->getUserMoney(), 100000);
    EXPECT_EQ(user->getUserMinute(), 0);
    EXPECT_TRUE(closed(window));
}

TEST_F(WndExchangeTest, RefusedExchangeKeepsTheWindowAndTheBalances) {
    // Service code 1 refuses the exchange. The edit still holds its initial 12345, so the click
    // itself makes a valid request.
    web.script("_msg_money_exchange_req", webservice::ScriptedReply::withServiceCode(1));
    click(window, L"btn_confirm");
    EXPECT_TRUE(frame.tips.empty());
    EXPECT_EQ(user->getUserMinute(), 12345);
    EXPECT_FALSE(closed(window));
}

}  // namespace
