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
#include "platform/win/TextCodec.h"

namespace {

using accounttest::AccountWindowTest;

// Sets the names of the money, minutes and value units before the window is created, then loads
// the account, which asks for the wealth figures.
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
    // The reply's "pagesize" carries the page count and holds one row named `name`. The name is
    // pasted into the JSON text unescaped.
    void scriptGiftPage(int pageCount, const std::string& name) {
        script("_msg_receive_prop_req", R"({"serviceCode": 0, "pagesize": )" + std::to_string(pageCount) +
                                            R"(, "items": [{"userid": 7, "propprice": 10, "propname": ")" + name +
                                            R"(", "propunit": "朵", "createtime": "t"}]})");
    }

    // Whether a control under `view` shows `shown`.
    bool shows(const wchar_t* view, const std::wstring& shown) {
        // With UIFIND_ALL the finder visits every control under the view and stops at the first
        // whose text equals `shown`. A missing view gives false.
        ui::CControlUI* list = find(window, view);
        return list && list->FindControl(
                           [&](ui::CControlUI* control) -> ui::CControlUI* {
                               return control->GetText() == shown ? control : nullptr;
                           },
                           ui::UIFIND_ALL) != nullptr;
    }

    CWndUseraAcount window{context, frame};
};

TEST_F(WndUseraAcountTest, LoadShowsTheUnitsAndTheWealthReply) {
    // The prompt is built from the configured unit names, the labels from the local service's
    // default wealth reply.
    EXPECT_EQ(text(window, L"label_prompt"), L"注：如果金币和积分数量与房间内显示数量不同步，请重新打开我的账户！");
    EXPECT_EQ(text(window, L"label_app_value"), L"魅力");
    EXPECT_EQ(text(window, L"label_user_money"), L"100000");
    EXPECT_EQ(text(window, L"label_prop_money"), L"3200");
    EXPECT_EQ(text(window, L"label_value_money"), L"880");
    EXPECT_EQ(text(window, L"label_online_time"), L"12小时");
    // The wealth request carries the room id 8001.
    EXPECT_EQ(lastRequest().data["roomid"].asInt(), 8001);
    EXPECT_FALSE(find(window, L"btn_user_power")->IsVisible());
}

// The page column marks the page shown, and neither hides the window's frame
// nor the skin's band under the title.
TEST_F(WndUseraAcountTest, ThePageShownIsMarkedAndTheFrameAndBandRunWhole) {
    auto* wealth = dynamic_cast<ui::COptionUI*>(find(window, L"btn_user_wealth"));
    ASSERT_NE(wealth, nullptr);
    // After loading, the wealth option is the one selected.
    EXPECT_TRUE(wealth->IsSelected());

    window.GetPaintManager().UpdateLayout();
    auto* surface = dynamic_cast<ui::OffscreenSurface*>(window.GetSurface());
    ASSERT_NE(surface, nullptr);
    cairo_surface_t* image = surface->Render();
    ASSERT_NE(image, nullptr);
    const int width = cairo_image_surface_get_width(image);
    const int height = cairo_image_surface_get_height(image);
    // Only the low 24 bits are compared, so alpha is left out of both the border colour and the
    // sampled pixels.
    const uint32_t frame = window.GetPaintManager().GetRoot()->GetBorderColor() & 0xFFFFFF;
    // One sample sits 40 pixels above the bottom on the left edge, the other on the bottom row
    // below the page column.
    EXPECT_EQ(uitest::PixelAt(image, 0, height - 40) & 0xFFFFFF, frame) << "left side";
    EXPECT_EQ(uitest::PixelAt(image, 60, height - 1) & 0xFFFFFF, frame) << "foot under the page column";
    // The band's last rows under the title, over the page column and over the page.
    const ui::Rect column = find(window, L"btn_user_wealth")->GetParent()->GetPos();
    // Two rows below the column's top, the pixel over the column must match the one 60 pixels in
    // from the right edge.
    const int y = column.top + 2;
    EXPECT_EQ(uitest::PixelAt(image, column.left + 60, y) & 0xFFFFFF, uitest::PixelAt(image, width - 60, y) & 0xFFFFFF);
}

