// The updater program under a display: run in a child process from a
// temporary installation whose description names a package on the local file
// route; a driver inside the child watches the window by control name.
#include "UpdaterMain.h"

#include "FileService.h"
#include "PackageDigest.h"
#include "PackageMaker.h"
#include "TestInstallation.h"

#include "platform/uikit/ControlUI.h"
#include "platform/uikit/ProgressUI.h"
#include "platform/uikit/WindowImplBase.h"
#include "files/UpdaterLock.h"
#include "platform/win/FileLock.h"
#include "platform/win/ProcessList.h"
#include "platform/win/TextCodec.h"

#include <glib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <stdexcept>

namespace {

using updatetest::TestInstallation;

using Step = std::function<bool()>;

// State the forked child shares between Tick and Report. Steps run in order, and each is retried
// on every tick until it returns true. next is the index of the first step not yet passed. report
// is the write end of the pipe to the parent, and stays -1 until the child sets it.
struct Driver {
    std::vector<Step> steps;
    std::size_t next = 0;
    int report = -1;
};

// Set only inside the forked child, before the timer is added. Report, Tick and the steps
// dereference it without a check, so none of them may run in the parent.
Driver* g_driver = nullptr;

// Writes one newline-ended line to the parent. A failed write ends the child at once with status
// 90, skipping destructors, so the parent sees a non-zero exit instead of waiting for a line.
void Report(const std::string& line) {
    const std::string text = line + "\n";
    if (::write(g_driver->report, text.data(), text.size()) < 0) std::_Exit(90);
}

// Probes handle values 1 through 4096 and returns the first visible window with that class name,
// cast to WindowImplBase. It returns nullptr when nothing matches or the cast fails, so a window
// whose handle lies above 4096 is never found.
ui::WindowImplBase* FindVisibleWindow(const std::wstring& className) {
    for (std::uint64_t id = 1; id <= 4096; ++id) {
        ui::CWindowWnd* window = ui::CWindowWnd::FromHandle(ui::HWND(id));
        if (window && window->GetWindowClassName() == className && window->IsWindowVisible())
            return dynamic_cast<ui::WindowImplBase*>(window);
    }
    return nullptr;
}

// Clicks the centre of a named control by posting a move, a button-down and a button-up. It
// returns false without posting when the control is missing, hidden or has an empty rectangle, so
// a step can try again on a later tick. For example, a rectangle (10,20)-(50,40) is clicked at
// (30,30).
bool PostClick(ui::WindowImplBase& window, const std::wstring& name) {
    ui::CControlUI* control = window.GetPaintManager().FindControl(name);
    if (!control || !control->IsVisible()) return false;
    const ui::Rect& rc = control->GetPos();
    if (rc.right <= rc.left || rc.bottom <= rc.top) return false;
    const ui::LPARAM at = ui::MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    window.PostMessage(ui::WM_MOUSEMOVE, 0, at);
    window.PostMessage(ui::WM_LBUTTONDOWN, ui::MK_LBUTTON, at);
    window.PostMessage(ui::WM_LBUTTONUP, 0, at);
    return true;
}

// GLib timer callback. It advances past each step that returns true and stops at the first that
// returns false, which is retried on the next tick, so several steps can pass in one tick.
// G_SOURCE_CONTINUE keeps the timer alive even after every step has passed.
gboolean Tick(gpointer) {
    while (g_driver->next < g_driver->steps.size() && g_driver->steps[g_driver->next]()) ++g_driver->next;
    return G_SOURCE_CONTINUE;
}

// Reads a line at a time from the child's report pipe.
class ReportReader {
public:
    // Owns the descriptor; the destructor closes it.
    explicit ReportReader(int fd) : m_fd(fd) {}
    ~ReportReader() { ::close(m_fd); }

    // Reads until a line starting with `prefix` came; false when the pipe
    // ended first.
    bool waitFor(const std::string& prefix) {
        // Every pass rescans all buffered complete lines from the start, so a line matched by an
        // earlier call matches again. A trailing line without its newline waits for the next read.
        for (;;) {
            std::size_t start = 0;
            while (start < m_text.size()) {
                const std::size_t end = m_text.find('\n', start);
                if (end == std::string::npos) break;
                if (m_text.compare(start, prefix.size(), prefix) == 0) return true;
                start = end + 1;
            }
            if (!readMore()) return false;
        }
    }
    // Everything until the pipe ends.
    const std::string& all() {
        // Blocks until every write end of the pipe is closed, which happens once the child has
        // exited or been killed.
        while (readMore()) {
        }
        return m_text;
    }

private:
    // One read of up to 4096 bytes, appended to the buffer. End of file (0) and an error
    // (negative) both return false, and both callers treat that as the pipe having ended.
    bool readMore() {
        char buffer[4096];
        const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
        if (n <= 0) return false;
        m_text.append(buffer, static_cast<std::size_t>(n));
        return true;
    }

