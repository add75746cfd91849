// The phone number, the strong box, the recharge log and level keeping.
#include "WebsFixture.h"

#include <limits>
#include <optional>

namespace {

// Every test starts with the user's mobile set to 13800000000, so each check can see whether a
// reply changed it.
class PhoneBoxAndRecharge : public WebsTest {
protected:
    void SetUp() override {
        WebsTest::SetUp();
        context.user->setUserMobile(L"13800000000");
    }

    // Passes a callback into the given request lambda and returns the record it adopted, or null
    // when the callback never ran. The tests' auto cb lambdas forward that callback to the client
    // call.
    template <class Record, class Request>
    std::unique_ptr<Record> fetch(Request request) {
        std::unique_ptr<Record> seen;
        request([&](Record*& record) { seen = libWebsSockt::adopt(record); });
        return seen;
    }

    // Binding and setting share one callback. The result is the code handed over, or nullopt when
    // there was no callback.
    std::optional<int> changePhone(bool binding, const std::wstring& number) {
        std::optional<int> handed;
        auto callback = [&](int& code) { handed = code; };
        if (binding)
            client.requestUserPhoneBinding(7, L"tok", number, callback);
        else
            client.requestUserPhoneSetting(7, L"tok", number, callback);
        return handed;
    }

    // calls counts callback runs, and code starts at -1 so that a missing call is not mistaken for
    // code 0.
    struct Takeout {
        std::unique_ptr<_msg_user_deposit_resp> record;
        int code = -1;
        int calls = 0;
    };
    // Unlike the deposit callback, the takeout callback receives both the record and the service
    // code.
    Takeout takeout() {
        Takeout seen;
        client.requestUserTakeout(7, L"tok", 100, 0, L"box", [&](_msg_user_deposit_resp*& record, int code) {
            ++seen.calls;
            seen.record = libWebsSockt::adopt(record);
            seen.code = code;
        });
        return seen;
    }

    std::optional<std::vector<_tagBoxsLogItems>> boxLog() {
        std::optional<std::vector<_tagBoxsLogItems>> seen;
        client.requestUserBoxLog(7, L"tok", [&](std::vector<_tagBoxsLogItems> items) { seen = std::move(items); });
        return seen;
    }
};

// Maps the flag to the request type under which each phone reply is scripted.
const char* phoneType(bool binding) { return binding ? "_msg_user_phone_binding_req" : "_msg_user_phone_setting_req"; }

}  // namespace

TEST_F(PhoneBoxAndRecharge, PhoneRepliesSetTheNumberOnlyWhenTheServiceTookIt) {
    struct Case {
        const char* data;
        int code;
        const wchar_t* mobile;
    };
    // Only serviceCode 0 together with a newphone changes the user's number. The number becomes
    // the reply's newphone, even when it differs from the one sent or arrives as a JSON number.
    // The code is handed to the callback in every case.
    const Case cases[] = {
        {R"({"serviceCode": 0, "newphone": "13911112222"})", 0, L"13911112222"},
        // The reply's number is the one kept, not the one sent.
        {R"({"serviceCode": 0, "newphone": "13700000000"})", 0, L"13700000000"},
        {R"({"serviceCode": 0, "newphone": 13911112222})", 0, L"13911112222"},
        // A refusal or a reply without a number leaves the number the user has.
        {R"({"serviceCode": 4})", 4, L"13800000000"},
        {R"({"serviceCode": 3, "newphone": "13911112222"})", 3, L"13800000000"},
        {R"({"serviceCode": 0})", 0, L"13800000000"},
    };
    for (bool binding : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(phoneType(binding)) + " " + c.data);
            // Reset before each case, because an accepted case changes the stored number.
            context.user->setUserMobile(L"13800000000");
            reply(phoneType(binding), JsonFromText(c.data));
            EXPECT_EQ(changePhone(binding, L"13911112222"), c.code);
            EXPECT_EQ(context.user->getUserMobile(), c.mobile);
        }
    }
}

// The user's mobile is read inside the callback, so the test fails if the client stores the number
// only after calling back.
TEST_F(PhoneBoxAndRecharge, PhoneNumberIsStoredBeforeTheCallbackRuns) {
    std::wstring seenInCallback;
    client.requestUserPhoneBinding(7, L"tok", L"13922223333",
                                   [&](int&) { seenInCallback = context.user->getUserMobile(); });
    EXPECT_EQ(seenInCallback, L"13922223333");
}

TEST_F(PhoneBoxAndRecharge, NoPhoneReplyLeavesTheUserAlone) {
    for (bool binding : {false, true}) {
        // A 502 with an empty body gives neither a callback nor a change, for both request types.
        replyBody(phoneType(binding), "", 502);
        EXPECT_FALSE(changePhone(binding, L"13911112222"));
        EXPECT_EQ(context.user->getUserMobile(), L"13800000000");
    }
}

