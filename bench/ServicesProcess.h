// The local services (build/bin/corvina_services) as a process of their
// own, for the benchmarks that fork the client: the benchmark keeps no
// thread across its forks. They print "login=P room=P web=P" once listening.
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

extern char** environ;

class ServicesProcess {
public:
    // Starts `program` with `options` and waits for its ports.
    bool start(const std::string& program, std::vector<std::string> options = {}) {
        int out[2];
        if (pipe(out) != 0) return false;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::vector<std::string> argv{program};
        argv.insert(argv.end(), options.begin(), options.end());
        std::vector<char*> arguments;
        for (std::string& argument : argv) arguments.push_back(argument.data());
        arguments.push_back(nullptr);
        const int failed = posix_spawn(&m_pid, program.c_str(), &actions, nullptr, arguments.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(out[1]);
        if (failed) {
            close(out[0]);
            m_pid = -1;
            return false;
        }
        std::string line;
        char c = 0;
        while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
        close(out[0]);
        const std::size_t at = line.find("login=");
        if (at == std::string::npos) return false;
        m_loginPort = static_cast<unsigned short>(std::atoi(line.c_str() + at + 6));
        return m_loginPort != 0;
    }

    ~ServicesProcess() {
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }

    unsigned short loginPort() const { return m_loginPort; }

private:
    pid_t m_pid = -1;
    unsigned short m_loginPort = 0;
};
