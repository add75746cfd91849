/*
 * Runs the client program whole in a forked child and drives it step by step, while the parent
 * watches through two pipes. The ClientChild constructor forks; the child blocks on the gate pipe
 * until release() writes a byte, then installs a GLib timeout that calls Tick, which tries the
 * current step and moves on when it returns true, and a SIGUSR1 handler that writes which step is
 * pending. Report lines come back on the report pipe, which readReport drains without blocking and
 * stamps with the time since release. wait() polls for the exit, and at the deadline asks for the
 * pending step before it kills the child.
 */
#include "ClientHarness.h"
#include "GlibQuarkBlock.h"

#include "files/CipherFile.h"
#include "files/FileKey.h"
#include "frame/ClientProgram.h"
#include "frame/MainFrm.h"
#include "frame/WndLogin.h"
#include "platform/uikit/ControlUI.h"
#include "platform/uikit/PaintManagerUI.h"
#include "platform/uikit/WindowImplBase.h"
#include "platform/win/TextCodec.h"

#include <glib.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace clienttest {

namespace {

// Window handles are numbered from 1 and never reused; a test's client makes
// far fewer windows than this.
constexpr std::uint64_t kHandleScan = 4096;

// The child's ends of the two pipes, set in RunChild; they stay -1 in the parent, so Report and
// Notified do nothing there.
int g_reportFd = -1;
int g_gateFd = -1;
// Latches once the second gate byte has been read, so later Notified calls skip the read.
bool g_notified = false;
std::chrono::steady_clock::time_point g_programStart;
// Asks the child for the step its driver waits on.
constexpr int kPendingStepSignal = SIGUSR1;
// How long askPendingStep polls for the child's answer before the kill goes ahead.
constexpr std::chrono::milliseconds kPendingStepWait{2000};

// The steps, plus the index of the first unfinished one; next is atomic because the signal handler
// reads it at any moment while Tick advances it.
struct Driver {
    std::vector<Step> steps;
    std::atomic<std::size_t> next = 0;  // read by the signal handler below
};
// The child's driver: the timer may outlast the program's loop, so it lives
// until the process ends, held here so that a leak check at exit sees it.
Driver* g_driver = nullptr;

// Called by the GLib timeout every tick: a step that returns false is retried on the next tick,
// and only true moves to the next one; once next reaches the count, G_SOURCE_REMOVE ends the
// timeout, and with no steps it ends on the first tick.
gboolean Tick(gpointer data) {
    auto* driver = static_cast<Driver*>(data);
    if (driver->next < driver->steps.size() && driver->steps[driver->next]()) ++driver->next;
    return driver->next < driver->steps.size() ? G_SOURCE_CONTINUE : G_SOURCE_REMOVE;
}

// Digits by hand: only async-signal-safe calls below.
std::size_t AppendNumber(char* line, std::size_t at, std::size_t number) {
    // A 64-bit value has at most 20 digits. They come out least significant first and are copied
    // back reversed, and the do-while makes 0 print as "0": 305 gives '5','0','3' and then "305".
    char digits[24];
    std::size_t count = 0;
    do {
        digits[count++] = static_cast<char>('0' + number % 10);
        number /= 10;
    } while (number > 0);
    while (count > 0) line[at++] = digits[--count];
    return at;
}

std::size_t AppendText(char* line, std::size_t at, const char* text) {
    while (*text) line[at++] = *text++;
    return at;
}

// The parent's question before it kills the child at the deadline.
void ReportPendingStep(int) {
    // Nothing can be reported before RunChild has set up the driver and the pipe.
    if (!g_driver || g_reportFd < 0) return;
    // write may change errno; restoring it leaves the interrupted code its own value.
    const int savedErrno = errno;
    const std::size_t next = g_driver->next;
    const std::size_t count = g_driver->steps.size();
    // The longest line is 23 characters of text, " of ", two numbers of at most 20 digits and a
    // newline, well under 96.
    char line[96];
    std::size_t at = 0;
    if (next < count) {
        at = AppendText(line, at, "driver waiting on step ");
        // Steps are numbered from 1: with next at 2 of 5 steps the line reads "driver waiting on
        // step 3 of 5".
        at = AppendNumber(line, at, next + 1);
        at = AppendText(line, at, " of ");
    } else {
        at = AppendText(line, at, "driver done with all ");
    }
    at = AppendNumber(line, at, count);
    line[at++] = '\n';
    // One write for the whole line; its failure is ignored, since a handler has nothing else it
    // could do.
    [[maybe_unused]] const ssize_t wrote = write(g_reportFd, line, at);
    errno = savedErrno;
}

[[noreturn]] void RunChild(const std::filesystem::path& modulePath, std::vector<Step> steps,
                           std::chrono::milliseconds tick, ChildEnd end, int gate, int report) {
    // Blocks until the parent's first gate byte, retrying on EINTR; if the parent closes the gate
    // or the read fails, got is not 1 and the child exits with 111 without running the client.
    char released = 0;
    ssize_t got;
    do {
        got = read(gate, &released, 1);
    } while (got < 0 && errno == EINTR);
    if (got != 1) _exit(111);
    // Programs the client starts must not take the parent's notice.
    fcntl(gate, F_SETFD, FD_CLOEXEC);
    fcntl(gate, F_SETFL, fcntl(gate, F_GETFL) | O_NONBLOCK);
    g_gateFd = gate;
    g_reportFd = report;

    // 112 remains the exit code when an exception escapes before the program returns.
    int exitCode = 112;
    try {
        KeepGlibQuarkBlockOutOfLeakChecks();
        g_driver = new Driver{std::move(steps), 0};
        struct sigaction question {};
        question.sa_handler = ReportPendingStep;
        // SA_RESTART makes reads and writes interrupted by the parent's question resume instead of
        // failing with EINTR.
        question.sa_flags = SA_RESTART;
        sigaction(kPendingStepSignal, &question, nullptr);
        // Added before RunClientProgram so that the program's own GLib loop fires it; the driver
        // is the callback's data.
        g_timeout_add(static_cast<guint>(tick.count()), Tick, g_driver);
        g_programStart = std::chrono::steady_clock::now();
        exitCode = RunClientProgram(modulePath.wstring());
        // Sent only when the program returns normally, so its absence from the report points to a
        // crash, a kill or an exception.
        Report("ended");
    } catch (const std::exception& error) {
        Report(std::string("exception ") + error.what());
    }
    // _exit skips stdio's flush, so buffered output would otherwise be lost; ThroughExit also runs
    // the exit handlers and static destructors.
    std::fflush(stdout);
    std::fflush(stderr);
    if (end == ChildEnd::ThroughExit) std::exit(exitCode);
    _exit(exitCode);
}

// A pipe write may be partial, so this loops until every byte is out; EINTR is retried, and any
// other failure or a zero-length write gives up silently.
void WriteAll(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t wrote = write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) return;
        done += static_cast<std::size_t>(wrote);
    }
}

