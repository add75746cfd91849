/*
 * Builds named animators from the child elements of a layout's ObjectAnimator node and keys them
 * by name and owning window. Each SAnimatorPoolMgr makes itself this thread's current manager and
 * restores the one before it when destroyed, so managers must be destroyed in reverse order of
 * creation. While load runs, the pool is listed with the manager, and it is taken off again at the
 * end.
 */
#include "anim_engine/AnimatorPool.h"

#include <algorithm>

#include "anim_engine/ObjectAnimator.h"
#include "platform/sui/Application.h"

namespace pageant {

namespace {
thread_local SAnimatorPoolMgr* t_poolMgr = nullptr;
}

void SAnimatorPool::load(pugi::xml_node objectAnimator) {
    auto* app = sui::SApplication::getSingletonPtr();
    if (!app) return;
    // Listed with the manager while its animators are made.
    auto self = std::shared_ptr<SAnimatorPool>(std::shared_ptr<SAnimatorPool>(), this);
    SAnimatorPoolMgr* mgr = SAnimatorPoolMgr::getSingletonPtr();
    if (mgr) mgr->add(self);
    for (pugi::xml_node element : objectAnimator.children()) {
        if (element.type() != pugi::node_element) continue;
        std::wstring className = sui::XmlText(element.name());
        std::wstring name = sui::XmlText(element.attribute("name").value());
        if (className.empty() || name.empty() || m_animators.count({name, m_owner})) continue;
        auto animator = app->GetFactoryMgr().Create<IAnimatorObj>(className, sui::kTypeAnimator);
        if (!animator) {
            sui::LogUnknownElement(element);
            continue;
        }
        animator->setContainer(m_owner);
        animator->InitFromXml(element);
        m_animators.emplace(std::make_pair(name, m_owner), animator);
    }
    if (mgr) mgr->remove(self);
}

IAnimatorObjPtr SAnimatorPool::find(const std::wstring& name, sui::SWindow* window) const {
    // load stores every key with m_owner, so a lookup with any other window misses even when the
    // name matches.
    auto it = m_animators.find({name, window});
    return it == m_animators.end() ? nullptr : it->second;
}

SAnimatorPoolMgr::SAnimatorPoolMgr() : m_previous(t_poolMgr) {
    t_poolMgr = this;
    if (auto* app = sui::SApplication::getSingletonPtr())
        app->GetFactoryMgr().Register<SObjectAnimator>(L"animator", sui::kTypeAnimator);
}

SAnimatorPoolMgr::~SAnimatorPoolMgr() {
    m_pools.clear();
    t_poolMgr = m_previous;
}

SAnimatorPoolMgr* SAnimatorPoolMgr::getSingletonPtr() { return t_poolMgr; }

void SAnimatorPoolMgr::add(SAnimatorPoolPtr pool) {
    if (pool) m_pools.push_back(std::move(pool));
}

void SAnimatorPoolMgr::remove(const SAnimatorPoolPtr& pool) {
    if (m_pools.empty()) return;
    if (!pool) {
        m_pools.pop_back();
        return;
    }
    // Searching from the back removes the most recently added duplicate: for [A, B, A], remove(A)
    // erases the third entry. next(it).base() is the forward iterator to that same element.
    auto it = std::find(m_pools.rbegin(), m_pools.rend(), pool);
    if (it != m_pools.rend()) m_pools.erase(std::next(it).base());
}

}  // namespace pageant
