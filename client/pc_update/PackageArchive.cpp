/*
 * Wraps a libzip archive opened from a file or from bytes in memory, and refuses it unless check
 * passes every entry. Both factories build a Handle, wrap it and run check, which fills m_entries
 * and m_unpackedSize. unpack then walks m_entries in archive order: folders go to the sink's
 * directory call, and files go through beginFile, write calls and endFile. The Handle owns the
 * zip_t and, for fromBytes, the bytes the archive reads from.
 */
#include "PackageArchive.h"

#include "PackageNames.h"

#include <sys/stat.h>
#include <zip.h>

#include <set>

namespace update {

struct PackageArchive::Handle {
    // The buffer source reads these bytes in place. Members are destroyed after the destructor
    // body, so zip_discard runs while they still exist.
    std::string bytes;  // the archive in memory, when it came as bytes
    zip_t* archive = nullptr;

    ~Handle() {
        // zip_discard closes the archive without writing anything back.
        if (archive) zip_discard(archive);
    }
};

namespace {

std::string ErrorText(int code) {
    zip_error_t error;
    // Turns a libzip error code into its message text.
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

}  // namespace

PackageArchive::PackageArchive(std::unique_ptr<Handle> handle) : m_handle(std::move(handle)) {}

PackageArchive::~PackageArchive() = default;

std::unique_ptr<PackageArchive> PackageArchive::open(const std::string& path, std::string& reason) {
    int code = 0;
    auto handle = std::make_unique<Handle>();
    // ZIP_CHECKCONS makes libzip run extra consistency checks on the archive when it opens.
    handle->archive = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!handle->archive) {
        reason = "the package is no zip archive: " + ErrorText(code);
        return nullptr;
    }
    std::unique_ptr<PackageArchive> package(new PackageArchive(std::move(handle)));
    if (!package->check(reason)) return nullptr;
    return package;
}

std::unique_ptr<PackageArchive> PackageArchive::fromBytes(std::string_view bytes, std::string& reason) {
    auto handle = std::make_unique<Handle>();
    // The bytes are copied into the Handle, so the archive does not depend on the caller's view
    // staying alive.
    handle->bytes.assign(bytes);
    zip_error_t error;
    zip_error_init(&error);
    // With freep 0, libzip never frees the buffer; the Handle owns it.
    zip_source_t* source = zip_source_buffer_create(handle->bytes.data(), handle->bytes.size(), 0, &error);
    if (source) handle->archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!handle->archive) {
        reason = std::string("the package is no zip archive: ") + zip_error_strerror(&error);
        // After a failed open the source still belongs to the caller and is freed here; after a
        // successful open the archive owns it.
        if (source) zip_source_free(source);
        zip_error_fini(&error);
        return nullptr;
    }
    zip_error_fini(&error);
    std::unique_ptr<PackageArchive> package(new PackageArchive(std::move(handle)));
    if (!package->check(reason)) return nullptr;
    return package;
}

