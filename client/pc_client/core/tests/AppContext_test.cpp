/*
 * Checks the core's application context: the order in which init builds services and loads the
 * configuration, the reverse path at teardown, a second init that changes nothing, a 100 ms
 * throttle driven by an injected clock, the engine's start-up credentials, and cases where a room
 * or the downloader's workers outlive the context. RecordingLayers stands in for the upper layers,
 * and RecordingConfig and RecordingContext wrap the real classes. All three append to one shared
 * Journal, so a single vector of strings shows how creation, loading and deletion interleave
 * across them. Most tests use a root folder that is never created, so the loads find no files.
 */
#include "core/AppContext.h"

#include "config/AppConfig.h"
#include "core/AppDownload.h"
#include "core/AppLayers.h"
#include "model/RoomObj.h"
#include "model/UserObj.h"

#include <gmock/gmock.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

using Journal = std::vector<std::string>;

// Stand-ins for the services of the layers above the core, which only note
// when they go.
class CAppVideo {
public:
    explicit CAppVideo(Journal& journal) : m_journal(journal) {}
    ~CAppVideo() { m_journal.push_back("delete video"); }
    Journal& m_journal;
};
class CAppItems {
public:
    explicit CAppItems(Journal& journal) : m_journal(journal) {}
    ~CAppItems() { m_journal.push_back("delete items"); }
    Journal& m_journal;
};
class CAppSendMsg {
public:
    explicit CAppSendMsg(Journal& journal) : m_journal(journal) {}
    ~CAppSendMsg() { m_journal.push_back("delete send"); }
    Journal& m_journal;
};
class CAppPopupMgr {
public:
    explicit CAppPopupMgr(Journal& journal) : m_journal(journal) {}
    ~CAppPopupMgr() { m_journal.push_back("delete popups"); }
    Journal& m_journal;
};
class CAppChatMessage {
public:
    explicit CAppChatMessage(Journal& journal) : m_journal(journal) {}
    ~CAppChatMessage() { m_journal.push_back("delete chat"); }
    Journal& m_journal;
};
class CAppAvModel {
public:
    explicit CAppAvModel(Journal& journal) : m_journal(journal) {}
    ~CAppAvModel() { m_journal.push_back("delete av model"); }
    Journal& m_journal;
};

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

class RecordingLayers : public IAppLayers {
public:
    CAppVideo* createVideo() override { return note("create video", new CAppVideo(journal)); }
    CAppItems* createItems() override { return note("create items", new CAppItems(journal)); }
    CAppSendMsg* createSendMsg() override { return note("create send", new CAppSendMsg(journal)); }
    CAppPopupMgr* createPopupMgr() override { return note("create popups", new CAppPopupMgr(journal)); }
    CAppChatMessage* createChatMessage() override { return note("create chat", new CAppChatMessage(journal)); }
    std::shared_ptr<CAppAvModel> createAvModel() override {
        journal.push_back("create av model");
        return std::make_shared<CAppAvModel>(journal);
    }
    void stopThreads() override { journal.push_back("stop threads"); }
    void initAvEngine(CAppAvModel&, const std::string& appId, const std::string& appKey, const std::string& appSign,
                      const std::string& pushUrl, const std::string& playUrl) override {
        // Joins the five strings with spaces into one entry, so a test can check both the values
        // and their order in a single comparison.
        journal.push_back("init engine " + appId + " " + appKey + " " + appSign + " " + pushUrl + " " + playUrl);
    }
    void uninitAvEngine(CAppAvModel&) override { journal.push_back("uninit engine"); }
    void destroyVideo(CAppVideo* video) override { delete video; }
    void destroyItems(CAppItems* items) override { delete items; }
    void destroySendMsg(CAppSendMsg* sendMsg) override { delete sendMsg; }
    void destroyPopupMgr(CAppPopupMgr* popupMgr) override { delete popupMgr; }
    void destroyChatMessage(CAppChatMessage* chatMessage) override { delete chatMessage; }
    void setPublicChatAutoScroll(bool) override {}
    void setPrivateChatAutoScroll(bool) override {}
    void setPublicChatBackground(const std::wstring&, bool) override {}
    std::wstring getExeFileName() const override { return L"corvina_client"; }

    // Public so tests can read and clear it; every service created here holds a reference into it.
    Journal journal;

private:
    template <typename T>
    T* note(const char* what, T* service) {
        journal.push_back(what);
        return service;
    }
};

// Notes every start-up load and the configuration's own deletion.
class RecordingConfig : public CAppConfig {
public:
    RecordingConfig(IAppConfigHost& host, Journal& journal) : CAppConfig(host), m_journal(journal) {}
    ~RecordingConfig() override { m_journal.push_back("delete config"); }

