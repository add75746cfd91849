// Addresses the downloader takes and the file name a download is saved under.
#pragma once

#include <string>
#include <string_view>

namespace download {

// True for an http or https address (scheme in any case) that libcurl parses
// and that holds no blank or control character.
bool IsDownloadUrl(std::string_view url);

// True when `url` is https.
bool IsHttpsUrl(std::string_view url);

// The file name of a download: the last segment of the address's path,
// percent-decoded; "index.html" when the path names no file. Empty (refused)
// for "." and "..", and for names holding a separator, a NUL or another
// control character, or for an address IsDownloadUrl refuses.
std::string PackageFileName(std::string_view url);

}  // namespace download
