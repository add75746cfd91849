/*
 * Shows the tray icon through tray::StatusIcon and turns its clicks into WM_TRAY_NOTIFY messages
 * posted to the owner.
 */
#include "core/TrayIcon.h"

#include "platform/win/TextCodec.h"
#include "platform/win/Window.h"

bool _tagTrayIcon::AddTrayIcon(win::HWND owner, std::wstring tip, const std::wstring& iconFile) {
    if (added) return false;
    // The tip is cut in wide characters, before the UTF-8 conversion.
    if (tip.size() > kMaxTipLength) tip.resize(kMaxTipLength);
    auto onClick = [owner](tray::Click click) {
        // Any click that is neither right nor double is reported as left button up.
        win::LPARAM mouse = kLeftButtonUp;
        if (click == tray::Click::Right)
            mouse = kRightButtonUp;
        else if (click == tray::Click::Double)
            mouse = kLeftButtonDoubleClick;
        win::PostMessage(owner, WM_TRAY_NOTIFY, kIconId, mouse);
    };
    if (!m_icon.show(win::WideToUtf8(iconFile), win::WideToUtf8(tip), onClick)) return false;
    // These are set only after show succeeds, so a failed add leaves the state unchanged.
    window = owner;
    added = true;
    return true;
}

void _tagTrayIcon::RemoveTrayIcon() {
    if (!added) return;
    m_icon.hide();
    added = false;
}