TEST_F(PhoneBoxAndRecharge, DepositHandsOverTheBalancesAtFullWidth) {
    // Every amount here except integral is above 32 bits, so each must be carried at 64 bits to
    // compare equal.
    reply("_msg_user_deposit_req",
          JsonFromText(R"({"userid": 7, "money": 5000000000, "integral": 300, "usermoney": 6000000000,
                           "boxsmoney": 7000000000, "userintegral": 8000000000, "boxsintegral": 9000000000})"));
    const auto record =
        fetch<_msg_user_deposit_resp>([&](auto cb) { client.requestUserDeposit(7, L"tok", 5000000000LL, 300, cb); });
    ASSERT_TRUE(record);
    EXPECT_EQ(record->userid, 7);
    EXPECT_EQ(record->money, 5000000000LL);
    EXPECT_EQ(record->integral, 300);
    EXPECT_EQ(record->usermoney, 6000000000LL);
    EXPECT_EQ(record->boxsmoney, 7000000000LL);
    EXPECT_EQ(record->userintegral, 8000000000LL);
    EXPECT_EQ(record->boxsintegral, 9000000000LL);
}

TEST_F(PhoneBoxAndRecharge, RefusedDepositGivesNoRecord) {
    reply("_msg_user_deposit_req", JsonFromText(R"({"serviceCode": 1})"));
    // A refused deposit does not call back at all, unlike a refused takeout.
    EXPECT_FALSE(fetch<_msg_user_deposit_resp>([&](auto cb) { client.requestUserDeposit(7, L"tok", 10, 0, cb); }));
}

TEST_F(PhoneBoxAndRecharge, BadNumbersFailTheStrongBoxReplies) {
    // The user id is a 32-bit number; amounts must fit 64 bits.
    const char* const bad[] = {
        R"({"userid": 5000000000})",
        R"({"usermoney": 1e30})",
        R"({"boxsmoney": 18446744073709551615})",
        R"({"boxsintegral": "12"})",
    };
    // Each bad reply is tried on both deposit and takeout. Neither calls back, even though takeout
    // otherwise calls back on every code.
    for (const char* data : bad) {
        SCOPED_TRACE(data);
        reply("_msg_user_deposit_req", JsonFromText(data));
        EXPECT_FALSE(fetch<_msg_user_deposit_resp>([&](auto cb) { client.requestUserDeposit(7, L"tok", 10, 0, cb); }));
        reply("_msg_user_takeout_req", JsonFromText(data));
        EXPECT_EQ(takeout().calls, 0);
    }
}

TEST_F(PhoneBoxAndRecharge, WithdrawalHandsOverItsRecordWithEveryCode) {
    // Nothing is scripted here, so the values come from the test service's own takeout answer.
    const Takeout done = takeout();
    EXPECT_EQ(done.calls, 1);
    EXPECT_EQ(done.code, 0);
    ASSERT_TRUE(done.record);
    EXPECT_EQ(done.record->money, 10000);
    EXPECT_EQ(done.record->integral, 200);
    EXPECT_EQ(done.record->usermoney, 100000);
    EXPECT_EQ(done.record->userintegral, 3200);

    // On serviceCode 2 the callback still runs once, with code 2 and a record whose plain fields
    // are zero and whose balances are empty optionals.
    reply("_msg_user_takeout_req", JsonFromText(R"({"serviceCode": 2})"));
    const Takeout wrongPassword = takeout();
    EXPECT_EQ(wrongPassword.calls, 1);
    EXPECT_EQ(wrongPassword.code, 2);
    ASSERT_TRUE(wrongPassword.record);
    EXPECT_EQ(wrongPassword.record->userid, 0);
    EXPECT_EQ(wrongPassword.record->money, 0);
    EXPECT_EQ(wrongPassword.record->integral, 0);
    EXPECT_EQ(wrongPassword.record->usermoney, std::nullopt);
    EXPECT_EQ(wrongPassword.record->boxsmoney, std::nullopt);
    EXPECT_EQ(wrongPassword.record->userintegral, std::nullopt);
    EXPECT_EQ(wrongPassword.record->boxsintegral, std::nullopt);
}

TEST_F(PhoneBoxAndRecharge, BoxLogTellsDepositsFromWithdrawals) {
    // With nothing scripted, the log holds a deposit followed by a withdrawal.
    const auto demo = boxLog();
    ASSERT_TRUE(demo);
    ASSERT_EQ(demo->size(), 2u);
    EXPECT_TRUE((*demo)[0].status);
    EXPECT_EQ((*demo)[0].boxmoney, 10000);
    EXPECT_EQ((*demo)[0].boxminute, 200);
    EXPECT_EQ((*demo)[0].createtime, L"2026-12-12 18:00:00");
    EXPECT_FALSE((*demo)[1].status);

    // The flag is inverted relative to the JSON: status 1 reads as false (a withdrawal), while 0
    // or a missing status reads as true. A boxmoney above 32 bits must arrive whole.
    reply("_msg_user_box_log_req",
          JsonFromText(R"({"items": [{"status": 1, "boxmoney": 5000000000}, {"boxminute": 3}, {"status": 0}]})"));
    const auto entries = boxLog();
    ASSERT_TRUE(entries);
    ASSERT_EQ(entries->size(), 3u);
    EXPECT_FALSE((*entries)[0].status);
    EXPECT_EQ((*entries)[0].boxmoney, 5000000000LL);
    EXPECT_TRUE((*entries)[1].status);  // no status: a deposit
    EXPECT_EQ((*entries)[1].boxminute, 3);
    EXPECT_TRUE((*entries)[2].status);
}

