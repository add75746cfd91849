// The room actions as the hall window and its popups call them: in the
// process's room, with the main frame's hall as host.
#include "core/AppContext.h"
#include "frame/HallActionHost.h"
#include "frame/RoomActions.h"
#include "platform/uikit/LabelUI.h"

void ShowUserWealth(ui::CLabelUI* minuteLabel, ui::CLabelUI* moneyLabel, ui::CLabelUI* valueLabel) {
    CHallActionHost host;
    ShowUserWealth(host, minuteLabel, moneyLabel, valueLabel);
}

void RefreshSelfWealth(ui::CLabelUI* minuteLabel, ui::CLabelUI* moneyLabel, ui::CLabelUI* valueLabel) {
    CHallActionHost host;
    RefreshSelfWealth(host, minuteLabel, moneyLabel, valueLabel);
}

void TrackHoverTest(bool inRoom, CWndHall& hall, int tag, const ui::Rect& track, const ui::Rect& button) {
    CHallActionHost host(&hall, CAppContext::instance());
    TrackHoverTest(host, inRoom, static_cast<uintptr_t>(tag), track, button);
}

void ConnectPrivateMic(int userId) {
    CHallActionHost host;
    ConnectPrivateMic(host, userId);
}
