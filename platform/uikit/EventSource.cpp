/*
 * Each listener sits in a shared entry, so a delivery walks its own copy of the list while Remove
 * only clears the entry's joined flag and drops it from the list.
 */
#include "platform/uikit/EventSource.h"

#include <algorithm>

namespace ui {

int CEventSource::Add(Listener listener) {
    // Ids start at 1 and only grow, so a removed id is never given out again.
    int id = m_nextId++;
    m_listeners.push_back(std::make_shared<Entry>(Entry{id, std::move(listener)}));
    return id;
}

void CEventSource::Remove(int id) {
    auto it = std::find_if(m_listeners.begin(), m_listeners.end(), [id](const auto& e) { return e->id == id; });
    if (it == m_listeners.end()) return;
    (*it)->joined = false;
    m_listeners.erase(it);
}

bool CEventSource::operator()(TEventUI& event) {
    // A listener may make others leave (or itself): those are skipped.
    std::vector<std::shared_ptr<Entry>> snapshot = m_listeners;
    for (const auto& entry : snapshot) {
        if (entry->joined && !entry->listener(event)) return false;
    }
    return true;
}

}  // namespace ui
