/*
 * A first-in first-out queue of programs with their arguments. push notifies the optional handler
 * after each entry. launchNext takes the front entry off before handing it to the starter, which
 * defaults to win::LaunchProcess.
 */
#include "core/LaunchQueue.h"

#include <cwctype>
#include <utility>

#include "platform/win/Process.h"

namespace {

// Only the text's character is lower-cased, so the prefix must already be lower-case.
bool StartsWithNoCase(const std::wstring& text, const std::wstring& prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::towlower(static_cast<wint_t>(text[i])) != static_cast<wint_t>(prefix[i])) return false;
    }
    return true;
}

}  // namespace

CLaunchQueue::CLaunchQueue() : CLaunchQueue(&win::LaunchProcess) {}

CLaunchQueue::CLaunchQueue(Starter starter) : m_starter(std::move(starter)) {}

bool CLaunchQueue::isWebAddress(const std::wstring& url) {
    std::size_t schemeLength = 0;
    if (StartsWithNoCase(url, L"http://"))
        schemeLength = 7;
    else if (StartsWithNoCase(url, L"https://"))
        schemeLength = 8;
    else
        return false;
    if (url.size() == schemeLength) return false;
    // The whole address is checked, scheme included: a blank, a control character or DEL refuses
    // it.
    for (wchar_t c : url) {
        if (c <= L' ' || c == 0x7F) return false;
    }
    return true;
}

void CLaunchQueue::push(std::wstring program, std::vector<std::wstring> arguments) {
    m_queue.push_back({std::move(program), std::move(arguments)});
    // The handler runs after the entry is queued, so size() already counts it.
    if (m_pushed) m_pushed();
}

bool CLaunchQueue::pushUrl(std::wstring program, std::wstring url) {
    if (!isWebAddress(url)) return false;
    push(std::move(program), {std::move(url)});
    return true;
}

bool CLaunchQueue::launchNext() {
    if (m_queue.empty()) return false;
    // The entry is removed before it starts, so a failed start is not retried.
    Command command = std::move(m_queue.front());
    m_queue.pop_front();
    return m_starter(command.program, command.arguments);
}

void CLaunchQueue::clear() { m_queue.clear(); }
