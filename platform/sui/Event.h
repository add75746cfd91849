// Kit events: what a window or an animator reports to its subscribers and,
// for windows, on up to its host.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace sui {

class SObject;

inline constexpr int EVT_CMD = 10000;

struct EventArgs {
    EventArgs(SObject* sender, int id, std::wstring name);
    virtual ~EventArgs() = default;

    SObject* sender;
    int idFrom = 0;         // the sender's ID when the event was made
    std::wstring nameFrom;  // the sender's name when the event was made
    int id;
    std::wstring eventName;
    bool handled = false;
};

// A command: a button was clicked.
struct EventCmd : EventArgs {
    explicit EventCmd(SObject* sender) : EventArgs(sender, EVT_CMD, L"on_command") {}
};

// Subscribers by event id.
class SEventSet {
public:
    using Handler = std::function<bool(EventArgs&)>;

    void AddEvent(int id, const std::wstring& name) { m_names[id] = name; }
    const std::wstring* EventName(int id) const;
    void Subscribe(int id, Handler handler) { m_handlers[id].push_back(std::move(handler)); }
    // Subscribes by the event's name; false when no event has that name.
    bool Subscribe(const std::wstring& name, Handler handler);
    // Calls the subscribers in order until one handles the event.
    void Fire(EventArgs& evt);

private:
    std::map<int, std::wstring> m_names;
    std::map<int, std::vector<Handler>> m_handlers;
};

}  // namespace sui
