#pragma once

#include <string>
#include <vector>

namespace SvgaLib::test {

// Starts a program with an argument vector (no shell) and, if asked, without
// the display variables; collects what it writes to standard error.
class ProgramRun {
public:
    ProgramRun(const std::string& program, const std::vector<std::string>& args, bool withoutDisplay = false);
    ~ProgramRun();

    // Waits for the program to end; its exit code, or -1 when it did not end
    // normally or not within timeoutSeconds (it is then killed).
    int wait(int timeoutSeconds = 60);
    bool running();
    const std::string& errors() const { return errors_; }
    int pid() const { return pid_; }

private:
    int pid_ = -1;
    int errorPipe_ = -1;
    std::string errors_;
    int status_ = 0;
    bool reaped_ = false;
};

}  // namespace SvgaLib::test
