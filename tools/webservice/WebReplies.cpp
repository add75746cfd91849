/*
 * Turns each HTTP request into an answer and journals it. answer first serves, under the lock, the
 * CDN publish path, the account pages, the demo's pages and its files. It then parses the body
 * outside the lock to find the request's type and data. Under the lock again it takes the reply
 * data from a script, a handler, the account operations, the live hall or the demo, fills
 * placeholders and wraps the result in an envelope. Setters and the journal share answer's mutex,
 * so tests can script and read requests while the service runs.
 */
#include "WebReplies.h"

#include "CdnPublishCheck.h"
#include "Payouts.h"

#include <json/reader.h>
#include <json/writer.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace webservice {
namespace {

// Examples: "_msg_hall_nav_req" gives "_msg_hall_nav_resp", and "/geturl" gives "geturl_resp".
// "_req" alone is no longer than the suffix, so it gives "_req_resp".
std::string replyType(const std::string& requestType) {
    if (!requestType.empty() && requestType.front() == '/') return requestType.substr(1) + "_resp";
    static const std::string suffix = "_req";
    if (requestType.size() > suffix.size() &&
        requestType.compare(requestType.size() - suffix.size(), suffix.size(), suffix) == 0)
        return requestType.substr(0, requestType.size() - suffix.size()) + "_resp";
    return requestType + "_resp";
}

// The reply's document: {"data": ..., "type": "..._resp"}, non-ASCII text as
// it is (the reply is UTF-8).
std::string writeEnvelope(const std::string& requestType, Json::Value data) {
    Json::Value reply(Json::objectValue);
    reply["type"] = replyType(requestType);
    reply["data"] = std::move(data);
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    writer["emitUTF8"] = true;
    return Json::writeString(writer, reply);
}

}  // namespace

// Each factory sets one member and leaves the rest at their defaults, so withServiceCode(1) still
// answers from the usual sources with status 200 and no delay.
ScriptedReply ScriptedReply::withData(Json::Value data) {
    ScriptedReply reply;
    reply.data = std::move(data);
    return reply;
}

ScriptedReply ScriptedReply::withServiceCode(int code) {
    ScriptedReply reply;
    reply.serviceCode = code;
    return reply;
}

ScriptedReply ScriptedReply::withBody(std::string body, unsigned status) {
    ScriptedReply reply;
    reply.body = std::move(body);
    reply.status = status;
    return reply;
}

ScriptedReply ScriptedReply::delayedBy(std::chrono::milliseconds delay) {
    ScriptedReply reply;
    reply.delay = delay;
    return reply;
}

WebReplies::WebReplies(Json::Value demo) : m_demo(std::move(demo)) {
    if (!m_demo.isObject() || !m_demo["replies"].isObject())
        throw std::runtime_error("web demo data: no \"replies\" object");
    const Json::Value& variables = m_demo["variables"];
    if (variables.isObject())
        for (const std::string& name : variables.getMemberNames()) m_variables[name] = variables[name];
}

void WebReplies::liveHall() {
    std::lock_guard lock(m_mutex);
    // Without a "hall" object nothing changes. A second call builds a new hall whose favourites
    // start empty, and that hall has no store until setAccounts runs after it.
    if (m_demo["hall"].isObject()) m_hall.emplace(m_demo["hall"]);
}

void WebReplies::setAccounts(std::shared_ptr<AccountStore> accounts) {
    std::lock_guard lock(m_mutex);
    if (m_hall) m_hall->setAccounts(accounts);
    m_accounts = std::move(accounts);
    // The account operations are built once, from the demo's "accounts" and its pay items reply,
    // when the first non-null store arrives. A later null store leaves them in place; answer still
    // serves their pages but skips their request answers.
    if (m_accounts && !m_accountOps)
        m_accountOps.emplace(m_demo["accounts"], m_demo["replies"]["_msg_user_pay_items_req"]);
}

void WebReplies::setSelfUrl(std::string url) {
    std::lock_guard lock(m_mutex);
    m_selfUrl = std::move(url);
}

