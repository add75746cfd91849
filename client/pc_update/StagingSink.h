// Unpacks a package into a staging folder of its own, remembering each
// entry and whether the package gave it a mode.
#pragma once

#include "PackageArchive.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct StagedEntry {
    std::string path;
    bool directory = false;
    std::optional<mode_t> mode;
};

class StagingSink : public update::PackageSink {
public:
    // `folder` exists and is empty; files are created in it, never through
    // a link.
    explicit StagingSink(std::filesystem::path folder);
    ~StagingSink() override;

    bool directory(const update::PackageEntry& entry) override;
    bool beginFile(const update::PackageEntry& entry) override;
    bool write(const char* data, std::size_t length) override;
    bool endFile() override;

    const std::vector<StagedEntry>& staged() const { return m_staged; }

private:
    bool makeParents(const std::string& path);

    std::filesystem::path m_folder;
    std::vector<StagedEntry> m_staged;
    int m_fd = -1;
};
