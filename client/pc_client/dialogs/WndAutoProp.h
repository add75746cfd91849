// Automatic gift plans: the window only tells that there are none to make
// yet, and closes. Run modally, one at a time; always 1.
#pragma once

#include "controls/DialogWnd.h"

class CWndAutoProp : public CDialogWnd {
public:
    explicit CWndAutoProp(CAppContext& context);

protected:
    void onNotify(ui::TNotifyUI& msg) override;
};