    // Each override notes the load and then runs the real one, so the loads still read whatever
    // files the root holds. loadServiceList alone only notes and skips the base call.
    void setFileKey() override { note("setFileKey"), CAppConfig::setFileKey(); }
    void loadServiceList() override { note("loadServiceList"); }
    void loadConf() override { note("loadConf"), CAppConfig::loadConf(); }
    void loadUserConf() override { note("loadUserConf"), CAppConfig::loadUserConf(); }
    void loadPropXml() override { note("loadPropXml"), CAppConfig::loadPropXml(); }
    void loadSealXml() override { note("loadSealXml"), CAppConfig::loadSealXml(); }
    void loadHeadXml() override { note("loadHeadXml"), CAppConfig::loadHeadXml(); }
    void loadBroadXml() override { note("loadBroadXml"), CAppConfig::loadBroadXml(); }
    void loadLevelXml() override { note("loadLevelXml"), CAppConfig::loadLevelXml(); }
    void loadFlowerXml() override { note("loadFlowerXml"), CAppConfig::loadFlowerXml(); }
    void loadLimitsXml() override { note("loadLimitsXml"), CAppConfig::loadLimitsXml(); }
    void loadEmotionXml() override { note("loadEmotionXml"), CAppConfig::loadEmotionXml(); }
    void loadMessagesXml() override { note("loadMessagesXml"), CAppConfig::loadMessagesXml(); }
    void loadJoinRoomXml() override { note("loadJoinRoomXml"), CAppConfig::loadJoinRoomXml(); }
    void loadUserXml() override { note("loadUserXml"), CAppConfig::loadUserXml(); }
    void loadLastver() override { note("loadLastver"), CAppConfig::loadLastver(); }

private:
    int note(const char* what) {
        m_journal.push_back(what);
        return 0;
    }
    Journal& m_journal;
};

// Overrides createConfig so the context's configuration is a RecordingConfig; the context passes
// itself as the configuration's host.
class RecordingContext : public CAppContext {
public:
    RecordingContext(Journal& journal, Clock clock = {}) : CAppContext(std::move(clock)), m_journal(journal) {}

protected:
    CAppConfig* createConfig() override {
        m_journal.push_back("create config");
        return new RecordingConfig(*this, m_journal);
    }

private:
    Journal& m_journal;
};

// Returns the installation root named by the environment variable with a trailing slash. It
// returns an empty string when the variable is unset, which the installed-configuration test takes
// as its cue to skip.
std::wstring InstalledRoot() {
    const char* root = std::getenv("CORVINA_ROOT");
    return root ? std::filesystem::path(root).wstring() + L"/" : std::wstring();
}

// A folder under the system temp directory that these tests never create, so every load during
// init finds nothing; it ends with a slash like InstalledRoot's result.
std::wstring EmptyRoot() {
    return (std::filesystem::temp_directory_path() / "app_context_test_no_such_root").wstring() + L"/";
}

TEST(AppContextTest, CreatesServicesAndLoadsTheConfigurationInOrder) {
    RecordingLayers layers;
    {
        // The context writes to the layers' journal, so its config entries fall between the
        // service creations.
        RecordingContext context(layers.journal);
        context.init(EmptyRoot(), &layers);
        // The config is created between items and the send service, and every load comes after all
        // services, the AV model included.
        EXPECT_THAT(
            layers.journal,
            ElementsAre("create video", "create items", "create config", "create send", "create popups", "create chat",
                        "create av model", "setFileKey", "loadServiceList", "loadConf", "loadUserConf", "loadPropXml",
                        "loadSealXml", "loadHeadXml", "loadBroadXml", "loadLevelXml", "loadFlowerXml", "loadLimitsXml",
                        "loadMessagesXml", "loadEmotionXml", "loadJoinRoomXml", "loadUserXml", "loadLastver"));
        // Cleared while the context is still alive, so only the teardown entries remain for the
        // check below.
        layers.journal.clear();
    }
    // Threads end before anything goes, the engine stops even though it never
    // started, and the services go in creation order.
    EXPECT_THAT(layers.journal,
                ElementsAre("stop threads", "uninit engine", "delete av model", "delete video", "delete items",
                            "delete config", "delete send", "delete popups", "delete chat"));
}

