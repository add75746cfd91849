/*
 * Event arguments record the sender's ID and name when made; the set keeps names and subscriber
 * lists by id, and Fire calls subscribers in order until one returns true.
 */
#include "platform/sui/Event.h"

#include "platform/sui/Object.h"

namespace sui {

EventArgs::EventArgs(SObject* sender_, int id_, std::wstring name)
    : sender(sender_), id(id_), eventName(std::move(name)) {
    if (sender) {
        idFrom = sender->GetID();
        nameFrom = sender->GetName();
    }
}

const std::wstring* SEventSet::EventName(int id) const {
    auto it = m_names.find(id);
    return it == m_names.end() ? nullptr : &it->second;
}

bool SEventSet::Subscribe(const std::wstring& name, Handler handler) {
    // The lowest id wins when two ids share a name.
    for (const auto& [id, eventName] : m_names)
        if (eventName == name) {
            Subscribe(id, std::move(handler));
            return true;
        }
    return false;
}

void SEventSet::Fire(EventArgs& evt) {
    auto it = m_handlers.find(evt.id);
    if (it == m_handlers.end()) return;
    // Copied so that subscribing during a call cannot disturb this loop.
    auto handlers = it->second;
    for (auto& handler : handlers) {
        if (handler(evt)) {
            evt.handled = true;
            return;
        }
    }
}

}  // namespace sui
