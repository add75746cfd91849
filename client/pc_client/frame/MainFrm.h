// The client's hidden main frame: the one window to which the login channel,
// the room channel and the request facade deliver their results (window
// messages 12125 to 12171). It keeps the model and the windows up to date,
// runs the login and room heart beats, starts the client update when the
// login service announces a newer client, shows the login window at start-up
// and opens the hall window after sign-in. It is never shown.
#pragma once

#include "channels/ChannelMessages.h"
#include "frame/WndLogin.h"
#include "platform/uikit/WindowImplBase.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CAppChatMessage;
class CAppContext;
class CUserObj;
class CWndHall;
class CWndLogin;
struct _msg_init_res_conf_resp;
struct _tagConnectLoginServiceResp;

// Timers of the main frame.
inline constexpr std::uintptr_t TIMER_ROOM_HEART_BEAT = 1001;
inline constexpr std::uintptr_t TIMER_LOGIN_HEART_BEAT = 1002;
// Bounds the wait for the login service's greeting or sign-in reply.
inline constexpr std::uintptr_t TIMER_LOGIN_WAIT = 1003;

// Every channel message and its handler, in message order.
#define CORVINA_MAIN_FRAME_HANDLERS(X)                      \
    X(WM_CONNECT_LOGIN_SERVICE, onConnectLoginService)      \
    X(WM_LOGIN_HEART_BEAT, onLoginHeartBeat)                \
    X(WM_WECHAT_CODE, onWechatCode)                         \
    X(WM_USER_LOGIN_SUCCESS, onUserLoginSuccess)            \
    X(WM_USER_LOGIN_ERROR, onUserLoginError)                \
    X(WM_CONNECT_ROOM_SERVICE, onConnectRoomService)        \
    X(WM_ROOM_HEART_BEAT, onRoomHeartBeat)                  \
    X(WM_JOIN_ROOM, onJoinRoom)                             \
    X(WM_EXIT_ROOM, onExitRoom)                             \
    X(WM_USER_LIST, onUserList)                             \
    X(WM_CHAT_MSG, onChatMsg)                               \
    X(WM_THANK_YOU, onThankYou)                             \
    X(WM_FORWARD, onForward)                                \
    X(WM_SEND_PROP, onSendProp)                             \
    X(WM_TRACK_LIST, onTrackList)                           \
    X(WM_SIEGE_LIST, onSiegeList)                           \
    X(WM_LUCKY_PROP, onLuckyProp)                           \
    X(WM_LOTTERY_PROP, onLotteryProp)                       \
    X(WM_UPDATE_USER_SCORE_MINUTE, onUpdateUserScoreMinute) \
    X(WM_UPDATE_USER_SCORE_VALUE, onUpdateUserScoreValue)   \
    X(WM_UPDATE_USER_MONEY, onUpdateUserMoney)              \
    X(WM_UPDATE_USER_LEVEL, onUpdateUserLevel)              \
    X(WM_ROOM_MIC, onRoomMic)                               \
    X(WM_ROOM_PROPERTY_SET, onRoomPropertySet)              \
    X(WM_ROOM_BROADCAST_SET, onRoomBroadcastSet)            \
    X(WM_ADD_ROOM_MANAGER, onAddRoomManager)                \
    X(WM_DEL_ROOM_MANAGER, onDelRoomManager)                \
    X(WM_UPDATE_ONLINE, onUpdateOnline)                     \
    X(WM_IS_OPEN_AUDIO_MIC, onIsOpenAudioMic)               \
    X(WM_IS_OPEN_VIDEO_MIC, onIsOpenVideoMic)               \
    X(WM_KICK_OUT_ROOM, onKickOutRoom)                      \
    X(WM_BLACK_LIST, onBlackList)                           \
    X(WM_FORBID_USER, onForbidUser)                         \
    X(WM_FORCE_MIC_UP, onForceMicUp)                        \
    X(WM_USER_REPAIR_MICROP, onUserRepairMicrop)            \
    X(WM_USER_SEIZE_MICROP, onUserSeizeMicrop)              \
    X(WM_USER_INFO_SETTING, onUserInfoSetting)              \
    X(WM_ADD_BAN_CHAT, onAddBanChat)                        \
    X(WM_DEL_BAN_CHAT, onDelBanChat)                        \
    X(WM_ROOM_RESERVED, onRoomReserved)                     \
    X(WM_RESPONSE_INVITE, onResponseInvite)                 \
    X(WM_EXIT_USER_CHAT, onExitUserChat)                    \
    X(WM_RED_ENVELOPE, onRedEnvelope)                       \
    X(WM_RED_ENVELOPE_GRAB, onRedEnvelopeGrab)              \
    X(WM_USER_WAGES, onUserWages)                           \
    X(WM_START_ROTARY, onStartRotary)                       \
    X(WM_ROOM_BROADCAST, onRoomBroadcast)

