// A group of animators run together or one after the other; its end is the
// end of its children (or of a child whose FinshedFlags is set). A set
// without children ends as soon as it starts.
#pragma once

#include <vector>

#include "anim_engine/AnimatorBase.h"

namespace pageant {

class CAnimatorSet : public CAnimatorBase {
public:
    static constexpr size_t kMaxChildren = 512;

    const wchar_t* GetObjectClass() const override { return L"animatorSet"; }
    sui::HRESULT SetAttribute(const std::wstring& name, const std::wstring& value, sui::AttrMode mode) override;
    // Attributes, then each child element as a child animator.
    bool InitFromXml(pugi::xml_node node) override;

    void start() override;
    void stop() override;
    void releaseTarget(sui::SWindow* window) override;
    int isAutoStart() const override { return m_autoStart; }
    void bubbleEvent(sui::EventArgs& evt) override { onEvent(evt); }
    int onEvent(sui::EventArgs& evt) override;
    void onFinished() override;

    void addChild(IAnimatorObjPtr child);
    const std::vector<IAnimatorObjPtr>& children() const { return m_children; }
    const std::wstring& ordering() const { return m_ordering; }

private:
    int childIndex(const sui::SObject* sender) const;

    std::wstring m_ordering = L"together";
    int m_autoStart = 0;
    std::vector<IAnimatorObjPtr> m_children;
    size_t m_index = 0;
};

}  // namespace pageant
