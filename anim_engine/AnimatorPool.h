// Named animators read from a host layout's `ObjectAnimator` element, and the
// engine's list of such pools, which also owns the registration of the
// property animator's class ("animator", type 101).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "anim_engine/AnimatorObj.h"

namespace pageant {

class SAnimatorPool {
public:
    explicit SAnimatorPool(sui::SWindow* owner) : m_owner(owner) {}

    // Each child element with a class and a "name" becomes an animator of
    // the owning window, kept under {name, window}; the first of a name wins.
    void load(pugi::xml_node objectAnimator);
    IAnimatorObjPtr find(const std::wstring& name, sui::SWindow* window) const;
    size_t size() const { return m_animators.size(); }
    void clear() { m_animators.clear(); }

private:
    sui::SWindow* m_owner;
    std::map<std::pair<std::wstring, sui::SWindow*>, IAnimatorObjPtr> m_animators;
};

using SAnimatorPoolPtr = std::shared_ptr<SAnimatorPool>;

class SAnimatorPoolMgr {
public:
    // Registers the property animator's class (without replacing one).
    SAnimatorPoolMgr();
    ~SAnimatorPoolMgr();
    SAnimatorPoolMgr(const SAnimatorPoolMgr&) = delete;
    SAnimatorPoolMgr& operator=(const SAnimatorPoolMgr&) = delete;

    // This engine thread's manager, null when none exists.
    static SAnimatorPoolMgr* getSingletonPtr();

    void add(SAnimatorPoolPtr pool);
    // Removes the pool (the last one when null).
    void remove(const SAnimatorPoolPtr& pool = nullptr);
    size_t size() const { return m_pools.size(); }

private:
    std::vector<SAnimatorPoolPtr> m_pools;
    SAnimatorPoolMgr* m_previous = nullptr;
};

}  // namespace pageant
