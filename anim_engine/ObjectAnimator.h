// Drives one property of its target through the target's attributes:
// "translationX", "translationY", "alpha", "rotation", "scale" or "visible".
#pragma once

#include "anim_engine/AnimatorLeaf.h"

namespace pageant {

class SObjectAnimator : public CAnimatorLeaf {
public:
    enum class Property { None, TranslationX, TranslationY, Alpha, Rotation, Scale, Visible };

    const wchar_t* GetObjectClass() const override { return L"animator"; }
    sui::HRESULT SetAttribute(const std::wstring& name, const std::wstring& value, sui::AttrMode mode) override;
    // Reads the property name and restarts the clocks; false for a name that
    // is none of the six.
    virtual bool prepare();

protected:
    bool canStart() const override;
    void onStart() override { prepare(); }
    void step() override;

private:
    void translate(float v, bool vertical);
    void backUnderLayout();

    float m_previous = 0;
    std::wstring m_propertyName;
    Property m_property = Property::None;
    float m_startValue = 0, m_endValue = 0;
    int m_valueType = 0;
    int m_fillBefore = 0;
    int m_fillAfter = 0;
    int m_visible = 1;
    std::wstring m_repeatMode;
};

}  // namespace pageant
