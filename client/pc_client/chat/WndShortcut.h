// The quick-send list beside the chat input: a click on a common message
// sends it into the room chat. Kept by the popup manager; hides itself when
// it loses the activation.
#pragma once

#include "chat/MessageRows.h"
#include "controls/DialogWnd.h"

class IChatFrame;

namespace ui {
class CListUI;
}

class CWndShortcut : public CDialogWnd {
public:
    static constexpr int kWidth = 200;
    static constexpr int kHeight = 400;

    CWndShortcut(CAppContext& context, IChatFrame& frame);

    void InitWindow() override;
    // Lists the common messages anew.
    void loadMessageList();

protected:
    void onNotify(ui::TNotifyUI& msg) override;
    void onDeactivate() override;

private:
    IChatFrame& m_frame;
    ui::CListUI* m_list = nullptr;
    CMessageRows m_rows;
};
