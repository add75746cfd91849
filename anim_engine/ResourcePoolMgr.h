// The engine's open packages: each opened once, kept for the life of the
// engine thread, its skins loaded once, and put on top of the application's
// resource lookup for one play.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "platform/sui/ResProviderZip.h"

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
    size_t size() const { return m_packages.size(); }

private:
    std::map<std::wstring, std::shared_ptr<sui::SResProviderZip>> m_packages;
    SResourcePoolMgr* m_previous = nullptr;
};

}  // namespace pageant
