// The application as the channels see it, for tests: a configuration, a
// signed-in user object, an optional current room and a two-entry catalogue
// of level names.
#pragma once

#include "channels/ChannelHost.h"
#include "config/AppConfig.h"
#include "config/AppConfigHost.h"
#include "files/AppRoute.h"
#include "config/LoginUserList.h"
#include "model/RoomObj.h"
#include "model/UserObj.h"

#include <memory>
#include <string>

// Implements both interfaces over the same user and room pointers. The IAppConfigHost side is
// private and reached through m_config, which is constructed with *this after m_route and m_logins
// because it is declared after them.
class ChannelTestHost : public IChannelHost, private IAppConfigHost {
public:
    // The route points at a directory that need not exist.
    ChannelTestHost() : m_user(std::make_shared<CUserObj>()), m_route(L"/nonexistent/"), m_config(*this) {}

    CAppConfig& getConfig() override { return m_config; }
    std::shared_ptr<CUserObj> getCurrentUser() override { return m_user; }
    std::shared_ptr<CRoomObj> getCurrentRoom() override { return m_room; }
    // Only level 5 and depot 2 have names; any other number yields an empty string.
    std::wstring findUserLevelName(int level) override { return level == 5 ? L"Star" : L""; }
    std::wstring findPipeLevelName(int depot) override { return depot == 2 ? L"Silver pipe" : L""; }

    std::shared_ptr<CUserObj> m_user;
    // Tests may set m_room; it stays null when there is no current room.
    std::shared_ptr<CRoomObj> m_room;

private:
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
    CAppConfig m_config;
};
