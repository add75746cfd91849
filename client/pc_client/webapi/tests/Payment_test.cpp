// The payment operations: flat documents posted to the payment service's
// address, and a payment check that says paid only when the reply does.
#include "WebsFixture.h"

#include <functional>
#include <limits>
#include <ostream>

namespace {

// Each entry ties one client call to the path it should post to under the payment address and to
// the flat JSON document it should carry. The parameterized tests below put every entry through
// the same checks.
struct PaymentOperation {
    const char* name;
    const char* path;
    // The callback is built from the log by take, so run() can read afterwards how often it fired
    // and on which thread.
    std::function<void(libWebsSockt&, CallbackLog&)> invoke;
    const char* document;  // the expected document, as JSON text
    // True only for the check: its callback still fires on a non-zero serviceCode, while the two
    // order requests stay silent then.
    bool callsBackOnCode;  // calls back when serviceCode is not 0
};

// Listed and reported by its name rather than its bytes.
void PrintTo(const PaymentOperation& c, std::ostream* os) { *os << c.name; }

// The two GetUrl entries show the argument order payid, roomid, payer, receiver. Type1(1, 10002,
// 7, 8) must give payuserid 7 and touserid 8, while Type2 uses 7 for both.
std::vector<PaymentOperation> paymentOperations() {
    using W = libWebsSockt;
    return {
        {"GetUrlType2", "/geturl",
         [](W& c, CallbackLog& l) { c.requestGetUrlType2(3, 10001, 7, 7, take<_msg_wechat_pay_resp>(l)); },
         R"({"type": 2, "payid": 3, "roomid": 10001, "touserid": 7, "payuserid": 7})", false},
        {"GetUrlType1", "/geturl",
         [](W& c, CallbackLog& l) { c.requestGetUrlType1(1, 10002, 7, 8, take<_msg_wechat_pay_resp>(l)); },
         R"({"type": 1, "payid": 1, "roomid": 10002, "touserid": 8, "payuserid": 7})", false},
        {"CheckPay", "/checkpay",
         [](W& c, CallbackLog& l) { c.requestCheckPay(L"PAY2-7-3", take<_msg_user_pay_status_resp>(l)); },
         R"({"orderid": "PAY2-7-3"})", true},
    };
}

class PaymentOperationTest : public WebsTest, public ::testing::WithParamInterface<PaymentOperation> {
protected:
    // The count is read as soon as invoke returns, so any callback has to happen before then and
    // on the thread that made the request.
    int run() {
        CallbackLog log;
        GetParam().invoke(client, log);
        EXPECT_TRUE(log.onCallingThread);
        return log.count;
    }
};

// Names each instantiation after its entry's name, so a failure report says GetUrlType1 or
// CheckPay rather than a parameter index.
std::string paymentOperationName(const ::testing::TestParamInfo<PaymentOperation>& info) { return info.param.name; }

}  // namespace

TEST_P(PaymentOperationTest, PostsItsFlatDocumentToThePaymentAddress) {
    EXPECT_EQ(run(), 1);
    const webservice::WebRequest request = onlyRequest();
    // The target joins "/pay" and the entry's path, for example "/pay/geturl", while the request
    // type is the bare path.
    EXPECT_EQ(request.target, std::string("/pay") + GetParam().path);
    EXPECT_EQ(request.type, GetParam().path);
    const Json::Value expected = JsonFromText(GetParam().document);
    EXPECT_EQ(request.data, expected);
    // Members in ascending order, numbers as numbers, the final line feed.
    EXPECT_EQ(request.body, StyledBody(expected));
    // Reply bodies are sent as JSON with an explicit UTF-8 charset.
    EXPECT_EQ(request.contentType, "application/json;charset=UTF-8");
}

