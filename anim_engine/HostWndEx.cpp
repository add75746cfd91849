/*
 * A host window that loads its layout's animator pool on each InitFromSoui. It lists the pool with
 * the thread's manager while the pool holds animators, unlists it on destruction, and runs posted
 * host tasks.
 */
#include "anim_engine/HostWndEx.h"

#include "anim_engine/AnimIds.h"
#include "anim_engine/HostTask.h"

namespace pageant {

SHostWndEx::SHostWndEx() : sui::SHostWnd(L"LAYOUT:XML_MAINWND"), m_pool(std::make_shared<SAnimatorPool>(this)) {}

SHostWndEx::~SHostWndEx() { unlistPool(); }

void SHostWndEx::unlistPool() {
    if (auto* mgr = SAnimatorPoolMgr::getSingletonPtr()) mgr->remove(m_pool);
}

void SHostWndEx::InitFromSoui(pugi::xml_node soui) {
    sui::SHostWnd::InitFromSoui(soui);
    // A repeated init empties and unlists the old pool first, so the pool is never listed twice.
    if (m_pool->size() > 0) {
        m_pool->clear();
        unlistPool();
    }
    m_pool->load(soui.child("ObjectAnimator"));
    if (m_pool->size() > 0)
        if (auto* mgr = SAnimatorPoolMgr::getSingletonPtr()) mgr->add(m_pool);
}

std::int64_t SHostWndEx::HandleMessage(win::Message& msg) {
    if (msg.message == WM_HOST_TASK) {
        RunHostTask(msg);
        return 0;
    }
    return sui::SHostWnd::HandleMessage(msg);
}

}  // namespace pageant
