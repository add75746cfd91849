// The payout windows against the local web and room services: the figures
// as the services report them, the collect button before and after, what a
// collection sends, and refusals that keep the window as it was.
#include "channels/ChannelRecords.h"
#include "dialogs/PayoutText.h"
#include "dialogs/WndRoomConsume.h"
#include "dialogs/WndRoomReward.h"
#include "dialogs/WndRoomWages.h"

#include "config/AppConfig.h"
#include "frame/tests/RoomAdminKit.h"

namespace {

using namespace roomadmin;

// Fixture for the payout windows. Each test opens its window itself; the local web and room
// services answer with their own figures unless a test scripts a reply.
class RoomPayouts : public RoomAdminTest {
protected:
    // The money name set below is what the wages window shows as its unit labels, so the unit
    // checks there depend on this step.
    void SetUp() override {
        RoomAdminTest::SetUp();
        // If the base setup failed fatally, the context may be unusable, so the money name is not
        // set.
        if (HasFatalFailure()) return;
        context->m_pConfig->setAppMoney(L"金币");
    }
    template <class Window>
    std::unique_ptr<Window> open() {
        // Each window is built over the shared context and created hidden. Pumping once lets any
        // work queued during creation run before the test reads controls.
        auto window = std::make_unique<Window>(*context);
        EXPECT_TRUE(window->createHidden({}));
        uitest::Pump();
        return window;
    }
    // The control name must exist in the window's layout, because the found control is used
    // directly.
    static std::wstring text(CDialogWnd& window, const wchar_t* name) {
        return window.GetPaintManager().FindControl(name)->GetText();
    }
    // This always looks at `btn_confirm`, the collect button that every payout test watches.
    static bool enabled(CDialogWnd& window) {
        return window.GetPaintManager().FindControl(L"btn_confirm")->IsEnabled();
    }
    // Pumping after the notification lets the request go out and its reply update the window
    // before the test asserts.
    static void click(CDialogWnd& window, const wchar_t* name) {
        Notify(window, name);
        uitest::Pump();
    }
    // Queues a reply carrying `data` for the next request of `type`, in place of the service's own
    // figures.
    void script(const std::string& type, Json::Value data) {
        web.script(type, webservice::ScriptedReply::withData(std::move(data)));
    }
};

TEST_F(RoomPayouts, ConsumeShowsItsFiguresAndCollectsWhatTheReplySaid) {
    auto window = open<CWndRoomConsume>();
    EXPECT_EQ(L"领奖励", text(*window, L"btn_confirm"));
    EXPECT_FALSE(enabled(*window));
    // With nothing scripted, the service's own reply supplies 52000, 1300, 88000 and a reward of
    // 520.
    window->requestConsume();
    EXPECT_EQ(L"52000", text(*window, L"label_pastsnumber"));
    EXPECT_EQ(L"1300", text(*window, L"label_todaynumber"));
    EXPECT_EQ(L"88000", text(*window, L"label_monthnumber"));
    // The reward figure sits inside colour markup, and the unit comes from the money name set in
    // SetUp.
    EXPECT_EQ(L"今日可领奖励{c #00F97A7A}520{/c}金币", text(*window, L"label_rewardmoney"));
    EXPECT_EQ(L"领奖励", text(*window, L"btn_confirm"));
    EXPECT_TRUE(enabled(*window));

    // The label is not what goes out: the reply's figures do.
    window->GetPaintManager().FindControl(L"label_pastsnumber")->SetText(L"999");
    click(*window, L"btn_confirm");
    // Gathers the bodies of every request of this type that the web service received, oldest
    // first.
    const auto sent = webRequests("_msg_receive_consume_req");
    ASSERT_EQ(1u, sent.size());
    // Sends 520 and 52000 even though the label now reads 999, which shows the figures come from
    // the stored reply.
    EXPECT_EQ(520, sent[0]["money"].asInt64());
    EXPECT_EQ(52000, sent[0]["consume"].asInt64());
    EXPECT_EQ(kDemoUser, sent[0]["userid"].asInt());
    EXPECT_EQ(kOpenRoom, sent[0]["roomid"].asInt());
    // A successful collection changes the sentence to its collected form and disables the button.
    EXPECT_EQ(L"今日已领奖励{c #00F97A7A}520{/c}金币", text(*window, L"label_rewardmoney"));
    EXPECT_EQ(L"已领取", text(*window, L"btn_confirm"));
    EXPECT_FALSE(enabled(*window));
    // Checks the user's money that the context holds once the collection's reply has been handled.
    EXPECT_EQ(101020, context->getCurrentUser()->getUserMoney());
}

TEST_F(RoomPayouts, ConsumeSendsEvenWithNothingToCollect) {
    auto window = open<CWndRoomConsume>();
    // The collect button is clicked before any request. A collection still goes out, carrying a
    // money of 0.
    click(*window, L"btn_confirm");
    const auto sent = webRequests("_msg_receive_consume_req");
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(0, sent[0]["money"].asInt64());
}

// Each case below leaves the button disabled with the collected caption, whether the figure is
// zero, already collected or negative.
TEST_F(RoomPayouts, AZeroOrCollectedRewardLeavesTheButtonDisabledAndSendsNothing) {
    const struct {
        int hasstatus;
        int rewardmoney;
        int goodnumber;
        const wchar_t* sentence;
    } cases[] = {{0, 0, 3, L"今日可领奖励{c #00F97A7A}0{/c}金币"},
                 {1, 200, 3, L"今日已领奖励{c #00F97A7A}200{/c}金币"},
                 {0, -7, 3, L"今日可领奖励{c #00F97A7A}-7{/c}金币"}};
    auto window = open<CWndRoomReward>();
    for (const auto& c : cases) {
        Json::Value data;
        data["hasstatus"] = c.hasstatus;
        data["rewardmoney"] = c.rewardmoney;
        data["goodnumber"] = c.goodnumber;
        data["usernumber"] = 40;
        data["addressnumber"] = 8;
        // Every case runs on the same window, so each scripted reply replaces the figures of the
        // case before it.
        script("_msg_room_reward_req", data);
        window->requestReward();
        EXPECT_EQ(c.sentence, text(*window, L"label_rewardmoney"));
        EXPECT_EQ(L"已领取", text(*window, L"btn_confirm"));
        EXPECT_FALSE(enabled(*window));
        // The non-positive figures are also clicked, so that the final check covers a click on
        // them as well.
        if (c.rewardmoney <= 0) click(*window, L"btn_confirm");
    }
    EXPECT_TRUE(webRequests("_msg_receive_reward_req").empty());
}

TEST_F(RoomPayouts, RewardWithoutGoodUsersSendsNothingWithThemCollects) {
    auto window = open<CWndRoomReward>();
    // Clicking before any reply has arrived must not send anything.
    click(*window, L"btn_confirm");
    Json::Value data;
    data["hasstatus"] = 0;
    data["rewardmoney"] = 200;
    data["goodnumber"] = 0;
    // A reply with goodnumber 0 enables the button, yet the click that follows sends no
    // collection.
    script("_msg_room_reward_req", data);
    window->requestReward();
    EXPECT_TRUE(enabled(*window));
    click(*window, L"btn_confirm");
    EXPECT_TRUE(webRequests("_msg_receive_reward_req").empty());

    // Dropping the scripts lets the service answer with its own figures: 40 users, 3 good and 8
    // addresses.
    web.clearScripts();
    window->requestReward();
    EXPECT_EQ(L"40", text(*window, L"label_usernumber"));
    EXPECT_EQ(L"3", text(*window, L"label_goodnumber"));
    EXPECT_EQ(L"8", text(*window, L"label_addressnumber"));
    click(*window, L"btn_confirm");
    const auto sent = webRequests("_msg_receive_reward_req");
    ASSERT_EQ(1u, sent.size());
    // The collection carries the reply's money of 200 and its good-user count of 3.
    EXPECT_EQ(200, sent[0]["money"].asInt());
    EXPECT_EQ(3, sent[0]["number"].asInt());
    EXPECT_EQ(L"今日已领奖励{c #00F97A7A}200{/c}金币", text(*window, L"label_rewardmoney"));
    EXPECT_FALSE(enabled(*window));
}

// A refused collection says so and leaves the button for another try; a
// refused payout reply shows nothing collected and nothing to collect.
TEST_F(RoomPayouts, ARefusedCollectionSaysSoAndARefusedPayoutShowsNothingCollected) {
    auto window = open<CWndRoomReward>();
    window->requestReward();
    // The collection is refused with service code 3. The request is still counted, but the window
    // reverts so another try is possible.
    web.script("_msg_receive_reward_req", webservice::ScriptedReply::withServiceCode(3));
    click(*window, L"btn_confirm");
    EXPECT_EQ(1u, webRequests("_msg_receive_reward_req").size());
    EXPECT_EQ(payout::kNotCollected, text(*window, L"label_rewardmoney"));
    EXPECT_EQ(L"领奖励", text(*window, L"btn_confirm"));
    EXPECT_TRUE(enabled(*window));

    // The refusal is scripted before the consume window opens, so its very first request gets code
    // 2.
    web.script("_msg_room_consume_req", webservice::ScriptedReply::withServiceCode(2));
    auto consume = open<CWndRoomConsume>();
    consume->requestConsume();
    EXPECT_EQ(L"领奖励", text(*consume, L"btn_confirm"));
    EXPECT_FALSE(enabled(*consume));
    // After a refused payout reply, the reward sentence stays empty and the button stays disabled.
    EXPECT_EQ(L"", text(*consume, L"label_rewardmoney"));
}

TEST_F(RoomPayouts, WagesAskTheRoomServiceAndCollectTheFiguresKept) {
    auto window = open<CWndRoomWages>();
    EXPECT_EQ(L"金币", text(*window, L"label_pastunit"));
    EXPECT_EQ(L"金币", text(*window, L"label_cansunit"));
    EXPECT_EQ(L"金币", text(*window, L"label_todayunit"));
    EXPECT_EQ(L"领工资", text(*window, L"btn_confirm"));
    EXPECT_FALSE(enabled(*window));
    window->requestWages();
    // `nextRequest` returns the next request of this type the room service took, or nothing if
    // none came. The wages request carries only the sender's own part.
    const auto asked = nextRequest("_msg_user_wages_req");
    ASSERT_TRUE(asked);
    EXPECT_EQ(ownPart(), *asked);

    // The wage figures are fed straight into the window through `fillWages`, without going through
    // a service reply.
    _tagUserWagesResp wages;
    wages.pastwages = 1200;
    wages.canswages = 300;
    wages.todaywages = 50;
    wages.is_status = 0;
    wages.onlinetime = 5;
    wages.todaystime = 2;
    wages.moneywages = 300;
    wages.onlinedate = L"2026-12-12{c #00FF0000}";
    window->fillWages(wages);
    EXPECT_EQ(L"1200", text(*window, L"label_pastwages"));
    EXPECT_EQ(L"300", text(*window, L"label_canswages"));
    EXPECT_EQ(L"50", text(*window, L"label_todaywages"));
    EXPECT_EQ(L"您在本房间昨日(2026-12-12{{c #00FF0000})在线{c #00F97A7A}5{/c}小时", text(*window, L"label_pasttime"));
    EXPECT_EQ(L"今日在线{c #00F97A7A}2{/c}小时", text(*window, L"label_todaytime"));
    EXPECT_EQ(L"今日可领工资{c #00F97A7A}300{/c}金币", text(*window, L"label_cansmoney"));
    EXPECT_EQ(L"领工资", text(*window, L"btn_confirm"));
    EXPECT_TRUE(enabled(*window));

    // Editing the label does not change what goes out. The limit of 300 and the time of 5 come
    // from the figures kept by `fillWages`.
    window->GetPaintManager().FindControl(L"label_canswages")->SetText(L"1");
    click(*window, L"btn_confirm");
    const auto sent = webRequests("_msg_receive_wages_req");
    ASSERT_EQ(1u, sent.size());
    EXPECT_EQ(300, sent[0]["limit"].asInt());
    EXPECT_EQ(5, sent[0]["time"].asInt());
    EXPECT_EQ(L"今日已领工资{c #00F97A7A}300{/c}金币", text(*window, L"label_cansmoney"));
    EXPECT_FALSE(enabled(*window));

    // A second request disables the button but keeps the earlier figures until a new reply
    // arrives.
    window->requestWages();
    EXPECT_EQ(L"领工资", text(*window, L"btn_confirm"));
    EXPECT_FALSE(enabled(*window));
    EXPECT_EQ(L"1200", text(*window, L"label_pastwages")) << "the previous figures until the reply";
}

}  // namespace