    int m_fd;
    std::string m_text;
};

// The updater program in a child process of its own, from `installation`,
// driven by `steps`; it starts once the description has been written.
class UpdaterChild {
public:
    // The child blocks on the gate pipe until release writes a byte. It then installs the driver,
    // schedules Tick every 20 ms and runs UpdaterMain with the installation's Bin/update path. The
    // gate lets the test finish its setup before the updater starts.
    UpdaterChild(const TestInstallation& installation, std::vector<Step> steps) {
        const std::string modulePath = (installation.root() / "Bin/update").string();
        int gate[2];
        int report[2];
        if (::pipe(gate) != 0 || ::pipe(report) != 0) throw std::runtime_error("pipe failed");
        m_pid = ::fork();
        // In the child, closing its copy of the gate's write end lets the read below see end of
        // file when the parent closes the gate without writing. In that case the child ends with
        // status 91.
        if (m_pid == 0) {
            ::close(gate[1]);
            ::close(report[0]);
            char go = 0;
            if (::read(gate[0], &go, 1) != 1) std::_Exit(91);
            // Static, so it outlives the constructor's frame; Tick uses it for as long as the
            // child runs.
            static Driver driver;
            driver.report = report[1];
            driver.steps = std::move(steps);
            g_driver = &driver;
            // The timer is attached to GLib's default main context, so steps run only while the
            // updater's loop iterates that context.
            g_timeout_add(20, &Tick, nullptr);
            const int code = UpdaterMain(win::Utf8ToWide(modulePath));
            Report("exit " + std::to_string(code));
            // _Exit ends the child without running destructors for state copied from the parent,
            // such as the test's installation and file service.
            std::_Exit(code);
        }
        ::close(gate[0]);
        ::close(report[1]);
        // The parent closed its copies of the child's ends above. If it still held report's write
        // end, all() would never see end of file.
        m_gate = gate[1];
        m_report = std::make_unique<ReportReader>(report[0]);
    }
    // Closing an unreleased gate makes the child exit with 91. A child that was not already reaped
    // is killed and reaped, so no test leaves a process behind.
    ~UpdaterChild() {
        if (m_gate >= 0) ::close(m_gate);
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
    }

