// An update package (a zip archive, libzip) checked before anything of it is
// written: every entry name stays inside the installation, nothing is
// encrypted, links, devices and duplicates are refused, and the unpacked
// total is known. Unpacking reads every entry to its end, so every CRC is
// checked, and hands the bytes to a sink.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace update {

struct PackageEntry {
    std::uint64_t index = 0;
    std::string path;  // the name without a trailing '/'
    bool directory = false;
    std::uint64_t size = 0;      // unpacked, as the archive declares it
    std::optional<mode_t> mode;  // permission bits (no setuid, setgid, sticky); none when the archive keeps none
};

// Where unpacked entries go. Every call returns false to stop unpacking.
class PackageSink {
public:
    virtual ~PackageSink() = default;
    virtual bool directory(const PackageEntry& entry) = 0;
    virtual bool beginFile(const PackageEntry& entry) = 0;
    virtual bool write(const char* data, std::size_t length) = 0;
    virtual bool endFile() = 0;
};

class PackageArchive {
public:
    ~PackageArchive();
    PackageArchive(const PackageArchive&) = delete;
    PackageArchive& operator=(const PackageArchive&) = delete;

    // Opens and checks the archive; nothing and a reason when it does not
    // open or an entry is refused.
    static std::unique_ptr<PackageArchive> open(const std::string& path, std::string& reason);
    static std::unique_ptr<PackageArchive> fromBytes(std::string_view bytes, std::string& reason);

    const std::vector<PackageEntry>& entries() const { return m_entries; }
    // The declared unpacked size of all entries.
    std::uint64_t unpackedSize() const { return m_unpackedSize; }

    // Reads every entry in order into the sink; false and a reason on a
    // damaged entry (CRC, length other than declared) or when the sink stops.
    bool unpack(PackageSink& sink, std::string& reason);

    // Limits past which a package is refused outright.
    static constexpr std::uint64_t kLargestUnpacked = 8ull << 30;
    static constexpr std::uint64_t kMostEntries = 200000;

private:
    struct Handle;
    explicit PackageArchive(std::unique_ptr<Handle> handle);
    bool check(std::string& reason);

    std::unique_ptr<Handle> m_handle;
    std::vector<PackageEntry> m_entries;
    std::uint64_t m_unpackedSize = 0;
};

}  // namespace update
