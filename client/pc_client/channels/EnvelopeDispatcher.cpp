/*
 * Finds the handler registered for an envelope's type and runs it on the parsed "data". The text
 * form parses first and then goes through the same checks as the value form, so both forms drop
 * the same messages.
 */
#include "channels/EnvelopeDispatcher.h"

#include "channels/Envelope.h"

#include <json/value.h>

#include <utility>

void CEnvelopeDispatcher::add(std::string type, Handler handler) { m_handlers[std::move(type)] = std::move(handler); }

bool CEnvelopeDispatcher::dispatch(const std::string& type, const std::string& data) const {
    // Checking the table before parsing means an unknown type costs no parse.
    if (type.empty() || !m_handlers.contains(type)) return false;
    Json::Value value;
    if (!ParseJsonText(data, value)) return false;
    return dispatchValue(type, value);
}

bool CEnvelopeDispatcher::dispatchValue(const std::string& type, const Json::Value& data) const {
    // An envelope without a type (none, or not text) is never a message.
    if (type.empty()) return false;
    const auto found = m_handlers.find(type);
    if (found == m_handlers.end()) return false;
    if (!data.isObject() && !data.isNull()) return false;
    try {
        found->second(data);
    } catch (const Json::Exception&) {
        return false;
    }
    return true;
}
