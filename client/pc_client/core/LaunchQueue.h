// Programs waiting to be started, first in first out; the hall window's gift
// timer starts one per tick while any wait. Each entry is a program and its arguments, handed
// to the program as they are: no shell, no quoting, no word splitting.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <utility>
#include <vector>

class CLaunchQueue {
public:
    // Starts the program with the arguments; false when it could not start.
    using Starter = std::function<bool(const std::wstring& program, const std::vector<std::wstring>& arguments)>;

    // Starts programs through the platform's process launcher.
    CLaunchQueue();
    explicit CLaunchQueue(Starter starter);

    void push(std::wstring program, std::vector<std::wstring> arguments);
    // Called after each push, so that whoever drains the queue can wake.
    void setPushHandler(std::function<void()> handler) { m_pushed = std::move(handler); }
    // Queues the program with the address as its one argument; refused
    // (false, nothing queued) unless the address is http or https without
    // blanks or control characters.
    bool pushUrl(std::wstring program, std::wstring url);

    // Starts the first queued program and takes it off the queue; nothing
    // when the queue is empty. A program that cannot start is dropped. False
    // when nothing was started.
    bool launchNext();
    void clear();
    std::size_t size() const { return m_queue.size(); }

    // True for an http or https address (scheme in any case) without blanks
    // or control characters.
    static bool isWebAddress(const std::wstring& url);

private:
    struct Command {
        std::wstring program;
        std::vector<std::wstring> arguments;
    };

    Starter m_starter;
    std::function<void()> m_pushed;
    std::deque<Command> m_queue;
};
