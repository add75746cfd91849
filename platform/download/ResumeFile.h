// The resume information kept beside a package while it downloads: which
// bytes of which version of the file are already on disk.
#pragma once

#include "platform/download/RangeSet.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace download {

struct ResumeState {
    std::string url;
    std::uint64_t size = 0;
    std::string validator;  // the server's ETag, else its Last-Modified
    RangeSet done;
};

// The state read back; nothing for a missing, damaged or foreign file.
std::optional<ResumeState> LoadResumeFile(const std::filesystem::path& path);

// Writes the state beside itself and renames it into place; false when that
// fails (the old file then stays).
bool SaveResumeFile(const std::filesystem::path& path, const ResumeState& state);

}  // namespace download
