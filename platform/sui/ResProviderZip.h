// Resources from a zip package, possibly encrypted with a password; entries
// are found through the package's resource index (ResIndex.h).
//
// Limits: an entry holds at most kMaxEntrySize bytes once inflated, and its
// inflated size may be at most kMaxRatio times its stored size. Every entry read is checked against
// its CRC, so a wrong password whose check byte happens to match is still
// refused.
#pragma once

#include <zip.h>

#include <cstddef>
#include <string>

#include "platform/sui/ResIndex.h"
#include "platform/sui/ResProvider.h"

namespace sui {

class SResProviderZip : public IResProvider {
public:
    static constexpr size_t kMaxEntrySize = 16u << 20;
    static constexpr unsigned kMaxRatio = 200;

    SResProviderZip() = default;
    ~SResProviderZip() override;
    SResProviderZip(const SResProviderZip&) = delete;
    SResProviderZip& operator=(const SResProviderZip&) = delete;

    // Opens the package at `path` (a file) with `password` (empty: entries
    // must be unencrypted; unencrypted entries are read as they are whatever
    // the password) and reads its index. False, with one log line, when the
    // file is missing, not a zip, or its index cannot be read.
    bool Init(const std::wstring& path, const std::string& password);
    // The same over bytes in memory (kept by the provider).
    bool InitFromMemory(std::string bytes, const std::string& password);

    bool HasResource(const std::wstring& type, const std::wstring& name) const override;
    bool GetRawBuffer(const std::wstring& type, const std::wstring& name, std::string& bytes) const override;

private:
    // False with the reason; the caller logs it.
    bool ReadEntry(const std::string& entry, std::string& bytes, std::string& why) const;
    bool Open(zip_source_t* source, const std::string& password);

    zip_t* m_zip = nullptr;
    std::string m_memory;
    std::wstring m_path;
    ResIndex m_index;
};

}  // namespace sui