TEST_F(PhoneBoxAndRecharge, BoxLogWithoutEntriesCallsBackWithAnEmptyList) {
    // An empty array, a missing items member and items given as an object all call back with an
    // empty list.
    for (const char* data : {R"({"items": []})", R"({"serviceCode": 0})", R"({"items": {"a": {"status": 0}}})"}) {
        SCOPED_TRACE(data);
        reply("_msg_user_box_log_req", JsonFromText(data));
        const auto entries = boxLog();
        ASSERT_TRUE(entries);
        EXPECT_TRUE(entries->empty());
    }
    // A status given as a string fails the whole reply.
    reply("_msg_user_box_log_req", JsonFromText(R"({"items": [{"status": "0"}]})"));
    EXPECT_FALSE(boxLog());
}

// An item reads as paid only for status 0, while status 1 reads false. An orderid given as a
// number becomes its decimal text, so 77 gives "77".
TEST_F(PhoneBoxAndRecharge, PayLogCountsAsPaidOnlyWhatTheServiceReportsPaid) {
    reply("_msg_user_pay_log_req",
          JsonFromText(R"({"items": [{"status": 0, "orderid": "A1", "paynumber": 30, "moneynumber": 300000},
                                     {"status": 1, "orderid": 77}, {"createtime": "2026-12-03"}]})"));
    const auto log = fetch<_msg_user_pay_log_resp>([&](auto cb) { client.requestUserPayLog(7, L"tok", 0, cb); });
    ASSERT_TRUE(log);
    // An absent carnumber reads 0.
    EXPECT_EQ(log->carnumber, 0);
    ASSERT_EQ(log->items.size(), 3u);
    EXPECT_TRUE(log->items[0].status);
    EXPECT_EQ(log->items[0].orderid, L"A1");
    EXPECT_EQ(log->items[0].paynumber, 30);
    EXPECT_EQ(log->items[0].moneynumber, 300000);
    EXPECT_FALSE(log->items[1].status);
    EXPECT_EQ(log->items[1].orderid, L"77");
    // Without a status a recharge is not shown as paid.
    EXPECT_FALSE(log->items[2].status);
    EXPECT_EQ(log->items[2].createtime, L"2026-12-03");
}

TEST_F(PhoneBoxAndRecharge, PayLogOfTheDemoAndWithoutEntries) {
    const auto demo = fetch<_msg_user_pay_log_resp>([&](auto cb) { client.requestUserPayLog(7, L"tok", 1, cb); });
    ASSERT_TRUE(demo);
    EXPECT_EQ(demo->carnumber, 2);
    ASSERT_EQ(demo->items.size(), 2u);
    EXPECT_EQ(demo->items[0].orderid, L"WX7-2");

    // A null items member counts as no entries, and carnumber is still read.
    reply("_msg_user_pay_log_req", JsonFromText(R"({"carnumber": 4, "items": null})"));
    const auto empty = fetch<_msg_user_pay_log_resp>([&](auto cb) { client.requestUserPayLog(7, L"tok", 2, cb); });
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->carnumber, 4);
    EXPECT_TRUE(empty->items.empty());
}

TEST_F(PhoneBoxAndRecharge, RelegationFiguresAndADayGivenAsANumber) {
    const auto demo = fetch<_msg_user_relegation_resp>([&](auto cb) { client.requestUserRelegation(7, L"tok", cb); });
    ASSERT_TRUE(demo);
    EXPECT_EQ(demo->paynum, 2);
    EXPECT_EQ(demo->updatenum, 3);
    EXPECT_EQ(demo->relegationnum, 1);
    EXPECT_EQ(demo->lastday, L"2026-12-31");

    // A lastday given as a number becomes its decimal text, and an absent paynum reads 0.
    reply("_msg_user_relegation_req", JsonFromText(R"({"lastday": 20261231})"));
    const auto numeric =
        fetch<_msg_user_relegation_resp>([&](auto cb) { client.requestUserRelegation(7, L"tok", cb); });
    ASSERT_TRUE(numeric);
    EXPECT_EQ(numeric->lastday, L"20261231");
    EXPECT_EQ(numeric->paynum, 0);
}
