// Chat templates: section "CONFIG" of config/Chat.xml, a profile (INI) file
// despite its name. Every chat line asks for its template, so the section is
// kept in memory and read again only when the file changes.
#include "config/AppConfig.h"

#include "config/AppConfigHost.h"
#include "files/AppRoute.h"

namespace {

constexpr std::size_t kTemplateBufferSize = 2048;

}  // namespace

std::wstring CAppConfig::getChatTemplate(const std::wstring& key) {
    const std::wstring path = m_host.getRoute().getChatXmlPath();
    const std::lock_guard guard(m_chatTemplateLock);
    if (!m_chatTemplates || m_chatTemplates->path() != path) m_chatTemplates.emplace(path, L"CONFIG");
    return m_chatTemplates->get(key, L"", kTemplateBufferSize);
}