TEST_F(WndUseraAcountTest, FailedWealthLeavesTheLabels) {
    // A refusing reply leaves the figures the load already filled in.
    web.script("_msg_user_wealth_req", webservice::ScriptedReply::withServiceCode(1));
    window.selectPage(CWndUseraAcount::PageWealth);
    EXPECT_EQ(text(window, L"label_user_money"), L"100000");
}

// The largest balances show whole on the wealth and strong box pages, drawn
// smaller where the label is too narrow.
TEST_F(WndUseraAcountTest, TheLargestBalancesShowWhole) {
    // kMost is the largest int64_t, 19 digits, sent in the reply as a bare JSON number.
    constexpr int64_t kMost = 9223372036854775807;
    script("_msg_user_wealth_req",
           R"({"serviceCode": 0, "usermoney": 9223372036854775807, "propmoney": 9223372036854775807,
               "valuemoney": 9223372036854775807})");
    window.selectPage(CWndUseraAcount::PageWealth);
    for (const wchar_t* label : {L"label_user_money", L"label_prop_money", L"label_value_money"})
        EXPECT_EQ(text(window, label), L"9223372036854775807") << label;
    window.GetPaintManager().UpdateLayout();
    // uitest::Cuts is expected to report nothing for this page once layout has run.
    EXPECT_EQ(uitest::Cuts(window), std::vector<std::string>{}) << "the wealth page";

    user->setUserBoxPass(L"set");
    user->setUserMobile(L"13800000002");
    user->setBoxsMoney(kMost);
    user->setBoxsMinute(kMost);
    // The box figures are set on the user before the box page is chosen, so that page shows them.
    window.selectPage(CWndUseraAcount::PageBox);
    dynamic_cast<ui::CTabLayoutUI*>(find(window, L"btn_tab_pages"))->SelectItem(CWndUseraAcount::PageBox);
    EXPECT_EQ(text(window, L"label_boxs_user_money"), L"9223372036854775807");
    window.GetPaintManager().UpdateLayout();
    EXPECT_EQ(uitest::Cuts(window), std::vector<std::string>{}) << "the strong box page";
}

TEST_F(WndUseraAcountTest, NobleLabelFollowsTheLevelsType) {
    struct Case {
        int level;
        bool noble;
    };
    // Level 5 has type 0, level 2 type 1; 999 is not in the catalogue.
    dynamic_cast<ui::CTabLayoutUI*>(find(window, L"btn_tab_pages"))->SelectItem(CWndUseraAcount::PageNoble);
    // Levels are checked in turn on the same window; the two labels always show opposite states.
    for (const Case& c : {Case{5, true}, Case{2, false}, Case{999, false}}) {
        user->setUserLevel(c.level);
        window.selectPage(CWndUseraAcount::PageNoble);
        EXPECT_EQ(find(window, L"label_show_close_noble")->IsVisible(), c.noble) << c.level;
        EXPECT_EQ(find(window, L"label_show_open_noble")->IsVisible(), !c.noble) << c.level;
    }
    // These texts come from the default replies, with the count wrapped in colour markup.
    EXPECT_EQ(text(window, L"label_pay_num"), L"本月共充值{c #00FF0000} 2 {/c}卡");
    EXPECT_EQ(text(window, L"label_effective_time"), L"有效期：{c #00FF0000}2026-12-31{/c}");
}

