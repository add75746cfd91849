// The facade's phone code, registration, payment, red envelope, favourite
// room and room search forwarders against the local web service.
#include "facade/AppSendMsg.h"

#include "FacadeTestHost.h"
#include "WebFacadeTest.h"
#include "WebService.h"

#include <gtest/gtest.h>

#include <functional>
#include <list>
#include <string>
#include <vector>

namespace {

// Adds nothing of its own; facade, web and host come from WebFacadeTest.
class FacadeAccountAndPayment : public WebFacadeTest {};

// One table row: the request type, its expected JSON members, and the call that makes the request.
struct PaymentForwarder {
    const char* type;  // what the service receives
    const char* data;  // the request's members, as JSON text
    // Makes the request; true when the callback ran with what it expects.
    std::function<bool(CAppSendMsg&)> request;
};

std::vector<PaymentForwarder> PaymentForwarders() {
    return {
        {"_msg_phone_code_req", R"({"phoneid": "13800000000"})",
         [](CAppSendMsg& f) {
             bool received = false;
             // The phone code request needs no user, so only phoneid appears in the row's data.
             f.requestPhoneCode(L"13800000000", Receive<_msg_phone_code_resp>(received));
             return received;
         }},
        {"_msg_user_register_req",
         R"({"seks": 2, "code": 1234, "phoneid": "13800000000", "passwd": "secret", "codetoken": "ct"})",
         [](CAppSendMsg& f) {
             bool received = false;
             // Every argument, password included, must appear in the request data as given.
             f.requestUserRegister(2, 1234, L"13800000000", L"secret", L"ct",
                                   [&](std::wstring& password, int& userid, int& code) {
                                       // The password comes back unchanged, and the test expects
                                       // userid 10086 and code 0 from the local service's reply.
                                       received = password == L"secret" && userid == 10086 && code == 0;
                                   });
             return received;
         }},
        {"_msg_user_pay_items_req", R"({"userid": 7, "usertoken": "token-7"})",
         [](CAppSendMsg& f) {
             bool received = false;
             f.requestUserPayItems(7, L"token-7", [&](std::list<_tagAppPayItems> items) {
                 // Three offers are expected, the first with id 1, since the list keeps the web
                 // client's order.
                 received = items.size() == 3 && items.front().id == 1;
             });
             return received;
         }},
        {"_msg_wechat_pay_req", R"({"payid": 1, "roomid": 10001, "userid": 7, "usersid": 2, "usertoken": "token-7"})",
         [](CAppSendMsg& f) {
             bool received = false;
             // The WeChat request, unlike the order requests below, must carry usertoken.
             f.requestWechatPay(1, 10001, 7, L"token-7", 2, Receive<_msg_wechat_pay_resp>(received));
             return received;
         }},
        {"/geturl", R"({"type": 2, "payid": 3, "roomid": 10001, "payuserid": 7, "touserid": 7})",
         [](CAppSendMsg& f) {
             bool received = false;
             // The token is passed but absent from the row's data, which lists only the type and
             // the ids.
             f.requestGetUrlType2(3, 10001, 7, L"token-7", 7, Receive<_msg_wechat_pay_resp>(received));
             return received;
         }},
        {"/geturl", R"({"type": 1, "payid": 3, "roomid": 10001, "payuserid": 7, "touserid": 8})",
         [](CAppSendMsg& f) {
             bool received = false;
             // touserid 8 differs from payuserid 7, so an exchange of the two would show in the
             // JSON.
             f.requestGetUrlType1(3, 10001, 7, L"token-7", 8, Receive<_msg_wechat_pay_resp>(received));
             return received;
         }},
        {"/checkpay", R"({"orderid": "PAY2-7-3"})",
         [](CAppSendMsg& f) {
             bool received = false;
             f.requestCheckPay(L"PAY2-7-3", [&](_msg_user_pay_status_resp*& record) {
                 // adopt frees the record as soon as its status is read; status 0 is expected.
                 received = libWebsSockt::adopt(record)->status == 0;
             });
             return received;
         }},
        {"_msg_red_receive_log_req", R"({"pages": 2, "userid": 7, "usertoken": "token-7"})",
         [](CAppSendMsg& f) {
             bool received = false;
             f.requestRedReceiveLog(7, L"token-7", 2, Receive<_msg_red_receive_log_resp>(received));
             return received;
         }},
        {"_msg_red_sendout_log_req", R"({"pages": 0, "userid": 7, "usertoken": "token-7"})",
         [](CAppSendMsg& f) {
             bool received = false;
             // pages 0 must still be sent as 0.
             f.requestRedSendoutLog(7, L"token-7", 0, Receive<_msg_red_sendout_log_resp>(received));
             return received;
         }},
        {"_msg_red_details_req", R"({"respid": 501, "userid": 7, "usertoken": "token-7"})",
         [](CAppSendMsg& f) {
             bool received = false;
             f.requestRedDetails(7, L"token-7", 501, Receive<_msg_red_details_resp>(received));
             return received;
         }},
        {"_msg_collect_room_req", R"({"roomid": 10002, "userid": 7, "usertoken": "token-7"})",
         [](CAppSendMsg& f) {
             bool received = false;
             // The favourite room callback receives the code by value; 0 counts as received.
             f.requestCollectRoom(7, L"token-7", 10002, [&](int code) { received = code == 0; });
             return received;
         }},
        {"_msg_delete_log_room_req", R"({"status": false, "roomid": 10002, "userid": 7, "usertoken": "token-7"})",
         [](CAppSendMsg& f) {
             bool received = false;
             // status false must appear as JSON false.
             f.requestDeleteLogRoom(7, L"token-7", 10002, false, [&](int code) { received = code == 0; });
             return received;
         }},
        {"_msg_search_room_req", R"({"userid": 7, "keyword": "星光", "usertoken": "token-7"})",
         [](CAppSendMsg& f) {
             bool received = false;
             // The wide non-ASCII keyword must arrive as the same characters in the JSON text.
             f.requestSearchRoom(7, L"token-7", L"星光", Receive<_msg_child_nav_items_resp>(received));
             return received;
         }},
    };
}

TEST_F(FacadeAccountAndPayment, EachForwarderSendsWhatTheCallerGivesAndCallsBack) {
    for (const PaymentForwarder& forwarder : PaymentForwarders()) {
        SCOPED_TRACE(forwarder.type);
        // Clearing first makes the single request this row's own.
        web.clearRequests();
        EXPECT_TRUE(forwarder.request(facade));
        const auto requests = web.requests();
        // A count other than one ends the test before requests[0] is read.
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].type, forwarder.type);
        // The sent data must equal the row's JSON once parsed, with no extra or missing members.
        EXPECT_EQ(requests[0].data, webservice::WebReplies::parseDemo(forwarder.data));
    }
}

