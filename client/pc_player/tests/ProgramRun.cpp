/*
 * Runs a program as a child process for tests and captures its standard error through a pipe.
 * running() polls for exit without blocking, and wait() drains the pipe until the child exits or a
 * timeout passes. The destructor kills and reaps a child that was never reaped.
 */
#include "ProgramRun.h"

#include <chrono>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace SvgaLib::test {

ProgramRun::ProgramRun(const std::string& program, const std::vector<std::string>& args, bool withoutDisplay) {
    std::vector<std::string> environment;
    for (char** variable = environ; *variable; ++variable) {
        const std::string entry = *variable;
        // Removing both variables leaves the child without a display of either kind.
        if (withoutDisplay && (entry.rfind("DISPLAY=", 0) == 0 || entry.rfind("WAYLAND_DISPLAY=", 0) == 0)) {
            continue;
        }
        environment.push_back(entry);
    }
    // The accessibility bridge keeps a few allocations to the end, which the
    // leak checker of sanitizer builds would count against the program.
    environment.emplace_back("NO_AT_BRIDGE=1");
    // A TSAN_OPTIONS value the caller already set is kept as is.
    if (!std::getenv("TSAN_OPTIONS")) {
        environment.emplace_back("TSAN_OPTIONS=suppressions=" TEST_DATA_DIR "/tsan.supp");
    }
    std::vector<char*> envp;
    for (auto& entry : environment) {
        // These pointers point into the strings of environment, which must outlive the spawn.
        envp.push_back(entry.data());
    }
    envp.push_back(nullptr);

    std::vector<std::string> argvStrings{program};
    argvStrings.insert(argvStrings.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& arg : argvStrings) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);

    int fds[2];
    if (pipe(fds) != 0) {
        return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The child's stderr becomes the pipe's write end, and the child's copy of the read end is
    // closed.
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    if (posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), envp.data()) != 0) {
        pid_ = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    // The parent closes its write end, so reads see end of file once the child has exited.
    close(fds[1]);
    errorPipe_ = fds[0];
    // Non-blocking, so wait() drains only what is there and does not stall its polling loop.
    fcntl(errorPipe_, F_SETFL, O_NONBLOCK);
}

ProgramRun::~ProgramRun() {
    if (pid_ > 0 && !reaped_) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (errorPipe_ >= 0) {
        close(errorPipe_);
    }
}

bool ProgramRun::running() {
    if (pid_ <= 0 || reaped_) {
        return false;
    }
    pid_t ended = 0;
    do {
        // Retries only when a signal interrupts the call; 0 means the child is still running, and
        // any other result counts as ended.
        ended = waitpid(pid_, &status_, WNOHANG);
    } while (ended < 0 && errno == EINTR);
    if (ended == 0) {
        return true;
    }
    reaped_ = true;
    return false;
}

int ProgramRun::wait(int timeoutSeconds) {
    if (pid_ <= 0) {
        return -1;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    char buffer[4096];
    while (running() && std::chrono::steady_clock::now() < deadline) {
        ssize_t got = 0;
        while ((got = read(errorPipe_, buffer, sizeof buffer)) > 0) {
            errors_.append(buffer, static_cast<size_t>(got));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // Still unreaped here means the deadline passed, so the child is killed and -1 is returned.
    if (!reaped_) {
        kill(pid_, SIGKILL);
        waitpid(pid_, &status_, 0);
        reaped_ = true;
        return -1;
    }
    // Collects output the child wrote between the last poll and its exit.
    ssize_t got = 0;
    while ((got = read(errorPipe_, buffer, sizeof buffer)) > 0) {
        errors_.append(buffer, static_cast<size_t>(got));
    }
    return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
}

}  // namespace SvgaLib::test
