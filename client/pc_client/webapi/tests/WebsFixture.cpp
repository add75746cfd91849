/*
 * Starts the local web service with the shipped demo data for each test and points the test
 * context at its loopback address. The client under test then sends its requests to that service.
 * reply and replyBody script what the service answers for a request type, and onlyRequest reads
 * back what it received. demoData reads the same demo file, so tests can compare against the
 * default replies. StyledBody renders a document in the indented form expected for request bodies.
 */
#include "WebsFixture.h"

#include <json/writer.h>

#include <fstream>
#include <iterator>

namespace {

// This is the same file that demoData reads, so the expectations and the service's default replies
// share one source.
webservice::WebServiceOptions demoOptions() {
    webservice::WebServiceOptions options;
    options.dataFile = CORVINA_WEB_DEMO_FILE;
    return options;
}

}  // namespace

// Known starting values, so tests can see which of them a reply overwrites.
TestWebsContext::TestWebsContext() {
    user->setUserId(7);
    user->setUserToken(L"token-7");
    user->setUserMoney(1000);
    user->setUserName(L"old name");
}

// The service gets its options here but is only started in SetUp. The client is built from the
// context member, which is declared before it.
WebsTest::WebsTest() : service(demoOptions()) {}

// url() is read only after start(). ROOM_PORT 9100 is the port that the room-service tests expect
// in replies.
void WebsTest::SetUp() {
    service.start();
    service.setVariable("ROOM_PORT", 9100);
    const std::string url = service.url();
    // Widens the URL byte by byte, which keeps the text only when it is ASCII, as a loopback
    // address is.
    context.url = std::wstring(url.begin(), url.end());
    context.payUrl = context.url + L"pay";
}

// Reads and parses the whole file on every call. A request type missing from "replies" yields a
// null value.
Json::Value WebsTest::demoData(const std::string& requestType) {
    std::ifstream in(CORVINA_WEB_DEMO_FILE);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return JsonFromText(text)["replies"][requestType];
}

void WebsTest::reply(const std::string& requestType, const Json::Value& data) {
    service.script(requestType, webservice::ScriptedReply::withData(data));
}

void WebsTest::replyBody(const std::string& requestType, const std::string& body, unsigned status) {
    service.script(requestType, webservice::ScriptedReply::withBody(body, status));
}

// Flags a count other than one. With no request it returns an empty one, and with several it
// returns the first.
webservice::WebRequest WebsTest::onlyRequest() const {
    const auto requests = service.requests();
    EXPECT_EQ(requests.size(), 1u);
    return requests.empty() ? webservice::WebRequest{} : requests.front();
}

Json::Value JsonFromText(const std::string& text) { return webservice::WebReplies::parseDemo(text); }

std::string StyledBody(const Json::Value& document, const std::string& indent) {
    auto quoted = [](const std::string& text) {
        std::string out = "\"";
        for (const char c : text) {
            if (c == '"' || c == '\\') out += '\\';
            out += c;
        }
        return out + "\"";
    };
    if (document.isString()) return quoted(document.asString());
    if (!document.isObject()) {
        std::string plain = Json::FastWriter().write(document);
        // FastWriter ends its output with a line feed, which is dropped here. Arrays also take
        // this path, in FastWriter's compact form.
        plain.pop_back();
        return plain;
    }
    if (document.empty()) return "{}";
    // Each nesting level adds three spaces, and only the outermost call, with an empty indent,
    // adds the final line feed. For example, {"a":1} gives {, a line feed, three spaces, "a" : 1,
    // a line feed, } and a line feed.
    const std::string inner = indent + "   ";
    std::string out = "{";
    const char* separator = "\n";
    for (const std::string& name : document.getMemberNames()) {
        out += separator + inner + quoted(name) + " : " + StyledBody(document[name], inner);
        separator = ",\n";
    }
    out += "\n" + indent + "}";
    return indent.empty() ? out + "\n" : out;
}
