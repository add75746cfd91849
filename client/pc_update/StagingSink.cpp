/*
 * Writes a package's entries below the staging folder as the archive reader calls it. directory
 * and beginFile first create each missing parent level, beginFile opens one file that write fills
 * and endFile syncs and closes, and each accepted entry is appended to the staged list with the
 * mode the package gave. Only one file is open at a time, its descriptor held in m_fd from
 * beginFile to endFile.
 */
#include "StagingSink.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

StagingSink::StagingSink(std::filesystem::path folder) : m_folder(std::move(folder)) {}

StagingSink::~StagingSink() {
    if (m_fd >= 0) ::close(m_fd);
}

bool StagingSink::makeParents(const std::string& path) {
    // Each '/' in the relative path marks one parent level: for "a/b/c" it makes a, then a/b, and
    // leaves the last component to the caller; an existing level is accepted.
    std::size_t slash = path.find('/');
    while (slash != std::string::npos) {
        const std::filesystem::path level = m_folder / path.substr(0, slash);
        if (::mkdir(level.c_str(), 0755) != 0 && errno != EEXIST) return false;
        slash = path.find('/', slash + 1);
    }
    return true;
}

bool StagingSink::directory(const update::PackageEntry& entry) {
    if (!makeParents(entry.path)) return false;
    const std::filesystem::path target = m_folder / entry.path;
    if (::mkdir(target.c_str(), 0755) != 0 && errno != EEXIST) return false;
    struct stat info {};
    // lstat does not follow a link, so a link or a file already standing at the name fails here
    // instead of being taken as the folder.
    if (::lstat(target.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return false;
    if (entry.mode && ::chmod(target.c_str(), *entry.mode) != 0) return false;
    m_staged.push_back({entry.path, true, entry.mode});
    return true;
}

bool StagingSink::beginFile(const update::PackageEntry& entry) {
    if (!makeParents(entry.path)) return false;
    const std::filesystem::path target = m_folder / entry.path;
    // O_EXCL with O_NOFOLLOW refuses any name that already exists, link or not, so a duplicate
    // entry fails; 0600 keeps the file private until fchmod sets its mode.
    m_fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (m_fd < 0) return false;
    // Without a mode the staged file gets 0644, while the recorded entry still has no mode, so the
    // swap can keep the mode of the file it replaces.
    if (::fchmod(m_fd, entry.mode.value_or(0644)) != 0) return false;
    m_staged.push_back({entry.path, false, entry.mode});
    return true;
}

bool StagingSink::write(const char* data, std::size_t length) {
    while (length > 0) {
        const ssize_t n = ::write(m_fd, data, length);
        // An interrupted write is retried; a write of zero bytes fails rather than loop forever.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        length -= static_cast<std::size_t>(n);
    }
    return true;
}

bool StagingSink::endFile() {
    // Both steps run even when fsync fails, so the descriptor is always released and m_fd reset.
    const bool synced = ::fsync(m_fd) == 0;
    const bool closed = ::close(m_fd) == 0;
    m_fd = -1;
    return synced && closed;
}