class CWndMainFrm : public ui::WindowImplBase, public ILoginWaits {
public:
    using LRESULT = ui::LRESULT;
    using UINT = ui::UINT;
    using WPARAM = ui::WPARAM;
    using LPARAM = ui::LPARAM;
    using Handler = LRESULT (CWndMainFrm::*)(UINT, WPARAM, LPARAM, bool&);

    struct Route {
        UINT message;
        Handler handler;
        const char* name;
    };

    static constexpr unsigned kHeartBeatPeriodMs = 10000;
    // Room beats without a reply after which every further tick reconnects.
    static constexpr int kMissedBeatThreshold = 3;
    // The password prompt's result when it was closed without confirming.
    static constexpr int kPasswordClosed = 2;
    static constexpr const wchar_t* kReconnectTip = L"您与房间服务器异常断开正在尝试重新连接，请稍后......";

    // How long the login window waits for the login service: for the
    // greeting from the start of a connection, for the reply from a sign-in.
    struct LoginWaitBounds {
        unsigned greetingMs = 10000;
        unsigned replyMs = 10000;
    };
    static constexpr const wchar_t* kNoServerText = L"未找到可达的 IP！";
    static constexpr const wchar_t* kNetworkErrorText = L"网络错误";
    static constexpr const wchar_t* kTimeoutText = L"连接服务器超时，请重试";
    static constexpr const wchar_t* kUnreadableText = L"服务器的回复无法识别，请重试";

    // The frame works on `context`, the process's one context in the program.
    explicit CWndMainFrm(CAppContext& context);
    CWndMainFrm();
    ~CWndMainFrm() override;

    // Every channel message with its handler, in message order.
    static const Route* dispatchTable(std::size_t& count);

    std::wstring GetWindowClassName() const override;
    std::wstring GetSkinFolder() override;
    std::wstring GetSkinFile() override;
    // Hands the frame's window to the request facade.
    void InitWindow() override;
    LRESULT HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) override;
    virtual LRESULT onTimer(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled);

#define CORVINA_DECLARE_HANDLER(message, handler) \
    virtual LRESULT handler(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled);
    CORVINA_MAIN_FRAME_HANDLERS(CORVINA_DECLARE_HANDLER)
#undef CORVINA_DECLARE_HANDLER

    // Creates the login window and runs it modally; deletes it afterwards.
    void showLogin();
    // Ends the login window with success and opens the hall window.
    void createHall();
    // The hall window createHall opens (tests give their own).
    virtual CWndHall* newHall();
    CWndLogin* getLogin() const { return m_login; }
    CWndHall* getHall() const { return m_hall; }

    void setLoginWaitBounds(LoginWaitBounds bounds) { m_loginBounds = bounds; }
    // The login window's waits (ILoginWaits).
    void awaitGreeting() override;
    void signInSent(bool sent) override;
    // The login channel's failures (WM_LOGIN_SERVICE_FAILED).
    virtual LRESULT onLoginServiceFailed(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled);
    // The room service ended the room connection (WM_ROOM_SERVICE_DROPPED).
    virtual LRESULT onRoomServiceDropped(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled);

    // Stops the room heart beat (the hall calls it when the user returns to
    // the hall view).
    void stopRoomHeartBeat();
    int getRoomBeatMisses() const { return m_roomBeatMisses; }

    // The texts of the login error codes; empty for a code that shows none.
    static std::wstring loginErrorText(int serviceCode, bool hallExists);
    // What the signed-in user reads when a manager put him out of the room
    // (kick, room blacklist or frozen account).
    static std::wstring disciplineText(UINT message, const std::wstring& managerName, int managerId);

