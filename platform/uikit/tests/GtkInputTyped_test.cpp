// Chinese text typed on the X server's keyboard (xdotool) into an edit of a
// real window, read back by the edit's name.
//
// Without an input method, a character that no key produces can only come
// from a key bound to its keysym. xdotool would bind one for the moment of
// each key press and take it back at once, and GTK, which reads the key map
// again only when it hears of the change, then often finds the binding gone
// and sees no character. So the test binds the characters to spare key codes
// first and waits until GTK knows them; xdotool then presses those keys, and
// GTK's built-in input method commits each character, as a user's input
// method would.
#include <glib.h>
#include <gtk/gtk.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/uikit/GtkSurface.h"
#include "platform/uikit/UIlib.h"
#include "platform/uikit/tests/TestWindow.h"

// Last: the X headers define macros that clash with the names above.
#include <X11/Xlib.h>
#include <gdk/gdkx.h>

namespace ui {
namespace {

struct Typist {
    bool running = false;
    int status = -1;
};

// Starts xdotool on the window's X id; false when it cannot run here.
bool StartTyping(unsigned long xid, const std::string& text, Typist& typist) {
    gchar* program = g_find_program_in_path("xdotool");
    if (!program) return false;
    const std::string window = std::to_string(xid);
    // Focus by X id, since there is no window manager to activate the
    // window; the UTF-8 locale lets xdotool read the text's characters.
    const gchar* argv[] = {program,   "windowfocus", "--sync",     window.c_str(), "type",
                           "--delay", "40",          text.c_str(), nullptr};
    gchar** env = g_environ_setenv(g_get_environ(), "LC_ALL", "C.UTF-8", TRUE);
    GPid pid = 0;
    const bool started = g_spawn_async(nullptr, const_cast<gchar**>(argv), env, G_SPAWN_DO_NOT_REAP_CHILD, nullptr,
                                       nullptr, &pid, nullptr);
    g_strfreev(env);
    g_free(program);
    if (!started) return false;
    typist.running = true;
    g_child_watch_add(
        pid,
        [](GPid child, gint status, gpointer data) {
            auto* typist = static_cast<Typist*>(data);
            typist->status = status;
            typist->running = false;
            g_spawn_close_pid(child);
        },
        &typist);
    return true;
}

// Binds keysyms to key codes that have none, for the life of the object.
class SpareKeys {
public:
    SpareKeys(Display* display, const std::vector<KeySym>& keysyms) : m_display(display) {
        int first = 0;
        int last = 0;
        XDisplayKeycodes(display, &first, &last);
        int perCode = 0;
        KeySym* map = XGetKeyboardMapping(display, static_cast<KeyCode>(first), last - first + 1, &perCode);
        for (int code = last; code >= first && m_codes.size() < keysyms.size(); --code) {
            bool unused = true;
            for (int i = 0; i < perCode; ++i) unused = unused && map[(code - first) * perCode + i] == NoSymbol;
            if (!unused) continue;
            KeySym keysym = keysyms[m_codes.size()];
            XChangeKeyboardMapping(display, code, 1, &keysym, 1);
            m_codes.push_back(code);
        }
        XFree(map);
        XSync(display, False);
    }
    ~SpareKeys() {
        for (int code : m_codes) {
            KeySym none = NoSymbol;
            XChangeKeyboardMapping(m_display, code, 1, &none, 1);
        }
        XSync(m_display, False);
    }
    SpareKeys(const SpareKeys&) = delete;
    SpareKeys& operator=(const SpareKeys&) = delete;

    size_t Count() const { return m_codes.size(); }

private:
    Display* m_display;
    std::vector<int> m_codes;
};

// Runs the loop until GTK's key map has every keysym (or the guard time is
// over).
bool WaitForKeys(const std::vector<KeySym>& keysyms) {
    GdkKeymap* keymap = gdk_keymap_get_for_display(gdk_display_get_default());
    const gint64 giveUp = g_get_monotonic_time() + 10 * G_USEC_PER_SEC;
    while (g_get_monotonic_time() < giveUp) {
        bool all = true;
        for (KeySym keysym : keysyms) {
            GdkKeymapKey* keys = nullptr;
            gint count = 0;
            all = all && gdk_keymap_get_entries_for_keyval(keymap, static_cast<guint>(keysym), &keys, &count);
            g_free(keys);
        }
        if (all) return true;
        g_main_context_iteration(nullptr, FALSE);
        g_usleep(10000);
    }
    return false;
}

TEST(GtkInputTyped, ChineseTypedOnTheKeyboardReachesTheEditByName) {
    CWindowWnd::SetHostKind(HostKind::Gtk);
    if (!GtkSurface::DisplayAvailable()) GTEST_SKIP() << "no display";
    GdkDisplay* display = gdk_display_get_default();
    if (!GDK_IS_X11_DISPLAY(display)) GTEST_SKIP() << "xdotool needs an X server";
    uitest::TestWindow window(
        LR"(<Window size="240,60"><VerticalLayout><Edit name="edit_account" height="28"/></VerticalLayout></Window>)");
    ASSERT_TRUE(window.Create({}, L"typed input"));
    window.ShowWindow();
    uitest::Pump();
    auto* surface = dynamic_cast<GtkSurface*>(window.GetSurface());
    ASSERT_NE(surface, nullptr);
    GdkWindow* gdkWindow = gtk_widget_get_window(surface->GetToplevel());
    ASSERT_NE(gdkWindow, nullptr);
    window.Find(L"edit_account")->SetFocus();
    // Unicode keysyms: the code point with bit 24 set.
    const std::vector<KeySym> chinese = {0x1004E2D, 0x1006587, 0x1008F93, 0x1005165};
    const SpareKeys spare(gdk_x11_display_get_xdisplay(display), chinese);
    ASSERT_EQ(spare.Count(), chinese.size()) << "no spare key codes";
    ASSERT_TRUE(WaitForKeys(chinese)) << "GTK did not see the new key map";

    Typist typist;
    if (!StartTyping(gdk_x11_window_get_xid(gdkWindow), "中文输入ok", typist)) GTEST_SKIP() << "no xdotool";
    // The loop runs while xdotool types, so that the window takes each key
    // as it comes; the deadline only keeps a lost key from hanging the run.
    const gint64 deadline = g_get_monotonic_time() + 20 * G_USEC_PER_SEC;
    while (typist.running && g_get_monotonic_time() < deadline) g_main_context_iteration(nullptr, TRUE);
    ASSERT_FALSE(typist.running) << "xdotool did not finish";
    ASSERT_EQ(typist.status, 0) << "xdotool failed";
    // Key events that were already queued when xdotool ended.
    const gint64 settle = g_get_monotonic_time() + G_USEC_PER_SEC;
    while (window.Find(L"edit_account")->GetText().size() < 6 && g_get_monotonic_time() < settle)
        g_main_context_iteration(nullptr, FALSE);

    EXPECT_EQ(window.Find(L"edit_account")->GetText(), L"中文输入ok");
    EXPECT_EQ(window.Senders(L"textchanged").size(), 6u);
    window.Close();
    uitest::Pump();
}

}  // namespace
}  // namespace ui
