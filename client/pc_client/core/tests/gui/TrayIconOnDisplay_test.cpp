// The hall's tray icon on a display (run under Xvfb): long tips are cut to
// 127 characters, and a click on the icon reaches the owning window as
// WM_TRAY_NOTIFY (1127) with the icon id and the click's mouse message.
#include <glib.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/TrayIcon.h"
#include "platform/tray/StatusIcon.h"
#include "platform/win/TextCodec.h"
#include "platform/win/Window.h"

namespace {

class TrayIconOnDisplay : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tray::DisplayAvailable()) << "runs under Xvfb";
        owner = win::CreateWindow([this](win::Message& message) -> win::LRESULT {
            if (message.message == WM_TRAY_NOTIFY) seen.push_back({message.wParam, message.lParam});
            return 0;
        });
    }
    void TearDown() override { win::DestroyWindow(owner); }

    // Runs the loop until a notification came or the guard time is over (a
    // guard against a hang, not a measured time).
    bool pumpUntilSeen() {
        const gint64 giveUp = g_get_monotonic_time() + 10 * G_USEC_PER_SEC;
        while (seen.empty() && g_get_monotonic_time() < giveUp) {
            if (!g_main_context_iteration(nullptr, FALSE)) g_usleep(1000);
        }
        return !seen.empty();
    }

    struct Notification {
        win::WPARAM wParam;
        win::LPARAM lParam;
    };
    win::HWND owner;
    std::vector<Notification> seen;
};

TEST_F(TrayIconOnDisplay, LongTipsAreCutTo127Characters) {
    for (std::size_t length : {1u, 126u, 127u, 128u, 300u}) {
        _tagTrayIcon icon;
        ASSERT_TRUE(icon.AddTrayIcon(owner, std::wstring(length, L'提'), L""));
        EXPECT_EQ(win::Utf8ToWide(icon.statusIcon().tip()), std::wstring(std::min<std::size_t>(length, 127), L'提'))
            << "tip of " << length;
    }
}

TEST_F(TrayIconOnDisplay, EachClickReachesTheOwnerAsTrayNotify) {
    struct Case {
        tray::Click click;
        win::LPARAM mouseMessage;
    };
    const Case cases[] = {
        {tray::Click::Left, 0x0202},    // WM_LBUTTONUP
        {tray::Click::Right, 0x0205},   // WM_RBUTTONUP
        {tray::Click::Double, 0x0203},  // WM_LBUTTONDBLCLK
    };
    _tagTrayIcon icon;
    ASSERT_TRUE(icon.AddTrayIcon(owner, L"tip", L""));
    for (const Case& c : cases) {
        seen.clear();
        ASSERT_TRUE(icon.statusIcon().raiseClick(c.click));
        ASSERT_TRUE(pumpUntilSeen());
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].wParam, win::WPARAM(1));
        EXPECT_EQ(seen[0].lParam, c.mouseMessage);
    }
    icon.RemoveTrayIcon();
    EXPECT_FALSE(icon.statusIcon().raiseClick(tray::Click::Left));
}

}  // namespace
