// The application as the facade's channels and web client see it, for tests:
// a configuration that names the login server, one signed-in user object
// shared by both sides, a current room, and the web service's address.
#pragma once

#include "channels/ChannelHost.h"
#include "config/AppConfig.h"
#include "config/AppConfigHost.h"
#include "files/AppRoute.h"
#include "config/LoginUserList.h"
#include "model/RoomObj.h"
#include "model/UserObj.h"
#include "webapi/WebsContext.h"

#include <memory>
#include <string>
#include <vector>

// The facade takes this object twice, as channel host and as web context. Privately it is also the
// host that CAppConfig is built with.
class FacadeTestHost : public IChannelHost, public IWebsContext, private IAppConfigHost {
public:
    // m_route is declared before m_config, so the route already exists when the config is built
    // with this host.
    FacadeTestHost() : m_route(L"/nonexistent/"), m_config(*this) {}

    // The login server that the configuration chose.
    void setLoginServer(std::string host, int port) {
        // ServerConfig's overrides return these two fields.
        m_config.serverIp = std::move(host);
        m_config.serverPort = port;
    }

    CAppConfig& getConfig() override { return m_config; }
    // The public getters and the private const overrides hand out the same m_user and m_room, so
    // every side sees one object. Replacing m_user changes what all of them return.
    std::shared_ptr<CUserObj> getCurrentUser() override { return m_user; }
    std::shared_ptr<CRoomObj> getCurrentRoom() override { return m_room; }
    // Level names are always empty.
    std::wstring findUserLevelName(int) override { return L""; }
    std::wstring findPipeLevelName(int) override { return L""; }

    std::wstring getAppUrl() override { return m_webUrl; }
    std::wstring getAppPayUrl() override { return m_payUrl; }
    int getRoomId() override { return m_roomId; }
    // These setters only record values. Tests read the fields, such as m_roomId, to see what the
    // facade stored.
    void setRoomId(int roomid) override { m_roomId = roomid; }
    void setRoomPort(int port) override { m_roomPort = port; }
    void setRoomHost(std::wstring host) override { m_roomHost = std::move(host); }
    // Car lists are dropped.
    void setCarMall(std::vector<_tagCarItems>) override {}
    void setMyCars(std::vector<_tagCarItems>) override {}

    // Starts as a default CUserObj, so requests made before any sign-in carry that object's
    // default id and token.
    std::shared_ptr<CUserObj> m_user = std::make_shared<CUserObj>();
    std::shared_ptr<CRoomObj> m_room = std::make_shared<CRoomObj>();
    std::wstring m_webUrl;
    std::wstring m_payUrl;
    int m_roomId = 0;
    int m_roomPort = 0;
    std::wstring m_roomHost;

private:
    // Overrides the server address getters to return the fields set by setLoginServer. The c_str
    // pointer stays valid until serverIp changes.
    class ServerConfig : public CAppConfig {
    public:
        using CAppConfig::CAppConfig;
        const char* getServerIp() override { return serverIp.c_str(); }
        int getServerPort() override { return serverPort; }

        std::string serverIp;
        // 0 until setLoginServer is called.
        int serverPort = 0;
    };

    const CAppRoute& getRoute() const override { return m_route; }
    CLoginUserList& getLoginUsers() override { return m_logins; }
    std::shared_ptr<CUserObj> getCurrentUser() const override { return m_user; }
    std::shared_ptr<CRoomObj> getCurrentRoom() const override { return m_room; }
    std::wstring getCurrentRoomPicture() const override { return L""; }
    std::wstring getExeFileName() const override { return L"corvina_client"; }
    void setPublicChatAutoScroll(bool) override {}
    void setPrivateChatAutoScroll(bool) override {}
    void setPublicChatBackground(const std::wstring&, bool) override {}

    CAppRoute m_route;
    CLoginUserList m_logins;
    ServerConfig m_config;
};
