// The engine's host window: built on "LAYOUT:XML_MAINWND", it owns the
// animator pool of its layout's `ObjectAnimator` element and runs the tasks
// the animators post to it (WM_HOST_TASK).
#pragma once

#include "anim_engine/AnimatorPool.h"
#include "platform/sui/HostWnd.h"

namespace pageant {

class SHostWndEx : public sui::SHostWnd {
public:
    SHostWndEx();
    ~SHostWndEx() override;

    const wchar_t* GetObjectClass() const override { return L"hostwndex"; }
    void InitFromSoui(pugi::xml_node soui) override;
    const SAnimatorPool& animatorPool() const { return *m_pool; }

protected:
    std::int64_t HandleMessage(win::Message& msg) override;

private:
    void unlistPool();

    SAnimatorPoolPtr m_pool;
};

}  // namespace pageant
