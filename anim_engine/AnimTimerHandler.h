// The frame list: every running animator of this engine, stepped in order of
// first start on each tick of the host's timeline. The handler is registered
// with the timeline exactly while the list is not empty. Each engine thread
// has its own list, so a second engine in one process starts clean.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/sui/Timeline.h"

namespace sui {
class SHostWnd;
}

namespace pageant {

class IAnimatorObj;

class CAnimTimerHandler : public sui::ITimelineHandler {
public:
    static CAnimTimerHandler& instance();

    // Appends the animator unless listed; registers with `host`'s timeline
    // when not registered.
    void add(IAnimatorObj* animator, sui::SHostWnd* host);
    // Takes the animator out (at once, also during a walk: its entry is
    // skipped); unregisters when the list becomes empty.
    void remove(IAnimatorObj* animator);
    bool contains(const IAnimatorObj* animator) const;
    size_t size() const;
    bool isRegistered() const { return m_host != nullptr; }

    void OnNextFrame() override;
    void OnTimelineGone() override { m_host = nullptr; }

private:
    void compact();

    std::vector<IAnimatorObj*> m_list;
    sui::SHostWnd* m_host = nullptr;
    bool m_walking = false;
};

}  // namespace pageant