TEST_F(WndUseraAcountTest, ReplyTextAddsNoMarkupAndMissingLabelsAreSkipped) {
    // The label is taken out of the tree, so selecting the noble page must skip it and still fill
    // the others.
    ui::CControlUI* effective = find(window, L"label_effective_time");
    static_cast<ui::CContainerUI*>(effective->GetParent())->Remove(effective);
    window.selectPage(CWndUseraAcount::PageNoble);
    EXPECT_EQ(text(window, L"label_update_num"), L"升级还差{c #00FF0000} 3 {/c}(卡,娃娃)");
    EXPECT_EQ(text(window, L"label_relegation_num"), L"保级还差{c #00FF0000} 1 {/c}(卡,娃娃)");

    CWndUseraAcount fresh(context, frame);
    ASSERT_TRUE(fresh.createHidden({}));
    // The reply's text holds markup tokens of its own.
    script("_msg_user_relegation_req", R"({"serviceCode": 0, "lastday": "{/c}{c #00FF00}x"})");
    fresh.selectPage(CWndUseraAcount::PageNoble);
    // Each brace from the reply is doubled, so "{/c}{c #00FF00}x" shows as "{{/c}{{c #00FF00}x"
    // inside the window's own markup.
    EXPECT_EQ(text(fresh, L"label_effective_time"), L"有效期：{c #00FF0000}{{/c}{{c #00FF00}x{/c}");
    fresh.Close(0);
}

TEST_F(WndUseraAcountTest, GiftPagesStayWithinTheFirstRepliesCount) {
    // The first reply says there are 3 pages.
    scriptGiftPage(3, "玫瑰");
    window.selectPage(CWndUseraAcount::PageReceived);
    // Requests count pages from 0, while the labels count from 1.
    EXPECT_EQ(lastRequest().data["pages"].asInt(), 0);
    EXPECT_EQ(window.receivedLog().pageCount, 3);
    EXPECT_EQ(text(window, L"label_receive_pages"), L"共 {c #002295DA}3{/c} 页");
    EXPECT_EQ(text(window, L"label_ordinal_pages"), L"第 {c #002295DA}1{/c} 页");
    ASSERT_NE(find(window, L"view_items_receive"), nullptr);

    web.clearRequests();
    // At page 0 the previous-page button sends no request.
    click(window, L"btn_receive_upper_page");
    EXPECT_TRUE(web.requests().empty()) << "no page before the first";

    // A later reply's count of 9 is ignored; the count from the first reply still bounds the
    // paging.
    scriptGiftPage(9, "百合");
    click(window, L"btn_receive_down_page");
    EXPECT_EQ(lastRequest().data["pages"].asInt(), 1);
    EXPECT_EQ(window.receivedLog().page, 1);
    EXPECT_EQ(window.receivedLog().pageCount, 3) << "the first reply's count stays";
    EXPECT_EQ(text(window, L"label_ordinal_pages"), L"第 {c #002295DA}2{/c} 页");

    click(window, L"btn_receive_down_page");
    EXPECT_EQ(window.receivedLog().page, 2);
    web.clearRequests();
    // At page 2, the last of 3, the next-page button sends no request.
    click(window, L"btn_receive_down_page");
    EXPECT_TRUE(web.requests().empty()) << "no page past the last";
}

// When a page request is refused, the page index, its label and its rows stay where they were, and
// the same page is asked for on the next press.
TEST_F(WndUseraAcountTest, FailedPageRequestKeepsThePage) {
    scriptGiftPage(3, "玫瑰");
    window.selectPage(CWndUseraAcount::PageReceived);
    web.script("_msg_receive_prop_req", webservice::ScriptedReply::withServiceCode(1));
    click(window, L"btn_receive_down_page");
    EXPECT_EQ(lastRequest().data["pages"].asInt(), 1);
    EXPECT_EQ(window.receivedLog().page, 0);
    EXPECT_EQ(text(window, L"label_ordinal_pages"), L"第 {c #002295DA}1{/c} 页");
    EXPECT_EQ(frame.boxes, std::vector<std::wstring>{CWndUseraAcount::kUnreadableLog});
    EXPECT_TRUE(shows(L"view_items_receive", L"玫瑰")) << "the rows stay";
    scriptGiftPage(3, "玫瑰");
    click(window, L"btn_receive_down_page");
    EXPECT_EQ(lastRequest().data["pages"].asInt(), 1) << "the same page asked again";
    EXPECT_EQ(window.receivedLog().page, 1);
}

// Each log says so when its reply was refused or carried an amount out of
// range, rather than showing an empty list; a readable reply says nothing.
TEST_F(WndUseraAcountTest, RefusedOrOutOfRangeLogsSayTheyCouldNotBeRead) {
    // The price 99999999999 is the amount out of range.
    const std::string refused = R"({"serviceCode": 1})";
    const std::string giftTooDear =
        R"({"serviceCode": 0, "pagesize": 1, "items": [{"userid": 7, "propprice": 99999999999, "propname": "x"}]})";
    const struct {
        const char* type;
        int page;
        std::string reply;
        bool told;
    } cases[] = {
        {"_msg_receive_prop_req", CWndUseraAcount::PageReceived, refused, true},
        {"_msg_receive_prop_req", CWndUseraAcount::PageReceived, giftTooDear, true},
        {"_msg_sendout_prop_req", CWndUseraAcount::PageSent, giftTooDear, true},
        {"_msg_sendout_prop_req", CWndUseraAcount::PageSent, R"({"serviceCode": 0, "pagesize": 1, "items": []})",
         false},
        {"_msg_user_pay_log_req", CWndUseraAcount::PagePayLog, refused, true},
        {"_msg_user_pay_log_req", CWndUseraAcount::PagePayLog,
         R"({"serviceCode": 0, "items": [{"moneynumber": 99999999999, "status": 1}]})", true},
        {"_msg_user_pay_log_req", CWndUseraAcount::PagePayLog, R"({"serviceCode": 0, "items": []})", false},
    };
    // All cases run on the same window; only the message boxes are cleared between them.
    for (const auto& c : cases) {
        frame.boxes.clear();
        script(c.type, c.reply);
        window.selectPage(c.page);
        EXPECT_EQ(frame.boxes.size(), c.told ? 1u : 0u) << c.type << " " << c.reply;
        if (c.told) {
            EXPECT_EQ(frame.boxes.front(), CWndUseraAcount::kUnreadableLog) << c.type;
        }
    }
    // The box log is reached through the box subpage. The second reply's 1e30 is its amount out of
    // range.
    for (const std::string& reply : {refused, std::string(R"({"serviceCode": 0, "items": [{"boxmoney": 1e30}]})")}) {
        frame.boxes.clear();
        script("_msg_user_box_log_req", reply);
        window.selectBoxPage(CWndUseraAcount::BoxLog);
        EXPECT_EQ(frame.boxes, std::vector<std::wstring>{CWndUseraAcount::kUnreadableLog}) << reply;
    }
}

// Counts of 0, 1 and -4 all leave no other page to move to, so neither button sends a request and
// the page stays 0.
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

// Only the sent log was asked for, so the received log's count is still 0.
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
    // The recharge log first asks for period 0.
    EXPECT_EQ(lastRequest().data["nindex"].asInt(), 0);
    EXPECT_EQ(text(window, L"label_user_car_number"), L"本月共充值2卡");
    ASSERT_NE(find(window, L"view_items_pay_log"), nullptr);
    EXPECT_EQ(find(window, L"view_items_pay_log")->GetClass(), L"ViewPayLogUI");
    struct Case {
        int entry;
        int period;
    };
    // Entries 1 and 2 ask for periods 1 and 2; with no entry selected (-1) the request still goes
    // out and carries 2.
    for (const Case& c : {Case{1, 1}, Case{2, 2}, Case{-1, 2}}) {
        combo->SelectItem(c.entry, false, false);
        // The item-select notice is sent by hand, since SelectItem was told not to send one.
        window.GetPaintManager().SendNotify(combo, L"itemselect");
        EXPECT_EQ(lastRequest().data["nindex"].asInt(), c.period) << c.entry;
    }
}

// Labels showing the scripted figures straight after the click mean a new wealth request was
// answered while the exchange window was opened.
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
    // Each entry carries only "status"; the same entry fills both logs.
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
        // Of 100000 entries, 99500 are left out, so 500 rows are shown.
        EXPECT_EQ(notice->GetText(), L"另有 99500 条未显示");
    }
}

// Choosing a page fetches that page only, never the page being left.
TEST_F(WndUseraAcountTest, ChoosingAPageAsksForThatPageOnly) {
    const struct {
        const wchar_t* option;
        std::vector<std::string> asked;
    } cases[] = {
        {L"btn_receive_prop", {"_msg_receive_prop_req"}},
        {L"btn_send_prop", {"_msg_sendout_prop_req"}},
        {L"btn_recharge", {"_msg_user_pay_log_req"}},
        {L"btn_user_wealth", {"_msg_user_wealth_req"}},
    };
    // Only the requests added after `before` are compared, so each option must add exactly its own
    // request.
    for (const auto& c : cases) {
        auto* option = dynamic_cast<ui::COptionUI*>(find(window, c.option));
        ASSERT_NE(option, nullptr);
        const size_t before = requestTypes().size();
        option->Activate();
        const std::vector<std::string> types = requestTypes();
        EXPECT_EQ(std::vector<std::string>(types.begin() + static_cast<std::ptrdiff_t>(before), types.end()), c.asked)
            << win::WideToUtf8(c.option);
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
