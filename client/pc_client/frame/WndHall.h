// The one big window after sign-in: the hall (room categories, room cards,
// banners, search) and the room (mic panes, user lists, chat panes, chat
// input, gift panel, wealth labels) in one window and one layout. The main
// frame creates it, sets up its tray icon and shows it; closing it ends the
// program.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "av/VideoHall.h"
#include "channels/RoomRequests.h"
#include "chat/ChatPanes.h"
#include "chat/GiftViews.h"
#include "controls/DialogWnd.h"
#include "controls/WebBrowserEventHandler.h"
#include "core/AppDownload.h"
#include "core/SkinObserver.h"
#include "core/TrayIcon.h"
#include "platform/uikit/CharFormat.h"
#include "platform/uikit/WindowImplBase.h"

namespace ui {
class CControlUI;
class CLabelUI;
class CTabLayoutUI;
class CRichEditUI;
class CComboUI;
class COptionUI;
class CSliderUI;
class CEditUI;
class CHtmlContainerUI;
}  // namespace ui

class CAppContext;
class CWndShowAmount;
class CWndShowMinute;
class CWndShowMoeny;
class CWndShowValue;
struct _msg_child_nav_items_resp;
struct _tagRoomItems;
struct _msg_room_service_resp;
struct _msg_hall_nav_resp;
struct _msg_parent_nav_items_resp;
struct _msg_user_wealth_resp;
struct _msg_play_prop;
struct _tagSendPropResp;