    // One byte starts the child. The gate is closed at once so the destructor does not close it
    // again.
    void release() {
        if (::write(m_gate, "g", 1) != 1) ADD_FAILURE() << "the child did not take its start";
        ::close(m_gate);
        m_gate = -1;
    }
    ReportReader& report() { return *m_report; }
    // Sends SIGKILL but does not reap; wait must follow. m_pid stays set, so until then the
    // destructor would kill and reap again.
    void kill() { ::kill(m_pid, SIGKILL); }
    // The child's wait status once it ended.
    int wait() {
        // Clearing m_pid keeps the destructor from signalling a reaped process id that may have
        // been reused.
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        m_pid = -1;
        return status;
    }

private:
    // -1 until fork succeeds and again after wait.
    pid_t m_pid = -1;
    int m_gate = -1;
    std::unique_ptr<ReportReader> m_report;
};

// Bytes that no compression shrinks, so that the package's size on the wire
// is what it holds.
std::string Incompressible(std::size_t size) {
    // A fixed seed gives the same bytes on every run; each byte keeps the low 8 bits of one 32-bit
    // draw.
    std::mt19937 random(7);
    std::string bytes(size, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
    return bytes;
}

// A test installation with the window's layout, whose description names a
// package served at `bytesPerSecond` on the local file route.
struct ServedUpdate {
    // Copies the window layout from the directory named by the environment into the installation.
    // It then builds a three-entry package: the installation's current client binary, a 300 KiB
    // random library and a new WndHall.xml. At 16 KiB/s the package takes at least about 19 s to
    // arrive (300/16), long enough for a test to act mid-download; at 400 KiB/s it takes under a
    // second plus the client binary's share.
    explicit ServedUpdate(const std::string& name, int bytesPerSecond) : installation(name) {
        std::filesystem::create_directories(installation.root() / "skin");
        std::filesystem::copy_file(std::filesystem::path(std::getenv("CORVINA_ROOT")) / "skin/WndUpdate.xml",
                                   installation.root() / "skin/WndUpdate.xml");
        // Started before origin() is read for the description below.
        service.start();
        const std::string package =
            packagemaker::MakePackage({{"Bin/corvina_client", installation.read("Bin/corvina_client"), 0100755},
                                       {"Bin/libtumbler.so", Incompressible(300 * 1024), 0100755},
                                       {"skin/WndHall.xml", "new skin"}});
        webservice::FileRoute route;
        route.body = package;
        route.etag = "\"v2\"";
        route.bytesPerSecond = bytesPerSecond;
        service.route("/pkg/update.zip", route);
        // The description carries the URL, the byte count as a decimal string and the SHA-256 in
        // hex, all taken from the same bytes the route serves.
        installation.describe(service.origin() + "/pkg/update.zip", std::to_string(package.size()), Sha256Hex(package));
    }

    // Members are destroyed in reverse order, so the service goes before the installation.
    TestInstallation installation;
    webservice::FileService service;
};

// Runs in the child. It returns null until the main window is visible, or when down_progress is
// not a progress bar.
ui::CProgressUI* Progress() {
    ui::WindowImplBase* window = FindVisibleWindow(L"_MainWnd");
    return window ? dynamic_cast<ui::CProgressUI*>(window->GetPaintManager().FindControl(L"down_progress")) : nullptr;
}

// An unset or empty DISPLAY makes every test here skip.
bool HasDisplay() {
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}

TEST(UpdaterGuiTest, ShowsTheNotesReaches100PercentAndStartsTheClient) {
    if (!HasDisplay()) GTEST_SKIP() << "needs a display";
    // At 400 KiB/s the download finishes quickly, so the first step can still catch the window at
    // its start.
    ServedUpdate update("gui", 400 * 1024);
    TestInstallation& installation = update.installation;
    UpdaterChild child(installation,
                       {
                           [] {
                               // Retried until the main window shows. It then reports the title
                               // and the hint text once; the hint text may hold line breaks.
                               ui::WindowImplBase* window = FindVisibleWindow(L"_MainWnd");
                               if (!window) return false;
                               ui::CControlUI* hints = window->GetPaintManager().FindControl(L"update_hint");
                               Report("window " + win::WideToUtf8(window->GetWindowText()));
                               Report("hints " + (hints ? win::WideToUtf8(hints->GetText()) : std::string("none")));
                               return true;
                           },
                           [] {
                               ui::CProgressUI* progress = Progress();
                               // Passes only once the bar reads exactly 100; earlier values keep
                               // the step waiting.
                               if (!progress || progress->GetValue() != 100) return false;
                               Report("progress " + win::WideToUtf8(progress->GetText()));
                               return true;
                           },
                           [] {
                               ui::WindowImplBase* box = FindVisibleWindow(L"_KitMessageBox");
                               // Retried until the message box is up with a clickable confirm
                               // button. The text is read after the click is only posted, so the
                               // box is still there.
                               if (!box || !PostClick(*box, L"btn_confirm")) return false;
                               ui::CControlUI* text = box->GetPaintManager().FindControl(L"msg_text");
                               Report("box " + (text ? win::WideToUtf8(text->GetText()) : std::string()));
                               return true;
                           },
                       });
    // Nothing runs in the child before this point. Reading all output first and reaping afterwards
    // lets the child finish writing before wait.
    child.release();

    const std::string lines = child.report().all();
    const int status = child.wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << lines;
    // Each check looks for a whole reported line including its newline. The hints line spans two
    // lines because the control's text contains one.
    EXPECT_NE(lines.find("window 在线升级\n"), std::string::npos) << lines;
    EXPECT_NE(lines.find("hints 1：one\n2：two\n"), std::string::npos) << lines;
    EXPECT_NE(lines.find("progress 100%\n"), std::string::npos) << lines;
    EXPECT_NE(lines.find("box 软件升级成功\n"), std::string::npos) << lines;
    EXPECT_NE(lines.find("exit 0\n"), std::string::npos) << lines;
    EXPECT_EQ(installation.read("skin/WndHall.xml"), "new skin");
    EXPECT_FALSE(installation.pending());
    // Polls for up to 200 × 10 ms = 2 s for the installation to count the started client.
    for (int i = 0; i < 200 && installation.startedClients() == 0; ++i) ::usleep(10000);
    EXPECT_EQ(installation.startedClients(), 1);
    // Ends the client processes started from this installation's path so they do not outlive the
    // test.
    win::TerminateProcessesByName(L"corvina_client", win::Utf8ToWide(installation.clientPath().string()));
}

// Each way out of the updater while the package is still coming: the
// installation keeps its files, and its description no longer stands for the
// announced version, so the client offers the update again. A closed window
// sets the version back to 0; a killed updater can do nothing, and leaves
// the client's mark of an update not installed, which the client reads at
// its next start.
TEST(UpdaterGuiTest, EveryWayOutBeforeTheSwapLeavesTheUpdateOffered) {
    // The kill case alone gets its own installation name; the two close cases share
    // "way_out_close". Each iteration's ServedUpdate is destroyed at the end of the loop body,
    // before the next one is made.
    if (!HasDisplay()) GTEST_SKIP() << "needs a display";
    enum class Way { CloseButton, SystemClose, Kill };
    const struct {
        const char* name;
        Way way;
    } cases[] = {{"close button", Way::CloseButton}, {"system close", Way::SystemClose}, {"kill", Way::Kill}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ServedUpdate update(std::string("way_out_") + (c.way == Way::Kill ? "kill" : "close"), 16 * 1024);
        TestInstallation& installation = update.installation;
        // Copied so the lambda captures the value itself; it runs in the child after the fork.
        const Way way = c.way;
        UpdaterChild child(installation, {
                                             [] {
                                                 ui::CProgressUI* progress = Progress();
                                                 // A value above 0 shows the download has started,
                                                 // and the parent waits for this line before acting.
                                                 if (!progress || progress->GetValue() <= 0) return false;
                                                 Report("downloading");
                                                 return true;
                                             },
                                             [way] {
                                                 ui::WindowImplBase* window = FindVisibleWindow(L"_MainWnd");
                                                 // For Kill this step never passes, so the child
                                                 // keeps downloading until the parent kills it.
                                                 if (way == Way::Kill || !window) return false;
                                                 // A failed click returns false and is retried on the
                                                 // next tick.
                                                 if (way == Way::CloseButton) return PostClick(*window, L"closebtn");
                                                 // Closes through the system menu command rather than
                                                 // a control.
                                                 window->PostMessage(ui::WM_SYSCOMMAND, ui::SC_CLOSE, 0);
                                                 return true;
                                             },
                                         });
        child.release();
        // ASSERT ends the test at once if the child exits without ever starting the download.
        ASSERT_TRUE(child.report().waitFor("downloading")) << child.report().all();
        // Killed right after the download starts, while at 16 KiB/s most of the package has not
        // arrived.
        if (way == Way::Kill) child.kill();
        const std::string lines = child.report().all();
        const int status = child.wait();
        if (way == Way::Kill) {
            EXPECT_TRUE(WIFSIGNALED(status)) << lines;
            EXPECT_TRUE(installation.pending());
        } else {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << lines;
            // A window close leaves version 0 in the description and no pending mark, unlike the
            // kill case.
            EXPECT_NE(installation.read("config/lastver.xml").find("<version>0</version>"), std::string::npos);
            EXPECT_FALSE(installation.pending());
        }
        // The old skin stays in place in every case, because no package was swapped in.
        EXPECT_EQ(installation.read("skin/WndHall.xml"), "old skin");
        EXPECT_EQ(installation.startedClients(), 0);
    }
}

// A second updater for an installation whose updater is downloading ends at
// once, touching neither the description nor the files; the running one
// holds the lock that the client looks at until it ends, also by a kill.
TEST(UpdaterGuiTest, ASecondUpdaterEndsAtOnceWhileOneRuns) {
    if (!HasDisplay()) GTEST_SKIP() << "needs a display";
    ServedUpdate update("second_updater", 16 * 1024);
    TestInstallation& installation = update.installation;
    // Path of the lock file in the installation root; the ASSERT below pins kUpdaterLockName to
    // this name.
    const std::wstring lock = win::Utf8ToWide((installation.root() / ".update.lock").string());
    ASSERT_EQ(win::WideToUtf8(kUpdaterLockName), ".update.lock");
    UpdaterChild first(installation, {[] {
                           ui::CProgressUI* progress = Progress();
                           if (!progress || progress->GetValue() <= 0) return false;
                           Report("downloading");
                           return true;
                       }});
    first.release();
    ASSERT_TRUE(first.report().waitFor("downloading")) << first.report().all();
    EXPECT_TRUE(win::IsFileLockHeld(lock));
    // The description and the file list are captured after the first updater started, so the
    // comparisons below measure only what the second one changes.
    const std::string description = installation.read("config/lastver.xml");
    const auto files = installation.snapshot();

    // No steps: Tick does nothing, and no input is posted to the second updater.
    UpdaterChild second(installation, {});
    second.release();
    const std::string lines = second.report().all();
    const int status = second.wait();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << lines;
    EXPECT_NE(lines.find("exit 0"), std::string::npos) << lines;
    EXPECT_EQ(installation.read("config/lastver.xml"), description);
    EXPECT_EQ(installation.snapshot(), files);
    EXPECT_TRUE(win::IsFileLockHeld(lock));

    // After the first updater is killed and reaped, the lock no longer counts as held.
    first.kill();
    first.wait();
    EXPECT_FALSE(win::IsFileLockHeld(lock));
}

}  // namespace
