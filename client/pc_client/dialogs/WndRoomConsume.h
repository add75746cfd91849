// The room's consumption reward: yesterday's, today's and this month's
// consumption from the web service, today's reward and its collection.
// Kept by the popup manager, hidden when closed, asked anew on every show.
#pragma once

#include <cstdint>

#include "controls/DialogWnd.h"

namespace ui {
class CControlUI;
}

struct _msg_room_consume_resp;

class CWndRoomConsume : public CDialogWnd {
public:
    explicit CWndRoomConsume(CAppContext& context);

    void InitWindow() override;
    // Asks the web service for the figures; a refusal changes nothing.
    virtual void requestConsume();

protected:
    void onNotify(ui::TNotifyUI& msg) override;

private:
    void show(const _msg_room_consume_resp& reply);
    void collect();

    ui::CControlUI* m_button = nullptr;
    // What the last reply said; a collection sends these.
    std::int64_t m_rewardMoney = 0;
    std::int64_t m_consume = 0;
};
