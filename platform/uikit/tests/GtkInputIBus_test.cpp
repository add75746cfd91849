// 你好 typed with pinyin through IBus, Debian's input-method framework, into
// an edit of a real window: the pinyin shows at the caret while it is being
// composed, and the edit holds the characters once the candidate is chosen.
// The test runs its own IBus daemon (its bus in a folder of its own, the
// in-memory configuration, no panel) with the libpinyin engine, and types
// with xdotool on the X server's keyboard. GTK's IBus module keeps the bus it
// found first, so the test needs a process of its own (as ctest runs it).
#include <glib.h>
#include <glib/gstdio.h>
#include <sys/wait.h>
#include <gtk/gtk.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/uikit/EditUI.h"
#include "platform/uikit/GtkSurface.h"
#include "platform/uikit/UIlib.h"
#include "platform/uikit/tests/TestWindow.h"

// Last: the X headers define macros that clash with the names above.
#include <gdk/gdkx.h>

namespace ui {
namespace {

namespace fs = std::filesystem;

// Runs the loop until `done` holds or the guard time is over.
template <typename Done>
bool RunUntil(Done done, int seconds) {
    const gint64 giveUp = g_get_monotonic_time() + seconds * G_USEC_PER_SEC;
    while (!done() && g_get_monotonic_time() < giveUp) {
        if (!g_main_context_iteration(nullptr, FALSE)) g_usleep(10000);
    }
    return done();
}

class IBusDaemon {
public:
    IBusDaemon() {
        char folder[] = "/tmp/corvina-ibus-XXXXXX";
        if (!g_mkdtemp(folder)) return;
        m_folder = folder;
        m_address = "unix:path=" + (m_folder / "bus").string();
        m_env = g_get_environ();
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_DATA_HOME"})
            m_env = g_environ_setenv(m_env, name, m_folder.c_str(), TRUE);
        m_env = g_environ_setenv(m_env, "GSETTINGS_BACKEND", "memory", TRUE);
        m_env = g_environ_setenv(m_env, "IBUS_ADDRESS", m_address.c_str(), TRUE);
        const std::string address = "--address=" + m_address;
        const gchar* argv[] = {"ibus-daemon",
                               address.c_str(),
                               "--panel=disable",
                               "--emoji-extension=disable",
                               "--config=/usr/libexec/ibus-memconf",
                               "--cache=none",
                               nullptr};
        // The daemon's own child (no spawning helper in between): it ends when its
        // parent does.
        m_started = g_spawn_async(nullptr, const_cast<gchar**>(argv), m_env,
                                  GSpawnFlags(G_SPAWN_SEARCH_PATH | G_SPAWN_DO_NOT_REAP_CHILD |
                                              G_SPAWN_STDOUT_TO_DEV_NULL | G_SPAWN_STDERR_TO_DEV_NULL),
                                  nullptr, nullptr, &m_pid, nullptr);
    }
    ~IBusDaemon() {
        if (m_started) {
            Run({"ibus", "exit"});
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
            g_spawn_close_pid(m_pid);
        }
        g_strfreev(m_env);
        // The daemon's pinyin engine may still be saving its user data, and
        // renames files while the folder goes: try again until it is gone.
        for (int attempt = 0; !m_folder.empty() && attempt < 50; ++attempt) {
            std::error_code error;
            fs::remove_all(m_folder, error);
            if (!error) break;
            g_usleep(100000);
        }
    }
    IBusDaemon(const IBusDaemon&) = delete;
    IBusDaemon& operator=(const IBusDaemon&) = delete;

    // Pinyin for every input context, once the daemon answers.
    bool UsePinyin() {
        const gint64 giveUp = g_get_monotonic_time() + 20 * G_USEC_PER_SEC;
        while (m_started && g_get_monotonic_time() < giveUp) {
            Run({"ibus", "engine", "libpinyin"});
            if (Run({"ibus", "engine"}) == "libpinyin\n") return true;
            g_usleep(200000);
        }
        return false;
    }
    const std::string& Address() const { return m_address; }

private:
    std::string Run(std::vector<const char*> argv) {
        argv.push_back(nullptr);
        gchar* out = nullptr;
        g_spawn_sync(nullptr, const_cast<gchar**>(argv.data()), m_env,
                     GSpawnFlags(G_SPAWN_SEARCH_PATH | G_SPAWN_STDERR_TO_DEV_NULL), nullptr, nullptr, &out, nullptr,
                     nullptr, nullptr);
        std::string text = out ? out : "";
        g_free(out);
        return text;
    }

