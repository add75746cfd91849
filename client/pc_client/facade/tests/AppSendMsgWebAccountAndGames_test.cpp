// The facade's phone, strong box, recharge, ranking, turntable and backpack
// operations against the local web service over loopback.
#include "facade/AppSendMsg.h"

#include "FacadeTestHost.h"
#include "WebFacadeTest.h"
#include "WebService.h"

#include <gtest/gtest.h>

#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Adds nothing of its own; facade, web, host and onlyRequest come from WebFacadeTest.
class RequestFacadeAccountAndGames : public WebFacadeTest {};

// One forwarder: makes its request as caller 12 with his own token and says
// how many entries (or records) its callback received.
struct CountingForwarder {
    // The request type the service must receive, also the trace label and the key into the
    // expected counts.
    const char* type;
    // Runs one request and returns what its callback saw: 1 for a record or a zero code, the entry
    // count for lists, 0 when no callback ran.
    std::function<int(CAppSendMsg&)> request;
};

template <class Record>
CAppSendMsg::RecordCallback<Record> Count(int& received) {
    // adopt takes the record and the temporary owner frees it at once; only a non-null record
    // counts, so no reply leaves received at 0.
    return [&received](Record*& record) { received += libWebsSockt::adopt(record) != nullptr; };
}

// The same token is sent by every row and checked in the request after each one.
const std::wstring kToken = L"caller-token";

std::vector<CountingForwarder> CountingForwarders() {
    return {
        {"_msg_user_phone_setting_req",
         [](CAppSendMsg& f) {
             int code = -1;
             // The code callback takes int&; only code 0 counts as received.
             f.requestUserPhoneSetting(12, kToken, L"13900000000", [&](int& c) { code = c; });
             return code == 0 ? 1 : 0;
         }},
        {"_msg_user_phone_binding_req",
         [](CAppSendMsg& f) {
             int code = -1;
             f.requestUserPhoneBinding(12, kToken, L"13900000000", [&](int& c) { code = c; });
             return code == 0 ? 1 : 0;
         }},
        {"_msg_user_deposit_req",
         [](CAppSendMsg& f) {
             int received = 0;
             // 5000000000 is beyond a 32-bit int, so this row runs the int64_t amount path;
             // propmoney is 1.
             f.requestUserDeposit(12, kToken, 5000000000LL, 1, Count<_msg_user_deposit_resp>(received));
             return received;
         }},
        {"_msg_user_takeout_req",
         [](CAppSendMsg& f) {
             int received = 0;
             f.requestUserTakeout(12, kToken, 1, 2, L"box", [&](_msg_user_deposit_resp*& record, int code) {
                 // Counts only when a record exists and the code is 0, and frees the record
                 // through adopt either way.
                 received += libWebsSockt::adopt(record) != nullptr && code == 0;
             });
             return received;
         }},
        {"_msg_user_box_log_req",
         [](CAppSendMsg& f) {
             int received = 0;
             // Returns the list size, so the two-entry reply yields 2.
             f.requestUserBoxLog(12, kToken, [&](std::list<_tagBoxsLogItems> items) { received = int(items.size()); });
             return received;
         }},
        {"_msg_user_pay_log_req",
         [](CAppSendMsg& f) {
             int received = 0;
             f.requestUserPayLog(12, kToken, 1, Count<_msg_user_pay_log_resp>(received));
             return received;
         }},
        {"_msg_user_relegation_req",
         [](CAppSendMsg& f) {
             int received = 0;
             f.requestUserRelegation(12, kToken, Count<_msg_user_relegation_resp>(received));
             return received;
         }},
        {"_msg_room_manage_list_req",
         [](CAppSendMsg& f) {
             int received = 0;
             f.requestRoomManageList(12, kToken, 10001, 0, [&](std::list<_tagRoomManageItems> items, int pagesize) {
                 // A page size other than 1 turns the result into -1, which never matches the
                 // expected 2.
                 received = pagesize == 1 ? int(items.size()) : -1;
             });
             return received;
         }},
        {"_msg_room_user_top_req",
         [](CAppSendMsg& f) {
             int received = 0;
             f.requestRoomUserTop(12, kToken, 10001, 0,
                                  [&](std::list<_tagRoomUserTopItems> items) { received = int(items.size()); });
             return received;
         }},
        {"_msg_turntable_items_req",
         [](CAppSendMsg& f) {
             int received = 0;
             f.requestTurntableItems(12, kToken, Count<_msg_turntable_items_resp>(received));
             return received;
         }},
        {"_msg_start_rotary_req",
         [](CAppSendMsg& f) {
             int received = 0;
             f.requestStartRotary(12, kToken, 1, Count<_msg_turntable_luck_resp>(received));
             return received;
         }},
        {"_msg_rotary_log_all_req",
         [](CAppSendMsg& f) {
             int received = 0;
             f.requestRotaryLogAll(12, kToken, Count<_msg_turntable_lottery_log_resp>(received));
             return received;
         }},
        {"_msg_rotary_log_mys_req",
         [](CAppSendMsg& f) {
             int received = 0;
             f.requestRotaryLogMys(12, kToken, Count<_msg_turntable_lottery_log_resp>(received));
             return received;
         }},
        {"_msg_user_rucksack_req",
         [](CAppSendMsg& f) {
             int received = 0;
             f.requestUserRucksack(12, kToken, Count<_msg_user_rucksack_resp>(received));
             return received;
         }},
    };
}

