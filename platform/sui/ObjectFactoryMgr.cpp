/*
 * Keeps one maker per lower-cased class name and type, so lookups ignore case and one name can map
 * to different objects under different types.
 */
#include "platform/sui/ObjectFactoryMgr.h"

#include "platform/sui/AttrValue.h"

namespace sui {

bool SObjectFactoryMgr::RegisterFactory(const std::wstring& className, int type, Maker maker, bool replace) {
    auto key = std::make_pair(ToLower(className), type);
    auto it = m_makers.find(key);
    // An existing maker is replaced only when asked.
    if (it != m_makers.end() && !replace) return false;
    m_makers[key] = std::move(maker);
    return true;
}

bool SObjectFactoryMgr::UnregisterFactory(const std::wstring& className, int type) {
    return m_makers.erase(std::make_pair(ToLower(className), type)) > 0;
}

bool SObjectFactoryMgr::HasFactory(const std::wstring& className, int type) const {
    return m_makers.count(std::make_pair(ToLower(className), type)) > 0;
}

SObjectPtr SObjectFactoryMgr::CreateObject(const std::wstring& className, int type) const {
    auto it = m_makers.find(std::make_pair(ToLower(className), type));
    if (it == m_makers.end()) return nullptr;
    // The maker runs on every call.
    return it->second();
}

}  // namespace sui
