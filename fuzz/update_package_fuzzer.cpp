// Zip bytes through the package check and unpacking into a sink that only
// records, so nothing reaches the disk.
#include "PackageArchive.h"
#include "PackageNames.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

class CountingSink : public update::PackageSink {
public:
    bool directory(const update::PackageEntry& entry) override { return check(entry); }
    bool beginFile(const update::PackageEntry& entry) override
    {
        m_left = entry.size;
        return check(entry);
    }
    bool write(const char*, std::size_t length) override
    {
        if (length > m_left)
            std::abort();
        m_left -= length;
        return true;
    }
    bool endFile() override { return true; }

private:
    static bool check(const update::PackageEntry& entry)
    {
        if (!update::IsSafeEntryName(entry.path) || (entry.mode && (*entry.mode & ~0777u)))
            std::abort();
        return true;
    }

    std::uint64_t m_left = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string reason;
    const auto archive =
        update::PackageArchive::fromBytes(std::string_view(reinterpret_cast<const char*>(data), size), reason);
    if (!archive)
        return 0;
    // Bombs are refused by the caller's free-space check; keep runs short.
    if (archive->unpackedSize() > (64u << 20))
        return 0;
    CountingSink sink;
    archive->unpack(sink, reason);
    return 0;
}