TEST_P(PaymentOperationTest, BodiesThatAreNoReplyGiveNoCallback) {
    // Each body is something other than a reply object: empty text, HTML, truncated JSON, a
    // top-level array, and an object whose data is a number. With status 502, none of them may
    // reach the callback.
    for (const char* body :
         {"", "<html>Bad gateway</html>", R"({"type": "x", "data": )", "[1]", R"({"type": "x", "data": 5})"}) {
        SCOPED_TRACE(body);
        service.script(GetParam().path, webservice::ScriptedReply::withBody(body, 502));
        EXPECT_EQ(run(), 0);
    }
}

TEST_P(PaymentOperationTest, NonZeroServiceCodeCallsBackOnlyForTheCheck) {
    // The expected count follows callsBackOnCode: 1 for the check and 0 for the order requests.
    service.script(GetParam().path, webservice::ScriptedReply::withServiceCode(1));
    EXPECT_EQ(run(), GetParam().callsBackOnCode ? 1 : 0);
}

TEST_P(PaymentOperationTest, WithoutPaymentAddressNothingIsSent) {
    // With an empty payment address the client neither sends a request nor calls back.
    context.payUrl.clear();
    EXPECT_EQ(run(), 0);
    EXPECT_TRUE(service.requests().empty());
}

TEST_P(PaymentOperationTest, HttpsPaymentPeerThatCannotProveItselfGivesNoCallback) {
    const std::string url = service.url();
    // Keeps everything after the first four characters of the service URL (the "http"), puts
    // "https" in front and "pay" after it. The peer then cannot complete a TLS handshake.
    context.payUrl = L"https" + std::wstring(url.begin() + 4, url.end()) + L"pay";
    testing::internal::CaptureStderr();
    EXPECT_EQ(run(), 0);
    // This failure must also leave stderr empty, unlike the plain-http warning tested further
    // down.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// Runs every test above once for each entry of paymentOperations(), under the prefix Web.
INSTANTIATE_TEST_SUITE_P(Web, PaymentOperationTest, ::testing::ValuesIn(paymentOperations()), paymentOperationName);

class Payment : public WebsTest {
protected:
    // Each helper returns what its callback adopted, or null or nullopt when the callback never
    // ran. This lets tests tell "no callback" apart from an empty record.
    std::unique_ptr<_msg_user_pay_status_resp> checkPay() {
        std::unique_ptr<_msg_user_pay_status_resp> seen;
        client.requestCheckPay(L"PAY2-7-3",
                               [&](_msg_user_pay_status_resp*& record) { seen = libWebsSockt::adopt(record); });
        return seen;
    }

    std::unique_ptr<_msg_wechat_pay_resp> getUrl() {
        std::unique_ptr<_msg_wechat_pay_resp> seen;
        client.requestGetUrlType2(3, 10001, 7, 7,
                                  [&](_msg_wechat_pay_resp*& record) { seen = libWebsSockt::adopt(record); });
        return seen;
    }

    // The optional separates "no callback" from a callback that was handed an empty list.
    std::optional<std::vector<_tagAppPayItems>> payItems() {
        std::optional<std::vector<_tagAppPayItems>> seen;
        client.requestUserPayItems(7, L"tok", [&](std::vector<_tagAppPayItems> items) { seen = std::move(items); });
        return seen;
    }
};

TEST_F(Payment, PaymentCheckSaysPaidOnlyWhenTheReplySaysSoInFull) {
    struct Case {
        const char* data;
        int status;
        int price;
        int64_t gold;
        int64_t userMoney;
    };
    // Each case gives the reply data and the fields expected in the record. The status becomes
    // kPayStatusNotReported when status is missing, when serviceCode is non-zero, or when
    // user_money, gold or price is negative. The other fields are still copied as given, and
    // absent ones read 0. The third case's gold and user_money exceed 32 bits and must arrive
    // whole.
    const Case cases[] = {
        {R"({"status": 0, "price": 6, "gold": 60000, "user_money": 160000})", 0, 6, 60000, 160000},
        {R"({"status": 3, "price": 6, "gold": 60000, "user_money": 160000})", 3, 6, 60000, 160000},
        {R"({"status": 0, "price": 6, "gold": 5000000000, "user_money": 9000000000000})", 0, 6, 5000000000LL,
         9000000000000LL},
        // No status: the order was not found to be paid.
        {R"({})", kPayStatusNotReported, 0, 0, 0},
        {R"({"price": 6, "gold": 60000, "user_money": 160000})", kPayStatusNotReported, 6, 60000, 160000},
        {R"({"serviceCode": 2, "status": 0, "user_money": 160000})", kPayStatusNotReported, 0, 0, 160000},
        {R"({"status": 0, "price": 6, "gold": 60000, "user_money": -1})", kPayStatusNotReported, 6, 60000, -1},
        {R"({"status": 0, "price": 6, "gold": -60000, "user_money": 1})", kPayStatusNotReported, 6, -60000, 1},
        {R"({"status": 0, "price": -6, "gold": 60000, "user_money": 1})", kPayStatusNotReported, -6, 60000, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        reply("/checkpay", JsonFromText(c.data));
        const auto record = checkPay();
        ASSERT_TRUE(record);
        EXPECT_EQ(record->status, c.status);
        EXPECT_EQ(record->price, c.price);
        EXPECT_EQ(record->gold, c.gold);
        EXPECT_EQ(record->user_money, c.userMoney);
    }
}

// A reply that has a type but no data object still calls back, with the status unreported and
// user_money 0.
TEST_F(Payment, PaymentCheckWithoutDataIsNoPayment) {
    service.script("/checkpay", webservice::ScriptedReply::withBody(R"({"type": "checkpay_resp"})"));
    const auto record = checkPay();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->status, kPayStatusNotReported);
    EXPECT_EQ(record->user_money, 0);
}

TEST_F(Payment, PaymentCheckThatCannotBeReadGivesNoCallback) {
    // One unreadable field fails the whole reply with no callback. The cases are a status given as
    // a string, a user_money beyond the signed 64-bit range (1e19 and the largest unsigned 64-bit
    // value), a price of 2^32 that does not fit 32 bits, and a gold given as an array.
    for (const char* data : {R"({"status": "0", "user_money": 1})", R"({"status": 0, "user_money": 1e19})",
                             R"({"status": 0, "user_money": 18446744073709551615})",
                             R"({"status": 0, "price": 4294967296})", R"({"status": 0, "gold": [1]})"}) {
        SCOPED_TRACE(data);
        reply("/checkpay", JsonFromText(data));
        EXPECT_FALSE(checkPay());
    }
}

TEST_F(Payment, PaymentOrderIsHandedOverWhole) {
    // Nothing is scripted yet, so these values come from the test service's own /geturl answer.
    const auto order = getUrl();
    ASSERT_TRUE(order);
    EXPECT_EQ(order->price, 6);
    EXPECT_EQ(order->orderid, L"PAY2-7-3");
    EXPECT_EQ(order->codeurl, L"http://127.0.0.1:8080/pay/code?order=PAY2-7-3");

    // A missing codeurl gives an empty string rather than failing the reply.
    reply("/geturl", JsonFromText(R"({"price": 30, "orderid": "o-1"})"));
    const auto withoutCode = getUrl();
    ASSERT_TRUE(withoutCode);
    EXPECT_EQ(withoutCode->codeurl, L"");

    // A non-zero serviceCode drops the order even when every field is present, matching
    // callsBackOnCode false for GetUrl.
    reply("/geturl", JsonFromText(R"({"serviceCode": 1, "price": 30, "orderid": "o-1", "codeurl": "x"})"));
    EXPECT_FALSE(getUrl());
}

TEST_F(Payment, AddressEndingInASlashKeepsBothSlashes) {
    // The path is appended to the address without trimming, so an address ending in "/pay/"
    // followed by "/geturl" gives "/pay//geturl".
    context.payUrl += L"/";
    getUrl();
    EXPECT_EQ(onlyRequest().target, "/pay//geturl");
}

// Two requests to the same plain-http address must produce exactly one warning line that names the
// address.
TEST_F(Payment, PlainHttpPaymentAddressIsUsedAsGivenWithOneWarning) {
    testing::internal::CaptureStderr();
    EXPECT_TRUE(getUrl());
    EXPECT_TRUE(checkPay());
    const std::string warnings = testing::internal::GetCapturedStderr();
    // The wide address is narrowed element by element, which keeps its text here because the test
    // service's address is ASCII.
    const std::string base(context.payUrl.begin(), context.payUrl.end());
    EXPECT_NE(warnings.find("payment address " + base + " is not https"), std::string::npos) << warnings;
    // The only line feed must be the last character, which proves there is a single line.
    EXPECT_EQ(warnings.find('\n'), warnings.size() - 1) << "one line: " << warnings;
    // Both went to the address as given.
    for (const auto& request : service.requests()) EXPECT_EQ(request.target.rfind("/pay/", 0), 0u) << request.target;
}

TEST_F(Payment, OrderNumberOutsideAsciiReachesTheServiceUnchanged) {
    // The order number must reach the service as the same UTF-8 text in the JSON data. The
    // callback adopts the record only so that it is released.
    client.requestCheckPay(L"订单-1", [](_msg_user_pay_status_resp*& record) { libWebsSockt::adopt(record); });
    EXPECT_EQ(onlyRequest().data["orderid"].asString(), "订单-1");
}

// With nothing scripted, the test service offers three items. Reading the second one checks both
// the order of the list and each field's value.
TEST_F(Payment, RechargeOffersComeInReplyOrder) {
    const auto items = payItems();
    ASSERT_TRUE(items);
    ASSERT_EQ(items->size(), 3u);
    const _tagAppPayItems& second = (*items)[1];
    EXPECT_EQ(second.id, 2);
    EXPECT_EQ(second.price, 30);
    EXPECT_EQ(second.appleid, 0);
    EXPECT_EQ(second.applemoney, 210000);
    EXPECT_EQ(second.donatemoney, 10000);
    EXPECT_EQ(second.androidmoney, 300000);
}

TEST_F(Payment, RechargeOffersThatAreNoArrayAreNoOffers) {
    // An empty array, a missing items member, items as an object and items as a number all call
    // back with an empty list.
    for (const char* data : {R"({"items": []})", R"({})", R"({"items": {"a": {"id": 1}}})", R"({"items": 5})"}) {
        SCOPED_TRACE(data);
        reply("_msg_user_pay_items_req", JsonFromText(data));
        const auto items = payItems();
        ASSERT_TRUE(items);
        EXPECT_TRUE(items->empty());
    }
    // An entry without an id still counts, with id 0.
    reply("_msg_user_pay_items_req", JsonFromText(R"({"items": [{"price": 6}]})"));
    const auto withoutId = payItems();
    ASSERT_TRUE(withoutId);
    ASSERT_EQ(withoutId->size(), 1u);
    EXPECT_EQ(withoutId->front().id, 0);
}

TEST_F(Payment, RechargeOfferWithANumberOutOfRangeFailsTheReply) {
    // A field just outside the signed 32-bit range on either side, or an entry that is not an
    // object, fails the whole reply with no callback.
    for (const char* data : {R"({"items": [{"id": 1, "price": 2147483648}]})",
                             R"({"items": [{"id": 1, "androidmoney": -2147483649}]})", R"({"items": [1]})"}) {
        SCOPED_TRACE(data);
        reply("_msg_user_pay_items_req", JsonFromText(data));
        EXPECT_FALSE(payItems());
    }
}

TEST(PaymentAddress, HttpsIsKnownByItsSchemeInAnyCase) {
    const std::pair<const char*, bool> cases[] = {
        {"https://pay.example/", true}, {"HTTPS://pay.example", true}, {"Https://x", true},
        {"http://pay.example/", false}, {"https:/x", false},           {"", false},
        {"ftp://https://x", false},     {" https://x", false},
    };
    for (const auto& [url, https] : cases) EXPECT_EQ(webs::IsHttps(url), https) << url;
}