TEST_F(RequestFacadeAccountAndGames, EachForwarderSendsWhatTheCallerGivesAndHandsTheReplyOn) {
    // Only the three list rows expect 2 entries; every other row expects 1.
    const std::map<std::string, int> expected = {
        {"_msg_user_box_log_req", 2}, {"_msg_room_manage_list_req", 2}, {"_msg_room_user_top_req", 2}};
    for (const CountingForwarder& forwarder : CountingForwarders()) {
        SCOPED_TRACE(forwarder.type);
        // Clearing first leaves only this row's request for onlyRequest to inspect.
        web.clearRequests();
        const auto found = expected.find(forwarder.type);
        // A row missing from the map expects 1, so the count shows the reply reached the caller.
        EXPECT_EQ(forwarder.request(facade), found == expected.end() ? 1 : found->second);
        const auto sent = onlyRequest();
        // The request type must be exactly the row's own.
        EXPECT_EQ(sent.type, forwarder.type);
        // Not the signed-in user: these operations send the caller's values.
        EXPECT_EQ(sent.data["userid"].asInt(), 12);
        EXPECT_EQ(sent.data["usertoken"].asString(), "caller-token");
    }
}

TEST_F(RequestFacadeAccountAndGames, RefusedWithdrawalStillHandsOverItsRecordAndCode) {
    // Service code 2 marks the withdrawal as refused.
    web.script("_msg_user_takeout_req", webservice::ScriptedReply::withServiceCode(2));
    std::vector<int> codes;
    std::unique_ptr<_msg_user_deposit_resp> record;
    facade.requestUserTakeout(7, L"token-7", 10, 0, L"wrong", [&](_msg_user_deposit_resp*& r, int code) {
        // Ownership moves into the unique_ptr, so the record can be checked non-null and is freed
        // when the test ends.
        record = libWebsSockt::adopt(r);
        codes.push_back(code);
    });
    // Exactly one callback, carrying the refusal code unchanged.
    EXPECT_EQ(codes, std::vector<int>{2});
    ASSERT_TRUE(record);
    // The box password goes out verbatim, wrong or not.
    EXPECT_EQ(onlyRequest().data["boxpasswd"].asString(), "wrong");
}

TEST_F(RequestFacadeAccountAndGames, PhoneCodeComesBackWhateverItsValue) {
    // A known mobile lets the test see whether each reply changed it.
    host.m_user->setUserMobile(L"13800000000");
    web.script("_msg_user_phone_binding_req", webservice::ScriptedReply::withServiceCode(3));
    std::vector<int> codes;
    facade.requestUserPhoneBinding(7, L"token-7", L"13900000000", [&](int& code) { codes.push_back(code); });
    // A binding refused with code 3 reaches the caller and leaves the mobile unchanged.
    EXPECT_EQ(codes, std::vector<int>{3});
    EXPECT_EQ(host.m_user->getUserMobile(), L"13800000000");

    // The unscripted setting is expected to get code 0 and change the mobile to the new number.
    facade.requestUserPhoneSetting(7, L"token-7", L"13900000000", [&](int& code) { codes.push_back(code); });
    EXPECT_EQ(codes, (std::vector<int>{3, 0}));
    EXPECT_EQ(host.m_user->getUserMobile(), L"13900000000");
}

// Under the address sanitizer a record that nobody freed shows as a leak.
TEST_F(RequestFacadeAccountAndGames, RecordsWithoutACallbackAreFreed) {
    // nullptr makes each callback empty, so the record forwarders free their records through adopt
    // and the list forwarders drop their entries.
    facade.requestUserTakeout(7, L"token-7", 1, 0, L"box", nullptr);
    facade.requestUserDeposit(7, L"token-7", 1, 0, nullptr);
    facade.requestStartRotary(7, L"token-7", 1, nullptr);
    facade.requestUserRucksack(7, L"token-7", nullptr);
    facade.requestUserBoxLog(7, L"token-7", nullptr);
    facade.requestRoomManageList(7, L"token-7", 10001, 0, nullptr);
    // All six requests are still sent without a callback.
    EXPECT_EQ(web.requests().size(), 6u);
}

TEST(RequestFacadeAccountAndGamesUnreachable, NoCallbackWhenTheServiceCannotBeReached) {
    FacadeTestHost host;
    // Loopback port 1; the test relies on nothing answering there.
    host.m_webUrl = L"http://127.0.0.1:1/";
    CAppSendMsg facade(host, host);
    int calls = 0;
    // Frees its record if it ever runs, so a wrong call fails the count without also leaking.
    facade.requestUserTakeout(7, L"t", 1, 0, L"box", [&](_msg_user_deposit_resp*& record, int) {
        ++calls;
        libWebsSockt::adopt(record);
    });
    facade.requestUserPhoneSetting(7, L"t", L"1", [&](int&) { ++calls; });
    facade.requestUserBoxLog(7, L"t", [&](std::list<_tagBoxsLogItems>) { ++calls; });
    // An unreachable service means no callback at all, not a callback with an error code.
    EXPECT_EQ(calls, 0);
}

}  // namespace
