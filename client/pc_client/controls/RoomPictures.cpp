#include "controls/RoomPictures.h"

#include "config/AppConfig.h"
#include "core/AppContext.h"
#include "core/AppDownload.h"

CRoomPictures::CRoomPictures(CAppContext& context)
    : m_download(context.m_pDownload), m_base(context.m_pConfig ? context.m_pConfig->getAppDown() : std::wstring()) {}

std::wstring CRoomPictures::pathFor(const std::wstring& name) {
    if (!m_download || m_timedOut || m_base.empty()) return CAppDownload::kDefaultRoomPicture;
    std::wstring path;
    if (m_download->fetchRoomImage(m_base, name, path) == CAppDownload::Picture::TimedOut) m_timedOut = true;
    if (path.find(L'\'') != std::wstring::npos) return CAppDownload::kDefaultRoomPicture;
    return path;
}
