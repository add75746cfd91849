// The running application as the channels and the web client see it: the
// configuration, the signed-in user, the current room and the catalogue's
// level names, all read from the application context.
#pragma once

#include "channels/ChannelHost.h"
#include "webapi/WebsContext.h"

class CAppContext;

class CContextHost : public IChannelHost, public IWebsContext {
public:
    // `context` must outlive the host; its services must exist before the
    // first call.
    explicit CContextHost(CAppContext& context);

    CAppConfig& getConfig() override;
    std::shared_ptr<CUserObj> getCurrentUser() override;
    std::shared_ptr<CRoomObj> getCurrentRoom() override;
    std::wstring findUserLevelName(int level) override;
    std::wstring findPipeLevelName(int depot) override;

    std::wstring getAppUrl() override;
    std::wstring getAppPayUrl() override;
    int getRoomId() override;
    void setRoomId(int roomid) override;
    void setRoomPort(int port) override;
    void setRoomHost(std::wstring host) override;
    void setCarMall(std::vector<_tagCarItems> cars) override;
    void setMyCars(std::vector<_tagCarItems> cars) override;

private:
    CAppContext& m_context;
};
