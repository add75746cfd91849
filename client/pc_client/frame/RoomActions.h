// Room actions the hall window and its popups share: the wealth labels,
// the gift track's hover test and watching a user on a private mic.
#pragma once

namespace ui {
class CLabelUI;
struct Rect;
}  // namespace ui

class CWndHall;

// The signed-in user's balances in the three labels, with separators.
void ShowUserWealth(ui::CLabelUI* minuteLabel, ui::CLabelUI* moneyLabel, ui::CLabelUI* valueLabel);
// The labels again, only where a balance changed since they were written.
void RefreshSelfWealth(ui::CLabelUI* minuteLabel, ui::CLabelUI* moneyLabel, ui::CLabelUI* valueLabel);
// Shows the track's run button while the pointer is over the gift track.
void TrackHoverTest(bool inRoom, CWndHall& hall, int tag, const ui::Rect& track, const ui::Rect& button);
// Opens a grid pane on the user's private mic, or asks for it.
void ConnectPrivateMic(int userId);