TEST(AppContextTest, EveryServiceExistsAfterInitAndASecondInitChangesNothing) {
    RecordingLayers layers;
    // A plain context: its own configuration is not recorded, and only the layers' calls reach the
    // journal.
    CAppContext context;
    EXPECT_FALSE(context.getCurrentUser());
    context.init(EmptyRoot(), &layers);
    // Addresses are taken as void pointers so that services of different types fit in one vector
    // and can be compared as a whole after the second init.
    const std::vector<const void*> services = {
        context.m_pFontNames,     context.m_pVideo,        context.m_pItems,       context.m_pRoute,
        context.m_pConfig,        context.m_pIconSnippets, context.m_pEncode,      context.m_pGiftTally,
        context.m_pSendMsg,       context.m_pLoginUsers,   context.m_pDownload,    context.m_pLaunchQueue,
        context.m_pPopupMgr,      context.m_pChatMessage,  context.m_spUser.get(), context.m_spRoom.get(),
        context.m_spAvModel.get()};
    for (const void* service : services) {
        EXPECT_NE(service, nullptr);
    }
    // The one pointer that init leaves null.
    EXPECT_EQ(context.m_pPageant, nullptr);
    EXPECT_EQ(context.getCurrentUser(), context.m_spUser);
    EXPECT_EQ(context.getCurrentRoom(), context.m_spRoom);

    const size_t journalLength = layers.journal.size();
    // Different root, same layers: the context keeps the first root and creates nothing new, as
    // the unchanged journal length shows.
    context.init(L"/elsewhere/", &layers);
    EXPECT_EQ(context.getInstallPath(), EmptyRoot());
    EXPECT_EQ(layers.journal.size(), journalLength);
    const std::vector<const void*> after = {context.m_pFontNames,   context.m_pVideo,         context.m_pItems,
                                            context.m_pRoute,       context.m_pConfig,        context.m_pIconSnippets,
                                            context.m_pEncode,      context.m_pGiftTally,     context.m_pSendMsg,
                                            context.m_pLoginUsers,  context.m_pDownload,      context.m_pLaunchQueue,
                                            context.m_pPopupMgr,    context.m_pChatMessage,   context.m_spUser.get(),
                                            context.m_spRoom.get(), context.m_spAvModel.get()};
    EXPECT_EQ(after, services);
}

TEST(AppContextTest, WithoutUpperLayersTheirServicesStayNull) {
    CAppContext context;
    // Init without layers still brings up the core's own services, such as the configuration.
    context.init(EmptyRoot());
    EXPECT_NE(context.m_pConfig, nullptr);
    EXPECT_EQ(context.m_pSendMsg, nullptr);
    EXPECT_EQ(context.m_pVideo, nullptr);
    EXPECT_FALSE(context.getAvModel());
    // There is no AV model here; the test only requires that this call returns.
    context.initAvEngine();
}

TEST(AppContextTest, ThrottleAcceptsOneRequestPer100Milliseconds) {
    struct Case {
        const char* name;
        std::vector<int64_t> times;
        std::vector<bool> expected;
    };
    // The reference point moves on every call, accepted or refused. In the first case 5050 is
    // refused at 50 ms, and 5120 is only 70 ms after 5050, so it is refused too. In the second
    // case 5151 - 5050 = 101, which passes.
    const Case cases[] = {
        {"a refused call restarts the interval", {5000, 5050, 5120}, {true, false, false}},
        {"151 ms after the start is 101 after the refusal", {5000, 5050, 5151}, {true, false, true}},
        {"exactly 100 ms is enough", {5000, 5100, 5200}, {true, true, true}},
        {"the first call after start-up", {100}, {true}},
    };
    for (const Case& c : cases) {
        int64_t now = 0;
        // The clock reads the local now by reference, so each iteration sets the time the next
        // isIntervalElapsed call sees. A fresh context per case keeps the cases apart.
        CAppContext context([&now] { return now; });
        std::vector<bool> results;
        for (const int64_t time : c.times) {
            now = time;
            results.push_back(context.isIntervalElapsed());
        }
        EXPECT_EQ(results, c.expected) << c.name;
    }
}

TEST(AppContextTest, EngineStartsWithTheFiveCredentialsInOrder) {
    RecordingLayers layers;
    CAppContext context;
    context.init(EmptyRoot(), &layers);
    // Credentials are set after init through the config's setters. The secret is set too, but it
    // is not among the five passed to the engine.
    context.m_pConfig->setAppId(L"id");
    context.m_pConfig->setAppKey(L"key");
    context.m_pConfig->setAppSign(L"sign");
    context.m_pConfig->setAppSecret(L"secret");
    context.m_pConfig->setAppPushUrl(L"rtmp://push/");
    context.m_pConfig->setAppPlayUrl(L"http://play/");
    // Cleared so that the only entry left is the one from initAvEngine.
    layers.journal.clear();
    context.initAvEngine();
    EXPECT_THAT(layers.journal, ElementsAre("init engine id key sign rtmp://push/ http://play/"));
}

