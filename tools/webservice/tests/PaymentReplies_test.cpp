// The payment operations' flat documents, named by the last part of the path
// they are posted to.
#include "WebReplies.h"

#include <gtest/gtest.h>

using webservice::ScriptedReply;
using webservice::WebReplies;
using webservice::WebRequest;

namespace {

// The orderid fills ${request.type} and ${request.payid} from the posted document's own members,
// so type 2 and payid 3 give PAY2-3.
const char* const kPaymentDemo = R"({
  "replies": {
    "/geturl": {"serviceCode": 0, "orderid": "PAY${request.type}-${request.payid}", "price": 6},
    "/checkpay": {"status": 0, "user_money": 160000}
  }
})";

// Only target and body are set: a flat payment document has no type envelope, so the target alone
// picks the reply.
WebRequest postTo(const std::string& target, const std::string& body) {
    WebRequest request;
    request.target = target;
    request.body = body;
    return request;
}

}  // namespace

// The reply is still wrapped, as geturl_resp with the demo's members as data, and a query after
// checkpay does not stop the path's last part from being found.
TEST(PaymentReplies, FlatDocumentIsAnsweredByThePathsLastPart) {
    WebReplies replies(WebReplies::parseDemo(kPaymentDemo));
    const auto order = replies.answer(postTo("/pay/geturl", R"({"type": 2, "payid": 3, "roomid": 1})"));
    EXPECT_EQ(order.status, 200u);
    const Json::Value reply = WebReplies::parseDemo(order.body);
    EXPECT_EQ(reply["type"], "geturl_resp");
    EXPECT_EQ(reply["data"]["orderid"], "PAY2-3");
    EXPECT_EQ(reply["data"]["price"], 6);

    const auto check = replies.answer(postTo("/pay/checkpay?x=1", R"({"orderid": "PAY2-3"})"));
    EXPECT_EQ(WebReplies::parseDemo(check.body)["data"]["user_money"], 160000);

    const auto requests = replies.requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].type, "/geturl");
    EXPECT_EQ(requests[0].data["type"], 2);
    EXPECT_EQ(requests[1].type, "/checkpay");
    // The document is kept as it came: nothing is added to it.
    EXPECT_EQ(requests[1].data, WebReplies::parseDemo(R"({"orderid": "PAY2-3"})"));
}

TEST(PaymentReplies, FlatDocumentsCanBeScripted) {
    WebReplies replies(WebReplies::parseDemo(kPaymentDemo));
    replies.script("/checkpay", ScriptedReply::withData(WebReplies::parseDemo(R"({"status": 3})")));
    const auto check = replies.answer(postTo("/pay/checkpay", R"({"orderid": "x"})"));
    EXPECT_EQ(WebReplies::parseDemo(check.body)["data"]["status"], 3);
}

// A target of "/" has no last part to name a reply and gives 400, an unknown last part gives 404,
// and a body that is not an object gives 400 even under a known path.
TEST(PaymentReplies, FlatDocumentWithoutAPathOrAnUnknownOneIsRefused) {
    WebReplies replies(WebReplies::parseDemo(kPaymentDemo));
    EXPECT_EQ(replies.answer(postTo("/", R"({"orderid": "x"})")).status, 400u);
    EXPECT_EQ(replies.answer(postTo("/pay/other", R"({"orderid": "x"})")).status, 404u);
    EXPECT_EQ(replies.answer(postTo("/pay/geturl", "[1]")).status, 400u);
}
