// What the room's consumption and audience reward windows share: today's
// reward sentence with its collect button, and a close and a collect button.
#pragma once

#include <cstdint>
#include <string>

#include "controls/DialogWnd.h"

namespace ui {
class CControlUI;
}

class CWndRoomPayout : public CDialogWnd {
public:
    CWndRoomPayout(CAppContext& context, Identity identity);

    void InitWindow() override;

protected:
    void onNotify(ui::TNotifyUI& msg) override;
    virtual void collect() = 0;

    void setLabel(const wchar_t* name, const std::wstring& text);
    // Today's reward as the reply gave it; the button waits while it can
    // be collected.
    void showReward(bool collected, std::int64_t amount, bool waiting);
    void showCollected(std::int64_t amount);
    // A collection that was refused or not answered.
    void showNotCollected();

private:
    ui::CControlUI* m_button = nullptr;
};