void WebReplies::setDataFolder(std::filesystem::path folder) {
    std::lock_guard lock(m_mutex);
    m_dataFolder = std::move(folder);
}

std::optional<WebAnswer> WebReplies::file(const std::string& path) const {
    const Json::Value& files = m_demo["files"];
    if (!files.isObject()) return std::nullopt;
    // The first prefix that starts the path decides, even when its file turns out to be missing.
    for (const std::string& prefix : files.getMemberNames()) {
        if (path.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string name = path.substr(prefix.size());
        // The rest of the path must be a plain name: an empty name, or one holding "/" or "..",
        // gets 404.
        if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos)
            return WebAnswer{404, "", {}, "text/plain"};
        // The demo's pictures lie in the source tree, the effects the build makes in the build's folder.
        std::ifstream in(m_dataFolder / files[prefix].asString() / name, std::ios::binary);
        if (!in) in.open(std::filesystem::path(CORVINA_WEB_EFFECTS_DIR) / name, std::ios::binary);
        if (!in) return WebAnswer{404, "", {}, "text/plain"};
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return WebAnswer{200, std::move(bytes), {}, "image/png"};
    }
    return std::nullopt;
}

Json::Value WebReplies::parseDemo(const std::string& text) {
    Json::CharReaderBuilder builder;
    Json::Value demo;
    std::string errors;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    if (!reader->parse(text.data(), text.data() + text.size(), &demo, &errors))
        throw std::runtime_error("web demo data: " + errors);
    return demo;
}

void WebReplies::setVariable(const std::string& name, Json::Value value) {
    std::lock_guard lock(m_mutex);
    m_variables[name] = std::move(value);
}

void WebReplies::script(const std::string& requestType, ScriptedReply reply) {
    // A reply that only replaces the data is written once here: tests script
    // replies of megabytes, and writing them per request kept the client
    // waiting for seconds on a busy machine.
    if (reply.data && !reply.serviceCode && !reply.body) {
        // An envelope written now matches what answer would build from this data. With a data
        // script and no serviceCode, answer consults no handler, hall, account operations or
        // payouts anyway.
        reply.body = writeEnvelope(requestType, std::move(*reply.data));
        reply.data.reset();
    }
    std::lock_guard lock(m_mutex);
    m_scripts[requestType] = std::move(reply);
}

void WebReplies::setHandler(const std::string& requestType, WebHandler handler) {
    std::lock_guard lock(m_mutex);
    if (handler)
        m_handlers[requestType] = std::move(handler);
    else
        m_handlers.erase(requestType);
}

void WebReplies::clearScripts() {
    std::lock_guard lock(m_mutex);
    m_scripts.clear();
}

std::vector<WebRequest> WebReplies::requests() const {
    std::lock_guard lock(m_mutex);
    return m_requests;
}

void WebReplies::clearRequests() {
    std::lock_guard lock(m_mutex);
    m_requests.clear();
}

// "request.NAME" looks up member NAME of the request; any other name is a variable. The result is
// nullptr when the name is absent or the request is not an object.
const Json::Value* WebReplies::lookUp(const std::string& name, const Json::Value& request) const {
    static const std::string requestPrefix = "request.";
    if (name.compare(0, requestPrefix.size(), requestPrefix) == 0) {
        const std::string member = name.substr(requestPrefix.size());
        return request.isObject() ? request.find(member.data(), member.data() + member.size()) : nullptr;
    }
    auto found = m_variables.find(name);
    return found != m_variables.end() ? &found->second : nullptr;
}

