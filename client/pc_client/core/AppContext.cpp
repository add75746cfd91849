/*
 * Builds and tears down the process's set of services. init records the installation root and the
 * layer factory, creates each service (core ones with new, layer ones through IAppLayers), and
 * then has the configuration load its files in a fixed order. The context is also the host that
 * its services call back through, answering from the configuration, the room and the signed-in
 * user, with empty, null or zero values when one of these is absent. release undoes init: it stops
 * the layers' threads and the audio/video engine, detaches the room, drops the models and deletes
 * each service, handing layer-made ones back to the layers.
 */
#include "core/AppContext.h"

#include "config/AppConfig.h"
#include "core/AppDownload.h"
#include "core/AppEncode.h"
#include "core/AppLayers.h"
#include "files/AppRoute.h"
#include "core/LaunchQueue.h"
#include "config/LoginUserList.h"
#include "model/RoomObj.h"
#include "model/UserObj.h"
#include "platform/win/TextCodec.h"

#include <chrono>

namespace {

// Milliseconds since the system clock's epoch. Because m_lastTickMs starts at 0, the first
// throttle check with this clock always passes.
int64_t SystemMilliseconds() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

template <typename T>
void DeleteAndNull(T*& pointer) {
    delete pointer;
    pointer = nullptr;
}

}  // namespace

CAppContext& CAppContext::instance() {
    // Built on the first call with the system clock. Its destructor runs release at exit, which
    // returns at once when the program has already released.
    static CAppContext context;
    return context;
}

// An empty clock falls back to system milliseconds, so a test can inject its own clock and the
// program passes none.
CAppContext::CAppContext(Clock clock) : m_clock(clock ? std::move(clock) : Clock(SystemMilliseconds)) {}

CAppContext::~CAppContext() {
    release();
    m_installPath.clear();
}

void CAppContext::init(const std::wstring& installPath, IAppLayers* layers) {
    if (m_initialised) {
        return;
    }
    // The flag is set before any service exists so that the release in the catch sees an
    // initialised context and frees whatever was already created. release then clears the flag, so
    // init can run again after a throw.
    m_initialised = true;
    m_installPath = installPath;
    m_layers = layers;
    try {
        createServices();
    } catch (...) {
        release();
        throw;
    }
    // This call is outside the try: an exception from loading propagates with the services kept
    // and the flag still set.
    loadConfiguration();
}

// The context passes itself as the configuration's host; a subclass may return another object
// here.
CAppConfig* CAppContext::createConfig() { return new CAppConfig(*this); }

void CAppContext::createServices() {
    m_pFontNames = new std::set<std::wstring>();
    // Each layer-made service is null when init got no layers, and release hands back only those
    // that are non-null.
    m_pVideo = m_layers ? m_layers->createVideo() : nullptr;
    m_pRoute = new CAppRoute(m_installPath);
    m_pItems = m_layers ? m_layers->createItems() : nullptr;
    m_pConfig = createConfig();
    // The snippets, the encoder and the downloader take the route by reference, so the route is
    // created before all three.
    m_pIconSnippets = new CIconSnippets(*m_pRoute, *this);
    m_pEncode = new CAppEncode(*m_pRoute);
    // The encoder is given the configuration right after it is created and before anything else is
    // built.
    m_pEncode->setConfig(m_pConfig);
    m_pGiftTally = new CGiftTally(*this);
    m_pLoginUsers = new CLoginUserList();
    m_pSendMsg = m_layers ? m_layers->createSendMsg() : nullptr;
    m_pDownload = new CAppDownload(*m_pRoute);
    m_pLaunchQueue = new CLaunchQueue();
    m_pPopupMgr = m_layers ? m_layers->createPopupMgr() : nullptr;
    m_pChatMessage = m_layers ? m_layers->createChatMessage() : nullptr;
    m_spUser = std::make_shared<CUserObj>();
    m_spRoom = std::make_shared<CRoomObj>();
    // The room calls back into the context through this pointer; release clears it before letting
    // the room go.
    m_spRoom->setHost(this);
    m_spAvModel = m_layers ? m_layers->createAvModel() : nullptr;
}

// The key first: every enciphered file needs it. The per-user settings
// follow the shared ones so that they win; the messages file is read before
// the emotions.
void CAppContext::loadConfiguration() {
    // Dereferenced without a check because createServices has just set it.
    CAppConfig& config = *m_pConfig;
    config.setFileKey();
    config.loadServiceList();
    config.loadConf();
    config.loadUserConf();
    config.loadPropXml();
    config.loadSealXml();
    config.loadHeadXml();
    config.loadBroadXml();
    config.loadLevelXml();
    config.loadFlowerXml();
    config.loadLimitsXml();
    config.loadMessagesXml();
    config.loadEmotionXml();
    config.loadJoinRoomXml();
    config.loadUserXml();
    config.loadLastver();
}

