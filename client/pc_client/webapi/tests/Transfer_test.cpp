// The transfer itself: time limits, addresses, connections, replies that are
// no envelope.
#include "EndlessPeer.h"
#include "WebsFixture.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/TextCodec.h"
#include "platform/win/Timer.h"
#include "platform/win/Window.h"

#include <string>
#include <vector>

using webservice::ScriptedReply;

namespace {

// Runs one init request for user 7 and returns how many times the callback ran. The count is read
// after the call, so a callback that came later would be missed. When copy is given, the record is
// copied into it before the adopted original is freed.
int initResConf(libWebsSockt& client, _msg_init_res_conf_resp* copy = nullptr) {
    CallbackLog log;
    client.requestInitResConf(7, L"tok", [&](_msg_init_res_conf_resp*& record) {
        log.called();
        auto owned = libWebsSockt::adopt(record);
        if (copy) *copy = *owned;
    });
    // CallbackLog took its thread when it was made here, so this checks that every call came on
    // the test's thread. With no call at all, the check still holds.
    EXPECT_TRUE(log.onCallingThread);
    return log.count;
}

}  // namespace

class Transfer : public WebsTest {};

TEST_F(Transfer, SlowReplyEndsAtTheTimeLimitWithoutCallback) {
    // Both time limits drop to 300 ms, against a reply held back 30 s.
    client.setTransferLimits({std::chrono::milliseconds(300), std::chrono::milliseconds(300)});
    service.script("_msg_init_res_conf_req", ScriptedReply::delayedBy(std::chrono::seconds(30)));
    EXPECT_EQ(initResConf(client), 0);
    // The request reached the service, so the missing callback comes from the time limit and not
    // from a failed connection.
    EXPECT_EQ(service.requests().size(), 1u);
}

// Asked from within the message loop, a stalled reply leaves the loop
// turning: timers fire meanwhile, a message posted before waits for the
// request's end, and the callback runs on the calling thread before the
// request returns.
TEST_F(Transfer, AStalledReplyLeavesTheLoopTurningAndTheCallbackComesBeforeTheReturn) {
    // The delay of 300 ms is within the default limits, since one callback is expected. It only
    // has to last long enough for some timer ticks.
    service.script("_msg_init_res_conf_req", ScriptedReply::delayedBy(std::chrono::milliseconds(300)));
    constexpr win::UINT kAsk = win::WM_USER + 1;
    constexpr win::UINT kLater = win::WM_USER + 2;
    std::vector<std::string> events;
    int ticksDuringRequest = 0;
    bool asking = false;
    win::HWND window;
    window = win::CreateWindow([&](win::Message& m) -> win::LRESULT {
        if (m.message == kAsk) {
            // Posted before the request starts. The expected order has it handled only after the
            // request returns, so the request's wait does not dispatch it.
            win::PostMessage(window, kLater);
            // The 10 ms ticks are counted only while asking is true, which shows that the loop
            // kept turning during the wait.
            win::SetTimer(window, 1, 10);
            asking = true;
            events.push_back("callbacks " + std::to_string(initResConf(client)));
            asking = false;
            win::KillTimer(window, 1);
        } else if (m.message == win::WM_TIMER) {
            if (asking) ++ticksDuringRequest;
        } else if (m.message == kLater) {
            events.push_back("later");
            // Ends RunMessageLoop with exit code 0 once the posted message has come.
            win::PostQuitMessage(0);
        }
        return 0;
    });
    win::PostMessage(window, kAsk);
    EXPECT_EQ(win::RunMessageLoop(), 0);
    // The callback count is logged before "later", although "later" was posted first.
    EXPECT_EQ(events, (std::vector<std::string>{"callbacks 1", "later"}));
    EXPECT_GT(ticksDuringRequest, 0);
    win::DestroyWindow(window);
}

TEST_F(Transfer, EachRequestHasAConnectionOfItsOwn) {
    EXPECT_EQ(initResConf(client), 1);
    EXPECT_EQ(initResConf(client), 1);
    const auto requests = service.requests();
    ASSERT_EQ(requests.size(), 2u);
    // The two requests must arrive on different connections.
    EXPECT_NE(requests[0].connection, requests[1].connection);
}

TEST_F(Transfer, WithoutServiceAddressNothingIsSent) {
    // With an empty service address, the client sends nothing and calls nothing back.
    context.url.clear();
    EXPECT_EQ(initResConf(client), 0);
    EXPECT_TRUE(service.requests().empty());
}

TEST_F(Transfer, ServiceThatIsNotThereGivesNoCallback) {
    // Once the service is stopped, connecting fails, and that failure brings no callback.
    service.stop();
    EXPECT_EQ(initResConf(client), 0);
}