Json::Value WebReplies::fill(const Json::Value& value, const Json::Value& request) const {
    if (value.isString()) {
        const std::string text = value.asString();
        // A whole-text placeholder keeps the value's JSON type.
        if (text.size() > 3 && text.compare(0, 2, "${") == 0 && text.find('}') == text.size() - 1) {
            const Json::Value* found = lookUp(text.substr(2, text.size() - 3), request);
            return found ? *found : value;
        }
        // Placeholders inside a text are replaced by the value's text.
        std::string filled;
        size_t at = 0;
        while (true) {
            // Each "${" is read up to the first "}" after it. Text with no closing brace is copied
            // as it stands.
            const size_t open = text.find("${", at);
            const size_t close = open == std::string::npos ? open : text.find('}', open);
            if (close == std::string::npos) {
                filled += text.substr(at);
                break;
            }
            const Json::Value* found = lookUp(text.substr(open + 2, close - open - 2), request);
            filled += text.substr(at, open - at);
            // Only strings, numbers and booleans go in as text; an unknown name, an object or an
            // array keeps the placeholder. For example, "id ${request.userid}!" with userid 7
            // gives "id 7!". Inserted text is not scanned again.
            filled += found && (found->isString() || found->isNumeric() || found->isBool())
                          ? found->asString()
                          : text.substr(open, close - open + 1);
            at = close + 1;
        }
        return filled;
    }
    if (value.isArray() || value.isObject()) {
        Json::Value filled = value;
        // Arrays and objects are copied and filled member by member; all other types come back
        // unchanged.
        for (auto it = filled.begin(); it != filled.end(); ++it) *it = fill(*it, request);
        return filled;
    }
    return value;
}

namespace {

int userOf(const Json::Value& request) {
    // atoi reads "42x" as 42 and text without leading digits as 0. A missing id or a request that
    // is not an object also gives 0.
    const Json::Value& userid = request.isObject() ? request["userid"] : Json::Value::nullSingleton();
    if (userid.isInt()) return userid.asInt();
    if (userid.isString()) return std::atoi(userid.asCString());
    return 0;
}

// The demo's wealth reply with the user's balances as the accounts hold them;
// an account they do not know is refused.
Json::Value liveWealth(Json::Value reply, AccountStore& accounts, const Json::Value& request) {
    const std::optional<AccountStore::Wealth> wealth = accounts.wealthOf(userOf(request));
    // An unknown account gets only {"serviceCode": 1}, and the demo's reply is dropped. For a
    // known account, the reply's other fields stay beside the three balances.
    if (!wealth) {
        Json::Value refused(Json::objectValue);
        refused["serviceCode"] = 1;
        return refused;
    }
    if (!reply.isObject()) reply = Json::Value(Json::objectValue);
    reply["usermoney"] = Json::Int64(wealth->coins);
    reply["propmoney"] = Json::Int64(wealth->points);
    reply["valuemoney"] = Json::Int64(wealth->charm);
    return reply;
}

}  // namespace

std::string WebReplies::cdnKey() const {
    std::lock_guard lock(m_mutex);
    const Json::Value& key = m_demo["replies"]["_msg_init_res_conf_req"]["appkey"];
    return key.isString() ? key.asString() : std::string();
}

