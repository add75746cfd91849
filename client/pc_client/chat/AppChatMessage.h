// The room's chat renderer: every event the room shows as text becomes one
// HTML fragment in one of the hall window's chat panes. It also keeps the
// queue of the rolling gift display. Reached through the application
// context; UI thread only.
#pragma once

#include <memory>
#include <string>

class CAppContext;
class CUserObj;
struct _tagRoomMicResp;

class CAppChatMessage {
public:
    explicit CAppChatMessage(CAppContext& context);
    virtual ~CAppChatMessage();
    CAppChatMessage(const CAppChatMessage&) = delete;
    CAppChatMessage& operator=(const CAppChatMessage&) = delete;

    // Frees the queued and pooled gift lines.
    virtual void releaseAll();
    // The next queued gift line of the rolling display.
    virtual void showNextGift();
    virtual void showRoomBroadcast();
    virtual void showRoomLanguage();
    // A tip or refusal line.
    virtual void showLimitsTip(const std::wstring& text);
    // A user entering: mode 0 for a join, 1 for a user of the user list.
    virtual void showUserEnter(std::shared_ptr<CUserObj> user, int mode);
    virtual void showUserLeave(std::shared_ptr<CUserObj> user);
    virtual void showMicQueueTip(std::shared_ptr<CUserObj> user);
    // A mic change ordered by a manager.
    virtual void showMicUpDown(const _tagRoomMicResp& record);
    virtual void showRoomMic(const _tagRoomMicResp& record);

protected:
    CAppContext& m_context;
};