protected:
    // Seams for tests: the frame's timers, the updater's start and the end
    // of the other copies of the client.
    virtual bool startTimer(std::uintptr_t id, unsigned milliseconds);
    virtual bool stopTimer(std::uintptr_t id);
    virtual bool startUpdater(const std::wstring& updaterPath);
    virtual void endClientProcesses();
    // The modal message box over a window.
    virtual int showToolTip(ui::HWND owner, const std::wstring& text);
    // A tip line in the room's chat.
    virtual void showChatTip(const std::wstring& text);

private:
    void onInitResConf(_msg_init_res_conf_resp*& reply, bool keepPassword);
    void refreshCatalogues(const _tagConnectLoginServiceResp& greeting);
    bool startClientUpdate(const _tagConnectLoginServiceResp& greeting);
    void showLoginForm();
    // Gives the login connection up and lets the user try again.
    void failLogin(const std::wstring& text);
    // Ends a wait; false when the login connection was given up.
    bool endLoginWait();
    void reconnectRoom();
    bool isCurrentRoom(int roomid) const;
    // Whether a gain of `userId` floats over the room now: his own, with
    // the room page shown.
    bool isOwnGainShown(WPARAM userId) const;
    bool isSignedInUser(int userid) const;
    void sendJoinRoom(const std::wstring& password);
    void sendUserList();
    void leaveRoom();
    void joinedRoom();
    void otherUserJoined(int userid);
    void askRoomPassword();
    // Ends a join the room refused; `refusal` (may be empty) is shown.
    void endRefusedJoin(const std::wstring& refusal);
    void addListedUser(const std::shared_ptr<CUserObj>& user);
    void addQueuedUser(const std::shared_ptr<CUserObj>& user);
    // A manager role (which orders the mic queue too) or a chat ban changed
    // in the model: the user's rows, then the notice.
    void roleChanged(int userid, bool managers, const std::function<void(CAppChatMessage&)>& notice);
    // `notice` writes the chat line about another user put out, before he
    // leaves the room model.
    // The hall's money toast shows what the signed-in user won.
    void showMoneyToast(std::int64_t amount);
    void putOutOfRoom(UINT message, int roomid, int managerId, int targetId, const std::function<void()>& notice);
    void setMicState(const std::shared_ptr<CUserObj>& user, int orders, int status);
    // Sets the signed-in user's mic buttons when `user` is he.
    void setOwnMicButtons(const std::shared_ptr<CUserObj>& user, int state);
    void takeOffPublicMic(const std::shared_ptr<CUserObj>& user);
    void takeOffPrivateMic(const std::shared_ptr<CUserObj>& user);
    void putOnMic(const std::shared_ptr<CUserObj>& user, int orders, int status);
    void rebuildMicQueue(const std::vector<std::shared_ptr<CUserObj>>& queue);

    CAppContext& m_context;
    CWndHall* m_hall = nullptr;
    CWndLogin* m_login = nullptr;
    int m_roomBeatMisses = 0;
    // A rejoin's join request is out and not answered yet.
    bool m_joinPending = false;
    // The room connection whose greeting was answered with a join.
    std::optional<std::uint64_t> m_greetedRoomConnection;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
    enum class LoginWait { None, Greeting, SignIn, GivenUp };
    LoginWait m_loginWait = LoginWait::None;
    LoginWaitBounds m_loginBounds;
};

extern CWndMainFrm* g_pMainFrm;

// Number of this user's running copies of the program named `exeName` from
// this installation (the running program's folder).
int CountProcessesByName(const std::wstring& exeName);

// Ends this user's other running copies of the program named `exeName` from
// this installation; the calling process is left to end itself cleanly.
// False for an empty name.
bool KillProcessesByName(const std::wstring& exeName);
