// The facade's web side against the local web service over loopback.
#include "facade/AppSendMsg.h"

#include "FacadeTestHost.h"
#include "WebFacadeTest.h"
#include "WebService.h"

#include <gtest/gtest.h>

#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

namespace {

// Each test gets a web service started in SetUp with its demo replies, a host whose user is 7 with
// "token-7", and a facade bound to that host.
class RequestFacadeWeb : public WebFacadeTest {};

// One table row. `type` is the request name that the service's log must show for the request the
// closure makes.
struct SignedInRequest {
    const char* type;
    // Makes the request; true when the callback received a record.
    std::function<bool(CAppSendMsg&)> request;
};

TEST_F(RequestFacadeWeb, TheHallRequestsCarryTheSignedInUserWithoutTheCallerNamingHim) {
    // Each row makes exactly one request. The loop clears the service's log first, so onlyRequest
    // sees only that row's request.
    const std::vector<SignedInRequest> cases = {
        {"_msg_init_res_conf_req",
         [](CAppSendMsg& f) {
             bool received = false;
             f.requestInitResConf(Receive<_msg_init_res_conf_resp>(received));
             return received;
         }},
        {"_msg_hall_nav_req",
         [](CAppSendMsg& f) {
             bool received = false;
             f.requestHallNav(Receive<_msg_hall_nav_resp>(received));
             return received;
         }},
        {"_msg_child_nav_items_req",
         [](CAppSendMsg& f) {
             bool received = false;
             f.requestChildNavItems(2, 3, 11, Receive<_msg_child_nav_items_resp>(received));
             return received;
         }},
        {"_msg_parent_nav_items_req",
         [](CAppSendMsg& f) {
             bool received = false;
             f.requestParentNavItems(2, 3, 11, Receive<_msg_parent_nav_items_resp>(received));
             return received;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        // Without this, onlyRequest would find the earlier rows' requests too and fail its check
        // for exactly one.
        web.clearRequests();
        EXPECT_TRUE(c.request(facade));
        const auto sent = onlyRequest();
        EXPECT_EQ(sent.type, c.type);
        EXPECT_EQ(sent.data["userid"].asInt(), 7);
        EXPECT_EQ(sent.data["usertoken"].asString(), "token-7");
    }
    // The navigation lists also carry the caller's own values.
    const auto children = web.requests();
    ASSERT_FALSE(children.empty());
    // The log was cleared before the last row, so back() is the parent-list request. The values 2,
    // 3 and 11 are checked here only for that list, not for the child list.
    EXPECT_EQ(children.back().data["pages"].asInt(), 2);
    EXPECT_EQ(children.back().data["type"].asInt(), 3);
    EXPECT_EQ(children.back().data["id"].asInt(), 11);
}

TEST_F(RequestFacadeWeb, TheSignedInUserIsReadAtTheTimeOfTheRequest) {
    // The first request goes out as the fixture's user 7. The host's user is then replaced, and
    // the second request must carry 9, so the facade has to read the current user again for each
    // request. A null callback still sends the request.
    facade.requestHallNav(nullptr);
    // The old user object is left alone and a new one is put in its place, so only a fresh
    // getCurrentUser call can see user 9.
    host.m_user = std::make_shared<CUserObj>();
    host.m_user->setUserId(9);
    host.m_user->setUserToken(L"token-9");
    facade.requestHallNav(nullptr);
    const auto requests = web.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].data["userid"].asInt(), 7);
    EXPECT_EQ(requests[1].data["userid"].asInt(), 9);
    EXPECT_EQ(requests[1].data["usertoken"].asString(), "token-9");
}

TEST_F(RequestFacadeWeb, OtherRequestsSendWhatTheCallerGives) {
    std::unique_ptr<_msg_room_service_resp> room;
    // Here the user id and token come from the arguments (12 and "caller-token"), not from the
    // host's user 7. The reply's room id 8001 also lands in host.m_roomId through setRoomId.
    facade.requestRoomService(12, true, L"caller-token", 8001,
                              [&](_msg_room_service_resp*& record) { room = libWebsSockt::adopt(record); });
    ASSERT_TRUE(room);
    EXPECT_EQ(room->roomid, 8001);
    const auto sent = onlyRequest();
    EXPECT_EQ(sent.data["userid"].asInt(), 12);
    EXPECT_EQ(sent.data["usertoken"].asString(), "caller-token");
    EXPECT_EQ(host.m_roomId, 8001);
}

TEST_F(RequestFacadeWeb, ACodeIsHandedOverAsTheServiceSentIt) {
    // The password change is scripted to be answered with service code 3. The code callback must
    // receive that value exactly once.
    web.script("_msg_user_pass_setting_req", webservice::ScriptedReply::withServiceCode(3));
    std::vector<int> codes;
    facade.requestUserPassSetting(7, L"token-7", L"old", L"new", [&](int& code) { codes.push_back(code); });
    EXPECT_EQ(codes, std::vector<int>{3});
}

TEST_F(RequestFacadeWeb, AGiftLogArrivesAsAListOfTheCallersOwn) {
    std::vector<std::list<_tagPropLogItems>> pages;
    // The demo data holds one received-gift item. The callback gets the list by value, and the
    // test moves it into pages.
    facade.requestReceiveProp(7, L"token-7", 1,
                              [&](std::list<_tagPropLogItems> items, int) { pages.push_back(std::move(items)); });
    ASSERT_EQ(pages.size(), 1u);
    ASSERT_EQ(pages[0].size(), 1u);
    EXPECT_EQ(pages[0].front().propname, L"玫瑰");

    // A reply with pagesize 0 and an empty items array must still reach the callback once, as an
    // empty list, rather than being dropped.
    Json::Value empty;
    empty["pagesize"] = 0;
    empty["items"] = Json::Value(Json::arrayValue);
    web.script("_msg_sendout_prop_req", webservice::ScriptedReply::withData(empty));
    pages.clear();
    facade.requestSendoutProp(7, L"token-7", 1,
                              [&](std::list<_tagPropLogItems> items, int) { pages.push_back(std::move(items)); });
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_TRUE(pages[0].empty());
}

// Under the address sanitizer a record that nobody freed shows as a leak.
TEST_F(RequestFacadeWeb, ARecordWithoutACallbackIsFreed) {
    // Both record requests still reach the service even though nobody takes their records.
    facade.requestInitResConf(nullptr);
    facade.requestRoomService(7, false, L"token-7", 8001, nullptr);
    EXPECT_EQ(web.requests().size(), 2u);
}

TEST(RequestFacadeWebUnreachable, NoCallbackWhenTheServiceCannotBeReached) {
    FacadeTestHost host;
    // Loopback port 1 is used as an address with no service on it. A failed request must call
    // neither the record callback nor the code callback.
    host.m_webUrl = L"http://127.0.0.1:1/";
    CAppSendMsg facade(host, host);
    int calls = 0;
    facade.requestHallNav([&](_msg_hall_nav_resp*& record) {
        ++calls;
        // adopt takes the record, so it would be freed if this callback ever ran.
        libWebsSockt::adopt(record);
    });
    facade.requestUserPassSetting(7, L"t", L"a", L"b", [&](int&) { ++calls; });
    EXPECT_EQ(calls, 0);
}

}  // namespace
