// The room's chat renderer: every event the room shows as text becomes one
// HTML fragment in one of the hall window's chat panes, from the templates
// of config/Chat.xml. It also keeps the queue of the rolling gift display.
// Reached through the application context; UI thread only.
//
// Values from the wire are made safe as they go in: names and other text are
// escaped, chat content passes the sanitiser, numbers are numbers.
#pragma once

#include "chat/ChatPanes.h"
#include "chat/GiftShowItems.h"
#include "chat/GiftViews.h"

#include <cstdint>
#include <ctime>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class CAppContext;
class CUserObj;
struct _tagBanChatResp;
struct _tagBlackListResp;
struct _tagChatMsgResp;
struct _msg_money_exchange_resp;
struct _tagForbidUserResp;
struct _tagForwardResp;
struct _tagKickOutRoomResp;
struct _tagLotteryPropResp;
struct _tagLuckyPropResp;
struct _tagRedEnvelopeGrabResp;
struct _tagRedEnvelopeResp;
struct _tagRoomManagerResp;
struct _tagRoomMicResp;
struct _tagSendPropResp;
struct _tagSiegeListResp;
struct _tagStartRotaryResp;
struct _tagThankYouResp;
struct _tagTrackListResp;

class CAppChatMessage {
public:
    // The local time of rendering, and a clock in milliseconds that only
    // moves forward, for the automatic reply's pace.
    using LocalTime = std::function<std::tm()>;
    using Ticks = std::function<int64_t()>;
    static constexpr int64_t kAutoReplyPauseMs = 5 * 60 * 1000;

    explicit CAppChatMessage(CAppContext& context, LocalTime localTime = {}, Ticks ticks = {});
    virtual ~CAppChatMessage();
    CAppChatMessage(const CAppChatMessage&) = delete;
    CAppChatMessage& operator=(const CAppChatMessage&) = delete;

    // The window holding the panes; null while there is none.
    void setPaneSink(IChatPaneSink* sink) { m_sink = sink; }

    // Frees the queued and pooled gift lines.
    virtual void releaseAll();
    // "hh:mm:ss", 24-hour clock.
    virtual std::wstring getTimeText();
    // The next queued gift line of the rolling display.
    virtual void showNextGift();
    virtual void showRoomBroadcast();
    virtual void showRoomLanguage();
    // Kind 4: the insufficient-balance hint; other kinds show nothing.
    virtual void showSystemHint(int kind);
    // A tip or refusal line of the room actions and dialogs.
    virtual void showLimitsTip(const std::wstring& text);
    virtual void showChatMessage(const _tagChatMsgResp& record);
    // A user entering: mode 0 for a join, 1 for a user of the user list.
    virtual void showUserEnter(std::shared_ptr<CUserObj> user, int mode);
    virtual void showUserLeave(std::shared_ptr<CUserObj> user);
    virtual void showMicQueueTip(std::shared_ptr<CUserObj> user);
    // A mic change ordered by a manager.
    virtual void showMicUpDown(const _tagRoomMicResp& record);
    virtual void showRoomMic(const _tagRoomMicResp& record);
    // Entries, room events and mic notices.
    // Another user put out of the room, before he is taken out of it.
    virtual void showUserKicked(const _tagKickOutRoomResp& record);
    virtual void showUserBlacklisted(const _tagBlackListResp& record);
    virtual void showUserBanned(const _tagForbidUserResp& record);
    // A manager role given or taken, after the room model changed.
    virtual void showManagerAdded(const _tagRoomManagerResp& record);
    virtual void showManagerRemoved(const _tagRoomManagerResp& record);
    virtual void showChatBanned(const _tagBanChatResp& record);
    virtual void showChatUnbanned(const _tagBanChatResp& record);
    virtual void showExchange(const _msg_money_exchange_resp& record);
    // The user `fromid` refused a chat with the signed-in user `toid`.
    virtual void showChatRefused(int toid, int fromid);
    virtual void showRotaryResult(const _tagStartRotaryResp& record);
    virtual void showLevelUp(std::shared_ptr<CUserObj> user);
    virtual void showCarPurchased(const std::wstring& carName);
    virtual void showCarStarted(const std::wstring& carName);
    // A refuel shows no line: there is no template for one.
    virtual void showCarRefuel(const std::wstring& carName, int fuel);
    virtual void showRedEnvelopeSent(const _tagRedEnvelopeResp& record);
    // Only a successful grab shows a line.
    virtual void showRedEnvelopeGrabbed(const _tagRedEnvelopeGrabResp& record);
    // A broadcast of the service to every room.
    virtual void showSystemBroadcast(const std::wstring& text);
    // Resolves the installation folders in the text and appends it to the
    // pane; a value outside the six appends nothing.
    virtual void appendHtml(std::wstring text, int pane);
    // A burst of lines, such as the notices of a whole user list: from
    // beginBurst to endBurst lines are only noted; endBurst then renders and
    // appends just those their pane still shows after the whole burst, which
    // leaves each pane as appending every line would.
    void beginBurst();
    void endBurst();

protected:
    CAppContext& m_context;

private:
    // A user as a chat line shows him: icons, id and escaped name.
    struct Party {
        std::wstring icons;
        int id = 0;
        std::wstring name;
    };
    struct Line;
    struct PendingLine {
        int pane;
        std::function<std::wstring()> render;
    };

