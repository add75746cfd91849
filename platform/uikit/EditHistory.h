// The states an edit went through, for Ctrl+Z. Each change by the user
// records the state before it; characters typed one after another make a
// single step, as in the desktop's own text fields.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <utility>

namespace ui {

template <typename State>
class EditHistory {
public:
    // `typing`: the change is one typed character, which joins a run of
    // typed characters just before it.
    void Record(const State& before, bool typing) {
        if (!typing || !m_typing) {
            m_steps.push_back(before);
            if (m_steps.size() > kMaxSteps) m_steps.pop_front();
        }
        m_typing = typing;
    }
    // The state before the last step, taken off the history.
    std::optional<State> Undo() {
        m_typing = false;
        if (m_steps.empty()) return std::nullopt;
        State before = std::move(m_steps.back());
        m_steps.pop_back();
        return before;
    }
    // The next typed character starts a new step (the caret moved).
    void EndTyping() { m_typing = false; }
    void Clear() {
        m_steps.clear();
        m_typing = false;
    }
    bool CanUndo() const { return !m_steps.empty(); }

private:
    static constexpr std::size_t kMaxSteps = 100;
    std::deque<State> m_steps;
    bool m_typing = false;
};

}  // namespace ui
