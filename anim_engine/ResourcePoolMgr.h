// The engine's open packages: each opened once, kept until the engine closes
// them between plays, its skins loaded once, and put on top of the
// application's resource lookup for one play.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/sui/ResProviderZip.h"
#include "platform/sui/SkinPool.h"

namespace pageant {

class SResourcePoolMgr {
public:
    SResourcePoolMgr();
    ~SResourcePoolMgr();
    SResourcePoolMgr(const SResourcePoolMgr&) = delete;
    SResourcePoolMgr& operator=(const SResourcePoolMgr&) = delete;

    // This engine thread's manager, null when none exists.
    static SResourcePoolMgr* getSingletonPtr();

    // Opens the package at `path` (paths compared exactly) with `password`
    // the first time, loading its "values:skin" skins into a new skin pool;
    // then, and on every later call, adds it as the application's first
    // resource provider. False when it cannot be opened (tried again next
    // time).
    bool loadPackage(const std::wstring& path, const std::wstring& password);
    // Closes every package and withdraws its skins from the application's
    // skin lookup; the next play of a package opens it again. Only while no
    // play shows them.
    void closePackages();
    size_t size() const { return m_packages.size(); }

private:
    struct Package {
        std::shared_ptr<sui::SResProviderZip> provider;
        sui::SSkinPoolPtr skins;
    };
    std::map<std::wstring, Package> m_packages;
    SResourcePoolMgr* m_previous = nullptr;
};

}  // namespace pageant
