// Resizes its target from StartValue to EndValue times the size it had when
// the animator started.
#pragma once

#include "anim_engine/AnimatorLeaf.h"

namespace pageant {

class CAnimatorScale : public CAnimatorLeaf {
public:
    const wchar_t* GetObjectClass() const override { return L"animatorScale"; }
    sui::HRESULT SetAttribute(const std::wstring& name, const std::wstring& value, sui::AttrMode mode) override;

protected:
    void onStart() override;
    void step() override;

private:
    float m_startX = 0, m_startY = 0, m_endX = 0, m_endY = 0;
    int m_width = 0, m_height = 0;
};

}  // namespace pageant
