// The private chat pane's toolbar: clear, lock, the lucky-gift pane's
// switch (remembered in the user configuration) and the switch between the
// private pane and the pane of one's own lines.
#pragma once

#include "frame/WndLockScreen.h"

class CAppConfig;

class CWndLockScreenPri : public CWndLockScreen {
public:
    // `config`, when given, must outlive the toolbar.
    CWndLockScreenPri(ui::HWND hall, CAppConfig* config);

    // The lucky-gift pane as the saved "showvte" setting left it: shown, its
    // switch selected, when the setting is above 0.
    void restoreShowVte();

protected:
    void onOptionChanged(ui::COptionUI& option) override;

private:
    CAppConfig* m_config;
};
