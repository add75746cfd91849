// Downloading an address to a file.
#pragma once

#include <string>

namespace win {

// Fetches an http, https or file address (redirects are followed, to http
// and https only; certificates are verified) into `path`. The data goes to a
// temporary file beside `path` that replaces it only when the whole transfer
// succeeded, so `path` never holds a partial file. True only then; an HTTP
// error status, a stalled or failed transfer, another scheme or a file that
// cannot be written give false, with `path` untouched.
bool DownloadToFile(const std::wstring& url, const std::wstring& path);

}  // namespace win
