#include "core/TrayIcon.h"

#include <gtest/gtest.h>

#include "platform/tray/StatusIcon.h"

namespace {

// Without a display the icon reports false and stays unadded; with one (the
// tests run under Xvfb) it is added once and removed. Its tip and clicks are
// tested on the display in tests/gui.
TEST(TrayIcon, AddedOnlyWhereItCanBeShown) {
    _tagTrayIcon icon;
    const bool added = icon.AddTrayIcon(win::HWND(42), std::wstring(300, L'提'), L"");
    EXPECT_EQ(added, tray::DisplayAvailable());
    EXPECT_EQ(icon.added, added);
    EXPECT_EQ(icon.window, added ? win::HWND(42) : win::HWND());
    EXPECT_FALSE(icon.AddTrayIcon(win::HWND(43), L"again", L""));
    icon.RemoveTrayIcon();
    EXPECT_FALSE(icon.added);
    icon.RemoveTrayIcon();
}

}  // namespace
