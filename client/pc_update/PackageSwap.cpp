/*
 * Moves staged files into the installation root under a journal, so a failed or interrupted swap
 * can be undone. swap writes a header and the staging path. For each entry it then notes a new
 * folder, an added file or a replaced file before changing anything, and it writes commit last;
 * each note is synced to disk. A replaced file first moves into the backup folder. On failure,
 * rollBack walks the lines in reverse to undo them, and recover does the same from a journal left
 * on disk without commit. cleanUp then removes the backups, the staging folder and the journal.
 */
#include "PackageSwap.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace {

// The first line of every journal; recover treats a journal that lacks it as damaged.
constexpr const char* kHeader = "corvina-swap 1";

// An open folder descriptor that closes itself.
class Folder {
public:
    // -1 means no descriptor. The class is move-only, so each descriptor is closed exactly once.
    explicit Folder(int fd = -1) : m_fd(fd) {}
    ~Folder() {
        if (m_fd >= 0) ::close(m_fd);
    }
    Folder(Folder&& other) noexcept : m_fd(other.m_fd) { other.m_fd = -1; }
    Folder& operator=(Folder&& other) noexcept {
        // Swapping hands the old descriptor to other, which closes it when destroyed; this is how
        // current = Folder(next) closes the previous level.
        std::swap(m_fd, other.m_fd);
        return *this;
    }
    int fd() const { return m_fd; }
    bool ok() const { return m_fd >= 0; }

private:
    int m_fd;
};

