// Update packages through the package check and unpacking into a sink that
// only records, so nothing reaches the disk.
//
// An input starting with "PK" is taken as the archive's bytes. Any other
// input describes the entries of an archive, which the package maker writes,
// so that mutations reach the check rather than the zip reader's refusal:
//   byte 0      XOR applied to one byte of the written archive (0: none)
//   bytes 1-2   that byte's offset (big-endian, modulo the archive's size)
//   then entries separated by '\0', each:
//     flags     bit 0 stored, bit 1 encrypted, bit 2 a Unix mode follows
//     [mode]    two bytes, big-endian: file type and permission bits
//     name '\n' data
// An undamaged archive the check accepts must unpack to exactly what was
// packed (when every name is UTF-8: the zip reader takes other names as
// code page 437 and converts them).
#include "PackageArchive.h"
#include "PackageMaker.h"
#include "PackageNames.h"
#include "platform/win/TextCodec.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

struct Unpacked {
    std::string data;
    std::optional<mode_t> mode;
    bool directory = false;
};

class RecordingSink : public update::PackageSink {
public:
    bool directory(const update::PackageEntry& entry) override {
        check(entry);
        m_unpacked[entry.path] = {{}, entry.mode, true};
        return true;
    }
    bool beginFile(const update::PackageEntry& entry) override {
        check(entry);
        m_left = entry.size;
        m_current = &m_unpacked[entry.path];
        *m_current = {{}, entry.mode, false};
        return true;
    }
    bool write(const char* data, std::size_t length) override {
        if (length > m_left) std::abort();
        m_left -= length;
        m_current->data.append(data, length);
        return true;
    }
    bool endFile() override { return true; }

    const std::map<std::string, Unpacked>& unpacked() const { return m_unpacked; }

private:
    static void check(const update::PackageEntry& entry) {
        if (!update::IsSafeEntryName(entry.path) || (entry.mode && (*entry.mode & ~0777u))) std::abort();
    }

    std::map<std::string, Unpacked> m_unpacked;
    Unpacked* m_current = nullptr;
    std::uint64_t m_left = 0;
};

std::vector<packagemaker::MakerEntry> ReadEntries(std::string_view input) {
    std::vector<packagemaker::MakerEntry> entries;
    while (!input.empty()) {
        const std::size_t end = input.find('\0');
        std::string_view record = input.substr(0, end);
        input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
        if (record.empty()) continue;
        const auto flags = static_cast<unsigned char>(record[0]);
        record.remove_prefix(1);
        packagemaker::MakerEntry entry;
        entry.store = flags & 1;
        entry.encrypt = flags & 2;
        if ((flags & 4) && record.size() >= 2) {
            entry.mode =
                static_cast<mode_t>(static_cast<unsigned char>(record[0]) << 8 | static_cast<unsigned char>(record[1]));
            record.remove_prefix(2);
        }
        const std::size_t newline = record.find('\n');
        entry.name = record.substr(0, newline);
        if (newline != std::string_view::npos) entry.data = record.substr(newline + 1);
        entries.push_back(std::move(entry));
    }
    return entries;
}

// What an accepted package holds: plain names inside the installation, each
// once, no file also used as a folder, no link, device or pipe.
void CheckAccepted(const std::vector<update::PackageEntry>& entries) {
    std::set<std::string> paths, files;
    for (const update::PackageEntry& entry : entries) {
        if (!update::IsSafeEntryName(entry.path) || !paths.insert(entry.path).second) std::abort();
        if (!entry.directory) files.insert(entry.path);
    }
    for (const std::string& path : paths) {
        for (std::size_t slash = path.find('/'); slash != std::string::npos; slash = path.find('/', slash + 1)) {
            if (files.count(path.substr(0, slash))) std::abort();
        }
    }
}

// An undamaged package unpacks to what the maker was given: the last entry
// of each name, its bytes and its permission bits.
void CheckUnpacked(const std::vector<packagemaker::MakerEntry>& made, const std::map<std::string, Unpacked>& unpacked) {
    std::map<std::string, const packagemaker::MakerEntry*> last;
    for (const packagemaker::MakerEntry& entry : made) last[entry.name] = &entry;
    if (last.size() != unpacked.size()) std::abort();
    for (const auto& [name, entry] : last) {
        const auto found = unpacked.find(update::EntryPath(name));
        if (found == unpacked.end()) std::abort();
        const Unpacked& result = found->second;
        const bool directory = name.ends_with('/') || (entry->mode && S_ISDIR(*entry->mode));
        const mode_t permissions = entry->mode ? *entry->mode & 0777 : 0;
        if (result.directory != directory || result.data != entry->data ||
            result.mode.has_value() != (permissions != 0) || (result.mode && *result.mode != permissions))
            std::abort();
    }
}

void Check(std::string_view bytes, const std::vector<packagemaker::MakerEntry>* made) {
    std::string reason;
    const auto archive = update::PackageArchive::fromBytes(bytes, reason);
    if (!archive) {
        if (reason.empty()) std::abort();
        return;
    }
    CheckAccepted(archive->entries());
    // Bombs are refused by the caller's free-space check; keep runs short.
    if (archive->unpackedSize() > (64u << 20)) return;
    RecordingSink sink;
    const bool unpacked = archive->unpack(sink, reason);
    if (made) {
        if (!unpacked) std::abort();
        CheckUnpacked(*made, sink.unpacked());
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    if (input.starts_with("PK") || input.size() < 3) {
        Check(input, nullptr);
        return 0;
    }
    const auto damage = static_cast<unsigned char>(input[0]);
    const std::size_t offset = static_cast<unsigned char>(input[1]) << 8 | static_cast<unsigned char>(input[2]);
    const std::vector<packagemaker::MakerEntry> entries = ReadEntries(input.substr(3));
    std::string bytes;
    try {
        bytes = packagemaker::MakePackage(entries);
    } catch (const std::runtime_error&) {
        return 0;  // entries the zip library will not write (a folder added twice)
    }
    if (damage != 0) bytes[offset % bytes.size()] = static_cast<char>(bytes[offset % bytes.size()] ^ damage);
    bool known = damage == 0;
    for (const packagemaker::MakerEntry& entry : entries) known = known && win::IsValidUtf8(entry.name);
    Check(bytes, known ? &entries : nullptr);
    return 0;
}
