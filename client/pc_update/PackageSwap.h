// Moves staged package entries into the installation. Every replaced file is
// first moved aside into a backup folder; a journal beside them records each
// step before it is taken, so a swap that fails is rolled back at once, and
// one that a crash interrupted is rolled back (or, once committed, cleaned
// up) at the next start. Staging, backups and journal lie on the
// installation's file system, so every step is a rename. The installation is
// walked one folder at a time without following links.
#pragma once

#include "StagingSink.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class PackageSwap {
public:
    using RenameAt = std::function<int(int fromDir, const char* from, int toDir, const char* to)>;

    // `work` is the updater's own folder inside `root`; the journal is
    // work/"journal", backups go to work/"backup".
    PackageSwap(std::filesystem::path root, std::filesystem::path work, RenameAt renameAt);

    // Places every entry from `staging`; on any failure everything done is
    // undone, false and a reason. A file whose entry has no mode keeps the
    // mode of the file it replaces.
    bool swap(const std::filesystem::path& staging, const std::vector<StagedEntry>& entries, std::string& reason);

    // Finishes what a journal left behind: a committed swap is cleaned up,
    // any other is rolled back. True when the installation is whole again
    // (also when there was no journal).
    bool recover(std::string& reason);

    std::filesystem::path journalPath() const { return m_work / "journal"; }
    std::filesystem::path backupFolder() const { return m_work / "backup"; }

private:
    bool place(const std::filesystem::path& staging, const StagedEntry& entry, std::string& reason);
    bool note(const std::string& line);
    void rollBack(const std::vector<std::string>& lines, const std::filesystem::path& staging);
    void cleanUp(const std::filesystem::path& staging);

    std::filesystem::path m_root;
    std::filesystem::path m_work;
    RenameAt m_renameAt;
    int m_journal = -1;
    std::vector<std::string> m_lines;
};
