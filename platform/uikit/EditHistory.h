// The states an edit went through, for Ctrl+Z and its redo (Ctrl+Y,
// Ctrl+Shift+Z). Each change by the user records the state before it;
// characters typed one after another make a single step, as in the
// desktop's own text fields. A new change drops what could be redone.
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
        if (!typing || !m_typing) Push(m_undo, before);
        m_redo.clear();
        m_typing = typing;
    }
    // The state before the last step, taken off the history; `current`
    // becomes what a redo brings back.
    std::optional<State> Undo(const State& current) { return Step(m_undo, m_redo, current); }
    // The state the last undo left, taken off the history; `current`
    // becomes what an undo brings back.
    std::optional<State> Redo(const State& current) { return Step(m_redo, m_undo, current); }
    // The next typed character starts a new step (the caret moved).
    void EndTyping() { m_typing = false; }
    void Clear() {
        m_undo.clear();
        m_redo.clear();
        m_typing = false;
    }
    bool CanUndo() const { return !m_undo.empty(); }
    bool CanRedo() const { return !m_redo.empty(); }

private:
    static constexpr std::size_t kMaxSteps = 100;
    static void Push(std::deque<State>& steps, const State& state) {
        steps.push_back(state);
        if (steps.size() > kMaxSteps) steps.pop_front();
    }
    std::optional<State> Step(std::deque<State>& from, std::deque<State>& to, const State& current) {
        m_typing = false;
        if (from.empty()) return std::nullopt;
        State state = std::move(from.back());
        from.pop_back();
        Push(to, current);
        return state;
    }

    std::deque<State> m_undo;
    std::deque<State> m_redo;
    bool m_typing = false;
};

}  // namespace ui
