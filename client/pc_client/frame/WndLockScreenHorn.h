// The toolbars of the horn, lucky-gift and gift panes: one skin, one clear
// button and one lock each. The lucky-gift and gift toolbars follow the
// pointer only while their pane's panel shows.
#pragma once

#include "frame/WndLockScreen.h"

class CWndLockScreenHorn : public CWndLockScreen {
public:
    explicit CWndLockScreenHorn(ui::HWND hall);
};

class CWndLockScreenVte : public CWndLockScreen {
public:
    explicit CWndLockScreenVte(ui::HWND hall);
};

class CWndLockScreenProp : public CWndLockScreen {
public:
    explicit CWndLockScreenProp(ui::HWND hall);
};
