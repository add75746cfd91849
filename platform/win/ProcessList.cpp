/*
 * Lists this user's processes by reading /proc. Each numeric entry whose folder belongs to the
 * effective user and whose exe link can be read becomes a pid with its executable path. Lookups by
 * name compare only the file-name part of that path. Termination also needs the whole path to
 * equal the canonical install path, and it sends SIGKILL to every other match before the calling
 * process itself.
 */
#include "platform/win/ProcessList.h"

#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>

#include "platform/win/TextCodec.h"

namespace win {
namespace {

struct ProcessImage {
    pid_t pid = 0;
    std::string exePath;
};

// Only a whole positive decimal name counts, so "self", "12a" and "0" are rejected.
std::optional<pid_t> PidOf(const char* name) {
    if (*name == '\0') return std::nullopt;
    char* end = nullptr;
    const long value = std::strtol(name, &end, 10);
    if (*end != '\0' || value <= 0) return std::nullopt;
    return static_cast<pid_t>(value);
}

std::optional<std::string> ExecutableOf(pid_t pid) {
    const std::string link = "/proc/" + std::to_string(pid) + "/exe";
    std::string target(4096, '\0');
    const ssize_t length = readlink(link.c_str(), target.data(), target.size());
    // A target that fills the whole 4096-byte buffer may have been cut short, so it is rejected.
    if (length <= 0 || static_cast<size_t>(length) == target.size()) return std::nullopt;
    target.resize(static_cast<size_t>(length));
    // The kernel marks an executable that was replaced or removed since.
    constexpr std::string_view kDeleted = " (deleted)";
    // Because the size must be strictly greater, a target that is exactly " (deleted)" is kept as
    // it is.
    if (target.size() > kDeleted.size() && target.ends_with(kDeleted)) target.resize(target.size() - kDeleted.size());
    return target;
}

// This user's processes whose executable can be read, in pid order.
std::vector<ProcessImage> OwnProcesses() {
    std::vector<ProcessImage> images;
    DIR* proc = opendir("/proc");
    if (proc == nullptr) return images;
    const uid_t self = geteuid();
    while (const dirent* entry = readdir(proc)) {
        const auto pid = PidOf(entry->d_name);
        if (!pid) continue;
        struct stat info;
        const std::string folder = "/proc/" + std::to_string(*pid);
        // The owner of the /proc folder is the owner of the process, and it is compared with the
        // effective uid.
        if (stat(folder.c_str(), &info) != 0 || info.st_uid != self) continue;
        if (auto exe = ExecutableOf(*pid)) images.push_back({*pid, std::move(*exe)});
    }
    closedir(proc);
    // readdir gives no useful order, so the list is sorted by pid afterwards.
    std::sort(images.begin(), images.end(), [](const auto& a, const auto& b) { return a.pid < b.pid; });
    return images;
}

std::string FileNameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

std::vector<pid_t> FindProcessesByName(const std::wstring& exeName) {
    const std::string name = WideToUtf8(exeName);
    std::vector<pid_t> pids;
    for (const auto& image : OwnProcesses()) {
        if (FileNameOf(image.exePath) == name) pids.push_back(image.pid);
    }
    return pids;
}

std::size_t CountProcessesByName(const std::wstring& exeName) { return FindProcessesByName(exeName).size(); }

std::size_t TerminateProcessesByName(const std::wstring& exeName, const std::wstring& installExePath) {
    std::error_code error;
    // weakly_canonical resolves links and "." and ".." segments in the existing part of the path,
    // so the result is comparable with the kernel's resolved exe link. Any error gives 0 and
    // nothing is killed.
    const auto installed = std::filesystem::weakly_canonical(WideToUtf8(installExePath), error);
    if (error || installed.empty()) return 0;
    const std::string name = WideToUtf8(exeName);
    const pid_t self = getpid();
    bool selfMatches = false;
    std::size_t ended = 0;
    for (const auto& image : OwnProcesses()) {
        // Both the file name and the whole path must match, so a program with the same name
        // installed elsewhere keeps running.
        if (FileNameOf(image.exePath) != name || image.exePath != installed.string()) continue;
        if (image.pid == self) {
            selfMatches = true;
        } else if (kill(image.pid, SIGKILL) == 0) {
            ++ended;
        }
    }
    // The caller kills itself only after every other match has been signalled, and it is not
    // counted in the result.
    if (selfMatches) kill(self, SIGKILL);
    return ended;
}

}  // namespace win
