// The greeting's optional package size and digest reach the update start.
#include "channels/LoginSocket.h"

#include "ChannelTestHost.h"
#include "PostedResults.h"
#include "channels/ChannelMessages.h"
#include "config/ConnectLoginServiceResp.h"
#include "platform/win/TextCodec.h"

#include <gtest/gtest.h>

namespace {

// Renders a posted payload as one line so each case compares a single string. A greeting shows its
// update size and digest as text, empty when absent. Any other payload gives "unexpected payload",
// which no case expects.
std::string DescribePackage(win::Payload& payload) {
    if (auto greeting = payload.Take<_tagConnectLoginServiceResp>())
        return "size=" + win::WideToUtf8(greeting->update_size) + " sha256=" + win::WideToUtf8(greeting->update_sha256);
    return "unexpected payload";
}

TEST(LoginGreetingUpdateTest, PackageSizeAndDigestAreOptional) {
    struct Case {
        const char* envelope;
        const char* posted;
    };
    // The cases are a size given as a JSON number with a digest, a size given as a string with no
    // digest, and neither given. The test expects all three to be posted, with a missing member
    // shown as empty text.
    const Case cases[] = {
        {R"({"type":"_msg_connect_login_service_resp","data":{"items":{"update_url":"http://web/u.zip",
             "update_size":123456,"update_sha256":"ab01"}}})",
         "size=123456 sha256=ab01"},
        {R"({"type":"_msg_connect_login_service_resp","data":{"items":{"update_size":"77"}}})", "size=77 sha256="},
        {R"({"type":"_msg_connect_login_service_resp","data":{"items":{"update_url":"http://web/u.zip"}}})",
         "size= sha256="},
    };
    for (const Case& c : cases) {
        // Each case gets its own host, collector and channel, so nothing posted for one envelope
        // leaks into the next case's drain.
        ChannelTestHost host;
        PostedResults posted(DescribePackage);
        libLoginSocket channel(host);
        channel.setWindow(posted.window());
        channel.onMessage(c.envelope);
        const auto results = posted.drain();
        ASSERT_EQ(results.size(), 1u) << c.envelope;
        EXPECT_EQ(results[0], (PostedResult{WM_CONNECT_LOGIN_SERVICE, 0, 0, c.posted})) << c.envelope;
    }
}

}  // namespace
