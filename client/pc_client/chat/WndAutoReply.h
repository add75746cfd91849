// Edits the automatic reply to private messages (one line of at most 200
// characters with emoticons) and whether it is on until the client ends.
// Run modally; 1 after saving, 2 when closed.
#pragma once

#include "controls/DialogWnd.h"

class IChatFrame;

namespace ui {
class CControlUI;
class COptionUI;
}  // namespace ui

class CWndAutoReply : public CDialogWnd {
public:
    static constexpr int kLimit = 200;
    static constexpr const wchar_t* kDefaultText = L"您好，我现在有事不在，一会再和您联系。";

    CWndAutoReply(CAppContext& context, IChatFrame& frame);

    void InitWindow() override;

protected:
    void onNotify(ui::TNotifyUI& msg) override;
    void onEmotionInserted() override;

private:
    void tidyInput();
    void refreshCounter();
    void confirm();

    IChatFrame& m_frame;
    ui::CControlUI* m_hint = nullptr;
    ui::COptionUI* m_switch = nullptr;
    bool m_tidying = false;
};
