// Chinese text typed into an edit through the GTK host's input method.
#include <glib.h>
#include <gtk/gtk.h>
#include <gtest/gtest.h>

#include "platform/uikit/GtkSurface.h"
#include "platform/uikit/UIlib.h"
#include "platform/uikit/tests/TestWindow.h"

namespace ui {
namespace {

// Emitting "commit" on the surface's input method object plays the part of a user's input method
// committing text, so this test needs only a display, with no key events or X server tools.
TEST(GtkInput, CommittedTextOfTheInputMethodReachesTheFocusedEdit) {
    CWindowWnd::SetHostKind(HostKind::Gtk);
    if (!GtkSurface::DisplayAvailable()) GTEST_SKIP() << "no display";
    uitest::TestWindow window(
        LR"(<Window size="200,60"><VerticalLayout><Edit name="edit_account" height="28"/></VerticalLayout></Window>)");
    ASSERT_TRUE(window.Create({}, L"input"));
    window.ShowWindow();
    uitest::Pump();
    window.Find(L"edit_account")->SetFocus();
    auto* surface = dynamic_cast<GtkSurface*>(window.GetSurface());
    ASSERT_NE(surface, nullptr);
    // GLib runs signal handlers during the emission, so the text is already in the edit when the
    // next line reads it, with no pump in between.
    g_signal_emit_by_name(surface->GetInputMethod(), "commit", "中文输入");
    EXPECT_EQ(window.Find(L"edit_account")->GetText(), L"中文输入");
    // One textchanged per character is expected: four for this four-character commit, not one for
    // the whole string.
    EXPECT_EQ(window.Senders(L"textchanged").size(), 4u);
    window.Close();
    uitest::Pump();
}

}  // namespace
}  // namespace ui
