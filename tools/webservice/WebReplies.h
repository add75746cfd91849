// What the local web service answers, apart from the network: demo replies
// per request type with placeholders, scripted replies for tests, and the
// journal of requests. Thread-safe.
#pragma once

#include <json/value.h>

#include "WebAccounts.h"
#include "WebHall.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace webservice {

// One scripted answer. By default the demo reply as usual; `data` replaces
// the reply's "data", `serviceCode` is then put into it, `body` replaces the
// whole body (sent as it is, not as an envelope).
struct ScriptedReply {
    std::optional<Json::Value> data;
    std::optional<int> serviceCode;
    std::optional<std::string> body;
    unsigned status = 200;
    std::chrono::milliseconds delay{0};

    static ScriptedReply withData(Json::Value data);
    static ScriptedReply withServiceCode(int code);
    static ScriptedReply withBody(std::string body, unsigned status = 200);
    static ScriptedReply delayedBy(std::chrono::milliseconds delay);
};

// One request as it arrived.
struct WebRequest {
    std::uint64_t connection = 0;  // the connection it came on, numbered from 1
    std::string target;
    std::string contentType;       // the Content-Type header
    std::string connectionHeader;  // the Connection header
    std::string body;              // the bytes as they arrived
    std::string type;              // the document's "type"; for a flat document, the last part of
                                   // the path ("/geturl"); empty when the body is neither
    Json::Value data;              // the document's "data"; a flat document whole
};

// The answer to one request.
struct WebAnswer {
    unsigned status = 200;
    std::string body;
    std::chrono::milliseconds delay{0};
    std::string contentType = "application/json;charset=UTF-8";
};

// A live answer to one request type: the reply's "data" for the request's
// "data", or nullopt to answer from the demo as usual.
using WebHandler = std::function<std::optional<Json::Value>(const Json::Value& request)>;

class WebReplies {
public:
    // `demo`: {"variables": {...}, "replies": {"<request type>": <reply data>,
    // ...}}; "variables" gives the variables' first values. A string
    // "${request.NAME}" in reply data stands for the request's member NAME,
    // "${NAME}" for a variable; a whole-text placeholder keeps the value's
    // JSON type, one inside a text is replaced by the value's text.
    explicit WebReplies(Json::Value demo);
    // Reads the demo from JSON text; throws std::runtime_error.
    static Json::Value parseDemo(const std::string& text);

    void setVariable(const std::string& name, Json::Value value);
    // From now on the hall's requests are answered by a WebHall made from
    // the demo's "hall" (when it has one) instead of its fixed replies.
    void liveHall();
    // From now on balances, recent rooms and user counts come from these
    // accounts (a live hall's among them), and the account operations
    // (codes, registration, passwords, numbers, payments) act on them.
    void setAccounts(std::shared_ptr<AccountStore> accounts);
    // The service's own address ("http://127.0.0.1:<port>/"), where payment
    // codes lead.
    void setSelfUrl(std::string url);
    // Where the folders of the demo's "files" lie (the demo file's folder).
    void setDataFolder(std::filesystem::path folder);
    void script(const std::string& requestType, ScriptedReply reply);
    void clearScripts();
    // From now on `requestType` is answered by `handler` unless it is
    // scripted (a handler acts: buys, spends, so a scripted refusal keeps it
    // from acting); an empty handler removes it.
    void setHandler(const std::string& requestType, WebHandler handler);
    std::vector<WebRequest> requests() const;
    void clearRequests();
    // The app key the CDN's pushes are signed with: the demo's "appkey".
    std::string cdnKey() const;

    // Records the request and makes its answer: a page of the demo's
    // "pages" (keyed by path, the query left aside) as HTML; a PNG file of a
    // folder of the demo's "files" ({"<path prefix>": "<folder>"}, the rest
    // of the path a plain file name); the hall's replies of a live hall;
    // else the reply
    // envelope {"type": "<name>_resp", "data": ...} of a known request type
    // (with the accounts' balances in a wealth reply), 404 for an unknown
    // one, 400 for a body that is no envelope.
    WebAnswer answer(WebRequest request);

private:
    Json::Value fill(const Json::Value& value, const Json::Value& request) const;
    const Json::Value* lookUp(const std::string& name, const Json::Value& request) const;

    mutable std::mutex m_mutex;
    std::optional<WebAnswer> file(const std::string& path) const;

    Json::Value m_demo;
    std::optional<WebHall> m_hall;
    std::shared_ptr<AccountStore> m_accounts;
    std::optional<WebAccounts> m_accountOps;
    std::string m_selfUrl;
    std::filesystem::path m_dataFolder;
    std::unordered_map<std::string, Json::Value> m_variables;
    std::unordered_map<std::string, ScriptedReply> m_scripts;
    std::unordered_map<std::string, WebHandler> m_handlers;
    std::vector<WebRequest> m_requests;
};

}  // namespace webservice
