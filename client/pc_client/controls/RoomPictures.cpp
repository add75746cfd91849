/*
 * Turns picture names into paths that can be shown now, and queues each name that has no local
 * copy for one background fetch. pathFor fills m_missing and records names in m_asked. start hands
 * m_missing over to the download service, so each round of pathFor calls needs its own start call.
 */
#include "controls/RoomPictures.h"

#include "config/AppConfig.h"
#include "core/AppContext.h"

CRoomPictures::CRoomPictures(CAppContext& context)
    : m_download(context.m_pDownload), m_base(context.m_pConfig ? context.m_pConfig->getAppDown() : std::wstring()) {}

std::wstring CRoomPictures::showable(const std::wstring& path) {
    return path.find(L'\'') == std::wstring::npos ? path : CAppDownload::kDefaultRoomPicture;
}

std::wstring CRoomPictures::pathFor(const std::wstring& name) {
    if (!m_download || m_base.empty()) return CAppDownload::kDefaultRoomPicture;
    const std::wstring local = m_download->localRoomImage(name);
    if (!local.empty()) return showable(local);
    // Only plain file names are queued. m_asked keeps a name from being queued twice, even after
    // start has sent an earlier list.
    if (CAppDownload::isPlainFileName(name) && m_asked.insert(name).second) m_missing.push_back(name);
    return CAppDownload::kDefaultRoomPicture;
}

std::shared_ptr<CAppDownload::PictureList> CRoomPictures::start(const CAppDownload::PictureArrived& arrived) {
    if (!m_download || m_missing.empty()) return nullptr;
    return m_download->fetchRoomImagesLater(m_base, std::move(m_missing),
                                            [arrived](const std::wstring& name, const std::wstring& path) {
                                                const std::wstring shown = showable(path);
                                                if (shown == path) arrived(name, path);
                                            });
}
