/*
 * Keeps skins by name in pools and lets a manager search a stack of pools. LoadSkins builds each
 * skin through the factory manager and stores it with AddSkin, which also gives the skin its name.
 */
#include "platform/sui/SkinPool.h"

#include <algorithm>

#include "platform/sui/ObjectFactoryMgr.h"

namespace sui {

int SSkinPool::LoadSkins(pugi::xml_node skins, const SObjectFactoryMgr& factories) {
    int added = 0;
    for (pugi::xml_node node : skins.children()) {
        if (node.type() != pugi::node_element) continue;
        std::wstring name = XmlText(node.attribute("name").value());
        // Checked before the skin is created, so a duplicate, nameless or over-limit entry costs
        // no object.
        if (name.empty() || m_skins.count(name) || m_skins.size() >= kMaxSkins) continue;
        auto skin = factories.Create<ISkinObj>(XmlText(node.name()), kTypeSkin);
        if (!skin) {
            LogUnknownElement(node);
            continue;
        }
        skin->InitFromXml(node);
        if (AddSkin(name, skin)) ++added;
    }
    return added;
}

bool SSkinPool::AddSkin(const std::wstring& name, ISkinObjPtr skin) {
    if (!skin || name.empty()) return false;
    skin->SetName(name);
    return m_skins.emplace(name, std::move(skin)).second;
}

ISkinObjPtr SSkinPool::GetSkin(const std::wstring& name) const {
    auto it = m_skins.find(name);
    return it == m_skins.end() ? nullptr : it->second;
}

void SSkinPoolMgr::PushSkinPool(SSkinPoolPtr pool) {
    if (pool) m_pools.push_back(std::move(pool));
}

void SSkinPoolMgr::PopSkinPool(const SSkinPoolPtr& pool) {
    if (m_pools.empty()) return;
    if (!pool) {
        m_pools.pop_back();
        return;
    }
    auto it = std::find(m_pools.rbegin(), m_pools.rend(), pool);
    // Searches from the newest end, so when the same pool was pushed twice the later push is
    // removed; next(it).base() turns the reverse iterator into the forward one at the same
    // element.
    if (it != m_pools.rend()) m_pools.erase(std::next(it).base());
}

ISkinObjPtr SSkinPoolMgr::GetSkin(const std::wstring& name, int scale) const {
    // Any other scale yields null, even for a name a pool holds.
    if (scale != 100) return nullptr;
    for (auto it = m_pools.rbegin(); it != m_pools.rend(); ++it)
        if (auto skin = (*it)->GetSkin(name)) return skin;
    return nullptr;
}

}  // namespace sui
