// Copies of the client among this user's processes: only those started from
// this installation's program file count, so other installations and other
// users are never touched.
#include "frame/MainFrm.h"

#include "platform/win/Paths.h"
#include "platform/win/ProcessList.h"
#include "platform/win/TextCodec.h"

#include <signal.h>
#include <unistd.h>

#include <climits>
#include <string_view>
#include <vector>

namespace {

// The program file a process runs; a file replaced on disk since it started
// still names that path.
std::string ExecutableOf(pid_t pid) {
    const std::string link = "/proc/" + std::to_string(pid) + "/exe";
    char target[PATH_MAX];
    const ssize_t length = readlink(link.c_str(), target, sizeof target);
    if (length <= 0) {
        return {};
    }
    std::string path(target, static_cast<std::size_t>(length));
    constexpr std::string_view kDeleted = " (deleted)";
    if (path.ends_with(kDeleted)) {
        path.erase(path.size() - kDeleted.size());
    }
    return path;
}

// This user's processes running this installation's program `exeName`: the
// one beside the running program.
std::vector<pid_t> InstallationCopies(const std::wstring& exeName) {
    std::vector<pid_t> copies;
    const std::wstring self = win::ModuleFilePath();
    const std::size_t slash = self.rfind(L'/');
    if (exeName.empty() || slash == std::wstring::npos) {
        return copies;
    }
    const std::string program = win::WideToUtf8(self.substr(0, slash + 1) + exeName);
    for (pid_t pid : win::FindProcessesByName(exeName)) {
        if (ExecutableOf(pid) == program) {
            copies.push_back(pid);
        }
    }
    return copies;
}

}  // namespace

int CountProcessesByName(const std::wstring& exeName) { return static_cast<int>(InstallationCopies(exeName).size()); }

bool KillProcessesByName(const std::wstring& exeName) {
    if (exeName.empty()) {
        return false;
    }
    const pid_t self = getpid();
    for (pid_t pid : InstallationCopies(exeName)) {
        if (pid != self) {
            kill(pid, SIGTERM);
        }
    }
    return true;
}
