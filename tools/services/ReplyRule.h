#pragma once

#include <chrono>

namespace services {

// What happens to the messages a request causes (its reply and the pushes to
// others). A greeting is ruled by its own type.
struct ReplyRule {
    enum class Action { Send, Drop, Delay };
    Action action = Action::Send;
    std::chrono::milliseconds delay{0};

    static ReplyRule drop() { return {Action::Drop, {}}; }
    static ReplyRule delayBy(std::chrono::milliseconds by) { return {Action::Delay, by}; }
};

}  // namespace services
