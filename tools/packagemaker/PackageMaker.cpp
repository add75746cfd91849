/*
 * Builds zip archive bytes in memory with libzip from a list of entries, and gathers a folder's
 * files and folders as such entries. MakePackage opens an archive over an in-memory buffer source,
 * adds each entry as a folder or a file with its compression, encryption and external attributes,
 * closes the archive so libzip writes into the buffer, then reopens the buffer to read the bytes
 * back. EntriesOfFolder reads every item with lstat and sorts the result by name, so a folder's
 * "name/" comes before its own contents. Every libzip failure becomes a std::runtime_error through
 * Check.
 */
#include "PackageMaker.h"

#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace packagemaker {

namespace {

// With no archive the message ends in "zip", since there is no archive whose last error could be
// quoted.
void Check(bool ok, zip_t* archive, const std::string& what) {
    if (!ok) throw std::runtime_error("package maker: " + what + ": " + (archive ? zip_strerror(archive) : "zip"));
}

}  // namespace

std::string MakePackage(const std::vector<MakerEntry>& entries) {
    // libzip writes no file for an archive without entries: the bare end
    // record is an empty archive.
    if (entries.empty()) return std::string("PK\x05\x06", 4) + std::string(18, '\0');
    // The buffer is ours and, while it is open, the archive's: each holds a
    // reference, and a refused entry throws with both released.
    zip_error_t error;
    zip_error_init(&error);
    // An empty, growable buffer that zip_close fills; the unique_ptr drops our reference on every
    // exit.
    const std::unique_ptr<zip_source_t, decltype(&zip_source_free)> target(
        zip_source_buffer_create(nullptr, 0, 0, &error), zip_source_free);
    Check(target != nullptr, nullptr, "buffer");
    // zip_close releases the archive's reference, so without this extra one the buffer would be
    // gone before the bytes are read back.
    zip_source_keep(target.get());
    std::unique_ptr<zip_t, decltype(&zip_discard)> archive(zip_open_from_source(target.get(), ZIP_TRUNCATE, &error),
                                                           zip_discard);
    // A failed open takes no reference, so the one added by zip_source_keep is dropped here and
    // the unique_ptr drops the last.
    if (!archive) zip_source_free(target.get());
    Check(archive != nullptr, nullptr, "open");
    for (const MakerEntry& entry : entries) {
        zip_int64_t index = -1;
        // Only a name ending in '/' with no data becomes a folder entry; such a name with data is
        // added as a file.
        if (!entry.name.empty() && entry.name.back() == '/' && entry.data.empty()) {
            index = zip_dir_add(archive.get(), entry.name.c_str(), ZIP_FL_ENC_UTF_8);
        } else {
            // With freep 0 the source reads the caller's bytes in place, so entries must outlive
            // zip_close below.
            zip_source_t* source = zip_source_buffer(archive.get(), entry.data.data(), entry.data.size(), 0);
            Check(source != nullptr, archive.get(), "entry " + entry.name);
            // ZIP_FL_OVERWRITE makes a repeated name replace the earlier entry rather than fail.
            index = zip_file_add(archive.get(), entry.name.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
            // A source the archive did not take is still ours to free.
            if (index < 0) zip_source_free(source);
        }
        Check(index >= 0, archive.get(), "entry " + entry.name);
        const auto at = static_cast<zip_uint64_t>(index);
        if (entry.store)
            Check(zip_set_file_compression(archive.get(), at, ZIP_CM_STORE, 0) == 0, archive.get(), "store");
        // The archive's password rather than one per entry: libzip 1.7
        // does not free an entry's copy once the archive is written.
        if (entry.encrypt)
            Check(zip_set_default_password(archive.get(), "secret") == 0 &&
                      zip_file_set_encryption(archive.get(), at, ZIP_EM_AES_256, nullptr) == 0,
                  archive.get(), "encryption");
        // Unix modes go in the upper 16 bits: a regular file 0100644 (0x81A4) becomes 0x81A40000.
        // Without a mode the entry is marked DOS with no attributes.
        if (entry.mode)
            Check(zip_file_set_external_attributes(archive.get(), at, 0, ZIP_OPSYS_UNIX,
                                                   static_cast<zip_uint32_t>(*entry.mode) << 16) == 0,
                  archive.get(), "mode");
        else
            Check(zip_file_set_external_attributes(archive.get(), at, 0, ZIP_OPSYS_DOS, 0) == 0, archive.get(),
                  "attributes");
    }
    // On failure the archive stays open, and zip_discard through the unique_ptr frees it.
    Check(zip_close(archive.get()) == 0, archive.get(), "close");
    archive.release();  // closed, and freed with it
    zip_stat_t stat;
    zip_stat_init(&stat);
    // The stat gives the size libzip wrote; the source must be opened before it can be read.
    Check(zip_source_stat(target.get(), &stat) == 0 && zip_source_open(target.get()) == 0, nullptr, "result");
    std::string bytes(static_cast<std::size_t>(stat.size), '\0');
    const zip_int64_t read = zip_source_read(target.get(), bytes.data(), bytes.size());
    zip_source_close(target.get());
    // A short read throws rather than returning a truncated package.
    Check(read == static_cast<zip_int64_t>(bytes.size()), nullptr, "read back");
    return bytes;
}

std::vector<MakerEntry> EntriesOfFolder(const std::filesystem::path& folder) {
    std::vector<MakerEntry> entries;
    for (const auto& item : std::filesystem::recursive_directory_iterator(folder)) {
        struct stat info {};
        // lstat sees a link itself rather than its target, so links are skipped; items that cannot
        // be read are skipped too.
        if (::lstat(item.path().c_str(), &info) != 0 || S_ISLNK(info.st_mode)) continue;
        MakerEntry entry;
        entry.name = std::filesystem::relative(item.path(), folder).generic_string();
        // The whole st_mode, type bits included, so folders and files keep their kind in the Unix
        // attributes.
        entry.mode = info.st_mode;
        if (S_ISDIR(info.st_mode)) {
            entry.name += '/';
        } else if (S_ISREG(info.st_mode)) {
            std::ifstream in(item.path(), std::ios::binary);
            std::ostringstream data;
            data << in.rdbuf();
            entry.data = data.str();
        } else {
            // Sockets, pipes and devices are left out.
            continue;
        }
        entries.push_back(std::move(entry));
    }
    std::sort(entries.begin(), entries.end(), [](const MakerEntry& a, const MakerEntry& b) { return a.name < b.name; });
    return entries;
}

}  // namespace packagemaker
