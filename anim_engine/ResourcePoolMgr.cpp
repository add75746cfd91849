#include "anim_engine/ResourcePoolMgr.h"

#include "platform/sui/Application.h"
#include "platform/sui/AttrValue.h"
#include "platform/win/TextCodec.h"

namespace pageant {

namespace {
thread_local SResourcePoolMgr* t_resourceMgr = nullptr;
}

SResourcePoolMgr::SResourcePoolMgr() : m_previous(t_resourceMgr) { t_resourceMgr = this; }

SResourcePoolMgr::~SResourcePoolMgr() { t_resourceMgr = m_previous; }

SResourcePoolMgr* SResourcePoolMgr::getSingletonPtr() { return t_resourceMgr; }

bool SResourcePoolMgr::loadPackage(const std::wstring& path, const std::wstring& password) {
    auto* app = sui::SApplication::getSingletonPtr();
    if (!app) return false;
    auto it = m_packages.find(path);
    if (it != m_packages.end()) {
        app->AddResProvider(it->second);
        return true;
    }
    auto provider = std::make_shared<sui::SResProviderZip>();
    if (!provider->Init(path, win::WideToAnsi(password))) return false;
    m_packages.emplace(path, provider);
    app->AddResProvider(provider);
    // The skins come from this package only: a package without skins of its
    // own must not load another package's again.
    auto pool = std::make_shared<sui::SSkinPool>();
    std::string bytes;
    pugi::xml_document doc;
    if (provider->GetRawBuffer(L"values", L"skin", bytes) && sui::SApplication::ParseXml(doc, bytes, L"values:skin") &&
        pool->LoadSkins(doc.child("skin"), app->GetFactoryMgr()) > 0)
        app->GetSkinPoolMgr().PushSkinPool(pool);
    return true;
}

}  // namespace pageant
