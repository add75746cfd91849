// The red envelope window, the car shop and the refuel window against the
// local room and web services, the web service answering from the room
// service's accounts: what a send or a purchase carries, the checks before
// it, what the replies change, and replies that change nothing.
#include "WebLink.h"
#include "controls/ShownRows.h"
#include "dialogs/CarMallHost.h"
#include "dialogs/RedPagerHost.h"
#include "dialogs/WndCarMall.h"
#include "dialogs/WndCarRefuel.h"
#include "dialogs/WndRedPager.h"
#include "frame/AppPopupMgr.h"
#include "frame/tests/RoomAdminKit.h"
#include "platform/uikit/OptionUI.h"
#include "platform/uikit/TabLayoutUI.h"

namespace {

using namespace roomadmin;

// Host that records every call: `boxes` for tooltips, `tips` for limit tips, `purchased` for car
// names, `refuelled` for "name:fuel" pairs, and a count of wealth refreshes.
class RecordingRedCarHost : public IRedPagerHost, public ICarMallHost {
public:
    int showToolTip(win::HWND, const std::wstring& text) override {
        boxes.push_back(text);
        return 1;
    }
    void showLimitsTip(const std::wstring& text) override { tips.push_back(text); }
    void refreshWealth() override { ++wealthRefreshes; }
    void showCarPurchased(const std::wstring& carName) override { purchased.push_back(carName); }
    void showCarRefuel(const std::wstring& carName, int fuel) override {
        // For example, car 小跑车 with fuel 25 is recorded as L"小跑车:25".
        refuelled.push_back(carName + L":" + std::to_wstring(fuel));
    }

    std::vector<std::wstring> boxes, tips, purchased, refuelled;
    int wealthRefreshes = 0;
};

class RedCarWindows : public RoomAdminTest {
protected:
    // Links the web service to the running room service, names the money 金币, gives the user
    // 500000, and joins the demo user to the open room.
    void SetUp() override {
        RoomAdminTest::SetUp();
        if (HasFatalFailure()) return;
        services::linkWebService(web, *running);
        context->m_pConfig->setAppMoney(L"金币");
        // The tests subtract from this balance. An envelope of 2 takes 20000 and leaves 480000,
        // and the first car takes 50000 and leaves 450000.
        context->getCurrentUser()->setUserMoney(500000);
        // Envelopes are only taken from users in the room.
        _msg_join_room_req join;
        join.roomid = kOpenRoom;
        join.userid = kDemoUser;
        join.usertoken = win::Utf8ToWide(token);
        // The join is sent and then taken from the room service's queue, so the room check below
        // runs after the service has handled it.
        ASSERT_TRUE(context->m_pSendMsg->sendJoinRoom(join));
        ASSERT_TRUE(nextRequest("_msg_join_room_req"));
        // Asked on the service thread: the join was handled before.
        ASSERT_TRUE(running->usersIn(kOpenRoom));
    }
    template <class Window, class... Args>
    std::unique_ptr<Window> open(Args&&... args) {
        // Builds the window over the context and the recording host, plus any extra constructor
        // arguments. It creates the window hidden and pumps so work posted during creation is
        // done. A failed creation is only an EXPECT, so the window is still returned.
        auto window = std::make_unique<Window>(*context, host, std::forward<Args>(args)...);
        EXPECT_TRUE(window->createHidden({}));
        uitest::Pump();
        return window;
    }
    static std::wstring text(CDialogWnd& window, const wchar_t* name) {
        ui::CControlUI* control = window.GetPaintManager().FindControl(name);
        return control ? control->GetText() : L"<none>";
    }
    static void setText(CDialogWnd& window, const wchar_t* name, const std::wstring& value) {
        window.GetPaintManager().FindControl(name)->SetText(value);
    }
    // Unlike `setText`, this also sends "textchanged", which runs the window's per-keystroke
    // check. `setText` alone leaves a field to be checked only at send time.
    static void type(CDialogWnd& window, const wchar_t* name, const std::wstring& value) {
        setText(window, name, value);
        Notify(window, name, L"textchanged");
    }
    static void click(CDialogWnd& window, const wchar_t* name) {
        // The pump after the click lets replies and posted work finish before the test reads any
        // state.
        Notify(window, name);
        uitest::Pump();
    }
    // Fires a click from a control of that name made for the purpose.
    static void clickNamed(CDialogWnd& window, const std::wstring& name) {
        // The control is not in the window's tree, so a test can click names that no row creates,
        // such as malformed details links. There is no pump afterwards.
        ui::CControlUI control;
        control.SetName(name);
        ui::TNotifyUI msg;
        msg.sType = L"click";
        msg.pSender = &control;
        window.Notify(msg);
    }
    static int page(CDialogWnd& window, const wchar_t* tab) {
        auto* pages = dynamic_cast<ui::CTabLayoutUI*>(window.GetPaintManager().FindControl(tab));
        // -2 means the control is missing or is not a tab layout, which differs from any page
        // index.
        return pages ? pages->GetCurSel() : -2;
    }
    // Every text shown under the named view.
    static std::vector<std::wstring> shown(CDialogWnd& window, const wchar_t* view) {
        std::vector<std::wstring> texts;
        ui::CControlUI* found = window.GetPaintManager().FindControl(view);
        if (!found) return texts;
        // The callback always returns nullptr, so the UIFIND_ALL search visits every control under
        // the view. Non-empty texts are collected in visit order, and a missing view gives an
        // empty list.
        found->FindControl(
            [&](ui::CControlUI* control) -> ui::CControlUI* {
                if (!control->GetText().empty()) texts.push_back(control->GetText());
                return nullptr;
            },
            ui::UIFIND_ALL);
        return texts;
    }
    static bool shows(CDialogWnd& window, const wchar_t* view, const std::wstring& text) {
        for (const std::wstring& t : shown(window, view))
            if (t == text) return true;
        return false;
    }
    // The room service's own coin count for the demo user, as opposed to the client's copy of the
    // balance.
    std::int64_t accountMoney() { return running->wealthOf(kDemoUser)->coins; }

