// Downloading an address to a file.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>

namespace win {

// Fetches an http, https or file address (redirects are followed, to http
// and https only; certificates are verified) into `path`. The data goes to a
// temporary file beside `path` that replaces it only when the whole transfer
// succeeded, so `path` never holds a partial file. True only then; an HTTP
// error status, a stalled or failed transfer, another scheme or a file that
// cannot be written give false, with `path` untouched.
bool DownloadToFile(const std::wstring& url, const std::wstring& path);

// Bounds for one transfer; zero means no bound of that kind.
struct DownloadLimits {
    long seconds = 0;  // the whole transfer, connecting included
    std::uint64_t maxBytes = 0;
    // When set, the transfer is given up (Failed) within about a second of
    // it turning true.
    const std::atomic<bool>* abandon = nullptr;
};

enum class DownloadResult { Done, Failed, TimedOut, TooLarge };

// As above, within `limits`: a transfer that runs out of time or grows past
// the byte bound is abandoned and leaves `path` untouched.
DownloadResult DownloadToFile(const std::wstring& url, const std::wstring& path, const DownloadLimits& limits);

}  // namespace win
