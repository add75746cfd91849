#include "frame/CrashDump.h"

#include "platform/win/Paths.h"
#include "platform/win/TextCodec.h"

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>

namespace {

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr int kMaxFrames = 64;
constexpr int kMaxAttempts = 1000;
constexpr unsigned kWatchdogSeconds = 20;

char g_folder[2048];
char g_exeName[512];
std::atomic<long> g_reportingThread{0};
alignas(16) char g_alternateStack[128 * 1024];

// Text built without allocating, for use inside the signal handler.
class SignalSafeText {
public:
    SignalSafeText& operator<<(const char* text)
    {
        while (*text != '\0' && m_length + 1 < sizeof m_buffer) {
            m_buffer[m_length++] = *text++;
        }
        m_buffer[m_length] = '\0';
        return *this;
    }

    SignalSafeText& decimal(long long value)
    {
        char digits[24];
        int count = 0;
        unsigned long long magnitude = value < 0 ? 0ULL - static_cast<unsigned long long>(value) : value;
        do {
            digits[count++] = static_cast<char>('0' + magnitude % 10);
            magnitude /= 10;
        } while (magnitude != 0);
        if (value < 0) {
            *this << "-";
        }
        char reversed[24];
        for (int i = 0; i < count; ++i) {
            reversed[i] = digits[count - 1 - i];
        }
        reversed[count] = '\0';
        return *this << reversed;
    }

    SignalSafeText& hex(unsigned long long value)
    {
        static const char kDigits[] = "0123456789abcdef";
        char text[19] = "0x";
        for (int i = 0; i < 16; ++i) {
            text[2 + i] = kDigits[(value >> (60 - 4 * i)) & 0xF];
        }
        text[18] = '\0';
        return *this << text;
    }

    const char* c_str() const { return m_buffer; }
    std::size_t size() const { return m_length; }

    void writeTo(int fd) const
    {
        std::size_t done = 0;
        while (done < m_length) {
            const ssize_t written = write(fd, m_buffer + done, m_length - done);
            if (written < 0 && errno == EINTR) {
                continue;
            }
            if (written <= 0) {
                return;
            }
            done += static_cast<std::size_t>(written);
        }
    }

private:
    char m_buffer[4096] = {};
    std::size_t m_length = 0;
};

void dumpFileName(SignalSafeText& name, const char* folder, const char* exeName, long long seconds, int attempt)
{
    name << folder;
    if (folder[0] != '\0' && folder[std::strlen(folder) - 1] != '/') {
        name << "/";
    }
    name << exeName << ".";
    name.decimal(seconds);
    if (attempt > 1) {
        name << "-";
        name.decimal(attempt);
    }
    name << ".dmp";
}

// A crash in the same second as an earlier one gets a name of its own.
int createDumpFile(long long seconds, SignalSafeText& path)
{
    for (int attempt = 1; attempt <= kMaxAttempts; ++attempt) {
        path = SignalSafeText();
        dumpFileName(path, g_folder, g_exeName, seconds, attempt);
        const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

const char* signalName(int signal)
{
    switch (signal) {
    case SIGSEGV:
        return "SIGSEGV";
    case SIGBUS:
        return "SIGBUS";
    case SIGFPE:
        return "SIGFPE";
    case SIGILL:
        return "SIGILL";
    default:
        return "SIGABRT";
    }
}

void copyMemoryMap(int fd)
{
    const int maps = open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (maps < 0) {
        return;
    }
    char buffer[4096];
    for (;;) {
        const ssize_t count = read(maps, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            break;
        }
        ssize_t done = 0;
        while (done < count) {
            const ssize_t written = write(fd, buffer + done, static_cast<std::size_t>(count - done));
            if (written <= 0) {
                break;
            }
            done += written;
        }
    }
    close(maps);
}

void onFatalSignal(int signal, siginfo_t* info, void*)
{
    const long self = syscall(SYS_gettid);
    long expected = 0;
    if (!g_reportingThread.compare_exchange_strong(expected, self)) {
        if (expected == self) {
            _exit(128 + signal);
        }
        for (;;) {
            pause();
        }
    }
    alarm(kWatchdogSeconds);

    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    SignalSafeText path;
    const int fd = createDumpFile(now.tv_sec, path);
    if (fd < 0) {
        SignalSafeText failure;
        failure << "Failed to create the crash report file '" << path.c_str() << "' (error ";
        failure.decimal(errno) << ")\n";
        failure.writeTo(STDERR_FILENO);
        _exit(128 + signal);
    }

    SignalSafeText header;
    header << "Crash report\nSignal: " << signalName(signal) << " (";
    header.decimal(signal) << "), code ";
    header.decimal(info->si_code) << ", address ";
    header.hex(reinterpret_cast<unsigned long long>(info->si_addr)) << "\nProcess: ";
    header.decimal(getpid()) << ", thread ";
    header.decimal(self) << "\nTime: ";
    header.decimal(now.tv_sec) << "\n\nReturn addresses:\n";
    header.writeTo(fd);
    void* frames[kMaxFrames];
    backtrace_symbols_fd(frames, backtrace(frames, kMaxFrames), fd);
    SignalSafeText mapHeading;
    mapHeading << "\nMemory map:\n";
    mapHeading.writeTo(fd);
    copyMemoryMap(fd);
    close(fd);

    SignalSafeText notice;
    notice << signalName(signal) << ": crash report written to " << path.c_str() << "\n";
    notice.writeTo(STDERR_FILENO);
    _exit(128 + signal);
}

bool copyInto(char* target, std::size_t size, const std::string& text)
{
    if (text.size() + 1 > size) {
        return false;
    }
    std::memcpy(target, text.c_str(), text.size() + 1);
    return true;
}

}  // namespace

bool CCrashDump::install()
{
    const std::wstring modulePath = win::ModuleFilePath();
    const std::size_t slash = modulePath.rfind(L'/');
    if (slash == std::wstring::npos) {
        return false;
    }
    return install(modulePath.substr(0, slash + 1), exeFileName(modulePath));
}

bool CCrashDump::install(const std::wstring& folder, const std::wstring& exeName)
{
    if (exeName.empty() || !copyInto(g_folder, sizeof g_folder, win::WideToUtf8(folder)) ||
        !copyInto(g_exeName, sizeof g_exeName, win::WideToUtf8(exeName))) {
        return false;
    }
    // The first backtrace loads the unwinder: done now, not in the handler.
    void* warmUp[1];
    backtrace(warmUp, 1);

    stack_t alternate{};
    alternate.ss_sp = g_alternateStack;
    alternate.ss_size = sizeof g_alternateStack;
    sigaltstack(&alternate, nullptr);

    struct sigaction action {};
    action.sa_sigaction = onFatalSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    bool installed = true;
    for (int signal : kFatalSignals) {
        installed = sigaction(signal, &action, nullptr) == 0 && installed;
    }
    return installed;
}

std::string CCrashDump::makeDumpFileName(const std::string& folder, const std::string& exeName, long long seconds,
                                         int attempt)
{
    SignalSafeText name;
    dumpFileName(name, folder.c_str(), exeName.c_str(), seconds, attempt);
    return name.c_str();
}

std::wstring CCrashDump::exeFileName(const std::wstring& modulePath)
{
    const std::size_t slash = modulePath.rfind(L'/');
    return slash == std::wstring::npos ? modulePath : modulePath.substr(slash + 1);
}