    RecordingRedCarHost host;
};

// The amount is typed in ten-thousands, so "3" is sent as price 30000. A lucky envelope has types
// 1, and a successful send turns to the sent page.
TEST_F(RedCarWindows, ANewWindowSendsALuckyEnvelopeOfTheAmountInTenThousands) {
    auto window = open<CWndRedPager>();
    EXPECT_EQ(CWndRedPager::KindLucky, window->kind());
    setText(*window, L"edit_money", L"3");
    setText(*window, L"edit_rednumber", L"10");
    click(*window, L"btn_send_red");
    const auto sent = nextRequest("_msg_red_envelope_req");
    ASSERT_TRUE(sent);
    Json::Value expected = ownPart();
    expected["price"] = Json::Int64(30000);
    expected["number"] = 10;
    expected["types"] = 1;
    expected["status"] = 0;
    expected["sendmsg"] = "";
    EXPECT_EQ(expected, *sent);
    EXPECT_EQ(CWndRedPager::PageSent, page(*window, L"tab_red_pages"));

    // The second send is a plain envelope (types 0). 214749 × 10000 = 2147490000, which is above
    // INT32_MAX (2147483647). The balance is raised to 3000000000 first so the balance check
    // passes.
    click(*window, L"btn_red_plain");
    setText(*window, L"edit_money", L"214749");
    context->getCurrentUser()->setUserMoney(3000000000LL);
    click(*window, L"btn_send_red");
    const auto big = nextRequest("_msg_red_envelope_req");
    ASSERT_TRUE(big);
    EXPECT_EQ(2147490000LL, (*big)["price"].asInt64()) << "the price does not wrap in 32 bits";
    EXPECT_EQ(0, (*big)["types"].asInt());
}

TEST_F(RedCarWindows, ANumberOrAmountThatIsNoPositiveWholeNumberGivesTheBoxAndIsReset) {
    const wchar_t* bad[] = {L"0", L"-3", L"abc", L"", L" ", L"1.5"};
    auto window = open<CWndRedPager>();
    // Each bad text in both fields gives two boxes, number first then amount, and resets the
    // fields to 10 and 1.
    for (const wchar_t* typed : bad) {
        host.boxes.clear();
        type(*window, L"edit_rednumber", typed);
        type(*window, L"edit_money", typed);
        EXPECT_EQ((std::vector<std::wstring>{L"您输入的红包数量有误", L"您输入的红包金额有误"}), host.boxes)
            << win::WideToUtf8(typed);
        EXPECT_EQ(L"10", text(*window, L"edit_rednumber"));
        EXPECT_EQ(L"1", text(*window, L"edit_money"));
    }
    host.boxes.clear();
    type(*window, L"edit_rednumber", L"5");
    EXPECT_TRUE(host.boxes.empty());

    // A field changed without a keystroke is checked when sending.
    setText(*window, L"edit_money", L"-1");
    // The amount -1 was never typed, so only the send-time check catches it. One box appears,
    // nothing is sent and the form page stays.
    click(*window, L"btn_send_red");
    EXPECT_EQ(std::vector<std::wstring>{L"您输入的红包金额有误"}, host.boxes);
    EXPECT_TRUE(nothingSent("_msg_red_envelope_req"));
    EXPECT_EQ(CWndRedPager::PageForm, page(*window, L"tab_red_pages"));
}

TEST_F(RedCarWindows, AnEnvelopeDearerThanTheBalanceIsNotSent) {
    // 29999 is one below the 3 × 10000 = 30000 the envelope costs. The refusal is a limit tip, not
    // a box.
    context->getCurrentUser()->setUserMoney(29999);
    auto window = open<CWndRedPager>();
    setText(*window, L"edit_money", L"3");
    click(*window, L"btn_send_red");
    EXPECT_EQ(std::vector<std::wstring>{L"对不起,你的余额不足！"}, host.tips);
    EXPECT_TRUE(nothingSent("_msg_red_envelope_req"));
    EXPECT_EQ(CWndRedPager::PageForm, page(*window, L"tab_red_pages"));
}

TEST_F(RedCarWindows, TheLogsAndDetailsListTheEnvelopeAndTheDemoUsersWhoGrabbedIt) {
    auto window = open<CWndRedPager>();
    setText(*window, L"edit_money", L"2");
    click(*window, L"btn_send_red");
    ASSERT_TRUE(nextRequest("_msg_red_envelope_req"));
    // 500000 − 2 × 10000 = 480000 in the room service's account.
    EXPECT_EQ(480000, accountMoney());

    click(*window, L"btn_build_red");
    EXPECT_EQ(CWndRedPager::PageLogs, page(*window, L"tab_red_pages"));
    click(*window, L"btn_my_sendout");
    EXPECT_EQ(CWndRedPager::LogSent, page(*window, L"tab_record_pages"));
    // The sent log shows 3 of 10 grabbed and the amount as 2 in ten-thousands of the money name.
    EXPECT_TRUE(shows(*window, L"view_items_sendout", L"已领取3/10"));
    EXPECT_TRUE(shows(*window, L"view_items_sendout", L"2万金币"));
    // An empty list from `uitest::Cuts` is what these tests take as every text shown whole.
    EXPECT_EQ(uitest::Cuts(*window), std::vector<std::string>{}) << "the sent log shows whole";

    // Opens the details of envelope 1 through a link name, which sends one details request and
    // turns to the details page.
    clickNamed(*window, L"btn_resp_info_1");
    EXPECT_EQ(CWndRedPager::PageDetails, page(*window, L"tab_red_pages"));
    EXPECT_EQ(L"小明 的红包", text(*window, L"label_user_name"));
    EXPECT_EQ(L"共{c #E32F26}10{/c}个,已领取{c #E32F26}3{/c}个", text(*window, L"label_number"));
    EXPECT_EQ(1u, webRequests("_msg_red_details_req").size());
    int grabbers = 0;
    // Counts the detail lines that contain "(200", which is the start of the grabbers' user ids
    // such as 20001. Three lines match the three grabs.
    for (const std::wstring& line : shown(*window, L"view_items_details"))
        if (line.find(L"(200") != std::wstring::npos) ++grabbers;
    EXPECT_EQ(3, grabbers);
    EXPECT_EQ(uitest::Cuts(*window), std::vector<std::string>{}) << "the grabs show whole";
}

// The two buttons over the pages mark the one whose page is shown, whoever
// turned the page: the user, a send, a details link or the window's opener.
TEST_F(RedCarWindows, TheButtonOfThePageShownIsMarked) {
    auto window = open<CWndRedPager>();
    // Joins the names of the selected options of the two buttons, or returns "no option" if either
    // button is missing. Exactly one name is expected each time.
    auto marked = [&window]() -> std::wstring {
        std::wstring names;
        for (const wchar_t* name : {L"btn_come_back", L"btn_build_red"}) {
            auto* option = dynamic_cast<ui::COptionUI*>(window->GetPaintManager().FindControl(name));
            if (!option) return L"no option";
            if (option->IsSelected()) names += name;
        }
        return names;
    };
    EXPECT_EQ(L"btn_come_back", marked());
    click(*window, L"btn_build_red");
    EXPECT_EQ(L"btn_build_red", marked());
    // The details page keeps the logs button marked.
    clickNamed(*window, L"btn_resp_info_1");
    EXPECT_EQ(L"btn_build_red", marked());
    click(*window, L"btn_come_back");
    EXPECT_EQ(L"btn_come_back", marked());
    // A page turned by code marks its button just as a click does.
    window->selectTab(CWndRedPager::PageLogs);
    EXPECT_EQ(L"btn_build_red", marked());
    setText(*window, L"edit_money", L"2");
    window->selectTab(CWndRedPager::PageForm);
    click(*window, L"btn_send_red");
    EXPECT_EQ(CWndRedPager::PageSent, page(*window, L"tab_red_pages"));
    EXPECT_EQ(L"btn_come_back", marked());
}

TEST_F(RedCarWindows, PagingFollowsHasPageAndBadIdsOrRefusedDetailsChangeNothing) {
    auto window = open<CWndRedPager>();
    Json::Value log;
    // With haspage 0, the next and previous clicks ask for nothing, so only the log request made
    // on opening the logs is counted.
    log["haspage"] = 0;
    log["items"] = Json::Value(Json::arrayValue);
    web.script("_msg_red_receive_log_req", webservice::ScriptedReply::withData(log));
    click(*window, L"btn_build_red");
    click(*window, L"btn_down_pages");
    click(*window, L"btn_upper_pages");
    EXPECT_EQ(1u, webRequests("_msg_red_receive_log_req").size());

    log["haspage"] = 1;
    web.script("_msg_red_receive_log_req", webservice::ScriptedReply::withData(log));
    // With haspage 1, the received-log click asks for page 0 (the second request) and the next
    // click asks for page 1 (the third). The previous click then asks for page 0 again (the
    // fourth).
    click(*window, L"btn_my_receive");
    click(*window, L"btn_down_pages");
    auto asked = webRequests("_msg_red_receive_log_req");
    ASSERT_EQ(3u, asked.size());
    EXPECT_EQ(1, asked[2]["pages"].asInt());
    EXPECT_EQ(1, window->pageOf(CWndRedPager::LogReceived));
    click(*window, L"btn_upper_pages");
    asked = webRequests("_msg_red_receive_log_req");
    ASSERT_EQ(4u, asked.size());
    EXPECT_EQ(0, asked[3]["pages"].asInt());

    // Link names with no id, a letter before the id, or a negative id send no details request.
    for (const wchar_t* name : {L"btn_resp_info_", L"btn_resp_info_x1", L"btn_resp_info_-4"}) clickNamed(*window, name);
    EXPECT_TRUE(webRequests("_msg_red_details_req").empty());
    // A refused details reply leaves the window on the logs page, although the request was sent.
    web.script("_msg_red_details_req", webservice::ScriptedReply::withServiceCode(1));
    window->requestDetails(1);
    EXPECT_EQ(CWndRedPager::PageLogs, page(*window, L"tab_red_pages"));
    EXPECT_EQ(1u, webRequests("_msg_red_details_req").size());
}

// A log page of 100,000 envelopes shows its first rows and says how many it
// left out; the next page replaces them.
TEST_F(RedCarWindows, ALongLogShowsItsFirstRowsAndHowManyItLeftOut) {
    auto window = open<CWndRedPager>();
    Json::Value log;
    log["haspage"] = 1;
    for (int i = 0; i < 100000; ++i) {
        Json::Value entry;
        entry["respid"] = i + 1;
        entry["userid"] = 20001;
        entry["username"] = "小红";
        entry["robprice"] = 1;
        log["items"].append(entry);
    }
    web.script("_msg_red_receive_log_req", webservice::ScriptedReply::withData(log));
    click(*window, L"btn_build_red");
    auto detailsLinks = [&] {
        int links = 0;
        window->GetPaintManager()
            .FindControl(L"view_items_receive")
            ->FindControl(
                [&](ui::CControlUI* control) -> ui::CControlUI* {
                    links += control->GetName().rfind(L"btn_resp_info_", 0) == 0;
                    return nullptr;
                },
                ui::UIFIND_ALL);
        return links;
    };
    // Only `shownrows::kMaxRows` links are built. This check and the "99500 left out" line
    // together hold only if kMaxRows is 500, since 100000 − 99500 = 500.
    EXPECT_EQ(static_cast<int>(shownrows::kMaxRows), detailsLinks());
    EXPECT_TRUE(shows(*window, L"view_items_receive", L"另有 99500 条未显示"));
    // The next page gets the same scripted reply. Its rows replace the old ones, so the count
    // stays at kMaxRows instead of doubling.
    click(*window, L"btn_down_pages");
    EXPECT_EQ(static_cast<int>(shownrows::kMaxRows), detailsLinks());
}

// A log whose amount is out of range, or a refused one, says it could not
// be read instead of showing an empty list; a good page shows again.
TEST_F(RedCarWindows, AnUnreadableLogSaysSo) {
    auto window = open<CWndRedPager>();
    Json::Value log;
    log["haspage"] = 0;
    Json::Value entry;
    entry["respid"] = 1;
    // 1e30 is too large for any integer amount, so the log cannot be read.
    entry["robprice"] = 1e30;
    log["items"].append(entry);
    // Both the out-of-range amount and a refused reply show the unreadable line instead of an
    // empty list.
    for (const auto& reply :
         {webservice::ScriptedReply::withData(log), webservice::ScriptedReply::withServiceCode(1)}) {
        web.script("_msg_red_receive_log_req", reply);
        click(*window, L"btn_build_red");
        EXPECT_TRUE(shows(*window, L"view_items_receive", CWndRedPager::kUnreadableLog));
    }
    // With a readable amount, the next click drops the unreadable line and shows the entry.
    log["items"][0]["robprice"] = 5;
    web.script("_msg_red_receive_log_req", webservice::ScriptedReply::withData(log));
    click(*window, L"btn_my_receive");
    EXPECT_FALSE(shows(*window, L"view_items_receive", CWndRedPager::kUnreadableLog));
    EXPECT_TRUE(shows(*window, L"view_items_receive", L"领取5金币"));
}

// An empty log says so in its place; the line goes once the log has an
// entry.
TEST_F(RedCarWindows, AnEmptyLogSaysSoUntilItHasEntries) {
    struct Log {
        const wchar_t* button;
        const char* request;
        const wchar_t* view;
        const wchar_t* none;
        const char* amountKey;
        int amount;
        const wchar_t* entryText;
    };
    const Log logs[] = {
        {L"btn_my_receive", "_msg_red_receive_log_req", L"view_items_receive", CWndRedPager::kNoReceivedLog, "robprice",
         5, L"领取5金币"},
        {L"btn_my_sendout", "_msg_red_sendout_log_req", L"view_items_sendout", CWndRedPager::kNoSentLog, "price", 50000,
         L"5万金币"},
    };
    // Each log gets a fresh window, so the first log's state cannot affect the second. Each log
    // shows exactly its "none" line when empty, and loses it once an entry arrives.
    for (const Log& log : logs) {
        SCOPED_TRACE(log.request);
        auto window = open<CWndRedPager>();
        Json::Value reply;
        reply["haspage"] = 0;
        reply["items"] = Json::Value(Json::arrayValue);
        web.script(log.request, webservice::ScriptedReply::withData(reply));
        click(*window, L"btn_build_red");
        click(*window, log.button);
        EXPECT_EQ(std::vector<std::wstring>{log.none}, shown(*window, log.view));
        EXPECT_EQ(uitest::Cuts(*window), std::vector<std::string>{}) << "the line shows whole";

        Json::Value entry;
        entry["respid"] = 1;
        entry["userid"] = 20001;
        entry["username"] = "小红";
        entry["number"] = 10;
        // Received amounts show as plain coins (5 → 领取5金币). Sent amounts show in ten-thousands
        // (50000 → 5万金币).
        entry[log.amountKey] = log.amount;
        reply["items"].append(entry);
        web.script(log.request, webservice::ScriptedReply::withData(reply));
        click(*window, log.button);
        EXPECT_FALSE(shows(*window, log.view, log.none));
        EXPECT_TRUE(shows(*window, log.view, log.entryText));
    }
}

TEST_F(RedCarWindows, ACarPricedAtTheWholeBalanceIsBoughtAndTheReplysBalanceShown) {
    auto window = open<CWndCarMall>();
    // Loads the shop directly; the purchase button of car 1 must then exist.
    window->requestCarMall();
    ASSERT_NE(nullptr, window->GetPaintManager().FindControl(L"btn_purchase_1"));
    EXPECT_EQ(L"立即购买", text(*window, L"btn_purchase_1"));

    // 49999 is one below the price of car 1 (500000 − 450000 = 50000), so the purchase is refused
    // with a tip and never sent.
    context->getCurrentUser()->setUserMoney(49999);
    click(*window, L"btn_purchase_1");
    EXPECT_EQ(std::vector<std::wstring>{L"对不起，您的余额已不足！"}, host.tips);
    EXPECT_TRUE(webRequests("_msg_car_purchase_req").empty());

    context->getCurrentUser()->setUserMoney(50000);
    // At exactly 50000 the purchase goes through. Afterwards the client shows 450000, the
    // account's 500000 − 50000, not 0, which is what subtracting from its own 50000 would give.
    click(*window, L"btn_purchase_1");
    const auto bought = webRequests("_msg_car_purchase_req");
    ASSERT_EQ(1u, bought.size());
    EXPECT_EQ(1, bought[0]["carid"].asInt());
    EXPECT_EQ(450000, accountMoney());
    EXPECT_EQ(450000, context->getCurrentUser()->getUserMoney()) << "the account's balance, not the label's";
    EXPECT_EQ(1, host.wealthRefreshes);
    EXPECT_EQ(std::vector<std::wstring>{L"小跑车"}, host.purchased);
    EXPECT_EQ(L"已经购买", text(*window, L"btn_purchase_1"));
    EXPECT_FALSE(window->GetPaintManager().FindControl(L"btn_purchase_1")->IsEnabled());

    // A refused purchase changes nothing.
    web.script("_msg_car_purchase_req", webservice::ScriptedReply::withServiceCode(1));
    click(*window, L"btn_purchase_2");
    EXPECT_EQ(1u, host.purchased.size());
    EXPECT_EQ(450000, context->getCurrentUser()->getUserMoney());
}

TEST_F(RedCarWindows, TheShopShowsEveryCarsTextsWhole) {
    auto window = open<CWndCarMall>();
    window->requestCarMall();
    ASSERT_NE(nullptr, window->GetPaintManager().FindControl(L"btn_purchase_1"));
    EXPECT_EQ(uitest::Cuts(*window), std::vector<std::string>{});
}

TEST_F(RedCarWindows, ACostIsLitresTimesBothPriceFiguresInSixtyFourBits) {
    // `costOf` multiplies the litres by both price figures in 64 bits. For example, 2147483647 × 2
    // × 3 = 12884901882, and 100000³ = 1e15, both beyond 32 bits.
    const struct {
        int litres, caroil, priceoil;
        std::int64_t cost;
    } cases[] = {
        {5, 1, 10, 50}, {0, 1, 10, 0}, {2147483647, 2, 3, 12884901882LL}, {100000, 100000, 100000, 1000000000000000LL}};
    for (const auto& c : cases) EXPECT_EQ(c.cost, CWndCarRefuel::costOf(c.litres, c.caroil, c.priceoil));
}

TEST_F(RedCarWindows, RefuellingShowsThePriceAndCostSendsTheLitresAndEndsWithTheNewFuel) {
    // Buys car 1 and loads the user's cars straight through the message sender, ignoring the
    // results, so the refuel window has a car. The balance is read afterwards, so `before` already
    // excludes the purchase.
    context->m_pSendMsg->requestCarPurchase(kDemoUser, context->getCurrentUser()->getUserToken(), 1,
                                            [](std::int64_t&) {});
    context->m_pSendMsg->requestCarMine(kDemoUser, context->getCurrentUser()->getUserToken(), [](bool) {});
    ASSERT_EQ(1u, context->m_pConfig->getMyCarList().size());
    const std::int64_t before = accountMoney();

    CWndCarRefuel window(*context, host, 1);
    // The window runs modally, and the lambda drives it from inside the loop. The result is the
    // code the window closed with.
    const ui::UINT result = RunModalWith<CWndCarRefuel>(window, [&](CWndCarRefuel& w) {
        type(w, L"edit_refuel_size", L"5");
        // The cost label stays empty until a price is known.
        EXPECT_EQ(L"", text(w, L"label_user_price")) << "no cost before the price";
        w.requestOilPrice();
        EXPECT_EQ(L"今日油价 每{b}{c #00FF0000}10{/c}{/b}金币 1升", text(w, L"label_price_oil"));
        // Right after the price arrives, the cost shows 0 even with 5 in the field. The cost is
        // worked out again only on the next "textchanged".
        EXPECT_EQ(L"您本次加油将支付 {b}{c #00FF0000}0{/c}{/b} 金币", text(w, L"label_user_price"));
        type(w, L"edit_refuel_size", L"5");
        // 50 matches costOf(5, 1, 10), with the price of 10 shown above.
        EXPECT_EQ(L"您本次加油将支付 {b}{c #00FF0000}50{/c}{/b} 金币", text(w, L"label_user_price"));
        // Litres of 0, -5 or "x" are refused on confirm without any request.
        for (const wchar_t* none : {L"0", L"-5", L"x"}) {
            setText(w, L"edit_refuel_size", none);
            Notify(w, L"btn_confirm");
        }
        EXPECT_TRUE(webRequests("_msg_car_refuel_req").empty());
        web.script("_msg_car_refuel_req", webservice::ScriptedReply::withServiceCode(1));
        setText(w, L"edit_refuel_size", L"5");
        // The refused refuel is sent (the first request), but the window stays open and reports no
        // refuel.
        Notify(w, L"btn_confirm");
        EXPECT_TRUE(host.refuelled.empty()) << "a failed refuel keeps the window";
        web.clearScripts();
        // After the scripts are cleared, the second request succeeds. It carries 5 litres for car
        // 1, costs 50, reports the car with fuel 25, stores that fuel in the config, and closes
        // the window with kChanged.
        Notify(w, L"btn_confirm");
    });
    EXPECT_EQ(CDialogWnd::kChanged, result);
    const auto sent = webRequests("_msg_car_refuel_req");
    ASSERT_EQ(2u, sent.size());
    EXPECT_EQ(5, sent[1]["oilsize"].asInt());
    EXPECT_EQ(1, sent[1]["carid"].asInt());
    EXPECT_EQ(before - 50, accountMoney());
    EXPECT_EQ(std::vector<std::wstring>{L"小跑车:25"}, host.refuelled);
    EXPECT_EQ(1, host.wealthRefreshes);
    EXPECT_EQ(25, context->m_pConfig->getMyCarList()[0].caroil);
}

TEST_F(RedCarWindows, ThePopupManagerKeepsOneEnvelopeWindowAndRunsTheShopModally) {
    // Built with no skin observer.
    CAppPopupMgr popups(nullptr, context.get());
    // The envelope window is kept, not made per call. Closing it only hides it, so the kept
    // pointer stays valid for the next show.
    popups.showRedPager({}, CWndRedPager::PageLogs, 0);
    auto* pager = popups.findKept<CWndRedPager>();
    ASSERT_NE(nullptr, pager);
    EXPECT_TRUE(pager->IsWindowVisible());
    EXPECT_EQ(CWndRedPager::PageLogs, page(*pager, L"tab_red_pages"));
    click(*pager, L"btn_close");
    EXPECT_FALSE(pager->IsWindowVisible());

    // The details page shows only once the envelope's grabs arrive.
    web.script("_msg_red_details_req", webservice::ScriptedReply::withServiceCode(1));
    // The same kept window is shown again. The details reply is refused, so the window stays on
    // the logs page while the request still carries envelope 7.
    popups.showRedPager({}, CWndRedPager::PageDetails, 7);
    EXPECT_EQ(pager, popups.findKept<CWndRedPager>());
    EXPECT_TRUE(pager->IsWindowVisible());
    EXPECT_EQ(CWndRedPager::PageLogs, page(*pager, L"tab_red_pages"));
    EXPECT_EQ(7, webRequests("_msg_red_details_req").at(0)["respid"].asInt());

    bool shopShown = false;
    // Queued before `showCarMall`, so it runs inside the shop's modal loop. It scans handles for
    // the first window of the shop's type, lays it out, and records whether car 3's button exists.
    // It then closes the shop, which lets `showCarMall` return.
    g_idle_add(
        [](gpointer shown) -> gboolean {
            CWndCarMall* mall = nullptr;
            for (std::uint64_t id = 1; id <= 4096 && !mall; ++id)
                mall = dynamic_cast<CWndCarMall*>(ui::CWindowWnd::FromHandle(ui::HWND(id)));
            if (!mall) return G_SOURCE_CONTINUE;
            mall->GetPaintManager().UpdateLayout();
            *static_cast<bool*>(shown) = mall->GetPaintManager().FindControl(L"btn_purchase_3") != nullptr;
            Notify(*mall, L"btn_close");
            return G_SOURCE_REMOVE;
        },
        &shopShown);
    popups.showCarMall({});
    EXPECT_TRUE(shopShown) << "the shop showed the cars on sale";
}

}  // namespace
