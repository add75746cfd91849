// What the chat input windows need of the windows above them: the hall's
// chat target and private option, the room chat with the room's checks, and
// the popup manager's windows and dialogs that they open. The frame
// implements it (CChatFrame); tests give their own.
#pragma once

#include <string>

#include "platform/uikit/UIBase.h"
#include "platform/win/WindowTypes.h"

namespace ui {
class CRichEditUI;
}

class IChatFrame {
public:
    // The hall window, owner of the windows opened for the room; an empty
    // handle while there is none.
    virtual win::HWND hallWindow() const = 0;
    // The user id tagged on the selected entry of the hall's chat target
    // combo "btn_combo_chat_user"; 0 when nothing is selected.
    virtual int chatTargetUserId() const = 0;
    // Whether the hall's option "btn_send_dense" (private chat) is selected.
    virtual bool isSendDense() const = 0;
    // A chat line to the current room (type 0 public, 1 private), after the
    // room's checks; a refusal is a tip in the chat and sends nothing.
    virtual void sendRoomChat(int targetUserId, int msgType, const std::wstring& text) = 0;

    // The popup manager's windows. Modal ones return their modal result.
    virtual int showEditMsg(win::HWND owner) = 0;
    virtual int showAddMsg(win::HWND owner, int addFlag, int messageId) = 0;
    // The emoticon picker above `anchor` (the button, in the owner's client
    // coordinates); the pick arrives as WM_EMOTION_SELECTED.
    virtual void showEmotion(win::HWND owner, const ui::Rect& anchor) = 0;
    // The font dialog on the room font: the chosen font goes into `input`
    // and is saved as the room font.
    virtual void chooseFont(win::HWND owner, ui::CRichEditUI* input) = 0;
    // The saved broadcasts' editor, run modally; its result (0 where there
    // is none).
    virtual int showEditBroad(win::HWND owner) {
        (void)owner;
        return 0;
    }

protected:
    ~IChatFrame() = default;
};
