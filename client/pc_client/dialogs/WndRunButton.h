// The small button that floats over the room's gift track while the pointer
// is on it: it opens the big gift panel for the user it was given. Made
// hidden with the room window, placed and shown by the popup manager.
#pragma once

#include "controls/DialogWnd.h"

class IGiftWindowsHost;

class CWndRunButton : public CDialogWnd {
public:
    static constexpr int kWidth = 86;
    static constexpr int kHeight = 26;

    // `host` must outlive the window.
    CWndRunButton(CAppContext& context, IGiftWindowsHost& host);

    void setUserId(int userId) { m_userId = userId; }
    int userId() const { return m_userId; }

protected:
    void onNotify(ui::TNotifyUI& msg) override;

private:
    IGiftWindowsHost& m_host;
    int m_userId = 0;
};
