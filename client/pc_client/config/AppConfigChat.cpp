// Chat templates: section "CONFIG" of config/Chat.xml, a profile (INI) file
// despite its name, read afresh for every template.
#include "config/AppConfig.h"

#include "config/AppConfigHost.h"
#include "files/AppRoute.h"
#include "platform/win/ProfileFile.h"

namespace {

constexpr std::size_t kTemplateBufferSize = 2048;

} // namespace

std::wstring CAppConfig::getChatTemplate(const std::wstring& key)
{
    return win::GetPrivateProfileString(L"CONFIG", key, L"", kTemplateBufferSize,
                                        m_host.getRoute().getChatXmlPath());
}
