// A throw-away installation for the updater's tests: a root with Bin/, the
// stand-in client, config/lastver.xml and a few files, and a snapshot of the
// whole tree to prove it unchanged.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <map>
#include <string>

namespace updatetest {

struct FileState {
    std::string bytes;  // the link target for a link; empty for a folder
    mode_t mode = 0;
    bool operator==(const FileState&) const = default;
};

using TreeSnapshot = std::map<std::string, FileState>;

class TestInstallation {
public:
    // Makes a root of its own under the test temporary folder, named after
    // `name`.
    explicit TestInstallation(const std::string& name);
    ~TestInstallation();

    const std::filesystem::path& root() const { return m_root; }
    std::wstring rootText() const;  // with a trailing '/'
    // The stand-in client at Bin/<clientName>.
    std::filesystem::path clientPath() const { return m_root / "Bin" / kClientName; }

    void write(const std::string& relative, const std::string& bytes, mode_t mode = 0644) const;
    std::string read(const std::string& relative) const;
    // The description with these texts, as the client writes it before it
    // starts the updater (marked as not installed yet); optional members
    // only when not empty.
    void describe(const std::string& updateUrl, const std::string& packageSize = {}, const std::string& sha256 = {},
                  const std::string& clientName = kClientName) const;

    // Whether the description still carries the client's mark of an update
    // not installed yet.
    bool pending() const;

    // Every file, folder and link below the root (the updater's own folder
    // and lock left out), with bytes and mode.
    TreeSnapshot snapshot() const;
    // How many "started.<pid>" files the stand-in client left.
    int startedClients() const;

    static constexpr const char* kClientName = "corvina_client";

private:
    std::filesystem::path m_root;
};

}  // namespace updatetest
