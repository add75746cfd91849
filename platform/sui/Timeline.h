// A frame callback on a host's timeline.
#pragma once

namespace sui {

class ITimelineHandler {
public:
    virtual ~ITimelineHandler() = default;
    virtual void OnNextFrame() = 0;
    // The timeline is going away (its host is destroyed) while the handler
    // is registered.
    virtual void OnTimelineGone() {}
};

}  // namespace sui
