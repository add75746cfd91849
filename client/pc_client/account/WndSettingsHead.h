// The head photo picker, run modally over the personal data window: the
// head catalogue's groups as tabs of head buttons, the chosen head shown in
// three sizes, saved with the rest of the stored personal data.
#pragma once

#include "controls/DialogWnd.h"

class IAccountFrame;
class IPersonalFrame;
class CWndPersonal;
class CViewHeadUI;

namespace ui {
class CControlUI;
class CTabLayoutUI;
}  // namespace ui

class CWndSettingsHead : public CDialogWnd {
public:
    // The frames and `owner` must outlive the window.
    CWndSettingsHead(CAppContext& context, IAccountFrame& frame, IPersonalFrame& personal, CWndPersonal& owner);

    void InitWindow() override;
    ui::CControlUI* CreateControl(const std::wstring& pstrClass) override;

    // The user's head in the previews and the head catalogue in the view.
    virtual void loadHeadPage();
    // The head's three pictures in the previews; `headId` becomes the choice.
    virtual void showHead(int headId);
    // The chosen head, 0 before any.
    int chosenHead() const;

protected:
    void onNotify(ui::TNotifyUI& msg) override;

private:
    void showGroup(int groupId);
    void saveHead();
    void onHeadSaved(int userid);

    IAccountFrame& m_frame;
    IPersonalFrame& m_personal;
    CWndPersonal& m_owner;
    ui::CControlUI* m_previews[3] = {};
    CViewHeadUI* m_heads = nullptr;
    ui::CTabLayoutUI* m_headPages = nullptr;
};
