// Steps its target's "frameIdx" through the states of a multi-frame skin.
#pragma once

#include "anim_engine/AnimatorLeaf.h"
#include "platform/sui/Skin.h"

namespace pageant {

class CAnimatorFrame : public CAnimatorLeaf {
public:
    const wchar_t* GetObjectClass() const override { return L"animatorFrame"; }
    sui::HRESULT SetAttribute(const std::wstring& name, const std::wstring& value, sui::AttrMode mode) override;
    int frameIndex() const { return m_frameIndex; }

protected:
    // A skin without frames counts as none.
    bool canStart() const override;
    void step() override;

private:
    int m_step = 1;
    sui::ISkinObjPtr m_skin;
    int m_frameIndex = 0;
};

}  // namespace pageant
