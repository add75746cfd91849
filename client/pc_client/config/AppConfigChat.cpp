// Chat templates: section "CONFIG" of config/Chat.xml, a profile (INI) file
// despite its name. Every chat line asks for its template, so the section is
// kept in memory and read again only when the file changes.
#include "config/AppConfig.h"

#include "config/AppConfigHost.h"
#include "files/AppRoute.h"
#include "platform/win/ProfileFile.h"

#include <mutex>
#include <optional>

namespace {

constexpr std::size_t kTemplateBufferSize = 2048;

} // namespace

std::wstring CAppConfig::getChatTemplate(const std::wstring& key)
{
    // One installation's file: the templates are the same for every
    // configuration object of the process that reads it.
    static std::mutex lock;
    static std::optional<win::CachedProfileSection> templates;
    const std::wstring path = m_host.getRoute().getChatXmlPath();
    const std::lock_guard guard(lock);
    if (!templates || templates->path() != path)
        templates.emplace(path, L"CONFIG");
    return templates->get(key, L"", kTemplateBufferSize);
}
