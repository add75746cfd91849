// The common part of the animators: container and target, loop count,
// duration, delay, refresh interval, the finish flag, the name, the event set
// and the interpolator.
#pragma once

#include "anim_engine/AnimatorObj.h"
#include "platform/sui/Interpolator.h"

namespace sui {
class SHostWnd;
}

namespace pageant {

class CAnimatorBase : public IAnimatorObj {
public:
    CAnimatorBase();

    const wchar_t* GetObjectClass() const override { return L"animatorBase"; }
    sui::HRESULT SetAttribute(const std::wstring& name, const std::wstring& value, sui::AttrMode mode) override;

    void setContainer(sui::SWindow* container) override;
    sui::SWindow* getContainer() const override;
    sui::SWindow* findTargetByName(const std::wstring& name) const override;
    void setTarget(sui::SWindow* target) override;
    void releaseTarget(sui::SWindow* window) override;
    int getFinishedFlags() const override { return m_finishedFlags; }
    void fireEvent(sui::EventArgs& evt) override;
    IAnimatorObj* getParentSet() const override { return m_parentSet; }
    void setParentSet(IAnimatorObj* parent) override { m_parentSet = parent; }
    void bubbleEvent(sui::EventArgs& evt) override;
    void OnNextFrame() override {}

    sui::SEventSet& GetEventSet() { return m_events; }
    sui::SWindow* getTarget() const;
    bool isRunning() const { return m_running; }
    float interpolate(float t) const;
    // The host of the container, whose timeline steps the animator.
    sui::SHostWnd* getHost() const;

protected:
    // A message to the host to run `task` after the current frame walk.
    bool postToHost(std::function<void()> task) const;

    std::weak_ptr<sui::SObject> m_container;
    std::weak_ptr<sui::SObject> m_target;
    int m_loopCount = -1;
    int m_duration = 1000;
    int m_delayed = 0;
    int m_refreshClock = 50;
    int m_finishedFlags = 0;
    bool m_running = false;
    sui::SEventSet m_events;
    IAnimatorObj* m_parentSet = nullptr;
    sui::SInterpolatorPtr m_interpolator;
};

}  // namespace pageant
