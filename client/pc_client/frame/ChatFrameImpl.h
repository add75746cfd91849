// The chat input windows' view of the frame: the hall of the main frame (or
// the one given) and the popup manager.
#pragma once

#include "chat/ChatFrameInterface.h"

class CAppContext;
class CAppPopupMgr;
class CWndHall;

class CChatFrame : public IChatFrame {
public:
    // `popups` and `context` (null: the process's) must outlive the object.
    CChatFrame(CAppPopupMgr& popups, CAppContext* context);

    // The hall the chat target and option come from; null: the main
    // frame's.
    void setHall(CWndHall* hall) { m_hall = hall; }

    win::HWND hallWindow() const override;
    int chatTargetUserId() const override;
    bool isSendDense() const override;
    void sendRoomChat(int targetUserId, int msgType, const std::wstring& text) override;
    int showEditMsg(win::HWND owner) override;
    int showAddMsg(win::HWND owner, int addFlag, int messageId) override;
    void showEmotion(win::HWND owner, const ui::Rect& anchor) override;
    void chooseFont(win::HWND owner, ui::CRichEditUI* input) override;
    int showEditBroad(win::HWND owner) override;

private:
    CWndHall* hall() const;
    CAppContext& context() const;

    CAppPopupMgr& m_popups;
    CAppContext* m_context;
    CWndHall* m_hall = nullptr;
};