class CWndHall : public ui::WindowImplBase,
                 public SkinReceiver,
                 public ui::CWebBrowserEventHandler,
                 public IChatPaneSink,
                 public IGiftViews,
                 public IVideoHall {
public:
    // The user the chat input talks to; 0 for everybody.
    virtual int chatTargetUserId() const;
    // Messages of the emoticon and colour pickers, and the tray icon's.
    static constexpr ui::UINT WM_EMOTION_SELECTED = CDialogWnd::WM_EMOTION_SELECTED;
    static constexpr ui::UINT WM_FONT_COLOR_SELECTED = CDialogWnd::WM_FONT_COLOR_SELECTED;
    // Posted by the kit's menu window to its owner when an item was clicked.
    static constexpr ui::UINT WM_MENU_CLICK = CDialogWnd::WM_MENU_CLICK;
    static constexpr int kChatPaneBlockLimit = 350;
    static constexpr int kToastHeight = 40;
    // The caption the main frame gives the window.
    static constexpr const wchar_t* kCaption = L"聊天大厅";
    // Posted by the joining hint to its owner when the user gave the join up.
    static constexpr ui::UINT WM_ROOM_JOIN_ABANDONED = 2041;
    // Room timers of the window.
    static constexpr ui::WPARAM TIMER_HALL_TIP_HIDE = 1003;
    static constexpr ui::WPARAM TIMER_HALL_GIFT_QUEUE = 1004;
    static constexpr ui::WPARAM TIMER_HALL_TRACK_HOVER = 1006;
    static constexpr ui::WPARAM TIMER_HALL_ROOM_BROADCAST = 1007;
    static constexpr ui::WPARAM TIMER_HALL_WEALTH_REFRESH = 1008;
    // Failures of a room entry, shown over the hall.
    static constexpr const wchar_t* kRoomInfoFailed = L"房间信息获取失败,请稍后重试";
    static constexpr const wchar_t* kRoomLoginFailed = L"房间服务器登录失败,请稍后重试";
    static constexpr const wchar_t* kRoomConnectFailed = L"房间服务器连接失败,请稍后重试";
    static constexpr const wchar_t* kHallNotLoaded = L"大厅信息加载失败,请点击大厅首页重试";
    // What the cards page says when a list holds no room.
    static constexpr const wchar_t* kNoFavouritesHint =
        L"还没有收藏的房间。在“最近访问”的房间卡片上点右键，就能收藏房间。";
    static constexpr const wchar_t* kNoVisitsHint = L"还没有进入过房间。点击大厅首页的房间卡片，就能进入房间。";
    static constexpr const wchar_t* kNoMatchHint = L"没有找到相关的房间，换个房间号或房间名称试试。";
    static constexpr const wchar_t* kNoRoomsHint = L"这里暂时还没有房间。";
    static constexpr const wchar_t* kReconnectedTip = L"您与房间服务器重连成功！";

    // The hall of the process's one application context.
    CWndHall();
    explicit CWndHall(CAppContext& context);
    ~CWndHall() override;

    std::wstring GetWindowClassName() const override;
    std::wstring GetSkinFolder() override;
    std::wstring GetSkinFile() override;
    void InitWindow() override;
    void Notify(ui::TNotifyUI& msg) override;
    ui::CControlUI* CreateControl(const std::wstring& pstrClass) override;
    ui::LRESULT HandleMessage(ui::UINT uMsg, ui::WPARAM wParam, ui::LPARAM lParam) override;
    ui::LRESULT HandleCustomMessage(ui::UINT uMsg, ui::WPARAM wParam, ui::LPARAM lParam, bool& bHandled) override;
    ui::LRESULT OnSysCommand(ui::UINT uMsg, ui::WPARAM wParam, ui::LPARAM lParam, bool& bHandled) override;
    ui::LRESULT OnSize(ui::UINT uMsg, ui::WPARAM wParam, ui::LPARAM lParam, bool& bHandled) override;
    void OnFinalMessage(ui::HWND hWnd) override;

    // The gift animation engine over this window (WndHallPageant.cpp).
    void startPageant();
    void followPageant();
    void stopPageant();

    // The skin broadcaster's call: a new skin number was chosen. Returns 1.
    int receive(SkinChangedParam param) override;

    // Builds the tip from the signed-in user and shows the tray icon.
    void setupTrayIcon();
    // The tray icon's menu, 150 pixels above the cursor.
    void showTrayMenu();
    bool trayIconAdded() const { return m_trayIcon.added; }
    _tagTrayIcon& trayIcon() { return m_trayIcon; }
    const std::wstring& trayTip() const { return m_trayTip; }
    // The tray tip for a user: company, product, account and nick name.
    static std::wstring trayTipFor(int userId, const std::wstring& nickName);

    // The hall's start page: the category tree, the banners and the rooms of
    // the start page.
    void showHallHome();
    // The rooms of a child entry of the category tree, as cards.
    void showChildNav(int id, int type);
    // Searches the rooms by the text of `edit` (a name or a number); an empty
    // text sends nothing.
    void searchRooms(ui::CEditUI* edit);
    // Adds the room to the user's favourites and tells him how it went.
    void collectRoom(int roomId);
    // Takes the room out of the favourites (kind 1) or the visited rooms,
    // then shows that list again.
    void deleteLogRoom(int roomId, int kind);
    // Asks for the user's balances and shows them on the room page.
    void refreshWealth();
    // The user's own page in the browser.
    void openUserPage();
    // Enters a room, invisibly when `hidden`: every way into a room ends here.
    virtual void enterRoom(int roomId, bool hidden);
    // The room a card's menu was opened on, with the card's category.
    struct RoomMenuTarget {
        int roomId = 0;
        int category = 0;
    };
    const RoomMenuTarget& roomMenuTarget() const { return m_roomMenuTarget; }
    // Ends the program: closes the window and both channels, after the exit
    // of a room still being left.
    void closeHall();
    // Leaves the room and goes back to the hall page.
    void exitRoom();
    // Resets the room page (and the room model).
    void leaveRoom();
    // Connects the current room anew after missed heart beats.
    void reconnectRoom(int roomid, bool online);
    // Ends the current join attempt without leaving anything: the user gave
    // it up.
    void abandonJoin();
    // Names the current room attempt; it changes with every entry,
    // reconnect, exit and join given up.
    std::uint64_t roomChain() const { return m_roomChain; }
    // True from a reconnect's new connection until the join that follows.
    bool isRejoining() const { return m_rejoining; }
    // Shows the room page (true) or the hall page (false).
    void switchView(bool room);
    bool isRoomPageShown() const;
    // Sets the room page up once the signed-in user joined.
    void showRoom();
    // The room's id and name labels and the public pane's background.
    void refreshRoomHeader();
    void updateTitle();
    // The mic buttons for a mic state: 0 off, 1 on a mic, 4 queued.
    void setMicButtons(int state);
    // The chat and gift targets of the room page.
    virtual void resetChatTargets();
    virtual void resetGiftTargets();
    virtual void removeChatTarget(int userId);
    virtual void removeGiftTarget(int userId);
    // Prepares the public and private panes for the room by the user's
    // display options.
    virtual void applyChatPaneOptions();
    // The saved chat font on the chat input.
    virtual void applyChatFont();
    // Lists the installed faces that belong in the chat font choice, and
    // gives the saved chat font one of them when the machine lacks its face.
    void loadChatFaces();

    // The mic video pane for a mic index: 0, 1, anything else the third.
    ui::CControlUI* getVideoPane(int index) override;

    // What the video panes ask of the room window (WndHallVideo.cpp).
    win::HWND videoParent() const override;
    bool roomPageVisible() const override;
    void findUserRow(int userId) override;
    void requestMicQueue(int type, int action, int userId) override;
    void forceMicUpQueued(int type, int action, int userId) override;
    void forceMicUp(int type, int userId, int position) override;
    std::wstring buildUserMenuXml(int userId) override;
    void showUserInfo(win::HWND owner, int userId) override;
    int showToolTip(win::HWND owner, const std::wstring& text) override;
    void showPersonal(win::HWND owner, int page) override;
    void showSettingsVideo(win::HWND owner) override;

    // The width both room columns get for a window of outer height `height`
    // (negative below 182 pixels, which the columns ignore).
    static int roomColumnWidth(int height);

    // The chat panes: lines of the chat renderer, page skeletons, links of
    // the client's own schemes and the panes' menus.
    void appendChatHtml(const std::wstring& paneName, const std::wstring& html) override;
    int prepareAppends(const std::wstring& paneName, int count) override;
    void flashChatWindow() override;
    void sendAutoReply(int userId) override;
    void giftQueued() override;
    void documentReady(ui::CHtmlContainerUI* container) override;
    void BeforeNavigate2(ui::CWebBrowserUI* browser, const std::wstring& url, bool& cancel) override;
    bool ShowContextMenu(ui::CWebBrowserUI* browser, ui::Point pt) override;
    void setChatAutoScroll(bool publicPane, bool on);
    // The gift notices' views: the gift and lucky panes, the track and siege
    // strips and the user lists.
    bool isGiftPaneShown() override;
    bool isLuckyPaneShown() override;
    void addTrack(const _tagTrackShow& track) override;
    void showSiegeNotice(const _tagSiegeListResp& record) override;
    void refreshUser(std::shared_ptr<CUserObj> user) override;
    void setPublicChatBackground(const std::wstring& picture, bool fixed);

    // Gifts (WndHallGifts.cpp). Plays a gift of the room over the window:
    // its package through the engine, its mp4 effect through the player.
    virtual void playGift(const _tagSendPropResp& gift);
    // The chosen gift target's user id; 0 when nobody is chosen.
    int giftTargetUserId() const;
    // The count to send; afterwards the count starts from the first preset
    // again unless the presets are locked.
    int giftCount();
    void setGiftTargetEnabled(bool enabled);
    // Sends a gift with every check, to the mass window's choice in mass
    // mode.
    virtual void sendGiftChecked(int giftId, bool fromRucksack, bool secret);
    // The gift panel's layout was composed: load it.
    void onGiftPanelReady();
    // The backpack page of the gift panel shows what the user owns now.
    virtual void refreshRucksack();

    // The three floating toasts of the signed-in user's gains (money, charm
    // value, minutes); null before the window's "windowinit".
    CWndShowMoeny* moneyToast() const { return m_moneyToast; }
    CWndShowValue* valueToast() const { return m_valueToast; }
    CWndShowMinute* minuteToast() const { return m_minuteToast; }

protected:
    // Actions of the room's features that join the window later; until then
    // each does nothing.
    // The chat input's bold, italic or underline button was clicked.
    virtual void changeFontEffect(const std::wstring& button);
    virtual void showFunctionMenu(ui::CControlUI* button);
    virtual void copyRoomInfo();
    virtual void showUserAttrMenu(ui::CControlUI* button);
    virtual void sendChat();
    virtual void sendDice();
    virtual void sendFlower();
    virtual void showGiftStateMenu(ui::TNotifyUI& msg);
    // Hands a play request to the animation engine over the window.
    virtual void playOnEngine(const _msg_play_prop& request);
    virtual void showUserMenu(int userId);
    // The user menu's copies of a user: his id or his nick name.
    void copyUserInfo(bool asId, std::shared_ptr<CUserObj> user);
    // Puts text on the desktop's clipboard; false when there is none.
    virtual bool putClipboardText(const std::wstring& text);
    // Names or drops a room manager (type 0) or temporary manager (type 1).
    virtual void setRoomManager(int type, bool add, int userId);
    // Bars the user from chat or lifts his bar.
    virtual void sendBanChat(bool add, int userId);
    // Shows the signed-in user to the room or hides him.
    virtual void sendOnlineState(bool hidden);
    void addChatTarget(int userId) override;
    void addGiftTarget(int userId) override;
    // Sends a chat line of a kind (0 public, 1 private, 3 flower, 6 dice).
    virtual void sendRoomChat(int targetUserId, int msgType, const std::wstring& text);
    // Makes the user's row of the all-users list the selected one.
    virtual void selectUserRow(int userId);
    // Asks for a mic, leaves it or acts on another user's mic request.
    virtual void applyMicQueue(int type, bool action, int targetUserId);
    // Watches the user's private mic: opens his pane, or asks for his
    // private mic when he has one the user must be let into.
    virtual void connectPrivateMic(int userId);
    // The room's user lists: shows a user in the list of a page, filters
    // the list of a page by a text.
    virtual void selectUserInList(int userId, int page);
    virtual void searchUserList(const std::wstring& text, int page);
    // Shows a page of the user lists (0 all, 1 managers, 2 mic queue) and
    // marks its tab.
    void showUserListPage(int page);
    // Hides the user search and ends it: its text goes and both lists show
    // every user again.
    void closeUserSearch();
    // The user id of a row of "view_user_list" or "view_mics_list"; 0 when
    // the row holds none.
    virtual int userOfRow(ui::CControlUI* row) const;

    // Empties the gift track and stops the siege banner.
    virtual void clearTrackAndSiege();
    // Drops the pending amounts of the three toasts.
    virtual void dropToastNotices();
    // The window's own timers; tests run them on their own clock.
    virtual void startHallTimer(ui::WPARAM id, ui::UINT milliseconds);
    virtual void stopHallTimer(ui::WPARAM id);
    // The installed font families, for the chat font choice.
    virtual std::vector<std::wstring> installedFontNames() const;
    // The joining hint, shown and closed through the popup manager.
    virtual void showRoomHint();
    virtual void closeRoomHint();

    // The message box over the hall.
    virtual void showMessage(const std::wstring& text);
    // Opens an address in the user's browser.
    virtual void openAddress(const std::wstring& url);

private:
    void onItemClick(ui::TNotifyUI& msg);
    void onItemActivate(ui::TNotifyUI& msg);
    void onSearchText(ui::TNotifyUI& msg);
    void onListItemMenu(ui::TNotifyUI& msg);
    void onReturn(ui::TNotifyUI& msg);
    void showRoomMenu(ui::TNotifyUI& msg);
    void navigate(ui::CControlUI* entry);
    void onParentNavItems(_msg_parent_nav_items_resp* reply, int type);
    void onChildNavItems(_msg_child_nav_items_resp* reply, int id);
    void showRoomCards(_msg_child_nav_items_resp* reply, bool menu, int userData, const wchar_t* emptyHint);
    // The cards page shows `hint` in place of the cards when it lists no room.
    void showRoomsHint(const std::vector<_tagRoomItems>& rooms, const wchar_t* hint);
    void onUserWealth(const _msg_user_wealth_resp& reply);
    bool hasPermission(int permission);
    int userListPage() const;
    void bindControls();
    void setUpChatPanes();
    void onWindowInit(ui::TNotifyUI& msg);
    void applySkinFrame(int skin);
    void applyVideoPaneSkin(int skin);
    void layoutRoom(ui::TNotifyUI& msg);
    // The video panes: made with the window, placed with the mic areas.
    void attachVideoPanes();
    void layoutVideoPane(const std::wstring& name, ui::CControlUI* area);
    void placeToasts();
    void placeToast(CWndShowAmount* toast, ui::CControlUI* label);
    void forwardMenuClick(ui::WPARAM wParam, ui::LPARAM lParam);
    void onClick(ui::TNotifyUI& msg);
    void onMenuClick(ui::TNotifyUI& msg);
    // The chat target while he is in the room; null otherwise.
    std::shared_ptr<CUserObj> menuTarget() const;
    // Puts the chat target on the mic queue before the queued user.
    void insertIntoMicQueue(const std::wstring& item);
    void onSetFocus(ui::TNotifyUI& msg);
    void onItemSelect(ui::TNotifyUI& msg);
    void onSelectChanged(ui::TNotifyUI& msg);
    void onValueChanged(ui::TNotifyUI& msg);
    void onTimer(ui::WPARAM id, bool& bHandled);
    void onHallNav(_msg_hall_nav_resp* reply);
    void updateMaximizeButtons(bool maximized);
    void hideToasts();
    void showControl(const wchar_t* name, bool show);
    void checkTrackHover();
    // The gift timer runs in a room while a gift or a program waits.
    void wakeGiftTimer();
    void onGiftTick();
    // The room entry chain's steps; `chain` names the attempt they belong
    // to, and a step of a superseded attempt does nothing.
    void onEnterLogout(std::uint64_t chain, int roomId, int errorCode);
    void onEnterRoomService(std::uint64_t chain, int roomId, _msg_room_service_resp& reply);
    void onEnterLogin(std::uint64_t chain, int errorCode, const std::string& host, unsigned short port);
    void onReconnectRoomService(std::uint64_t chain, int roomId, _msg_room_service_resp& reply);
    void onReconnectLogin(std::uint64_t chain, int errorCode, const std::string& host, unsigned short port);
    void returnToHall(std::uint64_t chain);
    void sendPendingExit();
    // A room-service reply names a usable address of the room asked for.
    static bool isUsableAddress(int roomId, const _msg_room_service_resp& reply);
    void takeRoomAddress(const _msg_room_service_resp& reply, bool withIds);
    void showRoomPicture(const std::wstring& name);
    void loginAvRoom(std::uint64_t chain, int roomId, const _msg_room_service_resp& reply, bool reconnect);
    // An answer that may come after the window is gone runs only while it
    // exists.
    template <class Step>
    auto guarded(Step step) {
        return [alive = std::weak_ptr<int>(m_alive), step = std::move(step)](auto&&... args) {
            if (alive.lock()) step(std::forward<decltype(args)>(args)...);
        };
    }
    std::uint64_t newRoomChain() { return ++m_roomChain; }
    bool isCurrentChain(std::uint64_t chain) const { return chain == m_roomChain; }
    void toggleParentHeight(const wchar_t* childName, int openHeight, int closedHeight);
    ui::CHtmlContainerUI* chatPane(const std::wstring& name) const;
    void detachChatPanes();
    void chooseChatUser(int userId, bool greet);
    void openChatPhoto(const std::wstring& target);
    void grabRedEnvelope(int envelopeId);
    void sendChatRequest(int targetUserId, int msgType, const std::wstring& text);
    void changeChatFont(const std::function<bool(CHARFORMATW&)>& change);
    bool onChatFontSelect(ui::TNotifyUI& msg);
    void onFontColor(ui::LPARAM colour);
    void showChatInputMenu(ui::Point clientPt);
    void onSendGiftResult(int code, int giftId, bool secret, int count, bool fromRucksack);
    void onSendMassResult(int code);
    void onGiftHover(ui::TNotifyUI& msg, bool entered);
    void onGiftMouseEnter(ui::TNotifyUI& msg) { onGiftHover(msg, true); }
    void onGiftMouseLeave(ui::TNotifyUI& msg) { onGiftHover(msg, false); }
    // True when `item` was a command of the gift menu.
    bool runGiftMenuCommand(const std::wstring& item);

    CAppContext& m_context;
    RoomMenuTarget m_roomMenuTarget;
    // The gift button the gift menu was opened on.
    struct GiftMenuTarget {
        int giftId = 0;
        bool fromRucksack = false;
    };
    GiftMenuTarget m_giftMenuTarget;
    // The room attempt (entry, reconnect or exit) whose steps still count.
    std::uint64_t m_roomChain = 0;
    bool m_rejoining = false;
    // The exit request of a room being left, until it has gone out.
    std::optional<_msg_exit_room_req> m_pendingExit;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
    // The room header's picture while it is fetched.
    std::shared_ptr<CAppDownload::PictureList> m_roomPicture;

    _tagTrayIcon m_trayIcon;
    std::wstring m_trayTip;
    CWndShowMoeny* m_moneyToast = nullptr;
    CWndShowValue* m_valueToast = nullptr;
    CWndShowMinute* m_minuteToast = nullptr;

    ui::CLabelUI* m_windowName = nullptr;
    ui::CLabelUI* m_roomId = nullptr;
    ui::CLabelUI* m_roomName = nullptr;
    ui::CLabelUI* m_hallPeople = nullptr;
    ui::CLabelUI* m_userMoney = nullptr;
    ui::CLabelUI* m_propMoney = nullptr;
    ui::CLabelUI* m_minuteMoney = nullptr;
    ui::CEditUI* m_editRoom = nullptr;
    ui::CEditUI* m_editRoomLeft = nullptr;
    ui::CTabLayoutUI* m_tabPages = nullptr;
    // The page switch's state for the video panes' frame thread.
    std::atomic<bool> m_roomPageVisible{false};
    bool m_roomTimers = false;
    bool m_giftTimerRunning = false;
    // The window's pictures as the room was entered: what the room added
    // goes when it is left.
    std::optional<std::size_t> m_roomImageMark;
    ui::CTabLayoutUI* m_tabChild = nullptr;
    ui::CRichEditUI* m_richSend = nullptr;
    ui::CComboUI* m_comboChatUser = nullptr;
    ui::CComboUI* m_comboChatFont = nullptr;
    ui::CComboUI* m_comboSizeFont = nullptr;
    ui::CControlUI* m_fontControl = nullptr;
    ui::COptionUI* m_fontBold = nullptr;
    ui::COptionUI* m_fontItalic = nullptr;
    ui::COptionUI* m_fontUnderline = nullptr;
    ui::COptionUI* m_showRoomFont = nullptr;
    ui::COptionUI* m_sendDense = nullptr;
    ui::CControlUI* m_propHint = nullptr;
    ui::CControlUI* m_userItems = nullptr;
    ui::CControlUI* m_magrItems = nullptr;
    ui::CControlUI* m_micsItems = nullptr;
    ui::CTabLayoutUI* m_userListTabs = nullptr;
    ui::CControlUI* m_roomUserList = nullptr;
    ui::CControlUI* m_roomMagrList = nullptr;
    ui::CControlUI* m_roomMicsList = nullptr;
    ui::COptionUI* m_closeInput = nullptr;
    ui::COptionUI* m_closeOutput = nullptr;
    ui::CSliderUI* m_sliderInput = nullptr;
    ui::CSliderUI* m_sliderOutput = nullptr;
    ui::CControlUI* m_viewTree = nullptr;
    ui::CControlUI* m_viewChild = nullptr;
    ui::CControlUI* m_viewParent = nullptr;
    ui::CControlUI* m_hallSwiper = nullptr;
    ui::CControlUI* m_viewTrack = nullptr;
    ui::CControlUI* m_viewSiege = nullptr;
    ui::CControlUI* m_viewProp = nullptr;
    ui::CControlUI* m_hallHome = nullptr;
    ui::CHtmlContainerUI* m_pubChat = nullptr;
    ui::CHtmlContainerUI* m_priChat = nullptr;
    ui::CHtmlContainerUI* m_vteChat = nullptr;
    ui::CHtmlContainerUI* m_myiChat = nullptr;
    ui::CHtmlContainerUI* m_hornChat = nullptr;
    ui::CHtmlContainerUI* m_propChat = nullptr;
    ui::CControlUI* m_menuUpper = nullptr;
    ui::CControlUI* m_lowerMic = nullptr;
    ui::CControlUI* m_leaveMic = nullptr;
    ui::CControlUI* m_showVte = nullptr;
    ui::CControlUI* m_showSearch = nullptr;
    ui::CControlUI* m_showProp = nullptr;
};
