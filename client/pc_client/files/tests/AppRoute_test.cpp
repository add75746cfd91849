/*
 * Tests CAppRoute. Each install path is its root text with a fixed relative part appended,
 * makeDirectories walks a path level by level through the overridable isDirectory and
 * makeDirectory, the real directory operations work on disk, and getAppDataPath places its folder
 * under XDG_DATA_HOME and creates it. TempFolder gives each disk test its own folder, removed
 * afterwards, and ScopedDataHome sets XDG_DATA_HOME for one test and puts the earlier value back.
 */
#include "files/AppRoute.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

#include "platform/win/TextCodec.h"

namespace {

class TempFolder {
public:
    // mkdtemp fills in the X's in place; on failure path_ stays empty and the destructor removes
    // nothing.
    TempFolder() {
        std::string pattern = "/tmp/approute_test_XXXXXX";
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempFolder() {
        // Removes the folder together with everything the test put in it.
        if (!path_.empty()) std::system(("rm -rf '" + path_ + "'").c_str());
    }
    std::wstring wide() const { return win::Utf8ToWide(path_); }

private:
    std::string path_;
};

class ScopedDataHome {
public:
    explicit ScopedDataHome(const std::wstring& folder) {
        // An unset variable is remembered as no value, so the destructor unsets it instead of
        // setting it empty.
        if (const char* old = std::getenv("XDG_DATA_HOME")) old_ = old;
        setenv("XDG_DATA_HOME", win::WideToUtf8(folder).c_str(), 1);
    }
    ~ScopedDataHome() {
        if (old_)
            setenv("XDG_DATA_HOME", old_->c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
    }

private:
    std::optional<std::string> old_;
};

// Records the directory operations instead of touching the disk.
class RecordingRoute : public CAppRoute {
public:
    RecordingRoute() : CAppRoute(L"/opt/App/") {}
    // Each call is logged with its path. Only the path in existing counts as a directory and every
    // make succeeds, so the log shows which levels makeDirectories checks and creates.
    bool isDirectory(const std::wstring& path) const override {
        calls.push_back(L"is " + path);
        return existing == path;
    }
    bool makeDirectory(const std::wstring& path) const override {
        calls.push_back(L"make " + path);
        return true;
    }
    std::wstring existing;
    // mutable because the overridden operations are const.
    mutable std::vector<std::wstring> calls;
};

TEST(AppRoute, EveryInstallPathIsTheRootAndItsRelativeText) {
    using Operation = std::wstring (CAppRoute::*)() const;
    struct Case {
        Operation operation;
        std::wstring relative;
    };
    const std::vector<Case> table = {
        {&CAppRoute::getConfPath, L"config/Conf.xml"},
        {&CAppRoute::getUserConfPath, L"config/UserConf.xml"},
        {&CAppRoute::getPhotoPath, L"photo/"},
        {&CAppRoute::getSkinBackpanelPath, L"skin/backpanel/"},
        {&CAppRoute::getHtmlPath, L"html/"},
        {&CAppRoute::getPropPath, L"prop/"},
        {&CAppRoute::getSealPath, L"seal/"},
        {&CAppRoute::getWordPath, L"word/"},
        {&CAppRoute::getIconPath, L"icon/"},
        {&CAppRoute::getLevelPath, L"level/"},
        {&CAppRoute::getFlashExePath, L"Bin/flash"},
        {&CAppRoute::getSoundPath, L"sound/"},
        {&CAppRoute::getEmotionPath, L"emotion/"},
        {&CAppRoute::getCarPath, L"car/"},
        {&CAppRoute::getServiceXmlPath, L"config/Service.xml"},
        {&CAppRoute::getSnapshotPath, L"snapshot/"},
        {&CAppRoute::getLastverPath, L"config/lastver.xml"},
        {&CAppRoute::getKinettaExePath, L"Bin/Kinetta"},
        {&CAppRoute::getUserXmlPath, L"config/User.xml"},
        {&CAppRoute::getSkinXmlPath, L"config/Skin.xml"},
        {&CAppRoute::getFontXmlPath, L"config/Font.xml"},
        {&CAppRoute::getChatXmlPath, L"config/Chat.xml"},
        {&CAppRoute::getPropXmlPath, L"config/Prop.xml"},
        {&CAppRoute::getSealXmlPath, L"config/Seal.xml"},
        {&CAppRoute::getHeadXmlPath, L"config/Head.xml"},
        {&CAppRoute::getLevelXmlPath, L"config/Level.xml"},
        {&CAppRoute::getBroadXmlPath, L"config/Broad.xml"},
        {&CAppRoute::getFlowerXmlPath, L"config/Flower.xml"},
        {&CAppRoute::getLimitsXmlPath, L"config/Limits.xml"},
        {&CAppRoute::getBannerIndexPath, L"html/pcbanner/index.xml"},
        {&CAppRoute::getBannerPagePath, L"html/pcbanner/17-responsive.html"},
        {&CAppRoute::getRegionXmlPath, L"config/Region.xml"},
        {&CAppRoute::getEmotionXmlPath, L"config/Emotion.xml"},
        {&CAppRoute::getLastverXmlPath, L"config/lastver.xml"},
        {&CAppRoute::getJoinRoomXmlPath, L"config/joinroom.xml"},
        {&CAppRoute::getMessagesXmlPath, L"config/Messages.xml"},
        {&CAppRoute::getAutoReplyXmlPath, L"config/AutoReply.xml"},
        {&CAppRoute::getVideoDeviceXmlPath, L"config/VideoDevice.xml"},
        {&CAppRoute::getAudioDeviceXmlPath, L"config/AudioDevice.xml"},
        {&CAppRoute::getAudioControlXmlPath, L"config/AudioControl.xml"},
        {&CAppRoute::getSpeakerDeviceXmlPath, L"config/SpeakerDevice.xml"},
        {&CAppRoute::getUpdateExePath, L"Bin/update"},
        {&CAppRoute::getUpdaterLockPath, L".update.lock"},
    };
    // Guards against a row being dropped from the table.
    ASSERT_EQ(table.size(), 43u);
    const CAppRoute route(L"/opt/App/");
    for (const auto& c : table)
        EXPECT_EQ((route.*c.operation)(), L"/opt/App/" + c.relative) << win::WideToUtf8(c.relative);
    EXPECT_EQ(route.getLastverPath(), route.getLastverXmlPath());
}

TEST(AppRoute, PathsFollowTheRootAsGiven) {
    // The root is used as given: no separator is added or removed, and an empty root leaves just
    // the relative text.
    EXPECT_EQ(CAppRoute(L"/home/用户/应用/").getConfPath(), L"/home/用户/应用/config/Conf.xml");
    EXPECT_EQ(CAppRoute(L"").getUpdateExePath(), L"Bin/update");
}

TEST(AppRoute, MakeDirectoriesWalksEveryLevelThroughTheObjectsOperations) {
    const std::vector<std::wstring> expected = {L"is /a", L"make /a", L"is /a/b", L"make /a/b"};
    // With or without a trailing separator, the same two levels are checked and made; the root "/"
    // itself is never checked.
    for (const std::wstring path : {L"/a/b/", L"/a/b"}) {
        RecordingRoute route;
        EXPECT_TRUE(route.makeDirectories(path));
        EXPECT_EQ(route.calls, expected) << win::WideToUtf8(path);
    }
    RecordingRoute existing;
    existing.existing = L"/a";
    // A level that already exists is only checked, not made.
    EXPECT_TRUE(existing.makeDirectories(L"/a/b"));
    EXPECT_EQ(existing.calls, (std::vector<std::wstring>{L"is /a", L"is /a/b", L"make /a/b"}));

    RecordingRoute empty;
    // An empty path succeeds without any call.
    EXPECT_TRUE(empty.makeDirectories(L""));
    EXPECT_TRUE(empty.calls.empty());
}

TEST(AppRoute, DirectoryOperationsReportRealResults) {
    TempFolder temp;
    const CAppRoute route(temp.wide() + L"/");
    std::ofstream(win::WideToUtf8(temp.wide() + L"/file")) << "x";

    EXPECT_FALSE(route.isDirectory(temp.wide() + L"/file"));
    EXPECT_TRUE(route.makeDirectory(temp.wide() + L"/one"));
    // Making an existing directory again still succeeds, but a file in the way fails, also when it
    // stands as a parent of deeper levels.
    EXPECT_TRUE(route.makeDirectory(temp.wide() + L"/one"));
    EXPECT_FALSE(route.makeDirectory(temp.wide() + L"/file"));
    EXPECT_FALSE(route.makeDirectories(temp.wide() + L"/file/below/deeper"));
    EXPECT_TRUE(route.makeDirectories(temp.wide() + L"/照片/二/"));
    EXPECT_TRUE(route.isDirectory(temp.wide() + L"/照片/二"));

    // Builds a path longer than 300 characters out of 50-character parts.
    std::wstring longPath = temp.wide();
    while (longPath.size() < 300) longPath += L"/" + std::wstring(50, L'p');
    EXPECT_TRUE(route.makeDirectories(longPath));
    EXPECT_TRUE(route.isDirectory(longPath));
}

TEST(AppRoute, AppDataPathIsCreatedUnderTheUserDataFolder) {
    TempFolder temp;
    // The data folder does not exist yet, so getAppDataPath has to create every level of it.
    ScopedDataHome dataHome(temp.wide() + L"/not/yet/there");
    const CAppRoute route(L"/opt/App/");
    const std::wstring folder = route.getAppDataPath();
    EXPECT_EQ(folder, temp.wide() + L"/not/yet/there/dorvan1/");
    EXPECT_TRUE(route.isDirectory(folder));
}

TEST(AppRoute, AppDataPathUnderAFileIsNotCreated) {
    TempFolder temp;
    std::ofstream(win::WideToUtf8(temp.wide() + L"/file")) << "x";
    // The data home is a regular file: the path is still returned, but the folder cannot be
    // created.
    ScopedDataHome dataHome(temp.wide() + L"/file");
    const CAppRoute route(L"/opt/App/");
    const std::wstring folder = route.getAppDataPath();
    EXPECT_EQ(folder, temp.wide() + L"/file/dorvan1/");
    EXPECT_FALSE(route.isDirectory(folder));
}

}  // namespace
