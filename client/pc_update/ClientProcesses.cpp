/*
 * Path and process checks for the updater. IsBareFileName refuses anything that could name more
 * than one plain file. CountProcessesOfFile gathers candidate processes by file name, then keeps
 * only those whose /proc executable link matches the canonical path of exePath.
 */
#include "ClientProcesses.h"

#include "platform/win/ProcessList.h"
#include "platform/win/TextCodec.h"

#include <unistd.h>

#include <climits>
#include <filesystem>

bool IsBareFileName(const std::wstring& name) {
    if (name.empty() || name == L"." || name == L"..") return false;
    for (wchar_t c : name)
        if (c < 0x20 || c == 0x7f || c == L'/' || c == L'\\') return false;
    return true;
}

std::size_t CountProcessesOfFile(const std::wstring& exePath) {
    std::error_code error;
    // weakly_canonical resolves links and dots, so the result compares against the kernel's
    // already resolved link target.
    const std::filesystem::path program = std::filesystem::weakly_canonical(win::WideToUtf8(exePath), error);
    if (error) return 0;
    std::size_t count = 0;
    for (pid_t pid : win::FindProcessesByName(win::Utf8ToWide(program.filename().string()))) {
        char target[PATH_MAX];
        const std::string link = "/proc/" + std::to_string(pid) + "/exe";
        const ssize_t length = ::readlink(link.c_str(), target, sizeof target);
        // A process that has ended, or whose link cannot be read, is skipped.
        if (length <= 0) continue;
        std::string path(target, static_cast<std::size_t>(length));
        const std::string deleted = " (deleted)";
        // The kernel adds " (deleted)" once the running file has been removed or replaced;
        // stripping it still counts a client that runs from the old file.
        if (path.ends_with(deleted)) path.erase(path.size() - deleted.size());
        if (path == program.string()) ++count;
    }
    return count;
}