Folder OpenPath(const std::filesystem::path& path) {
    return Folder(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

// The folder `relative` ("a/b", "" for `base` itself) under `base`, one level
// at a time, never through a link. Missing levels are made when `made` is
// given, each one named in it before it is made.
Folder OpenUnder(const Folder& base, const std::string& relative, const std::function<bool(const std::string&)>* made) {
    // The walk works on a duplicate, so base stays open and unchanged for the caller.
    Folder current(::dup(base.fd()));
    if (!current.ok()) return current;
    std::size_t start = 0;
    while (start < relative.size()) {
        std::size_t slash = relative.find('/', start);
        if (slash == std::string::npos) slash = relative.size();
        const std::string level = relative.substr(start, slash - start);
        // O_NOFOLLOW with O_DIRECTORY makes a link at any level fail instead of leading out of the
        // base.
        int next = ::openat(current.fd(), level.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0 && errno == ENOENT && made) {
            // The level is noted before mkdirat, so every folder that may have been made has a
            // journal line. For entry "x/y", the notes are "x" and then "x/y".
            if (!(*made)(relative.substr(0, slash))) return Folder();
            // EEXIST is accepted; the open that follows decides whether the level is usable.
            if (::mkdirat(current.fd(), level.c_str(), 0755) != 0 && errno != EEXIST) return Folder();
            next = ::openat(current.fd(), level.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        }
        // A level that is still missing, or that cannot be opened, ends the walk with an invalid
        // Folder.
        if (next < 0) return Folder();
        current = Folder(next);
        start = slash + 1;
    }
    return current;
}

std::string ParentOf(const std::string& path) {
    // For "a/b/c" the parent is "a/b" and the leaf is "c"; for "c" the parent is "", which
    // OpenUnder takes as the base itself.
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::string LeafOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool Exists(const Folder& folder, const std::string& leaf, struct stat* info = nullptr) {
    struct stat local {};
    // AT_SYMLINK_NOFOLLOW counts a link as existing without following it; an invalid folder counts
    // as holding nothing.
    return folder.ok() && ::fstatat(folder.fd(), leaf.c_str(), info ? info : &local, AT_SYMLINK_NOFOLLOW) == 0;
}

std::string ErrorText() { return std::strerror(errno); }

}  // namespace

PackageSwap::PackageSwap(std::filesystem::path root, std::filesystem::path work, RenameAt renameAt)
    : m_root(std::move(root)), m_work(std::move(work)), m_renameAt(std::move(renameAt)) {
    // Without a given renameAt, the plain renameat is used.
    if (!m_renameAt)
        m_renameAt = [](int fromDir, const char* from, int toDir, const char* to) {
            return ::renameat(fromDir, from, toDir, to);
        };
}

bool PackageSwap::note(const std::string& line) {
    // The line is also kept in memory, so rollBack can use m_lines without rereading the file.
    m_lines.push_back(line);
    const std::string text = line + '\n';
    // A note counts only once it is written whole and synced, so the journal on disk never lags
    // behind the change it announces.
    return ::write(m_journal, text.data(), text.size()) == static_cast<ssize_t>(text.size()) &&
           ::fdatasync(m_journal) == 0;
}

bool PackageSwap::swap(const std::filesystem::path& staging, const std::vector<StagedEntry>& entries,
                       std::string& reason) {
    std::error_code error;
    std::filesystem::create_directories(m_work, error);
    m_lines.clear();
    // O_TRUNC starts a fresh journal, and O_NOFOLLOW refuses a link in its place.
    m_journal = ::open(journalPath().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (m_journal < 0) {
        reason = "cannot write the update journal: " + ErrorText();
        return false;
    }
    // The staging path goes into the journal so recover can find the staged files after a restart.
    bool ok = note(kHeader) && note("staging " + staging.string());
    if (!ok) reason = "cannot write the update journal: " + ErrorText();
    for (const StagedEntry& entry : entries) {
        if (!ok) break;
        ok = place(staging, entry, reason);
    }
    // commit is written only after every entry is placed; any journal without it is rolled back.
    if (ok && !note("commit")) {
        ok = false;
        reason = "cannot write the update journal: " + ErrorText();
    }
    ::close(m_journal);
    m_journal = -1;
    // The rollback uses the in-memory lines, which include every note written before the step that
    // failed.
    if (!ok) rollBack(m_lines, staging);
    // Runs on success and failure alike: after commit, the backups are no longer needed.
    cleanUp(staging);
    return ok;
}

bool PackageSwap::place(const std::filesystem::path& staging, const StagedEntry& entry, std::string& reason) {
    const Folder root = OpenPath(m_root);
    // Every folder made under the root is journaled, so rollBack can remove it.
    const std::function<bool(const std::string&)> made = [this](const std::string& path) {
        return note("dir " + path);
    };
    if (entry.directory) {
        if (!OpenUnder(root, entry.path, &made).ok()) {
            reason = "cannot make the folder " + entry.path + ": " + ErrorText();
            return false;
        }
        return true;
    }
    const std::string leaf = LeafOf(entry.path);
    const Folder target = OpenUnder(root, ParentOf(entry.path), &made);
    // The staged side is only opened, never created, so a missing staged folder is an error.
    const Folder source = OpenUnder(OpenPath(staging), ParentOf(entry.path), nullptr);
    if (!target.ok() || !source.ok()) {
        reason = "cannot reach the folder of " + entry.path + ": " + ErrorText();
        return false;
    }
    struct stat old {};
    if (Exists(target, leaf, &old)) {
        if (S_ISDIR(old.st_mode)) {
            reason = "a folder stands where the package puts the file " + entry.path;
            return false;
        }
        // When the package gives no mode, the staged file takes all twelve mode bits of the file
        // it replaces.
        if (!entry.mode && ::fchmodat(source.fd(), leaf.c_str(), old.st_mode & 07777, 0) != 0) {
            reason = "cannot keep the mode of " + entry.path + ": " + ErrorText();
            return false;
        }
        // Backup folders are not journaled, because cleanUp removes the whole backup tree.
        const std::function<bool(const std::string&)> any = [](const std::string&) { return true; };
        std::error_code error;
        std::filesystem::create_directories(backupFolder(), error);
        const Folder backup = OpenUnder(OpenPath(backupFolder()), ParentOf(entry.path), &any);
        // The replace note comes before the move. If the move never happens, rollBack finds no
        // backup and leaves the path alone.
        if (!backup.ok() || !note("replace " + entry.path) ||
            m_renameAt(target.fd(), leaf.c_str(), backup.fd(), leaf.c_str()) != 0) {
            reason = "cannot move aside " + entry.path + ": " + ErrorText();
            return false;
        }
    } else if (!note("add " + entry.path)) {
        reason = "cannot write the update journal: " + ErrorText();
        return false;
    }
    // The staged file is moved, not copied. Its absence from staging is how rollBack knows that an
    // add took place.
    if (m_renameAt(source.fd(), leaf.c_str(), target.fd(), leaf.c_str()) != 0) {
        reason = "cannot put " + entry.path + " in place: " + ErrorText();
        return false;
    }
    return true;
}

void PackageSwap::rollBack(const std::vector<std::string>& lines, const std::filesystem::path& staging) {
    const Folder root = OpenPath(m_root);
    const Folder stage = OpenPath(staging);
    const Folder backups = OpenPath(backupFolder());
    // Reverse order undoes the newest step first, so files leave a folder before that folder's dir
    // line tries to remove it.
    for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
        const std::size_t blank = line->find(' ');
        // Lines that match no kind, such as the header, the staging line and commit, are passed
        // over.
        if (blank == std::string::npos) continue;
        const std::string kind = line->substr(0, blank);
        const std::string path = line->substr(blank + 1);
        const std::string leaf = LeafOf(path);
        if (kind == "replace") {
            const Folder target = OpenUnder(root, ParentOf(path), nullptr);
            const Folder backup = backups.ok() ? OpenUnder(backups, ParentOf(path), nullptr) : Folder();
            if (target.ok() && Exists(backup, leaf)) ::renameat(backup.fd(), leaf.c_str(), target.fd(), leaf.c_str());
        } else if (kind == "add") {
            const Folder target = OpenUnder(root, ParentOf(path), nullptr);
            const Folder source = stage.ok() ? OpenUnder(stage, ParentOf(path), nullptr) : Folder();
            // An add is undone only when the file has left staging and stands at the target, so a
            // file that was never moved is not deleted.
            if (target.ok() && !Exists(source, leaf) && Exists(target, leaf)) ::unlinkat(target.fd(), leaf.c_str(), 0);
        } else if (kind == "dir") {
            const Folder target = OpenUnder(root, ParentOf(path), nullptr);
            // AT_REMOVEDIR removes only an empty folder; anything still inside leaves the folder
            // standing.
            if (target.ok()) ::unlinkat(target.fd(), leaf.c_str(), AT_REMOVEDIR);
        }
    }
}

void PackageSwap::cleanUp(const std::filesystem::path& staging) {
    std::error_code error;
    std::filesystem::remove_all(backupFolder(), error);
    if (!staging.empty()) std::filesystem::remove_all(staging, error);
    std::filesystem::remove(journalPath(), error);
}

bool PackageSwap::recover(std::string& reason) {
    std::error_code error;
    // No journal means no swap was under way.
    if (!std::filesystem::exists(journalPath(), error)) return true;
    std::ifstream in(journalPath());
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) lines.push_back(line);
    std::filesystem::path staging;
    // The staging path follows the 8-character "staging " prefix.
    if (lines.size() >= 2 && lines[0] == kHeader && lines[1].rfind("staging ", 0) == 0) staging = lines[1].substr(8);
    // A staging folder outside m_work is refused, so a damaged journal cannot point rollBack or
    // cleanUp at another folder. The journal is then removed, so the next recover returns true at
    // once.
    if (staging.empty() || staging.parent_path() != m_work) {
        reason = "the update journal is damaged";
        std::filesystem::remove(journalPath(), error);
        return false;
    }
    // At least two lines exist here, so back() has a line to read. A journal ending in commit
    // needs only the clean-up; any other ending is undone first.
    if (lines.back() != "commit") rollBack(lines, staging);
    cleanUp(staging);
    return true;
}
