// The account window offscreen against the local web service: the wealth
// page, the noble page, the gift logs' paging, the recharge log's periods.
#include "account/WndUseraAcount.h"

#include "AccountTestHost.h"
#include "controls/ViewPropLogUI.h"
#include "platform/uikit/ComboUI.h"
#include "platform/uikit/ContainerUI.h"
#include "platform/uikit/OffscreenSurface.h"
#include "platform/uikit/OptionUI.h"
#include "platform/uikit/TabLayoutUI.h"

namespace {

using accounttest::AccountWindowTest;

class WndUseraAcountTest : public AccountWindowTest {
protected:
    void SetUp() override {
        AccountWindowTest::SetUp();
        context.m_pConfig->setAppMoney(L"金币");
        context.m_pConfig->setAppMinute(L"积分");
        context.m_pConfig->setAppValue(L"魅力");
        ASSERT_TRUE(window.createHidden({}));
        window.loadAccount();
    }
    void TearDown() override {
        if (window.hasWindow()) window.Close(0);
        AccountWindowTest::TearDown();
    }
    void scriptGiftPage(int pageCount, const std::string& name) {
        script("_msg_receive_prop_req", R"({"serviceCode": 0, "pagesize": )" + std::to_string(pageCount) +
                                            R"(, "items": [{"userid": 7, "propprice": 10, "propname": ")" + name +
                                            R"(", "propunit": "朵", "createtime": "t"}]})");
    }

    CWndUseraAcount window{context, frame};
};

TEST_F(WndUseraAcountTest, LoadShowsTheUnitsAndTheWealthReply) {
    EXPECT_EQ(text(window, L"label_prompt"), L"注：如果金币和积分数量与房间内显示数量不同步，请重新打开我的账户！");
    EXPECT_EQ(text(window, L"label_app_value"), L"魅力");
    EXPECT_EQ(text(window, L"label_user_money"), L"100000");
    EXPECT_EQ(text(window, L"label_prop_money"), L"3200");
    EXPECT_EQ(text(window, L"label_value_money"), L"880");
    EXPECT_EQ(text(window, L"label_online_time"), L"12小时");
    EXPECT_EQ(lastRequest().data["roomid"].asInt(), 8001);
    EXPECT_FALSE(find(window, L"btn_user_power")->IsVisible());
}

// The page column marks the page shown, and neither hides the window's frame
// nor the skin's band under the title.
TEST_F(WndUseraAcountTest, ThePageShownIsMarkedAndTheFrameAndBandRunWhole) {
    auto* wealth = dynamic_cast<ui::COptionUI*>(find(window, L"btn_user_wealth"));
    ASSERT_NE(wealth, nullptr);
    EXPECT_TRUE(wealth->IsSelected());

    window.GetPaintManager().UpdateLayout();
    auto* surface = dynamic_cast<ui::OffscreenSurface*>(window.GetSurface());
    ASSERT_NE(surface, nullptr);
    cairo_surface_t* image = surface->Render();
    ASSERT_NE(image, nullptr);
    const int width = cairo_image_surface_get_width(image);
    const int height = cairo_image_surface_get_height(image);
    const uint32_t frame = window.GetPaintManager().GetRoot()->GetBorderColor() & 0xFFFFFF;
    EXPECT_EQ(uitest::PixelAt(image, 0, height - 40) & 0xFFFFFF, frame) << "left side";
    EXPECT_EQ(uitest::PixelAt(image, 60, height - 1) & 0xFFFFFF, frame) << "foot under the page column";
    // The band's last rows under the title, over the page column and over the page.
    const ui::Rect column = find(window, L"btn_user_wealth")->GetParent()->GetPos();
    const int y = column.top + 2;
    EXPECT_EQ(uitest::PixelAt(image, column.left + 60, y) & 0xFFFFFF, uitest::PixelAt(image, width - 60, y) & 0xFFFFFF);
}

TEST_F(WndUseraAcountTest, FailedWealthLeavesTheLabels) {
    web.script("_msg_user_wealth_req", webservice::ScriptedReply::withServiceCode(1));
    window.selectPage(CWndUseraAcount::PageWealth);
    EXPECT_EQ(text(window, L"label_user_money"), L"100000");
}

