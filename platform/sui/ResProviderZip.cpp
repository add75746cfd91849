/*
 * Opens a zip package from a file or from bytes it keeps, reads and parses its index, then serves
 * resources by looking up an entry path in the index and reading that entry. Both Init paths build
 * a zip source and go through Open. Every read goes through ReadEntry, which refuses entries that
 * are missing, oversized, enciphered in an unknown way, short or failing their CRC, and reports
 * why for the caller to log.
 */
#include "platform/sui/ResProviderZip.h"

#include <zlib.h>

#include "platform/sui/Log.h"
#include "platform/win/TextCodec.h"

namespace sui {

SResProviderZip::~SResProviderZip() {
    if (m_zip) zip_discard(m_zip);
}

bool SResProviderZip::Init(const std::wstring& path, const std::string& password) {
    m_path = path;
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_file_create(win::WideToUtf8(path).c_str(), 0, -1, &error);
    // The error detail is dropped; a failure is logged with the path only.
    zip_error_fini(&error);
    if (!source) {
        LogLine(L"package cannot be opened: " + path);
        return false;
    }
    return Open(source, password);
}

bool SResProviderZip::InitFromMemory(std::string bytes, const std::string& password) {
    // The buffer source reads these bytes in place, so m_memory must stay unchanged while the zip
    // is open.
    m_memory = std::move(bytes);
    m_path = L"(memory)";
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(m_memory.data(), m_memory.size(), 0, &error);
    zip_error_fini(&error);
    if (!source) return false;
    return Open(source, password);
}

bool SResProviderZip::Open(zip_source_t* source, const std::string& password) {
    zip_error_t error;
    zip_error_init(&error);
    m_zip = zip_open_from_source(source, ZIP_RDONLY, &error);
    zip_error_fini(&error);
    if (!m_zip) {
        // When zip_open_from_source fails the source is still the caller's, so it is freed here.
        zip_source_free(source);
        LogLine(L"package is not a zip: " + m_path);
        return false;
    }
    if (!password.empty()) zip_set_default_password(m_zip, password.c_str());
    std::string index, why;
    // A package without a readable, valid index is closed again, leaving m_zip null so every later
    // read fails at once.
    if (!ReadEntry(ResIndex::kEntryName, index, why) || !m_index.Parse(index)) {
        LogLine(L"package refused, its index " + win::Utf8ToWide(why.empty() ? "is not a resource index" : why) +
                L": " + m_path);
        zip_discard(m_zip);
        m_zip = nullptr;
        return false;
    }
    return true;
}

bool SResProviderZip::ReadEntry(const std::string& entry, std::string& bytes, std::string& why) const {
    if (!m_zip) return false;
    zip_stat_t st;
    zip_stat_init(&st);
    const zip_uint64_t need = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_CRC;
    if (zip_stat(m_zip, entry.c_str(), 0, &st) != 0 || (st.valid & need) != need) {
        why = "is missing";
        return false;
    }
    // The ratio test allows (comp_size + 1) * kMaxRatio bytes, so a 99-byte stored entry may
    // inflate to at most 20000 bytes; the + 1 lets an entry stored in zero bytes still be empty
    // and pass.
    if (st.size > kMaxEntrySize || st.size > (st.comp_size + 1) * kMaxRatio) {
        why = "is too large";
        return false;
    }
    // Refused before opening: the zip library leaks what it set up for an
    // entry whose cipher it does not know.
    if ((st.valid & ZIP_STAT_ENCRYPTION_METHOD) && st.encryption_method != ZIP_EM_NONE &&
        !zip_encryption_method_supported(st.encryption_method, 0)) {
        why = "is enciphered in an unknown way";
        return false;
    }
    zip_file_t* file = zip_fopen_index(m_zip, st.index, 0);
    if (!file) {
        why = "cannot be opened (wrong password or damaged)";
        return false;
    }
    // Read one byte past the declared size: an entry that inflates to more
    // than its header says is refused rather than trusted.
    std::string data(static_cast<size_t>(st.size) + 1, '\0');
    zip_int64_t got = zip_fread(file, data.data(), data.size());
    zip_fclose(file);
    // A short read, or one that reached the extra byte, means the data disagrees with its header.
    if (got < 0 || static_cast<zip_uint64_t>(got) != st.size) {
        why = "is damaged";
        return false;
    }
    data.resize(static_cast<size_t>(got));
    // The CRC is computed over the bytes as read, after decryption and inflation, and compared
    // with the header's value.
    uLong crc = crc32(0L, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size()));
    if (crc != st.crc) {
        why = "fails its check (wrong password or damaged)";
        return false;
    }
    bytes = std::move(data);
    return true;
}

// Answers from the index alone; the entry is not opened, so a listed but unreadable entry still
// counts.
bool SResProviderZip::HasResource(const std::wstring& type, const std::wstring& name) const {
    return m_index.Find(type, name) != nullptr;
}

bool SResProviderZip::GetRawBuffer(const std::wstring& type, const std::wstring& name, std::string& bytes) const {
    const std::string* entry = m_index.Find(type, name);
    if (!entry) return false;
    std::string why;
    if (ReadEntry(*entry, bytes, why)) return true;
    LogLine("package entry " + *entry + " " + why + ": " + win::WideToUtf8(m_path));
    return false;
}

}  // namespace sui