// Appends what the pipe holds now; true when the writer has closed it.
bool Drain(int fd, std::string& into) {
    // With a non-blocking descriptor an empty pipe makes read fail with EAGAIN, which returns
    // false; a read of 0 means every writer has closed its end.
    char buffer[4096];
    for (;;) {
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got > 0) {
            into.append(buffer, static_cast<std::size_t>(got));
            continue;
        }
        if (got == 0) return true;
        if (errno == EINTR) continue;
        return false;
    }
}

// Splits at each '\n' without keeping it: "a\n\nb\n" gives {"a", "", "b"}, a trailing newline adds
// no empty line, and empty text gives no lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

}  // namespace

std::filesystem::path BuiltRoot() {
    const char* root = std::getenv("CORVINA_ROOT");
    return root ? std::filesystem::path(root) : std::filesystem::path();
}

// mkdtemp replaces the XXXXXX in place, so the buffer then holds the new folder's name; each
// top-level entry becomes a symlink to its absolute path except config, which is copied whole so
// that the client's writes stay inside the copy.
InstallationCopy::InstallationCopy(const std::filesystem::path& builtRoot) {
    std::string pattern = (std::filesystem::temp_directory_path() / "corvina-client-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
    m_folder = pattern;
    m_root = m_folder / "root";
    std::filesystem::create_directory(m_root);
    for (const auto& entry : std::filesystem::directory_iterator(builtRoot)) {
        const std::filesystem::path target = m_root / entry.path().filename();
        if (entry.path().filename() == "config")
            std::filesystem::copy(entry.path(), target, std::filesystem::copy_options::recursive);
        else
            std::filesystem::create_symlink(std::filesystem::absolute(entry.path()), target);
    }
}

InstallationCopy::~InstallationCopy() {
    // Removal errors are swallowed so the destructor never throws; remove_all deletes the links
    // themselves, not the installation they point at.
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
}

void InstallationCopy::pointAtLoginService(unsigned short port) const {
    const std::string list = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<root>\n<config port=\"" +
                             std::to_string(port) + "\" host=\"127.0.0.1\"/>\n</root>\n";
    CCipherFile cipher;
    {
        const CFileKey key;
        cipher.setKey(key.text());
    }
    const std::filesystem::path file = m_root / "config" / "Service.xml";
    // Any nonzero result from writeFile counts as a failure and throws with the path.
    if (cipher.writeFile(file.c_str(), list) != 0) throw std::runtime_error("cannot write " + file.string());
}

bool ChildResult::saw(const std::string& line) const {
    return std::find(report.begin(), report.end(), line) != report.end();
}

// The gate pipe is made first; if the report pipe then fails, the gate's ends are closed before
// the throw.
ClientChild::ClientChild(std::filesystem::path modulePath, std::vector<Step> steps, std::chrono::milliseconds tick,
                         ChildEnd end) {
    int gate[2];
    int report[2];
    if (pipe(gate) != 0) throw std::runtime_error("pipe failed");
    if (pipe(report) != 0) {
        close(gate[0]);
        close(gate[1]);
        throw std::runtime_error("pipe failed");
    }
    // Flushed before fork so that buffered output is not written twice, once by each process.
    std::fflush(stdout);
    std::fflush(stderr);
    m_pid = fork();
    // In the child the parent's ends are closed and RunChild never returns, so what follows runs
    // only in the parent.
    if (m_pid == 0) {
        close(gate[1]);
        close(report[0]);
        RunChild(modulePath, std::move(steps), tick, end, gate[0], report[1]);
    }
    // The parent drops the child's ends; with the report pipe's write end closed here, Drain sees
    // end of file once the child's copies are closed.
    close(gate[0]);
    close(report[1]);
    m_gate = gate[1];
    m_report = report[0];
    if (m_pid < 0) throw std::runtime_error("fork failed");
    // Non-blocking, so that readReport never stalls the polling loops.
    fcntl(m_report, F_SETFL, fcntl(m_report, F_GETFL) | O_NONBLOCK);
    m_released = std::chrono::steady_clock::now();
}

// Kills and reaps a child that was never collected, so no zombie remains; after wait() m_pid is -1
// and this is skipped.
ClientChild::~ClientChild() {
    if (m_pid > 0) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
    if (m_gate >= 0) close(m_gate);
    if (m_report >= 0) close(m_report);
}

// The first gate byte, taken by the blocking read in RunChild; reportedAt times count from this
// moment.
void ClientChild::release() {
    m_released = std::chrono::steady_clock::now();
    if (m_gate >= 0) WriteAll(m_gate, "g");
}

void ClientChild::askPendingStep() {
    // Only text arriving after the signal counts as the answer; if the signal cannot be sent, it
    // returns at once.
    const std::size_t before = m_text.size();
    if (kill(m_pid, kPendingStepSignal) != 0) return;
    const auto until = std::chrono::steady_clock::now() + kPendingStepWait;
    while (std::chrono::steady_clock::now() < until) {
        siginfo_t ended{};
        // WNOWAIT looks for an ended child without reaping it, so that wait() can still collect
        // its status; a waitid error also counts as ended.
        const bool over =
            waitid(P_PID, static_cast<id_t>(m_pid), &ended, WEXITED | WNOHANG | WNOWAIT) != 0 || ended.si_pid == m_pid;
        readReport();
        // Any "driver " text past the old end, either form the handler writes, answers the
        // question; otherwise it polls every 10 ms for up to 2 s.
        if (over || m_text.find("driver ", before) != std::string::npos) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

void ClientChild::readReport() {
    Drain(m_report, m_text);
    const auto lines = static_cast<std::size_t>(std::count(m_text.begin(), m_text.end(), '\n'));
    const auto now =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - m_released);
    // resize only appends, so lines completed since the last call take the current time and older
    // ones keep theirs: 3 stamped entries and 5 newlines now give entries 4 and 5 this time.
    m_lineTimes.resize(std::max(lines, m_lineTimes.size()), now);
}

void ClientChild::notify() {
    if (m_gate >= 0) WriteAll(m_gate, "n");
}

std::optional<std::string> ClientChild::waitForLine(const std::string& prefix, std::chrono::milliseconds deadline) {
    const auto until = std::chrono::steady_clock::now() + deadline;
    for (;;) {
        // Looked at before the pipe is read, so that the last lines of a
        // child that has ended are seen.
        siginfo_t ended{};
        // Ends on no child, an ended but unreaped child, a waitid error or the deadline, but the
        // pipe is still read once more below.
        const bool over = m_pid <= 0 ||
                          waitid(P_PID, static_cast<id_t>(m_pid), &ended, WEXITED | WNOHANG | WNOWAIT) != 0 ||
                          ended.si_pid == m_pid || std::chrono::steady_clock::now() >= until;
        readReport();
        // Only whole lines: the rest of the last one may still be on its way.
        for (const std::string& line : Lines(m_text.substr(0, m_text.rfind('\n') + 1))) {
            if (line.starts_with(prefix)) return line;
        }
        if (over) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

ChildResult ClientChild::wait(std::chrono::milliseconds deadline) {
    ChildResult result;
    const auto until = std::chrono::steady_clock::now() + deadline;
    int status = 0;
    for (;;) {
        // The pipe is read on every turn so that it never fills and blocks the child's writes.
        readReport();
        const pid_t ended = waitpid(m_pid, &status, WNOHANG);
        if (ended == m_pid) {
            // Cleared so that the destructor does not signal a pid already reaped.
            m_pid = -1;
            break;
        }
        if (std::chrono::steady_clock::now() >= until) {
            askPendingStep();
            kill(m_pid, SIGKILL);
            waitpid(m_pid, &status, 0);
            m_pid = -1;
            // -1 marks the kill, so exited stays false even though waitpid filled status.
            status = -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    readReport();
    result.report = Lines(m_text);
    result.reportedAt = m_lineTimes;
    // An unfinished last line, as a killed child may leave, gets no time from readReport and is
    // stamped with the current time.
    result.reportedAt.resize(result.report.size(), std::chrono::duration_cast<std::chrono::milliseconds>(
                                                       std::chrono::steady_clock::now() - m_released));
    if (status != -1 && WIFEXITED(status)) {
        result.exited = true;
        result.exitCode = WEXITSTATUS(status);
    }
    return result;
}

void Report(const std::string& line) {
    // A newline is appended so that each call makes one line.
    if (g_reportFd >= 0) WriteAll(g_reportFd, line + "\n");
}

bool Notified() {
    // Reads at most one byte per call from the non-blocking gate: EAGAIN before notify() and end
    // of file both end the loop with false, and once true it stays true.
    while (!g_notified && g_gateFd >= 0) {
        char byte = 0;
        const ssize_t got = read(g_gateFd, &byte, 1);
        if (got == 1)
            g_notified = true;
        else if (got == 0 || errno != EINTR)
            break;
    }
    return g_notified;
}

// A default time_point until RunChild sets it just before the program starts.
std::chrono::steady_clock::time_point ProgramStart() { return g_programStart; }

ui::WindowImplBase* FindVisibleWindow(const std::wstring& className) {
    // Tries every handle from 1 to kHandleScan; the first visible window of the class is returned,
    // and dynamic_cast gives nullptr for one that is not a WindowImplBase.
    for (std::uint64_t id = 1; id <= kHandleScan; ++id) {
        ui::CWindowWnd* window = ui::CWindowWnd::FromHandle(ui::HWND(id));
        if (window && window->GetWindowClassName() == className && window->IsWindowVisible())
            return dynamic_cast<ui::WindowImplBase*>(window);
    }
    return nullptr;
}

ui::WindowImplBase* LoginWindow() {
    CWndLogin* login = g_pMainFrm ? g_pMainFrm->getLogin() : nullptr;
    return login && login->GetHWND() && login->IsWindowVisible() ? login : nullptr;
}

bool PostClick(ui::WindowImplBase& window, const std::wstring& name) {
    // A window whose size or content changed places its controls anew when it
    // next paints, which may come before the posted clicks: placed by the old
    // layout (the hall's before it is maximised, say) they would hit whatever
    // the new one puts there.
    if (window.GetPaintManager().IsUpdateNeeded()) return false;
    ui::CControlUI* control = window.GetPaintManager().FindControl(name);
    if (!control || !control->IsVisible()) return false;
    const ui::Rect& rc = control->GetPos();
    if (rc.right <= rc.left || rc.bottom <= rc.top) return false;
    // The middle of the control's rectangle in client coordinates: left 100, right 200, top 40,
    // bottom 60 gives (150, 50).
    const ui::LPARAM at = ui::MAKELPARAM((rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2);
    // A move first, then the press and release at the same point; being posted, they are handled
    // after the step returns.
    window.PostMessage(ui::WM_MOUSEMOVE, 0, at);
    window.PostMessage(ui::WM_LBUTTONDOWN, ui::MK_LBUTTON, at);
    window.PostMessage(ui::WM_LBUTTONUP, 0, at);
    return true;
}

bool SetControlText(ui::WindowImplBase& window, const std::wstring& name, const std::wstring& text) {
    ui::CControlUI* control = window.GetPaintManager().FindControl(name);
    if (!control) return false;
    control->SetText(text);
    return true;
}

std::string Utf8(const std::wstring& text) { return win::WideToUtf8(text); }

}  // namespace clienttest
