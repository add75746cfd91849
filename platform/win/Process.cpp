/*
 * Starts programs with posix_spawnp and reaps them with waitpid. StartProcess turns the program
 * and arguments into UTF-8 argv strings and spawns under a SpawnSettings. LaunchProcess adds a
 * detached thread that waits on the child, so the ended child is collected without the caller
 * waiting.
 */
#include "platform/win/Process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "platform/win/TextCodec.h"

extern char** environ;

namespace win {
namespace {

class SpawnSettings {
public:
    // In the child, stdin is reopened on /dev/null and every descriptor above stderr is closed.
    // The child also gets an empty signal mask and the default action for every signal, and
    // POSIX_SPAWN_SETSID starts it in a new session.
    SpawnSettings() {
        posix_spawn_file_actions_init(&actions_);
        posix_spawn_file_actions_addopen(&actions_, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addclosefrom_np(&actions_, STDERR_FILENO + 1);
        posix_spawnattr_init(&attributes_);
        sigset_t none, all;
        sigemptyset(&none);
        sigfillset(&all);
        posix_spawnattr_setsigmask(&attributes_, &none);
        posix_spawnattr_setsigdefault(&attributes_, &all);
        posix_spawnattr_setflags(&attributes_, POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    }
    ~SpawnSettings() {
        posix_spawnattr_destroy(&attributes_);
        posix_spawn_file_actions_destroy(&actions_);
    }
    SpawnSettings(const SpawnSettings&) = delete;
    SpawnSettings& operator=(const SpawnSettings&) = delete;

    const posix_spawn_file_actions_t* actions() const { return &actions_; }
    const posix_spawnattr_t* attributes() const { return &attributes_; }

private:
    posix_spawn_file_actions_t actions_;
    posix_spawnattr_t attributes_;
};

}  // namespace

std::optional<pid_t> StartProcess(const std::wstring& program, const std::vector<std::wstring>& arguments) {
    if (program.empty()) return std::nullopt;
    std::vector<std::string> texts;
    texts.reserve(arguments.size() + 1);
    texts.push_back(WideToUtf8(program));
    for (const auto& argument : arguments) texts.push_back(WideToUtf8(argument));
    std::vector<char*> argv;
    // argv points into the strings held by texts; texts is not changed after this, so the pointers
    // stay valid through posix_spawnp.
    for (auto& text : texts) argv.push_back(text.data());
    argv.push_back(nullptr);

    const SpawnSettings settings;
    pid_t pid = 0;
    // posix_spawnp reports failure through its return value rather than errno; any non-zero value
    // means no child was started.
    if (posix_spawnp(&pid, argv[0], settings.actions(), settings.attributes(), argv.data(), environ) != 0)
        return std::nullopt;
    return pid;
}

std::optional<int> WaitForProcess(pid_t pid) {
    int status = 0;
    pid_t result;
    // A wait that a signal interrupts is retried rather than reported as a failure.
    do {
        result = waitpid(pid, &status, 0);
    } while (result < 0 && errno == EINTR);
    if (result != pid) return std::nullopt;
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    // For example, a child ended by SIGKILL (9) gives 137.
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return std::nullopt;
}

bool LaunchProcess(const std::wstring& program, const std::vector<std::wstring>& arguments) {
    const auto pid = StartProcess(program, arguments);
    if (!pid) return false;
    // The pid is copied into the thread, and the exit status it collects is dropped.
    std::thread([child = *pid] { WaitForProcess(child); }).detach();
    return true;
}

}  // namespace win
