// The room's audience reward: the room's users, good users and addresses
// from the web service, today's reward and its collection. Kept by the
// popup manager, hidden when closed, asked anew on every show.
#pragma once

#include "dialogs/WndRoomPayout.h"

struct _msg_room_reward_resp;

class CWndRoomReward : public CWndRoomPayout {
public:
    explicit CWndRoomReward(CAppContext& context);

    // Asks the web service for the figures; a refusal changes nothing.
    virtual void requestReward();

private:
    void show(const _msg_room_reward_resp& reply);
    void collect() override;

    // What the last reply said; a collection sends these.
    int m_rewardMoney = 0;
    int m_goodNumber = 0;
};