// The services' threads end first, so that nothing runs while the services
// are deleted; then the engine stops, the models are let go and the services
// are deleted in the order they were created.
void CAppContext::release() {
    if (!m_initialised) {
        return;
    }
    if (m_layers) {
        // Stopping the threads first means that no worker runs while the services below are
        // deleted.
        m_layers->stopThreads();
        if (m_spAvModel) {
            // The engine is shut down through the model before the model pointer is reset.
            m_layers->uninitAvEngine(*m_spAvModel);
        }
    }
    // A room that outlives the context must not call back into it.
    if (m_spRoom) {
        m_spRoom->setHost(nullptr);
    }
    m_spUser.reset();
    m_spRoom.reset();
    m_spAvModel.reset();

    DeleteAndNull(m_pFontNames);
    if (m_pVideo) {
        // m_pVideo is non-null only when layers existed at creation, so m_layers is non-null here;
        // the same holds for each layer-made service below.
        m_layers->destroyVideo(m_pVideo);
        m_pVideo = nullptr;
    }
    if (m_pItems) {
        m_layers->destroyItems(m_pItems);
        m_pItems = nullptr;
    }
    // The downloader's workers read the paths until it has joined them.
    DeleteAndNull(m_pDownload);
    // The configuration, the snippets and the text service keep a reference
    // to the paths but do not use it when destroyed.
    DeleteAndNull(m_pRoute);
    DeleteAndNull(m_pConfig);
    DeleteAndNull(m_pIconSnippets);
    DeleteAndNull(m_pEncode);
    DeleteAndNull(m_pGiftTally);
    DeleteAndNull(m_pLoginUsers);
    if (m_pSendMsg) {
        m_layers->destroySendMsg(m_pSendMsg);
        m_pSendMsg = nullptr;
    }
    DeleteAndNull(m_pLaunchQueue);
    if (m_pPopupMgr) {
        m_layers->destroyPopupMgr(m_pPopupMgr);
        m_pPopupMgr = nullptr;
    }
    if (m_pChatMessage) {
        m_layers->destroyChatMessage(m_pChatMessage);
        m_pChatMessage = nullptr;
    }
    // Cleared last, so a repeated call returns at the top and init may run again.
    m_initialised = false;
}

std::wstring CAppContext::getInstallPath() const { return m_installPath; }

std::shared_ptr<CUserObj> CAppContext::getCurrentUser() const { return m_spUser; }

std::shared_ptr<CRoomObj> CAppContext::getCurrentRoom() const { return m_spRoom; }

std::shared_ptr<CAppAvModel> CAppContext::getAvModel() const { return m_spAvModel; }

bool CAppContext::isIntervalElapsed() {
    // Every call moves the mark, accepted or not. With a 100 ms throttle and calls at 150, 210 and
    // 270, only the call at 150 passes: at 210 and 270 the gap is 60 ms. A steady stream of calls
    // less than 100 ms apart therefore never passes again.
    const int64_t now = m_clock();
    const bool elapsed = now - m_lastTickMs >= m_throttleMs;
    m_lastTickMs = now;
    return elapsed;
}

void CAppContext::initAvEngine() {
    // Does nothing unless the configuration, the layers and the model all exist.
    if (!m_pConfig || !m_layers || !m_spAvModel) {
        return;
    }
    // The credentials are converted from wide text to the ANSI code page before the layers receive
    // them.
    const std::string appId = win::WideToAnsi(m_pConfig->getAppId());
    const std::string appKey = win::WideToAnsi(m_pConfig->getAppKey());
    const std::string appSign = win::WideToAnsi(m_pConfig->getAppSign());
    const std::string pushUrl = win::WideToAnsi(m_pConfig->getAppPushUrl());
    const std::string playUrl = win::WideToAnsi(m_pConfig->getAppPlayUrl());
    m_layers->initAvEngine(*m_spAvModel, appId, appKey, appSign, pushUrl, playUrl);
}

// Dereferences without a check, so it is valid only between init and release; getLoginUsers below
// has the same rule.
const CAppRoute& CAppContext::getRoute() const { return *m_pRoute; }

CLoginUserList& CAppContext::getLoginUsers() { return *m_pLoginUsers; }

// Empty text when there is no room.
std::wstring CAppContext::getCurrentRoomPicture() const { return m_spRoom ? m_spRoom->getRoomPubs() : std::wstring(); }

std::wstring CAppContext::getExeFileName() const { return m_layers ? m_layers->getExeFileName() : std::wstring(); }

void CAppContext::setPublicChatAutoScroll(bool on) {
    if (m_layers) {
        m_layers->setPublicChatAutoScroll(on);
    }
}

void CAppContext::setPrivateChatAutoScroll(bool on) {
    if (m_layers) {
        m_layers->setPrivateChatAutoScroll(on);
    }
}

void CAppContext::setPublicChatBackground(const std::wstring& picture, bool fixed) {
    if (m_layers) {
        m_layers->setPublicChatBackground(picture, fixed);
    }
}

bool CAppContext::checkUserLimitOn(int permission, std::shared_ptr<CUserObj> target) const {
    // False without a configuration. The target is moved through to the configuration's check.
    return m_pConfig && m_pConfig->checkUserLimitOn(permission, std::move(target));
}

int CAppContext::getPipeLevelType(int pipeLevel) const {
    // Zero without a configuration; otherwise the type of the record that findPipeLevel returns
    // for that level.
    return m_pConfig ? m_pConfig->findPipeLevel(pipeLevel).type : 0;
}

int CAppContext::getUserLevelType(int userLevel) const {
    return m_pConfig ? m_pConfig->findUserLevel(userLevel).type : 0;
}

int CAppContext::getSignedInUserId() const { return m_spUser ? m_spUser->getUserId() : 0; }

std::optional<IGiftTallyHost::GiftPrices> CAppContext::findGiftPrices(int propId) const {
    if (!m_pConfig) {
        return std::nullopt;
    }
    const _tagPropItems gift = m_pConfig->findProp(propId);
    // A returned record whose id differs from the one asked for counts as not found. Id 0 is never
    // priced, even when the returned record's id is also 0.
    if (gift.nGiftId != propId || propId == 0) {
        return std::nullopt;
    }
    return GiftPrices{gift.nGiftPrice, gift.nIncomePrice};
}

std::shared_ptr<CUserObj> CAppContext::findRoomUser(int userId) const {
    // Null when there is no room.
    return m_spRoom ? m_spRoom->findUser(userId) : nullptr;
}