TEST_F(FacadeAccountAndPayment, PaymentOrdersGoToThePaymentAddressWithoutTheToken) {
    bool received = false;
    // The token is given to the method but never forwarded.
    facade.requestGetUrlType2(3, 10001, 7, L"token-7", 7, Receive<_msg_wechat_pay_resp>(received));
    EXPECT_TRUE(received);
    const auto requests = web.requests();
    ASSERT_EQ(requests.size(), 1u);
    // The target is the payment address's path followed by /geturl, while the recorded type is
    // /geturl alone.
    EXPECT_EQ(requests[0].target, "/pay/geturl");
    // The token must not appear anywhere in the raw body.
    EXPECT_EQ(requests[0].body.find("token-7"), std::string::npos);
}

TEST_F(FacadeAccountAndPayment, AFailedRegistrationIsHandedOverToo) {
    // Service code 3 marks the registration as refused.
    web.script("_msg_user_register_req", webservice::ScriptedReply::withServiceCode(3));
    std::vector<int> codes;
    facade.requestUserRegister(1, 1, L"13800000000", L"secret", L"ct",
                               [&](std::wstring& password, int& userid, int& code) {
                                   // A refused registration hands over an empty password and
                                   // userid 0 beside its code.
                                   EXPECT_EQ(password, L"");
                                   EXPECT_EQ(userid, 0);
                                   codes.push_back(code);
                               });
    // Exactly one callback, with the refusal code unchanged.
    EXPECT_EQ(codes, std::vector<int>{3});
}

// Under the address sanitizer a record that nobody freed shows as a leak.
TEST_F(FacadeAccountAndPayment, RecordsWithoutACallbackAreFreed) {
    // nullptr makes each callback empty: records are freed, lists and codes dropped.
    facade.requestPhoneCode(L"13800000000", nullptr);
    facade.requestCheckPay(L"PAY2-7-3", nullptr);
    facade.requestRedDetails(7, L"token-7", 501, nullptr);
    facade.requestSearchRoom(7, L"token-7", L"x", nullptr);
    facade.requestUserPayItems(7, L"token-7", nullptr);
    facade.requestCollectRoom(7, L"token-7", 1, nullptr);
    facade.requestUserRegister(1, 1, L"1", L"p", L"c", nullptr);
    // All seven requests still reach the service.
    EXPECT_EQ(web.requests().size(), 7u);
}

TEST(FacadeAccountAndPaymentUnreachable, NoCallbackWhenThePaymentServiceCannotBeReached) {
    FacadeTestHost host;
    // Only the payment address points at loopback port 1, and the payment check goes there.
    host.m_payUrl = L"http://127.0.0.1:1/pay";
    CAppSendMsg facade(host, host);
    int calls = 0;
    facade.requestCheckPay(L"o", [&](_msg_user_pay_status_resp*& record) {
        ++calls;
        libWebsSockt::adopt(record);
    });
    // An unreachable payment service means no callback at all.
    EXPECT_EQ(calls, 0);
}

}  // namespace
