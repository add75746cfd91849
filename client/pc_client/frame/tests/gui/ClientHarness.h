// The client program run whole in a child process, for the real-window tests
// and the start-up benchmark.
//
// The child is forked before the caller starts any thread (the services, say)
// and waits until it is released, so that it inherits no lock another thread
// held. It runs the client from a throw-away copy of the built installation
// whose server list names the local login service, and a driver inside it
// works the client's windows by control name from a GLib timeout: each step
// is tried on every tick until it says it is done. What the driver saw comes
// back to the parent as lines through a pipe.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace ui {
class CControlUI;
class CWindowWnd;
class WindowImplBase;
}  // namespace ui

namespace clienttest {

// The built installation ($CORVINA_ROOT); empty when the variable is not set.
std::filesystem::path BuiltRoot();

// A copy of an installation in a temporary folder: config/ is copied (the
// client writes there), everything else is linked to the original.
class InstallationCopy {
public:
    explicit InstallationCopy(const std::filesystem::path& builtRoot);
    ~InstallationCopy();
    InstallationCopy(const InstallationCopy&) = delete;
    InstallationCopy& operator=(const InstallationCopy&) = delete;

    const std::filesystem::path& root() const { return m_root; }
    // Where the client program lies in the copy: the installation root is the
    // folder above its folder.
    std::filesystem::path modulePath() const { return m_root / "Bin" / "corvina_client"; }
    // Rewrites config/Service.xml, enciphered, to name 127.0.0.1:port.
    void pointAtLoginService(unsigned short port) const;

private:
    std::filesystem::path m_folder;
    std::filesystem::path m_root;
};

// One step of the driver; true when it is done and the next may start.
using Step = std::function<bool()>;

struct ChildResult {
    bool exited = false;  // false when the deadline passed and the child was killed
    int exitCode = -1;    // the client's exit code when it exited
    std::vector<std::string> report;
    // When each report line came, counted from release(): a time-out then
    // tells a slow start from a step that never finished.
    std::vector<std::chrono::milliseconds> reportedAt;

    bool saw(const std::string& line) const;
};

// How the child ends once the program has returned: at once, or through the
// process's exit handlers and static destructors, as the real program does.
enum class ChildEnd { Immediate, ThroughExit };

class ClientChild {
public:
    // Forks at once. The child waits for release(), then runs the client
    // program at `modulePath` with the steps driven every `tick`, and exits
    // with the program's exit code.
    ClientChild(std::filesystem::path modulePath, std::vector<Step> steps,
                std::chrono::milliseconds tick = std::chrono::milliseconds(20), ChildEnd end = ChildEnd::Immediate);
    ~ClientChild();
    ClientChild(const ClientChild&) = delete;
    ClientChild& operator=(const ClientChild&) = delete;

    void release();
    // Once released: makes Notified() true inside the child.
    void notify();
    // Waits for a report line starting with `prefix` and returns it; nothing
    // when the child ends or `deadline` passes first.
    std::optional<std::string> waitForLine(const std::string& prefix, std::chrono::milliseconds deadline);
    // Waits for the child to end; kills it when `deadline` passes first,
    // after asking it to report the step its driver was waiting on. The
    // report holds every line, those waitForLine saw included.
    ChildResult wait(std::chrono::milliseconds deadline);

private:
    // Takes in what the pipe holds now and notes when its whole lines came.
    void readReport();
    // Signals the child to report its driver's step and waits a little for
    // the line.
    void askPendingStep();

    pid_t m_pid = -1;
    int m_gate = -1;     // the parent's end: a byte releases the child, the next notifies it
    int m_report = -1;   // the parent's end of the report pipe
    std::string m_text;  // what came through the report pipe so far
    std::chrono::steady_clock::time_point m_released;
    std::vector<std::chrono::milliseconds> m_lineTimes;  // one per whole line of m_text
};

// --- Inside the child ---

// Sends one line to the parent.
void Report(const std::string& line);
// True once the parent called notify().
bool Notified();
// When the child called the client program.
std::chrono::steady_clock::time_point ProgramStart();
// A visible window of that class name, or nullptr.
ui::WindowImplBase* FindVisibleWindow(const std::wstring& className);
// The login window while it is shown, or nullptr.
ui::WindowImplBase* LoginWindow();
// Clicks the middle of the named control with the left button by posted
// messages, so that a modal loop the click opens runs outside the driver.
// False while the control is missing, hidden or not laid out yet, or while
// the window waits to lay its controls out anew.
bool PostClick(ui::WindowImplBase& window, const std::wstring& name);
// Writes a control's text; false when there is no such control.
bool SetControlText(ui::WindowImplBase& window, const std::wstring& name, const std::wstring& text);

// UTF-8 for report lines.
std::string Utf8(const std::wstring& text);

}  // namespace clienttest
