/*
 * Carries out scripting commands against the ServiceHost. Each text is parsed as an envelope,
 * dispatched by its type to a host call, and answered through `answer` with "<name>_ok" and a
 * result object, or with "error" and a reason. A missing or non-object data member is read as an
 * empty object. The requests command turns the host's journal into JSON with password-like members
 * masked.
 */
#include "ControlService.h"

#include "JsonRead.h"
#include "ServiceHost.h"
#include "WorldJson.h"

#include <algorithm>

namespace services {

namespace {

// Request members that hold passwords (sign-in, strong box, room).
bool isSecret(const std::string& name) { return name.find("pass") != std::string::npos; }

// Masks only top-level members whose names contain "pass", such as "password" or "roompass";
// nested objects and non-object values come back unchanged.
Json::Value masked(const Json::Value& value) {
    if (!value.isObject()) return value;
    Json::Value copy = value;
    for (const auto& name : copy.getMemberNames())
        if (isSecret(name)) copy[name] = "***";
    return copy;
}

Json::Value describe(const ReceivedRequest& request) {
    Json::Value entry(Json::objectValue);
    entry["sequence"] = Json::UInt64(request.sequence);
    entry["connection"] = Json::UInt64(request.connection);
    entry["endpoint"] = endpointName(request.endpoint);
    entry["type"] = request.type;
    entry["data"] = masked(request.data);
    entry["binary"] = request.frame == Frame::Binary;
    // The size of the raw text as received, not of the parsed data.
    entry["bytes"] = Json::UInt64(request.text.size());
    return entry;
}

ConnectionId connectionOf(const Json::Value& data) { return static_cast<ConnectionId>(readInt64(data, "connection")); }

}  // namespace

// The caller's own connection id is not needed: answers go through `answer`.
void ControlService::handle(ConnectionId, const std::string& text, const std::function<void(std::string)>& answer) {
    auto command = parseEnvelope(text);
    auto fail = [&](const std::string& reason) {
        Json::Value data(Json::objectValue);
        data["reason"] = reason;
        answer(writeEnvelope("error", data));
    };
    // Each failure returns through fail, so no "_ok" answer follows an "error".
    if (!command) return fail("not an envelope");
    const std::string& name = command->type;
    const Json::Value data = command->data.isObject() ? command->data : Json::Value(Json::objectValue);
    Json::Value result(Json::objectValue);

    if (name == "push") {
        // The given type and data are wrapped in an envelope and sent to that connection at once.
        m_host.sendNow(connectionOf(data), writeEnvelope(readText(data, "type"), data["data"]), Frame::Text);
    } else if (name == "pushToRoom") {
        m_host.pushToRoom(readInt(data, "roomid"), readText(data, "type"), data["data"]);
    } else if (name == "sendRaw") {
        m_host.sendNow(connectionOf(data), readText(data, "text"),
                       readBool(data, "binary") ? Frame::Binary : Frame::Text);
    } else if (name == "close" || name == "drop") {
        // Both go to the host's close; the flag is true only for "close".
        m_host.close(connectionOf(data), name == "close");
    } else if (name == "setReplyRule") {
        const std::string action = readText(data, "action");
        ReplyRule rule;
        // "send" keeps the default-constructed rule; a negative delayMs is clamped to 0.
        if (action == "drop")
            rule = ReplyRule::drop();
        else if (action == "delay")
            rule = ReplyRule::delayBy(std::chrono::milliseconds(std::max<std::int64_t>(0, readInt64(data, "delayMs"))));
        else if (action != "send")
            return fail("unknown action: " + action);
        m_host.setRule(readText(data, "requestType"), rule);
    } else if (name == "kick") {
        // A negative kicktime is clamped to 0; a kick the host refuses is answered with an error.
        if (!m_host.kick(readInt(data, "roomid"), readInt(data, "toid"), std::max(0, readInt(data, "kicktime"))))
            return fail("no such user in that room");
    } else if (name == "clearReplyRules") {
        m_host.clearRules();
    } else if (name == "connections") {
        const std::string endpoint = readText(data, "endpoint");
        // Any other endpoint, an empty one included, is refused before the host is asked.
        if (endpoint != "login" && endpoint != "room") return fail("endpoint must be \"login\" or \"room\"");
        result["connections"] = Json::Value(Json::arrayValue);
        for (ConnectionId id : m_host.connections(endpoint == "login" ? Endpoint::Login : Endpoint::Room))
            result["connections"].append(Json::UInt64(id));
    } else if (name == "requests") {
        // A negative "from" is clamped to 0; only requests numbered from it on are returned, with
        // "next" to pass as "from" on the following call.
        const auto from = static_cast<std::size_t>(std::max<std::int64_t>(0, readInt64(data, "from")));
        result["requests"] = Json::Value(Json::arrayValue);
        for (const auto& request : m_host.journal().requests())
            if (request.sequence >= from) result["requests"].append(describe(request));
        result["next"] = Json::UInt64(m_host.journal().nextSequence());
    } else if (name == "snapshot") {
        // The snapshot replaces the result object as a whole.
        result = m_host.snapshot();
    } else if (name == "issueToken") {
        result["token"] = m_host.world().issueToken(readInt(data, "userid"));
    } else {
        // An unknown command gets an error naming it.
        return fail("unknown command: " + name);
    }
    answer(writeEnvelope(name + "_ok", result));
}

}  // namespace services
