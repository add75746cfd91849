// The client program given a display that does not answer: it says so and
// ends, instead of running with windows nobody can see.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

// Declared here so the child's environment can be built from this process's own variables.
extern char** environ;

namespace {

// Holds how the child ended. exited stays false and code stays -1 in three cases: the pipe could
// not be made, the child was killed at the deadline, or it ended by a signal.
struct Ended {
    bool exited = false;
    int code = -1;
    std::string errors;
};

// Runs `program` with `display` as its only display; kills it when it has
// not ended by `deadline`.
Ended RunWithDisplay(const std::string& program, const std::string& display, std::chrono::seconds deadline) {
    std::vector<std::string> environment;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        // Drops every inherited DISPLAY and WAYLAND_DISPLAY, so the only display the child can try
        // is the one passed in. An rfind from position 0 is a prefix test.
        if (text.rfind("DISPLAY=", 0) != 0 && text.rfind("WAYLAND_DISPLAY=", 0) != 0) environment.push_back(text);
    }
    environment.push_back("DISPLAY=" + display);
    environment.push_back("NO_AT_BRIDGE=1");
    std::vector<char*> envp;
    // envp points into the strings held by environment. That vector must not change or go away
    // before execve.
    for (std::string& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string path = program;
    char* argv[] = {path.data(), nullptr};

    Ended ended;
    int errors[2];
    // Without a pipe there is nothing to collect the child's errors, so the default Ended comes
    // back with exited false.
    if (pipe(errors) != 0) return ended;
    const pid_t pid = fork();
    if (pid == 0) {
        // The child's standard error becomes the pipe's write end. Both original ends are closed
        // so only that copy stays open.
        dup2(errors[1], STDERR_FILENO);
        close(errors[0]);
        close(errors[1]);
        execve(path.c_str(), argv, envp.data());
        // This line runs only when execve failed. The test then sees code 127 and an empty error
        // text.
        _exit(127);
    }
    // The parent closes its write end. Otherwise reads would never report end of input after the
    // child ends.
    close(errors[1]);
    // Non-blocking reads return at once when the pipe is empty. That lets one loop both drain the
    // pipe and poll waitpid and the deadline.
    fcntl(errors[0], F_SETFL, O_NONBLOCK);
    const auto until = std::chrono::steady_clock::now() + deadline;
    int status = 0;
    pid_t done = 0;
    char buffer[4096];
    for (;;) {
        ssize_t got;
        // Draining while the child runs keeps a full pipe from stalling the child's writes to
        // standard error.
        while ((got = read(errors[0], buffer, sizeof buffer)) > 0)
            ended.errors.append(buffer, static_cast<size_t>(got));
        done = waitpid(pid, &status, WNOHANG);
        if (done == pid) break;
        // Past the deadline the child is killed and reaped, so no zombie is left. The result keeps
        // exited false and whatever errors were read so far.
        if (std::chrono::steady_clock::now() >= until) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            close(errors[0]);
            return ended;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ssize_t got;
    while ((got = read(errors[0], buffer, sizeof buffer)) > 0) ended.errors.append(buffer, static_cast<size_t>(got));
    close(errors[0]);
    ended.exited = WIFEXITED(status);
    ended.code = ended.exited ? WEXITSTATUS(status) : -1;
    return ended;
}

TEST(ClientDisplayTest, ADisplayThatCannotBeOpenedEndsTheProgramWithAWord) {
    const char* root = std::getenv("CORVINA_ROOT");
    ASSERT_TRUE(root) << "CORVINA_ROOT names the built installation";
    const std::filesystem::path program = std::filesystem::path(root) / "Bin" / "corvina_client";
    ASSERT_TRUE(std::filesystem::exists(program));

    // The display number is one the test takes to have no server behind it. The child gets 60
    // seconds to give up on it.
    const Ended ended = RunWithDisplay(program.string(), ":97531", std::chrono::seconds(60));

    // exited is false here when the child had to be killed at the deadline, meaning the client
    // kept running without a display.
    ASSERT_TRUE(ended.exited) << "the client went on without a display; it wrote:\n" << ended.errors;
    EXPECT_NE(ended.code, 0);
    // The message must name the display, in double quotes, exactly as it was passed in.
    EXPECT_NE(ended.errors.find("cannot open the display \":97531\""), std::string::npos) << ended.errors;
}

}  // namespace
