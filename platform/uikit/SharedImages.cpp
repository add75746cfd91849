/*
 * Keeps one process-wide table from file path to decoded cairo surface, guarded by a single mutex,
 * in which each entry holds one reference of its own. AcquireSharedImage stamps the file, reuses
 * the entry when the stamp matches, or decodes the file and replaces the entry, and hands out a
 * further reference either way. ReleaseSharedImage drops the caller's reference and, when only the
 * table's own is left, drops that too and erases the entry.
 */
#include "platform/uikit/SharedImages.h"

#include <sys/stat.h>

#include <map>
#include <mutex>

#include "platform/uikit/RenderEngine.h"
#include "platform/win/TextCodec.h"

namespace ui {

namespace {

// What the picture was decoded from: a file rewritten in place is decoded
// again.
struct FileStamp {
    timespec modified{};
    off_t size = -1;

    bool operator==(const FileStamp& other) const {
        return modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec &&
               size == other.size;
    }
};

struct Entry {
    cairo_surface_t* image = nullptr;  // the table's own reference
    FileStamp stamp;
};

struct Table {
    std::mutex mutex;
    std::map<std::wstring, Entry> entries;
};

Table& SharedTable() {
    static Table table;
    return table;
}

FileStamp StampOf(const std::wstring& path) {
    struct stat info {};
    // A failed stat gives the default stamp with size -1, which never equals a stamp stored after
    // a successful stat, so a vanished file is decoded again and yields nullptr.
    if (stat(win::WideToUtf8(path).c_str(), &info) != 0) return {};
    return {info.st_mtim, info.st_size};
}

}  // namespace

cairo_surface_t* AcquireSharedImage(const std::wstring& path) {
    Table& table = SharedTable();
    // The file is stamped before the lock is taken, so other threads are not held up by the disk.
    const FileStamp stamp = StampOf(path);
    std::lock_guard lock(table.mutex);
    auto it = table.entries.find(path);
    if (it != table.entries.end() && it->second.stamp == stamp) return cairo_surface_reference(it->second.image);
    cairo_surface_t* image = CRenderEngine::LoadImageFile(path);
    // A failed decode returns before touching the table, so a stale entry stays in place.
    if (!image) return nullptr;
    if (it != table.entries.end()) {
        // Only the table's reference is dropped; references handed out earlier keep the old
        // surface alive until they are released.
        cairo_surface_destroy(it->second.image);
        table.entries.erase(it);
    }
    table.entries.emplace(path, Entry{image, stamp});
    return cairo_surface_reference(image);
}

void ReleaseSharedImage(cairo_surface_t* image) {
    if (!image) return;
    Table& table = SharedTable();
    std::lock_guard lock(table.mutex);
    // The caller's reference goes first, so a count of 1 below means the table alone holds it; for
    // example, two windows give a count of 3, the first release leaves 2, the second leaves 1 and
    // frees the picture.
    cairo_surface_destroy(image);
    // Left with the table's reference alone, no window shows it any more.
    for (auto it = table.entries.begin(); it != table.entries.end(); ++it) {
        if (it->second.image != image) continue;
        if (cairo_surface_get_reference_count(image) == 1) {
            cairo_surface_destroy(image);
            table.entries.erase(it);
        }
        // A surface no longer in the table (replaced after a reload) was freed by the caller's
        // destroy above.
        return;
    }
}

}  // namespace ui
