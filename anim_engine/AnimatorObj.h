// What every animator offers: a kit object (type 101) that is stepped by the
// host's timeline, drives a target window inside its container and reports
// its end.
#pragma once

#include <memory>
#include <string>

#include "platform/sui/Event.h"
#include "platform/sui/Object.h"
#include "platform/sui/Timeline.h"
#include "platform/sui/AttrValue.h"
#include "platform/sui/Window.h"

namespace pageant {

class IAnimatorObj : public sui::SObject, public sui::ITimelineHandler {
public:
    int GetObjectType() const override { return sui::kTypeAnimator; }

    virtual void setContainer(sui::SWindow* container) = 0;
    virtual sui::SWindow* getContainer() const = 0;
    // From the container up through its parents: the first window named so.
    virtual sui::SWindow* findTargetByName(const std::wstring& name) const = 0;
    virtual void setTarget(sui::SWindow* target) = 0;
    virtual void releaseTarget(sui::SWindow* window) = 0;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual int getFinishedFlags() const = 0;
    virtual void fireEvent(sui::EventArgs& evt) = 0;
    virtual IAnimatorObj* getParentSet() const = 0;
    virtual void setParentSet(IAnimatorObj* parent) = 0;
    virtual int isAutoStart() const { return 0; }
    virtual void bubbleEvent(sui::EventArgs& evt) = 0;
    virtual int onEvent(sui::EventArgs& evt) {
        (void)evt;
        return 0;
    }
    virtual int getScale() const { return 100; }
    virtual void onFinished() {}
};

using IAnimatorObjPtr = std::shared_ptr<IAnimatorObj>;

}  // namespace pageant
