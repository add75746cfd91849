// The public chat pane's toolbar: clear, lock, and the gift pane's switch.
#pragma once

#include "frame/WndLockScreen.h"

class CWndLockScreenPub : public CWndLockScreen {
public:
    explicit CWndLockScreenPub(ui::HWND hall);

protected:
    void onOptionChanged(ui::COptionUI& option) override;
};
