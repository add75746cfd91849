// The gift pickers' view of the frame: the hall of the main frame (or the
// one given), its room actions' host for the mass-gift choice and
// confirmation, the popup manager's tooltip and the message box.
#pragma once

#include "dialogs/GiftPickerHost.h"

class CAppContext;
class CAppPopupMgr;
class CWndHall;

class CGiftPickerFrame : public IGiftPickerHost {
public:
    // `popups` and `context` (null: the process's) must outlive the object.
    CGiftPickerFrame(CAppPopupMgr& popups, CAppContext* context);

    void setHall(CWndHall* hall) { m_hall = hall; }

    void showLimitsTip(const std::wstring& text) override;
    bool isMassMode() const override;
    std::vector<int> getMassSelection() const override;
    int showGiftPrompt(win::HWND owner, int giftId, int count, int persons) override;
    int showMessageBox(win::HWND owner, const std::wstring& text) override;
    void moveGiftInfo(win::HWND owner, const ui::Rect& button, int giftId, bool show) override;

private:
    CWndHall* hall() const;
    CAppContext& context() const;

    CAppPopupMgr& m_popups;
    CAppContext* m_context;
    CWndHall* m_hall = nullptr;
};
