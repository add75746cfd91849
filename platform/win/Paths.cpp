/*
 * Finds the running program's and the user's folders and creates directories, turning wide paths
 * into UTF-8 at each system call. MakeDirectories is the prefix walk of MakeDirectoriesWith run
 * with the real IsDirectory and MakeDirectory, so the walk can also be driven by other predicates.
 */
#include "platform/win/Paths.h"

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/win/TextCodec.h"

namespace win {
namespace {

// Uses $HOME when it is set and non-empty, else the home folder in the password entry of the real
// user id; empty when neither gives one.
std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home && *home) return home;
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return {};
}

std::wstring WithoutTrailingSlashes(std::wstring path) {
    while (path.size() > 1 && path.back() == L'/') path.pop_back();
    return path;
}

}  // namespace

std::wstring ModuleFilePath() {
    std::vector<char> buffer(4096);
    for (;;) {
        // readlink writes no terminator and cuts the text silently, so a result that fills the
        // buffer may be cut; the buffer then doubles and the read repeats.
        ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0) return {};
        if (static_cast<size_t>(length) < buffer.size())
            return Utf8ToWide(std::string_view(buffer.data(), static_cast<size_t>(length)));
        buffer.resize(buffer.size() * 2);
    }
}

std::wstring InstallRootOf(const std::wstring& exePath) {
    size_t exeSlash = exePath.rfind(L'/');
    // A slash at index 0, as in "/client", leaves no folder above the executable's folder.
    if (exeSlash == std::wstring::npos || exeSlash == 0) return {};
    // For "/opt/app/Bin/client" exeSlash is 12, and this search finds the slash at 8, so the
    // result is "/opt/app/".
    size_t folderSlash = exePath.rfind(L'/', exeSlash - 1);
    if (folderSlash == std::wstring::npos) return {};
    return exePath.substr(0, folderSlash + 1);
}

std::wstring UserDataFolder() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && dataHome[0] == '/') return WithoutTrailingSlashes(Utf8ToWide(dataHome));
    std::string home = HomeFolder();
    if (home.empty()) return {};
    return WithoutTrailingSlashes(Utf8ToWide(home)) + L"/.local/share";
}

bool IsDirectory(const std::wstring& path) {
    if (path.empty()) return false;
    struct stat info {};
    return stat(WideToUtf8(path).c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool MakeDirectory(const std::wstring& path) {
    if (path.empty()) return false;
    if (mkdir(WideToUtf8(path).c_str(), 0777) == 0) return true;
    // EEXIST alone does not prove success, because the existing entry may be a file.
    return errno == EEXIST && IsDirectory(path);
}

bool MakeDirectoriesWith(const std::wstring& path, const PathPredicate& isDirectory,
                         const PathPredicate& makeDirectory) {
    std::wstring whole = WithoutTrailingSlashes(path);
    // i stops at each '/' after the first character and once at the end, so "/a/b/c" yields "/a",
    // "/a/b" and "/a/b/c"; the root itself is never a level.
    for (size_t i = 1; i <= whole.size(); ++i) {
        if (i < whole.size() && whole[i] != L'/') continue;
        // In "/a//b" the second slash would give the level "/a/", which repeats "/a", so it is
        // skipped.
        if (i < whole.size() && whole[i - 1] == L'/') continue;
        std::wstring level = whole.substr(0, i);
        if (!isDirectory(level) && !makeDirectory(level)) return false;
    }
    return true;
}

bool MakeDirectories(const std::wstring& path) { return MakeDirectoriesWith(path, IsDirectory, MakeDirectory); }

}  // namespace win