    fs::path m_folder;
    std::string m_address;
    gchar** m_env = nullptr;
    GPid m_pid = 0;
    bool m_started = false;
};

// Runs xdotool with the arguments after focusing the window; true when it
// ended well.
bool Xdotool(unsigned long xid, std::vector<std::string> args) {
    gchar* program = g_find_program_in_path("xdotool");
    if (!program) return false;
    std::vector<std::string> words = {program, "windowfocus", "--sync", std::to_string(xid)};
    words.insert(words.end(), args.begin(), args.end());
    g_free(program);
    std::vector<gchar*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    GPid pid = 0;
    if (!g_spawn_async(nullptr, argv.data(), nullptr, G_SPAWN_DO_NOT_REAP_CHILD, nullptr, nullptr, &pid, nullptr))
        return false;
    int status = -1;
    bool running = true;
    struct Watch {
        int* status;
        bool* running;
    } watch{&status, &running};
    g_child_watch_add(
        pid,
        [](GPid child, gint exit, gpointer data) {
            auto* w = static_cast<Watch*>(data);
            *w->status = exit;
            *w->running = false;
            g_spawn_close_pid(child);
        },
        &watch);
    // The loop runs while xdotool types, so that the window takes each key as it comes.
    RunUntil([&] { return !running; }, 20);
    return !running && status == 0;
}

TEST(GtkInputIBus, PinyinComposedAtTheCaretCommitsChinese) {
    CWindowWnd::SetHostKind(HostKind::Gtk);
    if (!g_file_test("/usr/share/ibus/component/libpinyin.xml", G_FILE_TEST_EXISTS) ||
        !g_find_program_in_path("ibus-daemon") || !g_find_program_in_path("xdotool"))
        GTEST_SKIP() << "no IBus with pinyin, or no xdotool";
    IBusDaemon ibus;
    ASSERT_TRUE(ibus.UsePinyin()) << "the IBus daemon did not take the pinyin engine";
    // The window's input method is IBus's, on this daemon.
    g_setenv("IBUS_ADDRESS", ibus.Address().c_str(), TRUE);
    g_setenv("GTK_IM_MODULE", "ibus", TRUE);
    if (!GtkSurface::DisplayAvailable()) GTEST_SKIP() << "no display";
    if (!GDK_IS_X11_DISPLAY(gdk_display_get_default())) GTEST_SKIP() << "xdotool needs an X server";
    uitest::TestWindow window(
        LR"(<Window size="240,60"><VerticalLayout><Edit name="edit_chat" height="28"/></VerticalLayout></Window>)");
    ASSERT_TRUE(window.Create({}, L"ibus"));
    window.ShowWindow();
    uitest::Pump();
    auto* surface = dynamic_cast<GtkSurface*>(window.GetSurface());
    ASSERT_NE(surface, nullptr);
    const unsigned long xid = gdk_x11_window_get_xid(gtk_widget_get_window(surface->GetToplevel()));
    auto* edit = static_cast<CEditUI*>(window.Find(L"edit_chat")->GetInterface(L"Edit"));
    edit->SetFocus();
    const int empty = edit->GetInputCaret().left;

    // GTK's IBus module makes the window's input context while the loop runs,
    // and passes keys straight through until then: a first "n" tells when IBus
    // has it. The composition shows at the caret, and is no text yet.
    bool composing = false;
    for (int attempt = 0; attempt < 20 && !composing; ++attempt) {
        edit->SetText(L"");
        ASSERT_TRUE(Xdotool(xid, {"type", "n"}));
        RunUntil([&] { return edit->GetInputCaret().left > empty || !edit->GetText().empty(); }, 5);
        composing = edit->GetText().empty() && edit->GetInputCaret().left > empty;
    }
    ASSERT_TRUE(composing) << "IBus never composed what was typed";
    ASSERT_TRUE(Xdotool(xid, {"type", "--delay", "60", "ihao"}));
    RunUntil([&] { return !edit->GetText().empty(); }, 1);
    EXPECT_EQ(edit->GetText(), L"");
    ASSERT_TRUE(Xdotool(xid, {"key", "space"}));
    EXPECT_TRUE(RunUntil([&] { return !edit->GetText().empty(); }, 5));
    EXPECT_EQ(edit->GetText(), L"你好");
    EXPECT_EQ(edit->GetCaret(), 2u);
    window.Close();
    uitest::Pump();
}

}  // namespace
}  // namespace ui
