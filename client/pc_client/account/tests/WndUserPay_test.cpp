// The recharge window offscreen against the local web service: the offers'
// grid, the order and its code picture, the payment check.
#include "account/WndUserPay.h"

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>

#include "AccountTestHost.h"
#include "controls/ShownRows.h"
#include "controls/ViewUserPayUI.h"
#include "platform/uikit/OptionUI.h"
#include "platform/uikit/TabLayoutUI.h"

namespace {

using accounttest::AccountWindowTest;

// Drives the recharge window while it stays hidden against the local web service. The fixture
// loads the offers, and the tests check the option grid, the order request built from the chosen
// method and offer, and the three-page flow from offers to order code to payment result. Each
// order's code picture is saved under a temporary data folder. The suite points XDG_DATA_HOME at
// its own folder for the whole run and restores the earlier value afterwards. Bytes reads a saved
// picture whole so that two orders' pictures can be compared byte for byte.
std::string Bytes(const std::wstring& file) {
    std::ifstream in(std::filesystem::path(file), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class WndUserPayTest : public AccountWindowTest {
protected:
    // The code pictures go to a data folder of this run's own: runs side by
    // side never share one.
    static void SetUpTestSuite() {
        // Keeps any earlier value so that TearDownTestSuite restores it instead of unsetting the
        // variable.
        if (const char* before = ::getenv("XDG_DATA_HOME")) dataFolderBefore() = before;
        std::string pattern = std::string(::testing::TempDir()) + "userpay-data-XXXXXX";
        // mkdtemp replaces the trailing XXXXXX in place, which needs the writable buffer that
        // data() gives; on failure it returns null.
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dataFolder() = pattern;
        ::setenv("XDG_DATA_HOME", pattern.c_str(), 1);
    }
    static void TearDownTestSuite() {
        std::error_code ignored;
        // Removes the folder with every picture in it, and any failure is absorbed by the
        // error_code.
        std::filesystem::remove_all(dataFolder(), ignored);
        if (dataFolderBefore())
            ::setenv("XDG_DATA_HOME", dataFolderBefore()->c_str(), 1);
        else
            ::unsetenv("XDG_DATA_HOME");
    }
    // Function-local statics hold suite-wide state without needing definitions outside the class.
    static std::string& dataFolder() {
        static std::string folder;
        return folder;
    }
    static std::optional<std::string>& dataFolderBefore() {
        static std::optional<std::string> folder;
        return folder;
    }
    void SetUp() override {
        AccountWindowTest::SetUp();
        ASSERT_TRUE(window.createHidden({}));
        // Loads the offers before every test and then clears the requests, so each test starts on
        // a filled grid with an empty log.
        window.requestPayItems();
        web.clearRequests();
    }
    void TearDown() override {
        if (window.hasWindow()) window.Close(0);
        AccountWindowTest::TearDown();
    }
    // Index of the page shown: 0 is the offer grid, 1 the order and its code, and 2 the payment
    // result.
    int page() { return dynamic_cast<ui::CTabLayoutUI*>(find(window, L"btn_tab_pages"))->GetCurSel(); }

    CWndUserPay window{context, frame};
};

TEST_F(WndUserPayTest, OffersFillTheGridWithTheFirstChosen) {
    EXPECT_EQ(text(window, L"label_user_info"), L"10002");
    auto* first = dynamic_cast<ui::COptionUI*>(find(window, L"btn_pay_id_1"));
    auto* second = dynamic_cast<ui::COptionUI*>(find(window, L"btn_pay_id_2"));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(find(window, L"btn_pay_id_3"), nullptr);
    // Only the first offer is selected after loading.
    EXPECT_TRUE(first->IsSelected());
    EXPECT_FALSE(second->IsSelected());
    EXPECT_NE(first->GetText().find(L"6元"), std::wstring::npos);
}

// 100,000 offers: the grid holds the first ones and says how many it left
// out.
TEST_F(WndUserPayTest, ALongListOfOffersShowsItsFirstOnesAndHowManyItLeftOut) {
    Json::Value offers;
    for (int id = 1; id <= 100000; ++id) {
        Json::Value offer;
        offer["id"] = id;
        offer["price"] = id;
        offers["items"].append(offer);
    }
    web.script("_msg_user_pay_items_req", webservice::ScriptedReply::withData(offers));
    CWndUserPay longer(context, frame);
    ASSERT_TRUE(longer.createHidden({}));
    longer.requestPayItems();
    // Shown ids run from 1 to kMaxRows; the expected notice of 99500 left out of 100000 means
    // kMaxRows is 500.
    const int last = static_cast<int>(shownrows::kMaxRows);
    EXPECT_NE(find(longer, (L"btn_pay_id_" + std::to_wstring(last)).c_str()), nullptr);
    EXPECT_EQ(find(longer, (L"btn_pay_id_" + std::to_wstring(last + 1)).c_str()), nullptr);
    EXPECT_EQ(text(longer, L"label_rows_left_out"), L"另有 99500 条未显示");
    longer.Close(0);
}

TEST_F(WndUserPayTest, OrderRequestsFollowTheChoice) {
    struct Case {
        std::vector<const wchar_t*> clicks;
        int type, payid;
    };
    // With no clicks the order uses type 2 and offer 1. Clicking btn_user_alipay gives type 1, and
    // clicking btn_user_wealth and then btn_pay_id_3 gives type 2 with offer 3.
    for (const Case& c :
         {Case{{}, 2, 1}, Case{{L"btn_user_alipay"}, 1, 1}, Case{{L"btn_user_wealth", L"btn_pay_id_3"}, 2, 3}}) {
        CWndUserPay fresh(context, frame);
        ASSERT_TRUE(fresh.createHidden({}));
        fresh.requestPayItems();
        for (const wchar_t* name : c.clicks) click(fresh, name);
        // Cleared after the choosing clicks, so only the order request is compared.
        web.clearRequests();
        click(fresh, L"btn_confirm_pay");
        ASSERT_EQ(requestTypes(), std::vector<std::string>{"/geturl"});
        EXPECT_EQ(lastRequest().data["type"].asInt(), c.type);
        EXPECT_EQ(lastRequest().data["payid"].asInt(), c.payid);
        EXPECT_EQ(lastRequest().data["roomid"].asInt(), 8001);
        EXPECT_EQ(lastRequest().data["payuserid"].asInt(), 10002);
        EXPECT_EQ(lastRequest().data["touserid"].asInt(), 10002);
        fresh.Close(0);
    }
}

TEST_F(WndUserPayTest, OptionNameGivesThePayItem) {
    // The option is never added to the window's tree, so the item number can come only from the
    // digits after the btn_pay_id_ prefix. Nothing owns the option, so the test deletes it.
    auto* option = new ui::COptionUI;
    option->SetName(L"btn_pay_id_50");
    window.GetPaintManager().SendNotify(option, L"click");
    EXPECT_EQ(window.payItem(), 50);
    delete option;
}

// Refused orders, orders without a number or an address, and an address too
// long for a code stay on the first page and say so.
TEST_F(WndUserPayTest, BadOrdersStayOnTheFirstPageAndSaySo) {
    // Four thousand characters, longer than a code picture can hold.
    const std::string tooLong = std::string(4000, 'x');
    // The four replies are a refusal, one without orderid, one without codeurl, and one whose
    // codeurl is too long.
    for (const std::string& reply :
         {std::string(R"({"serviceCode": 1})"),
          std::string(R"({"serviceCode": 0, "price": 6, "codeurl": "http://x/"})"),
          std::string(R"({"serviceCode": 0, "price": 6, "orderid": "A1"})"),
          R"({"serviceCode": 0, "price": 6, "orderid": "A1", "codeurl": ")" + tooLong + "\"}"}) {
        frame.boxes.clear();
        script("/geturl", reply);
        click(window, L"btn_confirm_pay");
        EXPECT_EQ(page(), 0) << reply;
        EXPECT_TRUE(window.orderId().empty()) << reply;
        // Each bad reply shows the single kNoOrder box and leaves orderId empty.
        EXPECT_EQ(frame.boxes, std::vector<std::wstring>{CWndUserPay::kNoOrder}) << reply;
    }
}

TEST_F(WndUserPayTest, ConfirmWithoutAnOrderAsksNothing) {
    // With no order made, checking the payment sends nothing and keeps the window open.
    click(window, L"btn_confirm");
    EXPECT_TRUE(web.requests().empty());
    EXPECT_TRUE(window.hasWindow());
}

TEST_F(WndUserPayTest, UnpaidThenPaidOrderCreditsTheUser) {
    user->setUserMoney(100);
    click(window, L"btn_confirm_pay");
    ASSERT_EQ(page(), 1);
    EXPECT_EQ(text(window, L"label_pay_money"), L"支付金额{c #00FF0000}6{/c}元");
    EXPECT_EQ(text(window, L"label_pay_order"), L"订单流水号：PAY2-10002-1");
    EXPECT_FALSE(find(window, L"label_pay_codes")->GetBkImage().empty());

    // Status 1, a missing status and a negative gold all count as unpaid: each shows the same box,
    // stays on page 1 and leaves the money at 100.
    for (const char* unpaid : {R"({"serviceCode": 0, "status": 1})", R"({"serviceCode": 0})",
                               R"({"serviceCode": 0, "status": 0, "price": 6, "gold": -5, "user_money": 9})"}) {
        frame.boxes.clear();
        script("/checkpay", unpaid);
        click(window, L"btn_confirm");
        EXPECT_EQ(lastRequest().data["orderid"].asString(), "PAY2-10002-1");
        EXPECT_EQ(frame.boxes, std::vector<std::wstring>{L"充值失败，未查询到订单"}) << unpaid;
        EXPECT_EQ(page(), 1);
        EXPECT_EQ(user->getUserMoney(), 100) << unpaid;
    }
    // A paid reply moves to page 2 and sets the money to 123556, which equals user_money and also
    // 100 plus gold.
    script("/checkpay", R"({"serviceCode": 0, "status": 0, "price": 6, "gold": 123456, "user_money": 123556})");
    click(window, L"btn_confirm");
    EXPECT_EQ(page(), 2);
    EXPECT_EQ(user->getUserMoney(), 123556);
    // 123456 counted in ten-thousands is 12 by integer division, and it opens the label.
    EXPECT_EQ(text(window, L"label_pay_success").find(L"{c #00FF6427}12万"), 0u);
}

TEST_F(WndUserPayTest, AnotherUsersIdClosesWithoutAsking) {
    click(window, L"btn_confirm_pay");
    // Changing the shown id away from the current user makes the check close the window without
    // sending a request.
    find(window, L"label_user_info")->SetText(L"10001");
    web.clearRequests();
    click(window, L"btn_confirm");
    EXPECT_TRUE(web.requests().empty());
    EXPECT_TRUE(closed(window));
}

TEST_F(WndUserPayTest, EachOrderShowsItsOwnCode) {
    click(window, L"btn_confirm_pay");
    const std::wstring firstPicture = find(window, L"label_pay_codes")->GetBkImage();
    const std::string firstCode = Bytes(firstPicture);
    // Goes back to the grid so that a second offer can be ordered.
    click(window, L"btn_continue_pay");
    EXPECT_EQ(page(), 0);
    click(window, L"btn_pay_id_2");
    click(window, L"btn_confirm_pay");
    const std::wstring secondPicture = find(window, L"label_pay_codes")->GetBkImage();
    // Each order writes its own picture file, different in both path and content from the first.
    EXPECT_NE(secondPicture, firstPicture);
    EXPECT_FALSE(Bytes(secondPicture).empty());
    EXPECT_NE(Bytes(secondPicture), firstCode);
    EXPECT_EQ(window.orderId(), L"PAY2-10002-2");
}

TEST_F(WndUserPayTest, ShowPaidCountsTenThousands) {
    // showPaid switches to page 2 directly, without an order or a check.
    window.showPaid(6, 123456);
    EXPECT_EQ(page(), 2);
    EXPECT_EQ(text(window, L"label_pay_success").find(L"{c #00FF6427}12万"), 0u);
}

}  // namespace
