/*
 * Builds each installation path by appending fixed relative text to the stored root, without
 * touching the disk. It also resolves the per-user data folder under the platform's user data
 * folder, creating that folder on the way. makeDirectories hands the platform's level-by-level
 * walk this class's own isDirectory and makeDirectory. A subclass that overrides either virtual
 * therefore changes how each level is tested and created. The updater lock path takes its name
 * from UpdaterLock.h.
 */
#include "files/AppRoute.h"

#include "files/UpdaterLock.h"

#include <utility>

#include "platform/win/Paths.h"

// The root is kept exactly as given, with no '/' added. "C:/app" plus "config/Conf.xml" would give
// "C:/appconfig/Conf.xml".
CAppRoute::CAppRoute(std::wstring installRoot) : m_installRoot(std::move(installRoot)) {}

std::wstring CAppRoute::getAppDataPath() const {
    // The folder is created again on every call if missing. The path is returned whatever
    // makeDirectories reports.
    std::wstring folder = win::UserDataFolder() + L"/dorvan1/";
    makeDirectories(folder);
    return folder;
}

// Since both this and makeDirectory are virtual, a subclass can replace the disk checks that
// makeDirectories performs.
bool CAppRoute::isDirectory(const std::wstring& path) const { return win::IsDirectory(path); }

bool CAppRoute::makeDirectory(const std::wstring& path) const { return win::MakeDirectory(path); }

bool CAppRoute::makeDirectories(const std::wstring& path) const {
    // The lambdas capture `this` and call through the virtuals, not the platform functions
    // directly.
    return win::MakeDirectoriesWith(
        path, [this](const std::wstring& level) { return isDirectory(level); },
        [this](const std::wstring& level) { return makeDirectory(level); });
}

// Each getter is a plain concatenation that is recomputed on every call.
std::wstring CAppRoute::getConfPath() const { return m_installRoot + L"config/Conf.xml"; }
std::wstring CAppRoute::getUserConfPath() const { return m_installRoot + L"config/UserConf.xml"; }
std::wstring CAppRoute::getPhotoPath() const { return m_installRoot + L"photo/"; }
std::wstring CAppRoute::getSkinBackpanelPath() const { return m_installRoot + L"skin/backpanel/"; }
std::wstring CAppRoute::getHtmlPath() const { return m_installRoot + L"html/"; }
std::wstring CAppRoute::getPropPath() const { return m_installRoot + L"prop/"; }
std::wstring CAppRoute::getSealPath() const { return m_installRoot + L"seal/"; }
std::wstring CAppRoute::getWordPath() const { return m_installRoot + L"word/"; }
std::wstring CAppRoute::getIconPath() const { return m_installRoot + L"icon/"; }
std::wstring CAppRoute::getLevelPath() const { return m_installRoot + L"level/"; }
std::wstring CAppRoute::getFlashExePath() const { return m_installRoot + L"Bin/flash"; }
std::wstring CAppRoute::getSoundPath() const { return m_installRoot + L"sound/"; }
std::wstring CAppRoute::getEmotionPath() const { return m_installRoot + L"emotion/"; }
std::wstring CAppRoute::getCarPath() const { return m_installRoot + L"car/"; }
std::wstring CAppRoute::getServiceXmlPath() const { return m_installRoot + L"config/Service.xml"; }
std::wstring CAppRoute::getSnapshotPath() const { return m_installRoot + L"snapshot/"; }
// Gives the same file as getLastverXmlPath: root plus "config/lastver.xml".
std::wstring CAppRoute::getLastverPath() const { return m_installRoot + L"config/lastver.xml"; }
std::wstring CAppRoute::getKinettaExePath() const { return m_installRoot + L"Bin/Kinetta"; }
std::wstring CAppRoute::getUserXmlPath() const { return m_installRoot + L"config/User.xml"; }
std::wstring CAppRoute::getSkinXmlPath() const { return m_installRoot + L"config/Skin.xml"; }
std::wstring CAppRoute::getFontXmlPath() const { return m_installRoot + L"config/Font.xml"; }
std::wstring CAppRoute::getChatXmlPath() const { return m_installRoot + L"config/Chat.xml"; }
std::wstring CAppRoute::getPropXmlPath() const { return m_installRoot + L"config/Prop.xml"; }
std::wstring CAppRoute::getSealXmlPath() const { return m_installRoot + L"config/Seal.xml"; }
std::wstring CAppRoute::getHeadXmlPath() const { return m_installRoot + L"config/Head.xml"; }
std::wstring CAppRoute::getLevelXmlPath() const { return m_installRoot + L"config/Level.xml"; }
std::wstring CAppRoute::getBroadXmlPath() const { return m_installRoot + L"config/Broad.xml"; }
std::wstring CAppRoute::getFlowerXmlPath() const { return m_installRoot + L"config/Flower.xml"; }
std::wstring CAppRoute::getLimitsXmlPath() const { return m_installRoot + L"config/Limits.xml"; }
std::wstring CAppRoute::getBannerIndexPath() const { return m_installRoot + L"html/pcbanner/index.xml"; }
// The banner page sits in the same html/pcbanner/ folder as index.xml.
std::wstring CAppRoute::getBannerPagePath() const { return m_installRoot + L"html/pcbanner/17-responsive.html"; }
std::wstring CAppRoute::getRegionXmlPath() const { return m_installRoot + L"config/Region.xml"; }
std::wstring CAppRoute::getEmotionXmlPath() const { return m_installRoot + L"config/Emotion.xml"; }
std::wstring CAppRoute::getLastverXmlPath() const { return m_installRoot + L"config/lastver.xml"; }
std::wstring CAppRoute::getJoinRoomXmlPath() const { return m_installRoot + L"config/joinroom.xml"; }
std::wstring CAppRoute::getMessagesXmlPath() const { return m_installRoot + L"config/Messages.xml"; }
std::wstring CAppRoute::getAutoReplyXmlPath() const { return m_installRoot + L"config/AutoReply.xml"; }
std::wstring CAppRoute::getVideoDeviceXmlPath() const { return m_installRoot + L"config/VideoDevice.xml"; }
std::wstring CAppRoute::getAudioDeviceXmlPath() const { return m_installRoot + L"config/AudioDevice.xml"; }
std::wstring CAppRoute::getAudioControlXmlPath() const { return m_installRoot + L"config/AudioControl.xml"; }
std::wstring CAppRoute::getSpeakerDeviceXmlPath() const { return m_installRoot + L"config/SpeakerDevice.xml"; }
std::wstring CAppRoute::getUpdateExePath() const { return m_installRoot + L"Bin/update"; }
// kUpdaterLockName is appended directly to the root, so the lock sits at the top level of the
// installation.
std::wstring CAppRoute::getUpdaterLockPath() const { return m_installRoot + kUpdaterLockName; }
