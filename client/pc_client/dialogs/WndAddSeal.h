// The seal gallery: a tab per seal class, the class's seals as pictures
// whose tips tell their kind, name, price and time. It sends nothing. Run
// modally; always 1.
#pragma once

#include "controls/DialogWnd.h"

namespace ui {
class CTabLayoutUI;
}

class CWndAddSeal : public CDialogWnd {
public:
    explicit CWndAddSeal(CAppContext& context);

    ui::CControlUI* CreateControl(const std::wstring& pstrClass) override;
    // Builds the gallery from the seal catalogue; called once the window is
    // made.
    void loadSeals();
    // The page shown, for the window's tests; -1 without pages.
    int shownPage() const;

protected:
    void onNotify(ui::TNotifyUI& msg) override;

private:
    void showClass(int classId);

    ui::CTabLayoutUI* m_pages = nullptr;
};
