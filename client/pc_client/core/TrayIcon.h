// The hall window's tray icon: clicks on it arrive at the owning window as
// WM_TRAY_NOTIFY messages, with wParam the icon id (1) and lParam the mouse
// message of the click. Where the desktop cannot show a tray icon, adding it
// reports false and nothing else happens. UI thread only.
#pragma once

#include <string>

#include "platform/tray/StatusIcon.h"
#include "platform/win/WindowTypes.h"

constexpr win::UINT WM_TRAY_NOTIFY = 1127;

struct _tagTrayIcon {
    static constexpr win::WPARAM kIconId = 1;
    // The mouse messages a click is reported as.
    static constexpr win::LPARAM kLeftButtonUp = 0x0202;
    static constexpr win::LPARAM kLeftButtonDoubleClick = 0x0203;
    static constexpr win::LPARAM kRightButtonUp = 0x0205;
    // Longer tips are cut to this many characters.
    static constexpr std::size_t kMaxTipLength = 127;

    // Shows the icon (a picture file; the desktop's application icon when
    // empty) with the tip for the window. False when it cannot be shown or is
    // shown already.
    bool AddTrayIcon(win::HWND owner, std::wstring tip, const std::wstring& iconFile);
    void RemoveTrayIcon();
    // The icon as the desktop shows it.
    tray::StatusIcon& statusIcon() { return m_icon; }

    bool added = false;
    win::HWND window;

private:
    tray::StatusIcon m_icon;
};
