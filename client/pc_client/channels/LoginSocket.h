// The channel to the login service: the greeting with the service addresses
// and catalogue versions, sign-in, the WeChat sign-in page and the heart
// beat. Results go to the main frame as WM_CONNECT_LOGIN_SERVICE to
// WM_USER_LOGIN_ERROR (ChannelMessages.h).
#pragma once

#include "channels/ChannelHost.h"
#include "channels/SocketChannel.h"

#include <json/value.h>

class libLoginSocket : public CSocketChannel {
public:
    explicit libLoginSocket(IChannelHost& host);
    ~libLoginSocket() override;

    // Failures reach the window as WM_LOGIN_SERVICE_FAILED: no host to
    // connect to, a failed attempt, the end of the open connection, and a
    // greeting, QR page or sign-in reply that could not be read.
    bool connect(const char* host, unsigned short port) override;
    void onClose(bool keepClient) override;
    void onFail() override;
    void dispatch(const std::string& type, const Json::Value& data) override;

    virtual bool sendLoginHeartBeat();
    // Asks for the address of the WeChat sign-in page.
    virtual bool sendWechatCode();
    // A sign-in with id and password (loginstatus 1, logintype 4) or with a
    // WeChat code in `password` (userid 0, loginstatus 1, logintype 0).
    // Null texts are sent as empty texts.
    virtual bool sendUserLogin(int userid, const wchar_t* password, const wchar_t* useruuid, int loginstatus,
                               int logintype);

private:
    void onGreeting(const Json::Value& data);
    void onHeartBeat(const Json::Value& data);
    void onWechatCode(const Json::Value& data);
    void onLoginSuccess(const Json::Value& data);
    void onLoginError(const Json::Value& data);

    IChannelHost& m_host;
};
