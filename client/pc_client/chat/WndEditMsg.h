// The list of common messages: add, edit and delete them. Run modally; 1 on
// "btn_confirm", 2 on "btn_close".
#pragma once

#include "chat/MessageRows.h"
#include "controls/DialogWnd.h"

class IChatFrame;

namespace ui {
class CListUI;
}

class CWndEditMsg : public CDialogWnd {
public:
    CWndEditMsg(CAppContext& context, IChatFrame& frame);

    void InitWindow() override;
    // Lists the common messages anew.
    void loadMessageList();
    // The message the user chose last; -1 before any.
    int selectedId() const { return m_selectedId; }

protected:
    void onNotify(ui::TNotifyUI& msg) override;

private:
    void onClick(const std::wstring& name);
    void deleteSelected();

    IChatFrame& m_frame;
    ui::CListUI* m_list = nullptr;
    CMessageRows m_rows;
    int m_selectedId = -1;
};
