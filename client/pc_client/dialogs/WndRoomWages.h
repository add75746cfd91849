// The user's wages for his hours online in the room: the figures come from
// the room service (through the main frame), the collection goes to the web
// service. Kept by the popup manager, hidden when closed, asked anew on
// every show.
#pragma once

#include "controls/DialogWnd.h"

namespace ui {
class CControlUI;
}

struct _tagUserWagesResp;

class CWndRoomWages : public CDialogWnd {
public:
    explicit CWndRoomWages(CAppContext& context);

    void InitWindow() override;
    // Asks the room service for the figures; the window shows the previous
    // ones, its button disabled, until they come.
    virtual void requestWages();
    // The room service's figures.
    virtual void fillWages(const _tagUserWagesResp& wages);

protected:
    void onNotify(ui::TNotifyUI& msg) override;

private:
    void collect();

    ui::CControlUI* m_button = nullptr;
    // What the last figures said; a collection sends these.
    int m_onlineTime = 0;
    int m_moneyWages = 0;
};
