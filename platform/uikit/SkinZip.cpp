/*
 * Opens the archive read-only, locates the entry by name without regard to case, checks its size
 * against zero and maxSize, and reads it whole into bytes. Both libzip handles sit in unique_ptrs,
 * so every early return closes them, and zip_discard closes the archive without writing anything
 * back.
 */
#include "platform/uikit/SkinZip.h"

#include <zip.h>

#include <memory>

#include "platform/win/TextCodec.h"

namespace ui {

bool SkinZip::readEntry(const std::wstring& zipPath, const std::wstring& entry, size_t maxSize, std::string& bytes,
                        std::wstring& error) {
    bytes.clear();
    int openError = 0;
    std::unique_ptr<zip_t, decltype(&zip_discard)> archive(
        zip_open(win::WideToUtf8(zipPath).c_str(), ZIP_RDONLY, &openError), zip_discard);
    if (!archive) {
        error = L"Error opening zip file";
        return false;
    }
    std::string name = win::WideToUtf8(entry);
    // Names inside zip archives use forward slashes, so Windows-style separators are turned into
    // them before the lookup.
    for (char& c : name) {
        if (c == '\\') c = '/';
    }
    zip_int64_t index = zip_name_locate(archive.get(), name.c_str(), ZIP_FL_NOCASE);
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (index < 0 || zip_stat_index(archive.get(), static_cast<zip_uint64_t>(index), 0, &stat) != 0 ||
        !(stat.valid & ZIP_STAT_SIZE)) {
        error = L"Could not find ziped file";
        return false;
    }
    if (stat.size == 0) {
        error = L"File is empty";
        return false;
    }
    if (stat.size > maxSize) {
        error = L"File too large";
        return false;
    }
    std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(
        zip_fopen_index(archive.get(), static_cast<zip_uint64_t>(index), 0), zip_fclose);
    bytes.resize(static_cast<size_t>(stat.size));
    // A short read counts as failure too, and bytes is cleared so a caller never sees a partial
    // entry.
    if (!file || zip_fread(file.get(), bytes.data(), stat.size) != static_cast<zip_int64_t>(stat.size)) {
        bytes.clear();
        error = L"Could not unzip file";
        return false;
    }
    return true;
}

}  // namespace ui
