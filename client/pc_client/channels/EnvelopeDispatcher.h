// Hands each received envelope to the handler registered for its "type".
#pragma once

#include <json/value.h>

#include <functional>
#include <string>
#include <unordered_map>

class CEnvelopeDispatcher {
public:
    // Receives the parsed "data": an object, or null when the envelope had
    // none (every member then reads as 0, false or empty text).
    using Handler = std::function<void(const Json::Value& data)>;

    // Registers (or replaces) the handler of one message type.
    void add(std::string type, Handler handler);

    // Runs the handler of `type` on `data` and returns true. Drops the
    // message and returns false when the type is empty or unknown, the data does not
    // parse or is neither an object nor null, or the handler meets a member of
    // the wrong JSON type (the library's conversion error). Handlers should
    // read every member before they change any state, so that a dropped
    // message leaves nothing half done.
    bool dispatch(const std::string& type, const std::string& data) const;
    // The same for data parsed already.
    bool dispatchValue(const std::string& type, const Json::Value& data) const;

private:
    std::unordered_map<std::string, Handler> m_handlers;
};