TEST_F(Transfer, HttpsPeerThatCannotProveItselfGivesNoCallback) {
    const std::string url = service.url();
    context.url = L"https" + std::wstring(url.begin() + 4, url.end());
    EXPECT_EQ(initResConf(client), 0);
}

TEST_F(Transfer, ReplyWithoutDataIsAnEmptySuccess) {
    // A reply with "type" but no "data" still calls back, with a record whose fields are all
    // default. The preset "untouched" therefore becomes empty.
    replyBody("_msg_init_res_conf_req", R"({"type": "_msg_init_res_conf_resp"})");
    _msg_init_res_conf_resp record;
    record.appid = L"untouched";
    EXPECT_EQ(initResConf(client, &record), 1);
    EXPECT_EQ(record.appid, L"");

    // A "data" of null counts as success and hands over code 0.
    replyBody("_msg_user_passwd_find_req", R"({"type": "x", "data": null})");
    int handed = -1;
    client.requestUserPasswdFind(7, L"1", L"p", [&](int& code) { handed = code; });
    EXPECT_EQ(handed, 0);
}

// The reply's "type" is never looked at: "data" is read whatever it is.
TEST_F(Transfer, ReplyTypeMissingOrOfAnyKindIsIgnored) {
    const struct {
        const char* body;
        const wchar_t* appid;
    } replies[] = {
        {"{}", L""},
        {R"({"data": {"serviceCode": 0, "appid": "a"}})", L"a"},
        {R"({"type": null, "data": {"appid": "b"}})", L"b"},
        {R"({"type": 5, "data": {"appid": "c"}})", L"c"},
        {R"({"type": ["x"], "data": {"appid": "d"}})", L"d"},
        {R"({"type": {"x": 1}, "data": {"appid": "e"}})", L"e"},
        {R"({"type": "_msg_other_resp", "data": {"appid": "f"}})", L"f"},
    };
    for (const auto& [body, appid] : replies) {
        SCOPED_TRACE(body);
        replyBody("_msg_init_res_conf_req", body);
        _msg_init_res_conf_resp record;
        // Every body gives exactly one callback, whatever its type member holds. A body of {} has
        // no data and gives empty text.
        EXPECT_EQ(initResConf(client, &record), 1);
        EXPECT_EQ(record.appid, appid);
    }
}

TEST_F(Transfer, ReplyWithoutTypeStillFailsOnItsServiceCode) {
    // A serviceCode of 4 in the data withholds the record callback, while the code callback
    // receives the 4 itself.
    replyBody("_msg_init_res_conf_req", R"({"data": {"serviceCode": 4, "appid": "a"}})");
    EXPECT_EQ(initResConf(client), 0);
    replyBody("_msg_user_passwd_find_req", R"({"data": {"serviceCode": 4}})");
    int handed = -1;
    client.requestUserPasswdFind(7, L"1", L"p", [&](int& code) { handed = code; });
    EXPECT_EQ(handed, 4);
}

TEST_F(Transfer, HttpErrorStatusWithAReplyIsStillRead) {
    // A status of 500 with a readable body still gives the callback.
    replyBody("_msg_init_res_conf_req", R"({"type": "x", "data": {"serviceCode": 0, "appid": "a"}})", 500);
    EXPECT_EQ(initResConf(client), 1);
}

TEST_F(Transfer, ReplyLongerThanTheLimitGivesNoCallback) {
    const std::string reply = R"({"type": "x", "data": {"serviceCode": 0, "appid": "a"}})";
    // The third limit caps the reply at 4096 bytes, and the time limits are 6000 ms and 10000 ms.
    client.setTransferLimits({std::chrono::milliseconds(6000), std::chrono::milliseconds(10000), 4096});
    // The reply padded with 4096 spaces is longer than 4096 bytes.
    replyBody("_msg_init_res_conf_req", reply + std::string(4096, ' '));
    EXPECT_EQ(initResConf(client), 0);
    // Padded to exactly 4096 bytes, so a reply as long as the cap is still read.
    replyBody("_msg_init_res_conf_req", reply + std::string(4096 - reply.size(), ' '));
    EXPECT_EQ(initResConf(client), 1);
}

TEST_F(Transfer, EndlessReplyEndsAtTheDefaultLimit) {
    EndlessPeer peer;
    // The peer's address arrives as UTF-8 and is converted to wide text for the context.
    context.url = win::Utf8ToWide(peer.url());
    EXPECT_EQ(initResConf(client), 0);
    const std::size_t limit = webs::TransferLimits{}.maxReplyBytes;
    // The default cap is 8 << 20, which is 8,388,608 bytes.
    EXPECT_EQ(limit, 8u << 20);
    // The client hung up at the limit; what the peer wrote beyond it sat in
    // the sockets' buffers.
    EXPECT_LT(peer.finish(), 64u << 20);
}
