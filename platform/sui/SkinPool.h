// Named skins: a pool read from a `skin` element, and the manager that
// searches the pushed pools, most recently pushed first.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/sui/Skin.h"

namespace sui {

class SObjectFactoryMgr;

class SSkinPool {
public:
    static constexpr size_t kMaxSkins = 2048;

    // Every child element becomes a skin of the class named by the element
    // (object type 2), stored under its "name"; unknown classes, nameless
    // skins and names already present are skipped. Returns the number added.
    int LoadSkins(pugi::xml_node skins, const SObjectFactoryMgr& factories);
    bool AddSkin(const std::wstring& name, ISkinObjPtr skin);
    ISkinObjPtr GetSkin(const std::wstring& name) const;
    size_t GetCount() const { return m_skins.size(); }

private:
    std::map<std::wstring, ISkinObjPtr> m_skins;
};

using SSkinPoolPtr = std::shared_ptr<SSkinPool>;

class SSkinPoolMgr {
public:
    void PushSkinPool(SSkinPoolPtr pool);
    // Removes the pool (the most recently pushed when null).
    void PopSkinPool(const SSkinPoolPtr& pool = nullptr);
    // Skins at scale 100 only; null when no pool has the name.
    ISkinObjPtr GetSkin(const std::wstring& name, int scale = 100) const;
    size_t GetPoolCount() const { return m_pools.size(); }

private:
    std::vector<SSkinPoolPtr> m_pools;
};

}  // namespace sui