TEST_F(WndUseraAcountTest, NobleLabelFollowsTheLevelsType) {
    struct Case {
        int level;
        bool noble;
    };
    // Level 5 has type 0, level 2 type 1; 999 is not in the catalogue.
    dynamic_cast<ui::CTabLayoutUI*>(find(window, L"btn_tab_pages"))->SelectItem(CWndUseraAcount::PageNoble);
    for (const Case& c : {Case{5, true}, Case{2, false}, Case{999, false}}) {
        user->setUserLevel(c.level);
        window.selectPage(CWndUseraAcount::PageNoble);
        EXPECT_EQ(find(window, L"label_show_close_noble")->IsVisible(), c.noble) << c.level;
        EXPECT_EQ(find(window, L"label_show_open_noble")->IsVisible(), !c.noble) << c.level;
    }
    EXPECT_EQ(text(window, L"label_pay_num"), L"本月共充值{c #00FF0000} 2 {/c}卡");
    EXPECT_EQ(text(window, L"label_effective_time"), L"有效期：{c #00FF0000}2026-12-31{/c}");
}

TEST_F(WndUseraAcountTest, ReplyTextAddsNoMarkupAndMissingLabelsAreSkipped) {
    ui::CControlUI* effective = find(window, L"label_effective_time");
    static_cast<ui::CContainerUI*>(effective->GetParent())->Remove(effective);
    window.selectPage(CWndUseraAcount::PageNoble);
    EXPECT_EQ(text(window, L"label_update_num"), L"升级还差{c #00FF0000} 3 {/c}(卡,娃娃)");
    EXPECT_EQ(text(window, L"label_relegation_num"), L"保级还差{c #00FF0000} 1 {/c}(卡,娃娃)");

    CWndUseraAcount fresh(context, frame);
    ASSERT_TRUE(fresh.createHidden({}));
    script("_msg_user_relegation_req", R"({"serviceCode": 0, "lastday": "{/c}{c #00FF00}x"})");
    fresh.selectPage(CWndUseraAcount::PageNoble);
    EXPECT_EQ(text(fresh, L"label_effective_time"), L"有效期：{c #00FF0000}{{/c}{{c #00FF00}x{/c}");
    fresh.Close(0);
}

TEST_F(WndUseraAcountTest, GiftPagesStayWithinTheFirstRepliesCount) {
    scriptGiftPage(3, "玫瑰");
    window.selectPage(CWndUseraAcount::PageReceived);
    EXPECT_EQ(lastRequest().data["pages"].asInt(), 0);
    EXPECT_EQ(window.receivedLog().pageCount, 3);
    EXPECT_EQ(text(window, L"label_receive_pages"), L"共 {c #002295DA}3{/c} 页");
    EXPECT_EQ(text(window, L"label_ordinal_pages"), L"第 {c #002295DA}1{/c} 页");
    ASSERT_NE(find(window, L"view_items_receive"), nullptr);

    web.clearRequests();
    click(window, L"btn_receive_upper_page");
    EXPECT_TRUE(web.requests().empty()) << "no page before the first";

    scriptGiftPage(9, "百合");
    click(window, L"btn_receive_down_page");
    EXPECT_EQ(lastRequest().data["pages"].asInt(), 1);
    EXPECT_EQ(window.receivedLog().page, 1);
    EXPECT_EQ(window.receivedLog().pageCount, 3) << "the first reply's count stays";
    EXPECT_EQ(text(window, L"label_ordinal_pages"), L"第 {c #002295DA}2{/c} 页");

    click(window, L"btn_receive_down_page");
    EXPECT_EQ(window.receivedLog().page, 2);
    web.clearRequests();
    click(window, L"btn_receive_down_page");
    EXPECT_TRUE(web.requests().empty()) << "no page past the last";
}

TEST_F(WndUseraAcountTest, FailedPageRequestKeepsThePage) {
    scriptGiftPage(3, "玫瑰");
    window.selectPage(CWndUseraAcount::PageReceived);
    web.script("_msg_receive_prop_req", webservice::ScriptedReply::withServiceCode(1));
    click(window, L"btn_receive_down_page");
    EXPECT_EQ(lastRequest().data["pages"].asInt(), 1);
    EXPECT_EQ(window.receivedLog().page, 0);
    EXPECT_EQ(text(window, L"label_ordinal_pages"), L"第 {c #002295DA}1{/c} 页");
    scriptGiftPage(3, "玫瑰");
    click(window, L"btn_receive_down_page");
    EXPECT_EQ(lastRequest().data["pages"].asInt(), 1) << "the same page asked again";
    EXPECT_EQ(window.receivedLog().page, 1);
}

TEST_F(WndUseraAcountTest, SmallOrNegativePageCountsTurnNoPage) {
    for (int count : {0, 1, -4}) {
        CWndUseraAcount fresh(context, frame);
        ASSERT_TRUE(fresh.createHidden({}));
        scriptGiftPage(count, "玫瑰");
        fresh.selectPage(CWndUseraAcount::PageReceived);
        web.clearRequests();
        click(fresh, L"btn_receive_down_page");
        click(fresh, L"btn_receive_upper_page");
        EXPECT_TRUE(web.requests().empty()) << count;
        EXPECT_EQ(fresh.receivedLog().page, 0);
        fresh.Close(0);
    }
}

TEST_F(WndUseraAcountTest, SentGiftsHaveTheirOwnPaging) {
    window.selectPage(CWndUseraAcount::PageSent);
    EXPECT_EQ(requestTypes().back(), "_msg_sendout_prop_req");
    EXPECT_EQ(window.sentLog().pageCount, 1);
    EXPECT_EQ(text(window, L"label_sendout_pages"), L"共 {c #002295DA}1{/c} 页");
    EXPECT_EQ(window.receivedLog().pageCount, 0);
}

TEST_F(WndUseraAcountTest, PayLogPeriodFollowsTheCombo) {
    auto* combo = dynamic_cast<ui::CComboUI*>(find(window, L"pay_combo_type"));
    ASSERT_NE(combo, nullptr);
    window.selectPage(CWndUseraAcount::PagePayLog);
    EXPECT_EQ(lastRequest().data["nindex"].asInt(), 0);
    EXPECT_EQ(text(window, L"label_user_car_number"), L"本月共充值2卡");
    ASSERT_NE(find(window, L"view_items_pay_log"), nullptr);
    EXPECT_EQ(find(window, L"view_items_pay_log")->GetClass(), L"ViewPayLogUI");
    struct Case {
        int entry;
        int period;
    };
    for (const Case& c : {Case{1, 1}, Case{2, 2}, Case{-1, 2}}) {
        combo->SelectItem(c.entry, false, false);
        window.GetPaintManager().SendNotify(combo, L"itemselect");
        EXPECT_EQ(lastRequest().data["nindex"].asInt(), c.period) << c.entry;
    }
}

TEST_F(WndUseraAcountTest, AnExchangeShowsTheNewFiguresAtOnce) {
    script("_msg_user_wealth_req", R"({"serviceCode": 0, "usermoney": 101200, "propmoney": 2000, "valuemoney": 880})");
    frame.opened.clear();
    click(window, L"btn_user_exchange");
    EXPECT_EQ(frame.opened, std::vector<std::wstring>{L"exchange"});
    EXPECT_EQ(text(window, L"label_user_money"), L"101200");
    EXPECT_EQ(text(window, L"label_prop_money"), L"2000");
}

// Logs of 100,000 entries show their first rows and how many they left out.
TEST_F(WndUseraAcountTest, LongLogsShowTheirFirstRowsAndHowManyTheyLeftOut) {
    Json::Value payLog;
    Json::Value giftLog;
    giftLog["pagesize"] = 1;
    for (int i = 0; i < 100000; ++i) {
        Json::Value entry;
        entry["status"] = 1;
        payLog["items"].append(entry);
        giftLog["items"].append(entry);
    }
    web.script("_msg_user_pay_log_req", webservice::ScriptedReply::withData(payLog));
    web.script("_msg_receive_prop_req", webservice::ScriptedReply::withData(giftLog));
    for (int page : {CWndUseraAcount::PagePayLog, CWndUseraAcount::PageReceived}) {
        window.selectPage(page);
        const wchar_t* view = page == CWndUseraAcount::PagePayLog ? L"view_items_pay_log" : L"view_items_receive";
        ui::CControlUI* notice =
            window.GetPaintManager().FindSubControlByName(find(window, view), L"label_rows_left_out");
        ASSERT_NE(notice, nullptr) << page;
        EXPECT_EQ(notice->GetText(), L"另有 99500 条未显示");
    }
}

TEST_F(WndUseraAcountTest, ButtonsLeadToTheirWindows) {
    for (const auto& [button, opened] :
         {std::pair{L"btn_user_recharge", L"userPay"}, std::pair{L"btn_user_exchange", L"exchange"},
          std::pair{L"btn_user_charmvalue", L"userPage"}}) {
        frame.opened.clear();
        click(window, button);
        EXPECT_EQ(frame.opened, std::vector<std::wstring>{opened});
    }
    click(window, L"btn_close");
    EXPECT_TRUE(closed(window));
}

}  // namespace
