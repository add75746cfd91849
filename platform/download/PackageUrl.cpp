#include "platform/download/PackageUrl.h"

#include <curl/curl.h>

#include <memory>

namespace download {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        const char c = text[i];
        const char lower = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
        if (lower != prefix[i]) return false;
    }
    return true;
}

// Bytes are read unsigned, so bytes of 0x80 and above (UTF-8) pass while space, tabs, line breaks,
// NUL and DEL are caught.
bool HasControlOrBlank(std::string_view text) {
    for (unsigned char c : text)
        if (c <= 0x20 || c == 0x7f) return true;
    return false;
}

using Url = std::unique_ptr<CURLU, decltype(&curl_url_cleanup)>;

// The address's path as written (not decoded); nothing when it does not parse.
bool PathOf(std::string_view url, std::string& path) {
    // CURLU_PATH_AS_IS stops libcurl from folding dot segments, so a path such as "/a/.." reaches
    // the name check as written.
    Url handle(curl_url(), &curl_url_cleanup);
    if (!handle || curl_url_set(handle.get(), CURLUPART_URL, std::string(url).c_str(), CURLU_PATH_AS_IS) != CURLUE_OK)
        return false;
    char* part = nullptr;
    if (curl_url_get(handle.get(), CURLUPART_PATH, &part, 0) != CURLUE_OK) return false;
    path = part;
    curl_free(part);
    return true;
}

}  // namespace

bool IsDownloadUrl(std::string_view url) {
    std::string path;
    return (StartsWithNoCase(url, "http://") || StartsWithNoCase(url, "https://")) && !HasControlOrBlank(url) &&
           PathOf(url, path);
}

bool IsHttpsUrl(std::string_view url) { return StartsWithNoCase(url, "https://"); }

std::string PackageFileName(std::string_view url) {
    std::string path;
    if (!IsDownloadUrl(url) || !PathOf(url, path)) return {};
    // rfind gives npos when there is no slash, and npos + 1 wraps to 0, so the whole path is
    // taken. For "/pkg/update.zip" the segment is "update.zip"; for "/dir/" or "/" it is empty.
    const std::string segment = path.substr(path.rfind('/') + 1);
    if (segment.empty()) return "index.html";
    int length = 0;
    // Decoding comes after the split, so "%2F" cannot add a path level; it becomes a '/' inside
    // the name and is refused below.
    char* decoded = curl_easy_unescape(nullptr, segment.c_str(), static_cast<int>(segment.size()), &length);
    if (!decoded) return {};
    std::string name(decoded, static_cast<std::size_t>(length));
    curl_free(decoded);
    // Compared after decoding, so "%2e%2e" and "%2E" are refused as well.
    if (name == "." || name == "..") return {};
    for (unsigned char c : name)
        if (c < 0x20 || c == 0x7f || c == '/' || c == '\\') return {};
    return name;
}

}  // namespace download
