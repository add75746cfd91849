// Edits the text of one common message, or adds one: one line of at most
// 100 characters with emoticons. Run modally; 1 after saving, 2 when closed.
#pragma once

#include "controls/DialogWnd.h"

class IChatFrame;

namespace ui {
class CControlUI;
}

class CWndAddMsg : public CDialogWnd {
public:
    static constexpr int kLimit = 100;

    // `addFlag` 1 adds a message, 0 edits the message `messageId`.
    CWndAddMsg(CAppContext& context, IChatFrame& frame, int addFlag, int messageId);

    void InitWindow() override;

protected:
    void onNotify(ui::TNotifyUI& msg) override;
    void onInputPasted() override;
    void onEmotionInserted() override;

private:
    void tidyInput();
    void refreshCounter();
    void save();

    IChatFrame& m_frame;
    int m_addFlag;
    int m_messageId;
    ui::CControlUI* m_title = nullptr;
    ui::CControlUI* m_hint = nullptr;
    bool m_tidying = false;
};
