// Copies a folder of the tests' shared installation into a test's own.
#pragma once

#include <filesystem>
#include <system_error>

namespace kittest {

// Tests running beside this one save settings into the shared installation
// meanwhile (a temporary file renamed over the old one), so an entry gone by
// the time it is copied is skipped rather than failing the copy.
inline void CopyInstalledFolder(const std::filesystem::path& from, const std::filesystem::path& to) {
    namespace fs = std::filesystem;
    fs::create_directories(to);
    for (const fs::directory_entry& entry : fs::directory_iterator(from)) {
        const fs::path target = to / entry.path().filename();
        std::error_code error;
        if (entry.is_directory(error)) {
            CopyInstalledFolder(entry.path(), target);
            continue;
        }
        fs::copy_file(entry.path(), target, fs::copy_options::overwrite_existing, error);
        if (error && error != std::errc::no_such_file_or_directory)
            throw fs::filesystem_error("cannot copy", entry.path(), target, error);
    }
}

}  // namespace kittest
