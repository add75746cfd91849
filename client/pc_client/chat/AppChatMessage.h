// The room's chat renderer: every event the room shows as text becomes one
// HTML fragment in one of the hall window's chat panes, from the templates
// of config/Chat.xml. It also keeps the queue of the rolling gift display.
// Reached through the application context; UI thread only.
//
// Values from the wire are made safe as they go in: names and other text are
// escaped, chat content passes the sanitiser, numbers are numbers.
#pragma once

#include "chat/ChatPanes.h"

#include <cstdint>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <string>

class CAppContext;
class CUserObj;
struct _tagBanChatResp;
struct _tagBlackListResp;
struct _tagChatMsgResp;
struct _tagForbidUserResp;
struct _tagKickOutRoomResp;
struct _tagRedEnvelopeGrabResp;
struct _tagRedEnvelopeResp;
struct _tagRoomManagerResp;
struct _tagRoomMicResp;
struct _tagStartRotaryResp;
struct _msg_money_exchange_resp;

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

protected:
    CAppContext& m_context;

private:
    struct Party;
    struct Line;

    std::wstring chatTemplate(const wchar_t* key) const;
    std::wstring userIcons(const std::shared_ptr<CUserObj>& user) const;
    Party partyOf(const std::shared_ptr<CUserObj>& user, bool hideWhenInvisible) const;
    void fill(std::wstring& text, const wchar_t* placeholder, const std::wstring& value) const;
    void fill(std::wstring& text, const wchar_t* placeholder, int value) const;
    void emit(const Line& line);
    void replyOnce(int userId);

    LocalTime m_localTime;
    Ticks m_ticks;
    IChatPaneSink* m_sink = nullptr;
    // When each sender was last answered automatically.
    std::map<int, int64_t> m_lastAutoReply;
};