    std::wstring chatTemplate(const wchar_t* key) const;
    std::wstring userIcons(const std::shared_ptr<CUserObj>& user) const;
    Party partyOf(const std::shared_ptr<CUserObj>& user, bool hideWhenInvisible) const;
    void fill(std::wstring& text, const wchar_t* placeholder, const std::wstring& value) const;
    void fill(std::wstring& text, const wchar_t* placeholder, int value) const;
    void emit(const Line& line);
    // Appends the line `render` makes: at once, or at the burst's end if the
    // pane still shows it then.
    void appendLine(int pane, std::function<std::wstring()> render);
    // The pane a line for `pane` goes to: private lines go to the public
    // pane when the signed-in user chose so.
    int targetPane(int pane) const;
    void appendToPane(std::wstring text, int pane);
    void replyOnce(int userId);

    LocalTime m_localTime;
    Ticks m_ticks;
    IChatPaneSink* m_sink = nullptr;
    // When each sender was last answered automatically.
    std::map<int, int64_t> m_lastAutoReply;
    bool m_inBurst = false;
    std::vector<PendingLine> m_burst;

    // Gifts, lucky gifts, thank-you and forward.
public:
    // Records of the rolling display come 30 at a time.
    static constexpr size_t kGiftPoolStep = 30;
    // A lucky win lists at most this many multipliers.
    static constexpr size_t kMaxWinPieces = 64;

    // The window's gift views; null while there is none.
    void setGiftViews(IGiftViews* views) { m_giftViews = views; }

    virtual void showThankYou(const _tagThankYouResp& record);
    virtual void showForward(const _tagForwardResp& record);
    // A gift to all members or to one user.
    virtual void showGift(const _tagSendPropResp& record);
    virtual void showGiftToAll(const _tagSendPropResp& record);
    virtual void showGiftFromTo(const _tagSendPropResp& record);
    // A big gift anywhere on the service.
    virtual void showTrackGift(const _tagTrackListResp& record);
    // The room's new lord and lady.
    virtual void showSiege(const _tagSiegeListResp& record);
    virtual void showLuckyGift(const _tagLuckyPropResp& record);
    virtual void showLotteryGift(const _tagLotteryPropResp& record);
    // The argument of a "thankyouuser://" or "forwarduser://" link, after the
    // scheme: sends the thank-you or the share of a lucky win.
    virtual void sendThankYou(const std::wstring& argument);
    virtual void sendForward(const std::wstring& argument);

    // The rolling display's records: taken from the pool, queued, pooled
    // again; a null record is ignored, one pooled twice is pooled once.
    _tagGiftShowItems* takeGiftShow();
    void pushGiftShow(_tagGiftShowItems* item);
    void releaseGiftShow(_tagGiftShowItems* item);
    size_t giftQueueCount();
    size_t giftPoolCount();

private:
    // The content as a room horn of the sender in the private pane, flashing
    // the window unless the signed-in user sent it.
    void showHornOfUser(const std::shared_ptr<CUserObj>& sender, int senderId, const std::wstring& senderName,
                        const std::wstring& content, int selfId);
    void allocGiftShowPool();
    bool isInGiftPool(const _tagGiftShowItems* item) const;
    void releaseGiftShows();

    IGiftViews* m_giftViews = nullptr;
    std::recursive_mutex m_lock;
    std::list<_tagGiftShowItems*> m_giftQueue;
    std::list<_tagGiftShowItems*> m_giftPool;
    // Owns every record of the two lists and of the renderer's hands.
    std::vector<std::unique_ptr<_tagGiftShowItems>> m_giftRecords;
};
