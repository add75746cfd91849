// The room's consumption reward: yesterday's, today's and this month's
// consumption from the web service, today's reward and its collection.
// Kept by the popup manager, hidden when closed, asked anew on every show.
#pragma once

#include <cstdint>

#include "dialogs/WndRoomPayout.h"

struct _msg_room_consume_resp;

class CWndRoomConsume : public CWndRoomPayout {
public:
    explicit CWndRoomConsume(CAppContext& context);

    // Asks the web service for the figures; a refusal changes nothing.
    virtual void requestConsume();

private:
    void show(const _msg_room_consume_resp& reply);
    void collect() override;

    // What the last reply said; a collection sends these.
    std::int64_t m_rewardMoney = 0;
    std::int64_t m_consume = 0;
};
