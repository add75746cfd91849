// Makes update packages: zip archives whose entries carry Unix modes. Tests
// also use it to make damaged and hostile packages on purpose.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace packagemaker {

struct MakerEntry {
    MakerEntry() = default;
    MakerEntry(std::string entryName, std::string entryData, std::optional<mode_t> entryMode = std::nullopt,
               bool stored = false, bool encrypted = false)
        : name(std::move(entryName)), data(std::move(entryData)), mode(entryMode), store(stored), encrypt(encrypted) {}

    std::string name;  // as stored, unchecked
    std::string data;
    std::optional<mode_t> mode;  // full st_mode (type and permissions); none: no Unix attributes
    bool store = false;          // stored rather than deflated
    bool encrypt = false;        // AES-256 with the password "secret"
};

// The archive's bytes; throws std::runtime_error when libzip fails.
std::string MakePackage(const std::vector<MakerEntry>& entries);

// Every file and folder under `folder` (links left out), named relative to
// it with '/', folders first as "name/", with their modes.
std::vector<MakerEntry> EntriesOfFolder(const std::filesystem::path& folder);

}  // namespace packagemaker