bool PackageArchive::check(std::string& reason) {
    zip_t* archive = m_handle->archive;
    // A negative count is an error and zero is an empty archive; both are refused.
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    if (count <= 0) {
        reason = "the package holds nothing";
        return false;
    }
    if (static_cast<std::uint64_t>(count) > kMostEntries) {
        reason = "the package holds too many entries";
        return false;
    }
    std::set<std::string> paths;
    std::set<std::string> files;
    for (zip_uint64_t i = 0; i < static_cast<zip_uint64_t>(count); ++i) {
        zip_stat_t stat;
        zip_stat_init(&stat);
        // Name and size must be known, because the path and the size total depend on them.
        if (zip_stat_index(archive, i, 0, &stat) != 0 || !(stat.valid & ZIP_STAT_NAME) ||
            !(stat.valid & ZIP_STAT_SIZE)) {
            reason = "an entry of the package cannot be read";
            return false;
        }
        const std::string name = stat.name;
        if (!IsSafeEntryName(name)) {
            reason = "the package names a file outside the installation: " + name;
            return false;
        }
        if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) && stat.encryption_method != ZIP_EM_NONE) {
            reason = "the package holds an encrypted entry: " + name;
            return false;
        }
        if ((stat.valid & ZIP_STAT_COMP_METHOD) && !zip_compression_method_supported(stat.comp_method, 0)) {
            reason = "the package uses an unknown compression: " + name;
            return false;
        }
        PackageEntry entry;
        entry.index = i;
        entry.path = EntryPath(name);
        entry.directory = name.ends_with('/');
        entry.size = stat.size;
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        // Only entries made on Unix carry a file type and mode in the upper 16 bits of the
        // external attributes; other entries skip these checks and keep no mode.
        if (zip_file_get_external_attributes(archive, i, 0, &system, &attributes) == 0 && system == ZIP_OPSYS_UNIX) {
            // For example, attributes 0x81A40000 give mode 0100644: a regular file with permission
            // bits 0644.
            const mode_t unixMode = static_cast<mode_t>(attributes >> 16);
            const mode_t type = unixMode & S_IFMT;
            if (type == S_IFLNK) {
                reason = "the package holds a link: " + name;
                return false;
            }
            // A type of 0 passes, and the name's trailing '/' alone then decides between folder
            // and file.
            if (type != 0 && type != S_IFREG && type != S_IFDIR) {
                reason = "the package holds a device or pipe: " + name;
                return false;
            }
            if (type == S_IFREG && entry.directory) {
                reason = "an entry of the package is both file and folder: " + name;
                return false;
            }
            if (type == S_IFDIR) entry.directory = true;
            // Masking with 0777 drops setuid, setgid and sticky; a mode with no permission bits
            // leaves mode unset.
            if (unixMode & 0777) entry.mode = unixMode & 0777;
        }
        if (entry.directory && entry.size != 0) {
            reason = "a folder entry of the package holds data: " + name;
            return false;
        }
        // Paths are compared with the trailing '/' removed, so "a" and "a/" count as the same
        // name.
        if (!paths.insert(entry.path).second) {
            reason = "the package names a file twice: " + entry.path;
            return false;
        }
        if (!entry.directory) files.insert(entry.path);
        // Written as a subtraction so the sum cannot overflow: m_unpackedSize never exceeds
        // kLargestUnpacked, so the right side never goes below zero.
        if (entry.size > kLargestUnpacked - m_unpackedSize) {
            reason = "the package unpacks to more than can be installed";
            return false;
        }
        m_unpackedSize += entry.size;
        m_entries.push_back(std::move(entry));
    }
    // This is a second pass because a file may come after an entry that uses it as a folder. For
    // "a/b/c", the prefixes "a" and "a/b" are each looked up among the files.
    for (const PackageEntry& entry : m_entries) {
        for (std::size_t slash = entry.path.find('/'); slash != std::string::npos;
             slash = entry.path.find('/', slash + 1)) {
            if (files.count(entry.path.substr(0, slash))) {
                reason = "the package uses a file as a folder: " + entry.path;
                return false;
            }
        }
    }
    return true;
}

bool PackageArchive::unpack(PackageSink& sink, std::string& reason) {
    // One 64 KiB buffer is reused for every file.
    std::string buffer(64 * 1024, '\0');
    for (const PackageEntry& entry : m_entries) {
        if (entry.directory) {
            if (!sink.directory(entry)) {
                reason = "cannot make the folder " + entry.path;
                return false;
            }
            continue;
        }
        zip_file_t* file = zip_fopen_index(m_handle->archive, entry.index, 0);
        if (!file) {
            reason = "cannot read " + entry.path + ": " + zip_strerror(m_handle->archive);
            return false;
        }
        if (!sink.beginFile(entry)) {
            zip_fclose(file);
            reason = "cannot write " + entry.path;
            return false;
        }
        std::uint64_t read = 0;
        // Reading each entry to its end is what makes libzip compare the CRC; a mismatch shows as
        // a failed read or a failed close.
        for (;;) {
            const zip_int64_t n = zip_fread(file, buffer.data(), buffer.size());
            if (n < 0) {
                reason = "the package is damaged at " + entry.path + ": " + zip_file_strerror(file);
                zip_fclose(file);
                return false;
            }
            if (n == 0) break;
            read += static_cast<std::uint64_t>(n);
            // The running total is checked on every block, so an entry that inflates past its
            // declared size stops before the surplus reaches the sink.
            if (read > entry.size) {
                reason = "the package is damaged at " + entry.path + ": longer than declared";
                zip_fclose(file);
                return false;
            }
            if (!sink.write(buffer.data(), static_cast<std::size_t>(n))) {
                zip_fclose(file);
                reason = "cannot write " + entry.path;
                return false;
            }
        }
        const int closed = zip_fclose(file);
        // A short read fails too, so the sink gets exactly the declared size of every completed
        // file. A file that fails after beginFile never gets an endFile.
        if (closed != 0 || read != entry.size) {
            reason = "the package is damaged at " + entry.path +
                     (closed != 0 ? ": " + ErrorText(closed) : std::string(": shorter than declared"));
            return false;
        }
        if (!sink.endFile()) {
            reason = "cannot write " + entry.path;
            return false;
        }
    }
    return true;
}

}  // namespace update
