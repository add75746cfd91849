// The listeners of one control's events: each joins with its own id and can
// leave again, also while events are being delivered.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/uikit/UIBase.h"

namespace ui {

class CEventSource {
public:
    // Returns false to swallow the event: later listeners and the control's
    // own handling do not see it.
    using Listener = std::function<bool(TEventUI&)>;

    // The id to leave with.
    int Add(Listener listener);
    void Remove(int id);
    bool IsEmpty() const { return m_listeners.empty(); }
    // Calls the listeners in the order they joined; false when one swallowed
    // the event.
    bool operator()(TEventUI& event);

private:
    struct Entry {
        int id;
        Listener listener;
        bool joined = true;
    };
    std::vector<std::shared_ptr<Entry>> m_listeners;
    int m_nextId = 1;
};

}  // namespace ui