WebAnswer WebReplies::answer(WebRequest request) {
    const std::string path = request.target.substr(0, request.target.find('?'));
    {
        std::lock_guard lock(m_mutex);
        const Json::Value& demo = m_demo;
        // The publish path is journaled with its path as type. It gets 200 only when the key is a
        // non-empty string and CdnPublishAllowed accepts the body with it; either way the answer
        // has no body.
        if (path == kCdnPublishPath) {
            request.type = path;
            m_requests.push_back(request);
            const Json::Value& key = demo["replies"]["_msg_init_res_conf_req"]["appkey"];
            const bool allowed =
                key.isString() && !key.asString().empty() && CdnPublishAllowed(request.body, key.asString());
            return {allowed ? 200u : 403u, "", {}, "text/plain"};
        }
        // Account pages come before the demo's pages, and those before its files. Each is
        // journaled under its path.
        if (m_accountOps) {
            if (std::optional<std::string> page = m_accountOps->page(request.target)) {
                request.type = path;
                m_requests.push_back(request);
                return {200, *page, {}, "text/html;charset=UTF-8"};
            }
        }
        if (const Json::Value& page = demo["pages"][path]; page.isString()) {
            request.type = path;
            m_requests.push_back(request);
            return {200, page.asString(), {}, "text/html;charset=UTF-8"};
        }
        if (std::optional<WebAnswer> served = file(path)) {
            request.type = path;
            m_requests.push_back(request);
            return *served;
        }
    }

    // Parsing happens outside the lock, so a large body does not make setters or other requests
    // wait.
    Json::Value document;
    Json::CharReaderBuilder builder;
    std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    std::string errors;
    const bool parsed =
        reader->parse(request.body.data(), request.body.data() + request.body.size(), &document, &errors);
    if (parsed && document.isObject() && document["type"].isString()) {
        request.type = document["type"].asString();
        request.data = document["data"];
    } else if (parsed && document.isObject()) {
        // The payment operations post a flat document (its "type" a number)
        // to a path of their own, whose last part names them: "/geturl".
        const size_t slash = path.rfind('/');
        if (slash != std::string::npos && slash + 1 < path.size()) {
            // On this non-const value, document["type"] adds a null member when the body had none.
            // That member is removed before the flat document becomes the data; a numeric type
            // stays.
            if (document["type"].isNull()) document.removeMember("type");
            // The type keeps its slash, so "/pay/geturl" gives "/geturl". A path ending in "/"
            // gets no type and is answered 400.
            request.type = path.substr(slash);
            request.data = document;
        }
    }

    std::lock_guard lock(m_mutex);
    // Every request is journaled, including those answered 400.
    m_requests.push_back(request);
    if (request.type.empty()) return {400, "", {}};

    const ScriptedReply* scripted = nullptr;
    if (auto found = m_scripts.find(request.type); found != m_scripts.end()) scripted = &found->second;
    // A body script is sent exactly as given, with its status, its delay and the default JSON
    // content type.
    if (scripted && scripted->body) return {scripted->status, *scripted->body, scripted->delay};

    const Json::Value& replies = m_demo["replies"];
    Json::Value data;
    std::optional<Json::Value> hall;
    // A data script stops the hall and the account operations from answering. Any other script
    // lets them run and their reply go out, with only the script's serviceCode, status and delay
    // laid on it.
    if (m_hall && !(scripted && scripted->data)) hall = m_hall->answer(request.type, request.data);
    std::optional<Json::Value> account;
    if (m_accountOps && m_accounts && !(scripted && scripted->data))
        account = m_accountOps->answer(request.type, request.data, *m_accounts, m_selfUrl, WebAccounts::Clock::now());
    std::optional<Json::Value> handled;
    // A handler acts (buys, spends): a scripted reply keeps it from acting.
    if (auto handler = m_handlers.find(request.type); handler != m_handlers.end() && !scripted)
        handled = handler->second(request.data);
    // Priority is scripted data, then a handler, the account operations, the live hall and the
    // demo reply, with hall and demo replies filled. A scripted type that nothing answers goes out
    // with null data, or with just the serviceCode, instead of 404.
    if (scripted && scripted->data)
        data = *scripted->data;
    else if (handled)
        data = std::move(*handled);
    else if (account)
        data = std::move(*account);
    else if (hall)
        data = fill(*hall, request.data);
    else if (replies.isMember(request.type))
        data = fill(replies[request.type], request.data);
    else if (!scripted)
        return {404, "", {}};
    // Wealth gets live balances even under a serviceCode-only or delay-only script.
    if (m_accounts && request.type == "_msg_user_wealth_req" && !(scripted && scripted->data))
        data = liveWealth(std::move(data), *m_accounts, request.data);
    // Payouts are adjusted only for types that have no script at all.
    if (m_accounts && !scripted)
        data = AdjustPayout(request.type, userOf(request.data), std::move(data), *m_accounts, replies);
    if (scripted && scripted->serviceCode) {
        if (!data.isObject()) data = Json::Value(Json::objectValue);
        data["serviceCode"] = *scripted->serviceCode;
    }

    return {scripted ? scripted->status : 200u, writeEnvelope(request.type, std::move(data)),
            scripted ? scripted->delay : std::chrono::milliseconds{0}};
}

}  // namespace webservice
