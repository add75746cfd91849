// The kit's application object: object factories, resource providers, XML
// and pictures by "TYPE:name", named strings, skin pools, the clock and a
// slot for a script module. One per thread that runs the kit; the current
// thread's instance is reached through getSingletonPtr().
#pragma once

#include <pugixml.hpp>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/sui/Clock.h"
#include "platform/sui/Image.h"
#include "platform/sui/ObjectFactoryMgr.h"
#include "platform/sui/ResProvider.h"
#include "platform/sui/SkinPool.h"

namespace sui {

// The script engine an application may carry; the kit only keeps it.
class IScriptModule {
public:
    virtual ~IScriptModule() = default;
    virtual std::wstring GetScriptEngineName() const = 0;
};

class SApplication {
public:
    // XML documents nested deeper than this are refused.
    static constexpr int kMaxXmlDepth = 64;

    explicit SApplication(std::wstring appName = L"SOUIHOST", bool registerDefaults = true);
    ~SApplication();
    SApplication(const SApplication&) = delete;
    SApplication& operator=(const SApplication&) = delete;

    static SApplication* getSingletonPtr();

    SObjectFactoryMgr& GetFactoryMgr() { return m_factories; }
    SSkinPoolMgr& GetSkinPoolMgr() { return m_skinPools; }

    // Adds the provider as the first to be searched. With `uidef` (such as
    // "uidef:xml_init") that document's strings and skins are read from it.
    void AddResProvider(IResProviderPtr provider, const std::wstring& uidef = L"");
    void RemoveResProvider(const IResProviderPtr& provider);
    // Removes the most recently added provider.
    void RemoveLastResProvider();
    size_t GetResProviderCount() const { return m_providers.size(); }

    // "TYPE:name" -> (type, name); without ":" the type is `defaultType`.
    static std::pair<std::wstring, std::wstring> SplitResId(const std::wstring& resId,
                                                            const std::wstring& defaultType = L"LAYOUT");
    bool GetRawBuffer(const std::wstring& type, const std::wstring& name, std::string& bytes) const;
    // Loads "TYPE:name" (type required); false, with one log line, when it is
    // missing, broken or nested deeper than kMaxXmlDepth.
    bool LoadXmlDocument(pugi::xml_document& doc, const std::wstring& resId) const;
    static bool ParseXml(pugi::xml_document& doc, const std::string& bytes, const std::wstring& what);

    // A picture by reference: "TYPE:name" through the providers (without ":"
    // the type is "img"), or "file:path" from the installation (below).
    ImagePtr LoadImage(const std::wstring& ref) const;

    // The installation: "file:" references and picture folders are read
    // relative to its Bin folder and never outside the installation root.
    void SetInstallRoot(const std::wstring& root) { m_installRoot = root; }
    // The absolute path of `path` (relative to Bin/, or absolute); false when
    // no root is set or the path leaves the installation.
    bool ResolveInstallPath(const std::wstring& path, std::wstring& resolved) const;

    // "@string/name" -> the named string; anything else as it is.
    std::wstring TranslateString(const std::wstring& value) const;

    void SetScriptModule(std::shared_ptr<IScriptModule> module) { m_script = std::move(module); }
    IScriptModule* GetScriptModule() const { return m_script.get(); }

    void SetClock(std::shared_ptr<IClock> clock) { m_clock = std::move(clock); }
    const IClock* GetClock() const { return m_clock.get(); }

private:
    void LoadUiDef(const IResProviderPtr& provider, const std::wstring& uidef);

    std::wstring m_appName;
    SObjectFactoryMgr m_factories;
    SSkinPoolMgr m_skinPools;
    std::vector<IResProviderPtr> m_providers;
    std::map<std::wstring, std::wstring> m_strings;
    std::shared_ptr<IScriptModule> m_script;
    std::shared_ptr<IClock> m_clock;
    std::wstring m_installRoot;
    SApplication* m_previous = nullptr;
};

// Registers the kit's own classes: windows "window", "text", "button"; skins
// "imgframe", "imglist"; the kit interpolators.
void RegisterDefaultObjects(SObjectFactoryMgr& factories);

}  // namespace sui
