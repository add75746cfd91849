// Every file and folder of the installation that the client uses (window
// skins apart), each by an operation of its own, plus the per-user data
// folder and three directory operations.
//
// Install paths are the installation root followed directly by the relative
// text; the root ends with '/'. Folders end with '/'. Nothing is looked up or
// created on disk, except by getAppDataPath and the directory operations.
// Programs carry this platform's names: Bin/update, Bin/flash, Bin/Kinetta.
#pragma once

#include <string>

class CAppRoute {
public:
    // `installRoot` is the application context's install path.
    explicit CAppRoute(std::wstring installRoot);
    virtual ~CAppRoute() = default;

    virtual std::wstring getConfPath() const;
    virtual std::wstring getUserConfPath() const;
    virtual std::wstring getPhotoPath() const;
    // The per-user data folder "dorvan1/", created (with its parents) when
    // missing; ends with '/'.
    virtual std::wstring getAppDataPath() const;
    virtual std::wstring getSkinBackpanelPath() const;
    virtual std::wstring getHtmlPath() const;
    virtual std::wstring getPropPath() const;
    virtual std::wstring getSealPath() const;
    virtual std::wstring getWordPath() const;
    virtual std::wstring getIconPath() const;
    virtual std::wstring getLevelPath() const;
    virtual std::wstring getFlashExePath() const;
    virtual std::wstring getSoundPath() const;
    virtual std::wstring getEmotionPath() const;
    virtual std::wstring getCarPath() const;
    virtual std::wstring getServiceXmlPath() const;
    virtual std::wstring getSnapshotPath() const;
    virtual std::wstring getLastverPath() const;
    virtual std::wstring getKinettaExePath() const;
    virtual std::wstring getUserXmlPath() const;
    virtual std::wstring getSkinXmlPath() const;
    virtual std::wstring getFontXmlPath() const;
    virtual std::wstring getChatXmlPath() const;
    virtual std::wstring getPropXmlPath() const;
    virtual std::wstring getSealXmlPath() const;
    virtual std::wstring getHeadXmlPath() const;
    virtual std::wstring getLevelXmlPath() const;
    virtual std::wstring getBroadXmlPath() const;
    virtual std::wstring getFlowerXmlPath() const;
    virtual std::wstring getLimitsXmlPath() const;
    virtual std::wstring getBannerIndexPath() const;
    virtual std::wstring getBannerPagePath() const;
    virtual std::wstring getRegionXmlPath() const;
    virtual std::wstring getEmotionXmlPath() const;
    virtual std::wstring getLastverXmlPath() const;
    virtual std::wstring getJoinRoomXmlPath() const;
    virtual std::wstring getMessagesXmlPath() const;
    virtual std::wstring getAutoReplyXmlPath() const;
    virtual std::wstring getVideoDeviceXmlPath() const;
    virtual std::wstring getAudioDeviceXmlPath() const;
    virtual std::wstring getAudioControlXmlPath() const;
    virtual std::wstring getSpeakerDeviceXmlPath() const;
    virtual std::wstring getUpdateExePath() const;
    // The file a running updater keeps locked (files/UpdaterLock.h).
    virtual std::wstring getUpdaterLockPath() const;

    // True when the path names an existing directory.
    virtual bool isDirectory(const std::wstring& path) const;
    // Creates one level; true when the path is a directory afterwards.
    virtual bool makeDirectory(const std::wstring& path) const;
    // Creates every missing level, outermost first, through isDirectory and
    // makeDirectory; true when the whole path is a directory afterwards. An
    // empty path creates nothing and gives true.
    virtual bool makeDirectories(const std::wstring& path) const;

private:
    std::wstring m_installRoot;
};
