/*
 * Keeps one entry per opened package path, holding its zip provider and any skin pool it pushed.
 * Managers stack per thread: each new one becomes the thread's current manager, and its destructor
 * restores the one before it. They must therefore end in reverse order of creation, on the thread
 * that made them.
 */
#include "anim_engine/ResourcePoolMgr.h"

#include "platform/sui/Application.h"
#include "platform/sui/AttrValue.h"
#include "platform/win/TextCodec.h"

namespace pageant {

namespace {
// Per thread, so each engine thread sees only its own manager.
thread_local SResourcePoolMgr* t_resourceMgr = nullptr;
}

SResourcePoolMgr::SResourcePoolMgr() : m_previous(t_resourceMgr) { t_resourceMgr = this; }

SResourcePoolMgr::~SResourcePoolMgr() { t_resourceMgr = m_previous; }

SResourcePoolMgr* SResourcePoolMgr::getSingletonPtr() { return t_resourceMgr; }

bool SResourcePoolMgr::loadPackage(const std::wstring& path, const std::wstring& password) {
    auto* app = sui::SApplication::getSingletonPtr();
    if (!app) return false;
    auto it = m_packages.find(path);
    // An open package is only put back on top of the resource lookup; its skins stay pushed from
    // the first open.
    if (it != m_packages.end()) {
        app->AddResProvider(it->second.provider);
        return true;
    }
    auto provider = std::make_shared<sui::SResProviderZip>();
    // A failed open stores nothing, so the next call for the same path tries again.
    if (!provider->Init(path, win::WideToAnsi(password))) return false;
    Package& package = m_packages[path];
    package.provider = provider;
    app->AddResProvider(provider);
    // The skins come from this package only: a package without skins of its
    // own must not load another package's again.
    auto pool = std::make_shared<sui::SSkinPool>();
    std::string bytes;
    pugi::xml_document doc;
    // The pool is pushed only when at least one skin loads; otherwise the entry keeps a null pool
    // and closePackages pops nothing for it.
    if (provider->GetRawBuffer(L"values", L"skin", bytes) && sui::SApplication::ParseXml(doc, bytes, L"values:skin") &&
        pool->LoadSkins(doc.child("skin"), app->GetFactoryMgr()) > 0) {
        app->GetSkinPoolMgr().PushSkinPool(pool);
        package.skins = pool;
    }
    return true;
}

void SResourcePoolMgr::closePackages() {
    if (auto* app = sui::SApplication::getSingletonPtr()) {
        for (const auto& [path, package] : m_packages) {
            // Only pools this manager pushed are popped; the providers go when the map is cleared,
            // even when no application exists.
            if (package.skins) app->GetSkinPoolMgr().PopSkinPool(package.skins);
        }
    }
    m_packages.clear();
}

}  // namespace pageant
