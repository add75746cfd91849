#include "frame/RoomActions.h"

void ShowUserWealth(ui::CLabelUI*, ui::CLabelUI*, ui::CLabelUI*) {}

void RefreshSelfWealth(ui::CLabelUI*, ui::CLabelUI*, ui::CLabelUI*) {}

void TrackHoverTest(bool, CWndHall&, int, const ui::Rect&, const ui::Rect&) {}

void ConnectPrivateMic(int) {}
