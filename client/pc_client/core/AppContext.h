// The client's service locator: one instance for the whole process, which
// keeps the installation root, creates every service once at start-up and
// loads the configuration in a fixed order, holds the signed-in user, the
// current room and the audio/video model, carries the skin-change
// broadcaster and the request throttle, and frees everything in a fixed
// order at exit, after the threads of its services have ended.
//
// Windows and services read the service pointers directly; they are set by
// init and stay the same until teardown. Services of the layers above the
// core come from the IAppLayers object given to init and are null without
// one.
#pragma once

#include "config/AppConfigHost.h"
#include "model/GiftTally.h"
#include "core/IconSnippets.h"
#include "model/RoomObjHost.h"
#include "core/SkinObserver.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

class CAppAvModel;
class CAppChatMessage;
class CAppConfig;
class CAppDownload;
class CAppEncode;
class CAppItems;
class CAppPageant;
class CAppPopupMgr;
class CAppRoute;
class CAppSendMsg;
class CAppVideo;
class CGiftTally;
class CIconSnippets;
class CLaunchQueue;
class CLoginUserList;
class CRoomObj;
class CUserObj;
class IAppLayers;

class CAppContext : public IAppConfigHost, public IRoomObjHost, public IGiftTallyHost, public IIconSnippetsHost {
public:
    // Milliseconds on a clock that only moves forward in normal use.
    using Clock = std::function<int64_t()>;

    // The process's one context.
    static CAppContext& instance();

    explicit CAppContext(Clock clock = {});
    virtual ~CAppContext();
    CAppContext(const CAppContext&) = delete;
    CAppContext& operator=(const CAppContext&) = delete;

    // Creates the services and loads the configuration; only the first call
    // does anything. `layers`, when given, must outlive the context.
    void init(const std::wstring& installPath, IAppLayers* layers = nullptr);
    // Ends the services' threads and deletes the services, in the order
    // their users need; the program calls it before it returns, the
    // destructor otherwise. Nothing happens the second time.
    void release();

    std::wstring getInstallPath() const;
    std::shared_ptr<CUserObj> getCurrentUser() const override;
    std::shared_ptr<CRoomObj> getCurrentRoom() const override;
    std::shared_ptr<CAppAvModel> getAvModel() const;

    // The shared request throttle: true when at least 100 ms passed since the
    // previous call, accepted or not. UI thread only.
    bool isIntervalElapsed();

    // Starts the audio/video engine with the credentials the web service
    // gave after sign-in.
    void initAvEngine();

    // The configuration's side of the application.
    const CAppRoute& getRoute() const override;
    CLoginUserList& getLoginUsers() override;
    std::wstring getCurrentRoomPicture() const override;
    std::wstring getExeFileName() const override;
    void setPublicChatAutoScroll(bool on) override;
    void setPrivateChatAutoScroll(bool on) override;
    void setPublicChatBackground(const std::wstring& picture, bool fixed) override;

    // The room model's, the gift tally's and the icon snippets' side.
    bool checkUserLimitOn(int permission, std::shared_ptr<CUserObj> target) const override;
    int getPipeLevelType(int pipeLevel) const override;
    int getUserLevelType(int userLevel) const override;
    int getSignedInUserId() const override;
    std::optional<GiftPrices> findGiftPrices(int propId) const override;
    std::shared_ptr<CUserObj> findRoomUser(int userId) const override;

    int64_t m_throttleMs = 100;
    int64_t m_lastTickMs = 0;
    bool m_initialised = false;
    std::wstring m_installPath;
    std::set<std::wstring>* m_pFontNames = nullptr;
    CAppVideo* m_pVideo = nullptr;
    CAppItems* m_pItems = nullptr;
    CAppRoute* m_pRoute = nullptr;
    CAppConfig* m_pConfig = nullptr;
    CIconSnippets* m_pIconSnippets = nullptr;
    CAppEncode* m_pEncode = nullptr;
    CGiftTally* m_pGiftTally = nullptr;
    // The request facade; null until its layer exists.
    CAppSendMsg* m_pSendMsg = nullptr;
    CLoginUserList* m_pLoginUsers = nullptr;
    CAppDownload* m_pDownload = nullptr;
    CLaunchQueue* m_pLaunchQueue = nullptr;
    // The animation engine's handle: set and used by the hall window only.
    CAppPageant* m_pPageant = nullptr;
    CAppPopupMgr* m_pPopupMgr = nullptr;
    CAppChatMessage* m_pChatMessage = nullptr;
    std::shared_ptr<CUserObj> m_spUser;
    std::shared_ptr<CRoomObj> m_spRoom;
    std::shared_ptr<CAppAvModel> m_spAvModel;
    SkinObserver m_skinObserver;

protected:
    // The configuration object that init loads; a seam for tests.
    virtual CAppConfig* createConfig();

private:
    void createServices();
    void loadConfiguration();

    Clock m_clock;
    IAppLayers* m_layers = nullptr;
};
