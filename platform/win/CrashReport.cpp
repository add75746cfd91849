/*
 * Turns a fatal signal into a text crash report written with raw system calls and fixed buffers.
 * InstallCrashReporter fills g_prefix, loads the unwinder, sets an alternate stack and registers
 * OnFatalSignal for each signal in kFatalSignals. The handler lets one thread report, arms an
 * alarm, and creates the file through CreateCrashReportFile, which leaves its path in
 * g_reportPath. It then writes the header, registers, return addresses and memory map through
 * Line. Last it runs its own executable with g_traceArguments: there AppendTraceWhenAsked appends
 * the symbolic trace before main and exits, after which the handler closes the file and exits.
 */
#include "platform/win/CrashReport.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <ucontext.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>

#include "platform/win/CrashTrace.h"
#include "platform/win/Paths.h"
#include "platform/win/TextCodec.h"

extern char** environ;

namespace win {
namespace {

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
// Seconds until the alarm armed by the handler raises SIGALRM; this is longer than
// kTraceMilliseconds, so the bounded wait for the trace process ends first.
constexpr unsigned kWatchdogSeconds = 20;
// How long the symbolic trace may take; the watchdog alarm comes later.
constexpr int kTraceMilliseconds = 15000;
constexpr int kTracePollMilliseconds = 20;
constexpr int kMaxFrames = 64;
constexpr int kMaxSuffix = 1000;

// The crashed process runs its own executable again with this argument and
// the report's path: that new process appends the symbolic trace (see
// AppendTraceWhenAsked below).
constexpr char kAppendTraceArgument[] = "--corvina-append-crash-trace";

// File name prefix, set at install and only read by the handler.
char g_prefix[4096];
char g_reportPath[sizeof g_prefix + 64];
char g_traceProgram[] = "crash-trace";
// The argv for execve, built before any crash; argv[2] is g_reportPath itself, so it carries
// whatever path the handler wrote there.
char* g_traceArguments[] = {g_traceProgram, const_cast<char*>(kAppendTraceArgument), g_reportPath, nullptr};
// The thread writing a report; 0 while none is.
std::atomic<long> g_reportingThread{0};
// Alternate signal stack of the installing thread; with SA_ONSTACK the handler runs here even when
// that thread's own stack is exhausted.
alignas(16) char g_alternateStack[256 * 1024];

// A fixed buffer filled with async-signal-safe formatting.
class Line {
public:
    // Text past the 4096-byte buffer is dropped silently, here and in Decimal and Hex.
    Line& operator<<(const char* text) {
        while (*text != '\0' && length_ < sizeof(buffer_)) buffer_[length_++] = *text++;
        return *this;
    }
    Line& Decimal(long long value) {
        char digits[24];
        int count = 0;
        // Negating through unsigned also covers the lowest long long, whose magnitude has no
        // signed form.
        unsigned long long magnitude = value < 0 ? 0ULL - static_cast<unsigned long long>(value) : value;
        do {
            digits[count++] = static_cast<char>('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude != 0);
        if (value < 0) *this << "-";
        while (count > 0 && length_ < sizeof(buffer_)) buffer_[length_++] = digits[--count];
        return *this;
    }
    Line& Hex(unsigned long long value) {
        static const char kDigits[] = "0123456789abcdef";
        *this << "0x";
        // Always 16 digits with leading zeros: 255 prints as 0x00000000000000ff.
        for (int shift = 60; shift >= 0; shift -= 4) {
            if (length_ < sizeof(buffer_)) buffer_[length_++] = kDigits[(value >> shift) & 0xF];
        }
        return *this;
    }
    void WriteTo(int fd) {
        const char* data = buffer_;
        size_t left = length_;
        while (left > 0) {
            const ssize_t written = write(fd, data, left);
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) break;
            data += written;
            left -= static_cast<size_t>(written);
        }
        // Emptied even after a failed write, so one Line can be filled again, as the stack trace
        // heading's Line is.
        length_ = 0;
    }
    const char* c_str() {
        buffer_[length_ < sizeof(buffer_) ? length_ : sizeof(buffer_) - 1] = '\0';
        return buffer_;
    }

private:
    char buffer_[4096];
    size_t length_ = 0;
};

const char* SignalName(int signal) {
    switch (signal) {
        case SIGSEGV:
            return "SIGSEGV";
        case SIGBUS:
            return "SIGBUS";
        case SIGFPE:
            return "SIGFPE";
        case SIGILL:
            return "SIGILL";
        case SIGABRT:
            return "SIGABRT";
        default:
            return "signal";
    }
}

// Program counter from the signal context; null on other architectures, so WriteReturnAddresses
// finds no match and keeps every frame.
void* FaultingInstruction(void* context) {
#if defined(__x86_64__)
    return reinterpret_cast<void*>(static_cast<ucontext_t*>(context)->uc_mcontext.gregs[REG_RIP]);
#elif defined(__aarch64__)
    return reinterpret_cast<void*>(static_cast<ucontext_t*>(context)->uc_mcontext.pc);
#else
    (void)context;
    return nullptr;
#endif
}

void WriteRegisters(int fd, void* context) {
    Line line;
    line << "\nRegisters:\n";
#if defined(__x86_64__)
    const auto& registers = static_cast<ucontext_t*>(context)->uc_mcontext.gregs;
    const struct {
        const char* name;
        int index;
    } kRegisters[] = {
        {"rip", REG_RIP}, {"rsp", REG_RSP}, {"rbp", REG_RBP}, {"rax", REG_RAX}, {"rbx", REG_RBX}, {"rcx", REG_RCX},
        {"rdx", REG_RDX}, {"rsi", REG_RSI}, {"rdi", REG_RDI}, {"r8", REG_R8},   {"r9", REG_R9},   {"r10", REG_R10},
        {"r11", REG_R11}, {"r12", REG_R12}, {"r13", REG_R13}, {"r14", REG_R14}, {"r15", REG_R15}, {"eflags", REG_EFL},
    };
    for (const auto& reg : kRegisters) {
        line << "  " << reg.name << " ";
        line.Hex(static_cast<unsigned long long>(registers[reg.index])) << "\n";
    }
#else
    (void)context;
    line << "  not recorded on this architecture\n";
#endif
    line.WriteTo(fd);
}

void CopyMemoryMap(int fd) {
    Line heading;
    heading << "\nMemory map:\n";
    heading.WriteTo(fd);
    // Copied raw so the trace process can place modules at this process's addresses; if the file
    // cannot be opened, only the heading appears.
    const int maps = open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (maps < 0) return;
    char buffer[4096];
    for (;;) {
        const ssize_t count = read(maps, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) break;
        ssize_t done = 0;
        while (done < count) {
            const ssize_t written = write(fd, buffer + done, static_cast<size_t>(count - done));
            if (written <= 0) break;
            done += written;
        }
    }
    close(maps);
}

// A new process of the same executable (fork without the fork handlers, then
// execve: both async-signal-safe) that appends the symbolic trace to the
// report. Waits for it a bounded time; false when no trace was appended.
bool AppendTraceInNewProcess() {
#if defined(SYS_fork)
    const long child = syscall(SYS_fork);
#else
    // Architectures without a fork syscall, such as aarch64, get the same result from clone with
    // SIGCHLD as the exit signal.
    const long child = syscall(SYS_clone, SIGCHLD, 0, 0, 0, 0);
#endif
    if (child == 0) {
        execve("/proc/self/exe", g_traceArguments, environ);
        // Reached only when execve fails; the nonzero status makes the parent report no trace.
        _exit(127);
    }
    if (child < 0) return false;
    int status = 0;
    // Polls with WNOHANG every 20 ms for up to 15000 ms, 750 polls in all, instead of blocking.
    for (int waited = 0; waited < kTraceMilliseconds; waited += kTracePollMilliseconds) {
        const pid_t done = waitpid(static_cast<pid_t>(child), &status, WNOHANG);
        if (done == child) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (done < 0 && errno != EINTR) return false;
        const timespec pause{0, kTracePollMilliseconds * 1000000L};
        nanosleep(&pause, nullptr);
    }
    kill(static_cast<pid_t>(child), SIGKILL);
    waitpid(static_cast<pid_t>(child), &status, 0);
    return false;
}

// The return addresses from the crashed instruction on: the handler's own
// frames are left out when the crashed instruction is among them.
void WriteReturnAddresses(int fd, void* context) {
    Line line;
    line << "\nReturn addresses:\n";
    void* frames[kMaxFrames];
    const int count = backtrace(frames, kMaxFrames);
    int first = 0;
    while (first < count && frames[first] != FaultingInstruction(context)) ++first;
    if (first == count) first = 0;
    for (int index = first; index < count; ++index) {
        line << "  ";
        line.Hex(reinterpret_cast<unsigned long long>(frames[index])) << "\n";
    }
    line.WriteTo(fd);
}

void OnFatalSignal(int signal, siginfo_t* info, void* context) {
    const long self = syscall(SYS_gettid);
    long expected = 0;
    // Only the first thread to swap 0 for its kernel thread id writes the report.
    if (!g_reportingThread.compare_exchange_strong(expected, self)) {
        // The reporting thread faulting again means the handler itself crashed, so it exits at
        // once.
        if (expected == self) _exit(128 + signal);  // failed while reporting
        // Other crashing threads wait here until the reporting thread's _exit ends the process.
        for (;;) pause();                           // the reporting thread ends the process
    }
    // Armed only by the winning thread, so the watchdog bounds the whole report.
    alarm(kWatchdogSeconds);

    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const int fd = CreateCrashReportFile(g_prefix, now.tv_sec, g_reportPath, sizeof g_reportPath);
    if (fd < 0) {
        Line failure;
        failure << "Failed to create the crash report file '" << g_reportPath << "' (error ";
        failure.Decimal(errno) << ")\n";
        failure.WriteTo(STDERR_FILENO);
        _exit(128 + signal);
    }

    Line header;
    header << "Crash report\nSignal: " << SignalName(signal) << " (";
    header.Decimal(signal) << "), code ";
    header.Decimal(info->si_code) << ", address ";
    header.Hex(reinterpret_cast<unsigned long long>(info->si_addr)) << "\nProcess: ";
    header.Decimal(getpid()) << ", thread ";
    header.Decimal(self) << "\nTime: ";
    header.Decimal(now.tv_sec) << "\n";
    header.WriteTo(fd);
    WriteRegisters(fd, context);
    WriteReturnAddresses(fd, context);
    CopyMemoryMap(fd);
    Line trace;
    // The leading newline forms the blank line that ends the memory map section for the trace
    // reader.
    trace << "\nStack trace:\n";
    trace.WriteTo(fd);
    // Line writes straight to the descriptor, so the sections above are already in the file when
    // the new process reads it back.
    if (!AppendTraceInNewProcess()) {
        trace << "  not available\n";
        trace.WriteTo(fd);
    }
    close(fd);

    Line notice;
    notice << SignalName(signal) << ": crash report written to " << g_reportPath << "\n";
    notice.WriteTo(STDERR_FILENO);
    _exit(128 + signal);
}

// Runs before main in the process started by AppendTraceInNewProcess (glibc
// hands constructors the program's arguments), which then ends. A library
// loaded later gets them as the program may have edited them: entries can be
// null.
[[gnu::constructor]] void AppendTraceWhenAsked(int argc, char** argv, char**) {
    // Matches the layout of g_traceArguments; null entries are checked before strcmp, and any
    // other arguments go on to main.
    if (argc == 3 && argv[1] && argv[2] && strcmp(argv[1], kAppendTraceArgument) == 0)
        _exit(AppendCrashStackTrace(argv[2]) ? 0 : 1);
}

}  // namespace

int CreateCrashReportFile(const char* prefix, long long seconds, char* path, std::size_t pathSize) {
    // Example: prefix "/opt/app/client." and seconds 100 try "/opt/app/client.100.dmp", then
    // "/opt/app/client.100-2.dmp" and so on up to "-1000.dmp".
    for (int attempt = 1; attempt <= kMaxSuffix; ++attempt) {
        Line name;
        name << prefix;
        name.Decimal(seconds);
        if (attempt > 1) name << "-";
        if (attempt > 1) name.Decimal(attempt);
        name << ".dmp";
        const char* text = name.c_str();
        const size_t length = strlen(text);
        if (length + 1 > pathSize) {
            errno = ENAMETOOLONG;
            return -1;
        }
        memcpy(path, text, length + 1);
        // O_EXCL never reuses an existing report; EEXIST moves on to the next suffix, and any
        // other error ends the search.
        const int fd = open(path, O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool InstallCrashReporter() {
    const std::wstring exePath = ModuleFilePath();
    const size_t slash = exePath.rfind(L'/');
    if (slash == std::wstring::npos) return false;
    return InstallCrashReporter(exePath.substr(0, slash), exePath.substr(slash + 1));
}

bool InstallCrashReporter(const std::wstring& folder, const std::wstring& programName) {
    // Example: folder L"/opt/app" and name L"client" give "/opt/app/client."; a folder that ends
    // in '/' gets no second slash.
    const std::string prefix = WideToUtf8(folder) + (folder.ends_with(L'/') ? "" : "/") + WideToUtf8(programName) + ".";
    if (programName.empty() || prefix.size() >= sizeof g_prefix) return false;
    memcpy(g_prefix, prefix.c_str(), prefix.size() + 1);

    // The first backtrace loads the unwinder; done here, not in the handler.
    void* warmUp[1];
    backtrace(warmUp, 1);

    stack_t alternate{};
    alternate.ss_sp = g_alternateStack;
    alternate.ss_size = sizeof g_alternateStack;
    sigaltstack(&alternate, nullptr);

    struct sigaction action {};
    action.sa_sigaction = OnFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    bool installed = true;
    // Every signal is attempted even after one fails; the result is false if any of them failed.
    for (int signal : kFatalSignals) installed = sigaction(signal, &action, nullptr) == 0 && installed;
    return installed;
}

}  // namespace win
