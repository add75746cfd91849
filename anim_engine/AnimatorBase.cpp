/*
 * Implements the attributes every animator kind shares, weak links to container and target
 * windows, event bubbling through parent sets, easing, and posting work to the host's thread.
 * Container and target are held as weak references and read through AsWindow, so a freed or
 * destroyed window reads as null instead of dangling. An event goes to the animator's own event
 * set, then to its parent set's fireEvent, which climbs again until an animator without a parent
 * passes it to onEvent.
 */
#include "anim_engine/AnimatorBase.h"

#include "anim_engine/AnimIds.h"
#include "anim_engine/HostTask.h"
#include "platform/sui/Application.h"
#include "platform/sui/HostWnd.h"

namespace pageant {

using sui::EqualsNoCase;

namespace {

// Null when the object has expired, is not a window, or has been destroyed.
sui::SWindow* AsWindow(const std::weak_ptr<sui::SObject>& ref) {
    auto object = ref.lock();
    auto* window = dynamic_cast<sui::SWindow*>(object.get());
    return window && !window->IsDestroyed() ? window : nullptr;
}

}  // namespace

// Linear easing is used until an EasingCurve attribute names another interpolator.
CAnimatorBase::CAnimatorBase() : m_interpolator(std::make_shared<sui::SLinearInterpolator>()) {
    m_events.AddEvent(EVT_ANI_START, L"on_animate_start");
    m_events.AddEvent(EVT_ANI_STOP, L"EVT_ANI_STOP");
}

sui::HRESULT CAnimatorBase::SetAttribute(const std::wstring& name, const std::wstring& value, sui::AttrMode mode) {
    // The container must be set first; the name matches the container itself or is searched among
    // its children.
    if (EqualsNoCase(name, L"TagetName")) {
        sui::SWindow* container = getContainer();
        if (!container) return sui::E_FAIL;
        sui::SWindow* target = container->GetName() == value ? container : container->FindChildByName(value);
        if (!target) return sui::E_FAIL;
        setTarget(target);
        return sui::S_OK;
    }
    if (EqualsNoCase(name, L"name")) {
        auto* app = sui::SApplication::getSingletonPtr();
        m_name = app ? app->TranslateString(value) : value;
        return sui::S_OK;
    }
    // Each numeric attribute goes through StrToIntEx; durations, delay and refresh interval are
    // compared against stopwatch milliseconds.
    if (EqualsNoCase(name, L"Duration"))
        m_duration = sui::StrToIntEx(value);
    else if (EqualsNoCase(name, L"LoopCount"))
        m_loopCount = sui::StrToIntEx(value);
    else if (EqualsNoCase(name, L"delayed"))
        m_delayed = sui::StrToIntEx(value);
    else if (EqualsNoCase(name, L"RefreshClock"))
        m_refreshClock = sui::StrToIntEx(value);
    else if (EqualsNoCase(name, L"FinshedFlags"))
        m_finishedFlags = sui::StrToIntEx(value);
    else if (EqualsNoCase(name, L"EasingCurve")) {
        // A name that makes no interpolator keeps the current (linear) one.
        auto* app = sui::SApplication::getSingletonPtr();
        auto curve = app ? app->GetFactoryMgr().Create<sui::SInterpolator>(value, sui::kTypeInterpolator) : nullptr;
        if (!curve) return sui::E_FAIL;
        m_interpolator = curve;
    } else {
        return IAnimatorObj::SetAttribute(name, value, mode);
    }
    return sui::S_OK;
}

void CAnimatorBase::setContainer(sui::SWindow* container) {
    m_container = container ? container->weak_from_this() : std::weak_ptr<sui::SObject>();
}

sui::SWindow* CAnimatorBase::getContainer() const { return AsWindow(m_container); }

sui::SWindow* CAnimatorBase::getTarget() const { return AsWindow(m_target); }

sui::SWindow* CAnimatorBase::findTargetByName(const std::wstring& name) const {
    // Walks up from the container, so the result is the container or one of its ancestors, never a
    // child.
    for (sui::SWindow* window = getContainer(); window; window = window->GetParent())
        if (window->GetName() == name) return window;
    return nullptr;
}

void CAnimatorBase::setTarget(sui::SWindow* target) {
    m_target = target ? target->weak_from_this() : std::weak_ptr<sui::SObject>();
}

void CAnimatorBase::releaseTarget(sui::SWindow* window) {
    // Only the current target is released; stop runs while the target still resolves, and the link
    // is dropped afterwards.
    if (!window || getTarget() != window) return;
    stop();
    m_target.reset();
}

void CAnimatorBase::fireEvent(sui::EventArgs& evt) {
    m_events.Fire(evt);
    bubbleEvent(evt);
}

void CAnimatorBase::bubbleEvent(sui::EventArgs& evt) {
    // Inside a set, the event is handed to the parent's fireEvent; the top animator handles it in
    // onEvent.
    if (m_parentSet)
        m_parentSet->fireEvent(evt);
    else
        onEvent(evt);
}

// Without an interpolator, t passes through unchanged.
float CAnimatorBase::interpolate(float t) const { return m_interpolator ? m_interpolator->getInterpolation(t) : t; }

sui::SHostWnd* CAnimatorBase::getHost() const {
    sui::SWindow* container = getContainer();
    return container ? container->GetHost() : nullptr;
}

bool CAnimatorBase::postToHost(std::function<void()> task) const {
    sui::SHostWnd* host = getHost();
    // False when there is no host or the post fails, so the caller can do the work itself.
    return host && PostHostTask(host->GetHwnd(), std::move(task));
}

}  // namespace pageant
