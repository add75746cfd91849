/*
 * Animates one property of its target window, chosen by propertyName: X or Y translation, alpha,
 * rotation, scale or visibility. prepare resolves the property and restarts the clocks. step
 * computes the eased value and writes it to the target as an attribute. At the end of a loop it
 * either resets for the next loop or, after the last, may restore the property's neutral value and
 * then stops. m_previous carries the last translation value from one step to the next.
 */
#include "anim_engine/ObjectAnimator.h"

#include <string>

#include "platform/sui/Application.h"

namespace pageant {

namespace {

// Matches case-insensitively; an unknown name gives None, which both prepare and canStart refuse.
SObjectAnimator::Property PropertyOf(const std::wstring& name) {
    using P = SObjectAnimator::Property;
    static const std::pair<const wchar_t*, P> kNames[] = {{L"translationX", P::TranslationX},
                                                          {L"translationY", P::TranslationY},
                                                          {L"alpha", P::Alpha},
                                                          {L"rotation", P::Rotation},
                                                          {L"scale", P::Scale},
                                                          {L"visible", P::Visible}};
    for (const auto& [text, property] : kNames)
        if (sui::EqualsNoCase(name, text)) return property;
    return P::None;
}

// %f always writes six decimals, so 1.5 becomes "1.500000".
std::wstring Fixed(float v) {
    wchar_t buffer[64];
    std::swprintf(buffer, 64, L"%f", static_cast<double>(v));
    return buffer;
}

}  // namespace

sui::HRESULT SObjectAnimator::SetAttribute(const std::wstring& name, const std::wstring& value, sui::AttrMode mode) {
    if (sui::EqualsNoCase(name, L"propertyName")) {
        auto* app = sui::SApplication::getSingletonPtr();
        // The value goes through the application's translation when an application exists.
        m_propertyName = app ? app->TranslateString(value) : value;
        return sui::S_OK;
    }
    if (sui::EqualsNoCase(name, L"StartValue")) return sui::ParseFloat(value, m_startValue) ? sui::S_OK : sui::E_FAIL;
    if (sui::EqualsNoCase(name, L"EndValue")) return sui::ParseFloat(value, m_endValue) ? sui::S_OK : sui::E_FAIL;
    if (sui::EqualsNoCase(name, L"fillBefore"))
        m_fillBefore = sui::StrToIntEx(value);
    else if (sui::EqualsNoCase(name, L"fillAfter"))
        m_fillAfter = sui::StrToIntEx(value);
    else if (sui::EqualsNoCase(name, L"visible"))
        m_visible = sui::StrToIntEx(value);
    else if (sui::EqualsNoCase(name, L"valueType"))
        m_valueType = sui::StrToIntEx(value);
    else if (sui::EqualsNoCase(name, L"repeatMode"))
        m_repeatMode = value;
    else
        return CAnimatorLeaf::SetAttribute(name, value, mode);
    // Reached only by the branches above that stored a field.
    return sui::S_OK;
}

bool SObjectAnimator::prepare() {
    m_property = PropertyOf(m_propertyName);
    if (m_property == Property::None) return false;
    restartClocks();
    return true;
}

bool SObjectAnimator::canStart() const {
    return !m_propertyName.empty() && getTarget() && PropertyOf(m_propertyName) != Property::None;
}

void SObjectAnimator::backUnderLayout() {
    sui::SWindow* target = getTarget();
    // Leaving floating mode and asking for a relayout lets the layout place the target again.
    target->SetFloating(false);
    target->RequestRelayout();
}

void SObjectAnimator::translate(float v, bool vertical) {
    sui::SWindow* target = getTarget();
    // The target is moved by the change since the last step, rounded: going from 3.0 to 7.6 gives
    // int(4.6 + 0.5) = 5 pixels. The moveOffset attribute holds the whole value.
    int d = static_cast<int>(v - m_previous + 0.5f);
    m_previous = v;
    target->SetAttribute(vertical ? L"moveOffsetY" : L"moveOffsetX", Fixed(v), sui::AttrMode::Runtime);
    sui::CRect rc = target->GetWindowRect();
    if (vertical)
        target->Move({rc.left, rc.top + d, rc.right, rc.bottom + d});
    else
        target->Move({rc.left + d, rc.top, rc.right + d, rc.bottom});
}

void SObjectAnimator::step() {
    sui::SWindow* target = getTarget();
    if (m_property == Property::Visible) {
        // Visibility is set at once from the visible attribute, and the animator stops without
        // interpolating.
        target->SetAttribute(L"visible", std::to_wstring(m_visible), sui::AttrMode::Runtime);
        stop();
        return;
    }
    float t = progress();
    if (t >= 1.0f) {
        ++m_completedLoops;
        t = 1.0f;
    }
    float v = (m_endValue - m_startValue) * interpolate(t) + m_startValue;
    switch (m_property) {
        case Property::TranslationX:
            translate(v, false);
            break;
        case Property::TranslationY:
            translate(v, true);
            break;
        case Property::Alpha:
            // The value is truncated to an integer, so 127.9 becomes 127.
            target->SetAttribute(L"alpha", std::to_wstring(static_cast<int>(v)), sui::AttrMode::Runtime);
            break;
        case Property::Rotation:
            target->SetAttribute(L"rotate", std::to_wstring(static_cast<int>(v)), sui::AttrMode::Update);
            break;
        case Property::Scale:
            target->SetAttribute(L"scale", Fixed(v) + L", " + Fixed(v), sui::AttrMode::Update);
            break;
        default:
            break;
    }
    if (t < 1.0f) return;
    bool last = loopsDone();
    // putBack holds when fillBefore is set and fillAfter is not; otherwise the last value stays on
    // the target.
    bool putBack = m_fillBefore != 0 && m_fillAfter == 0;
    bool translation = m_property == Property::TranslationX || m_property == Property::TranslationY;
    if (!last) {
        // Before another loop, a translation clears its offset and hands the target back to the
        // layout, so each loop starts from the laid-out position.
        if (translation) {
            m_previous = 0;
            target->SetAttribute(m_property == Property::TranslationX ? L"moveOffsetX" : L"moveOffsetY", L"0.0",
                                 sui::AttrMode::Runtime);
            backUnderLayout();
        }
        m_runClock.Restart();
        return;
    }
    m_previous = 0;
    // Each property returns to its neutral value: the layout position, alpha 255, no rotation or
    // scale 1.
    if (putBack) {
        switch (m_property) {
            case Property::TranslationX:
            case Property::TranslationY:
                backUnderLayout();
                break;
            case Property::Alpha:
                target->SetAttribute(L"alpha", L"255", sui::AttrMode::Runtime);
                break;
            case Property::Rotation:
                target->SetAttribute(L"rotate", L"0", sui::AttrMode::Update);
                break;
            case Property::Scale:
                target->SetAttribute(L"scale", L"1.0,1.0", sui::AttrMode::Update);
                break;
            default:
                break;
        }
    }
    stop();
}

}  // namespace pageant