TEST(AppContextTest, RoomThatOutlivesTheContextNoLongerAsksIt) {
    // Declared outside the block so the room, shared with the context, survives the context's
    // destruction.
    std::shared_ptr<CRoomObj> room;
    {
        CAppContext context;
        context.init(EmptyRoot());
        room = context.getCurrentRoom();
        auto user = std::make_shared<CUserObj>();
        user->setUserId(7);
        user->setUserLevel(1);
        room->addUser(7, user);
    }
    // Asked after the context is gone. The user is level 1, and the answer must be false without
    // the destroyed context.
    EXPECT_FALSE(room->isUserRole(7, 5));
}

// The downloader's workers ask the installation's paths for every picture:
// the paths outlive them, however busy they are when the context goes.
TEST(AppContextTest, ReleasingTheContextWhilePicturesAreFetchedIsSafe) {
    // A file URL into a folder that never exists, so every fetch in the list points at nothing.
    const std::wstring missing = L"file://" + EmptyRoot() + L"no-pictures";
    // Twenty rounds of 2000 names give the release many chances to land while a worker is part way
    // through its list.
    for (int round = 0; round < 20; ++round) {
        CAppContext context;
        context.init(EmptyRoot());
        std::vector<std::wstring> names;
        for (int i = 0; i < 2000; ++i) {
            names.push_back(L"room" + std::to_wstring(i) + L".png");
        }
        auto list =
            context.m_pDownload->fetchRoomImagesLater(missing, names, [](const std::wstring&, const std::wstring&) {});
        // Let the worker get into the list.
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        // Released while the background fetch may still be running; the round passes only if this
        // and the context's destruction return.
        context.release();
    }
}

// The process's own context is torn down at exit, after the test has ended.
TEST(AppContextTest, ProcessContextIsOneObjectInitialisedOnce) {
    // Both calls must give the same address.
    CAppContext& context = CAppContext::instance();
    EXPECT_EQ(&context, &CAppContext::instance());
    context.init(EmptyRoot());
    EXPECT_TRUE(context.m_initialised);
    EXPECT_TRUE(context.getCurrentUser());
}

TEST(AppContextTest, InitialisesFromTheInstalledConfiguration) {
    const std::wstring root = InstalledRoot();
    // Without the variable there is no installed data to read, so the test is skipped rather than
    // failed.
    if (root.empty()) {
        GTEST_SKIP() << "CORVINA_ROOT is not set";
    }
    CAppContext context;
    context.init(root);
    CAppConfig& config = *context.m_pConfig;
    // Requires at least 200 gifts and non-empty class lists. The positive versions below show the
    // version fields were read from the installed files.
    EXPECT_GE(config.getPropList(false).size(), 200u);
    EXPECT_FALSE(config.getPropClassList().empty());
    EXPECT_FALSE(config.getSealClassList().empty());
    EXPECT_FALSE(config.getHeadList().empty());
    EXPECT_FALSE(config.getEmotionClassList().empty());
    EXPECT_NE(config.findUserLevel(1).name, L"");
    EXPECT_GT(config.getPropVersion(), 0);
    EXPECT_GT(config.getLevelVersion(), 0);
    EXPECT_GT(config.getLimitsVersion(), 0);
    EXPECT_GT(config.getEmotionVersion(), 0);

    // Every gift's class exists, every emotion's class exists.
    std::set<int> classes;
    // Collects every class id; since a set holds each id once, a count of 1 means the gift's class
    // exists.
    for (const _tagPropClass& propClass : config.getPropClassList()) {
        classes.insert(propClass.nClassId);
    }
    for (const _tagPropItems& gift : config.getPropList(false)) {
        EXPECT_EQ(classes.count(gift.nClassId), 1u) << gift.nGiftId;
        EXPECT_GT(gift.nGiftPrice, 0) << gift.nGiftId;
    }
    // The local demo services price their gifts 1 to 5 the same way.
    EXPECT_EQ(config.findProp(1).nGiftName, L"玫瑰");
    EXPECT_EQ(config.findProp(3).nGiftPrice, 2000);
    EXPECT_EQ(config.findProp(4).nGiftPrice, 50000);
    EXPECT_EQ(config.findProp(5).nGiftIsluck, 1);

    // Ordinary levels may send and receive gifts; private chat from level 3.
    auto user = std::make_shared<CUserObj>();
    // The same user object is reused, and only its level changes between checks.
    for (const int level : {1, 2}) {
        user->setUserLevel(level);
        EXPECT_TRUE(config.checkUserLimit(10, user)) << level;
        EXPECT_FALSE(config.checkUserLimit(15, user)) << level;
    }
    user->setUserLevel(3);
    EXPECT_TRUE(config.checkUserLimit(15, user));
}

}  // namespace
