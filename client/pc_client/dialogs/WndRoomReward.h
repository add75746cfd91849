// The room's audience reward: the room's users, good users and addresses
// from the web service, today's reward and its collection. Kept by the
// popup manager, hidden when closed, asked anew on every show.
#pragma once

#include "controls/DialogWnd.h"

namespace ui {
class CControlUI;
}

struct _msg_room_reward_resp;

class CWndRoomReward : public CDialogWnd {
public:
    explicit CWndRoomReward(CAppContext& context);

    void InitWindow() override;
    // Asks the web service for the figures; a refusal changes nothing.
    virtual void requestReward();

protected:
    void onNotify(ui::TNotifyUI& msg) override;

private:
    void show(const _msg_room_reward_resp& reply);
    void collect();

    ui::CControlUI* m_button = nullptr;
    // What the last reply said; a collection sends these.
    int m_rewardMoney = 0;
    int m_goodNumber = 0;
};
