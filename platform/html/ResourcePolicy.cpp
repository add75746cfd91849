/*
 * Turns resource references into absolute URLs and reads them within a policy. resolve maps a
 * source against a base URL: local paths become file: URLs, and web bases go through litehtml.
 * load sends http and https URLs to the caller's fetch function and file: URLs to
 * allowedLocalPath. allowedLocalPath accepts only an empty or localhost host, decodes the path,
 * canonicalises it and requires it to lie below root_. An empty root_ refuses every local read.
 */
#include "platform/html/ResourcePolicy.h"

#include <litehtml.h>
#include <url.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

namespace html {
namespace {

// Local files over 16 MiB are refused.
constexpr std::uintmax_t kMaxLocalResourceBytes = 16u << 20;

// Matches "C:/" or "C:\" at the start.
bool looksLikeWindowsDrive(const std::string& s) {
    return s.size() > 2 && std::isalpha(static_cast<unsigned char>(s[0])) && s[1] == ':' &&
           (s[2] == '/' || s[2] == '\\');
}

// Decodes %XX escapes; a '%' without two hex digits after it is kept.
std::string percentDecode(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '%' && i + 2 < s.size() && std::isxdigit(static_cast<unsigned char>(s[i + 1])) &&
            std::isxdigit(static_cast<unsigned char>(s[i + 2]))) {
            out.push_back(static_cast<char>(std::stoi(s.substr(i + 1, 2), nullptr, 16)));
            i += 2;
        } else {
            out.push_back(s[i]);
        }
    }
    return out;
}

// Both paths are canonical. A relative path that is empty or starts with ".." lies outside the
// root; the root itself gives "." and counts as below it.
bool isBelow(const std::filesystem::path& path, const std::filesystem::path& root) {
    auto rel = path.lexically_relative(root);
    return !rel.empty() && *rel.begin() != "..";
}

}  // namespace

void ResourcePolicy::setAllowedRoot(const std::filesystem::path& root) {
    std::error_code ec;
    auto canonical = std::filesystem::weakly_canonical(root, ec);
    // On error the root is cleared, which refuses all local reads.
    root_ = ec ? std::filesystem::path() : canonical;
}

void ResourcePolicy::setRemoteFetch(RemoteFetch fetch) { remoteFetch_ = std::move(fetch); }

std::string ResourcePolicy::schemeOf(const std::string& url) {
    auto colon = url.find(':');
    if (colon == std::string::npos || colon < 2)  // "C:" is a drive, not a scheme
        return {};
    for (size_t i = 0; i < colon; ++i) {
        unsigned char c = static_cast<unsigned char>(url[i]);
        // Any character outside the scheme set, as in "a/b:c", means there is no scheme.
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return {};
    }
    std::string scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    return scheme;
}

std::string ResourcePolicy::fileUrl(const std::filesystem::path& path) { return "file://" + path.generic_string(); }

std::string ResourcePolicy::resolve(const std::string& rawSrc, const std::string& baseUrl) {
    std::string src = rawSrc;
    litehtml::trim(src);
    if (src.empty()) return {};
    // A single leading '/' is a local path unless the base is a web URL. "//" is left for URL
    // resolution.
    if (src.front() == '/' && (src.size() < 2 || src[1] != '/') && schemeOf(baseUrl) != "http" &&
        schemeOf(baseUrl) != "https") {
        std::replace(src.begin(), src.end(), '\\', '/');
        return "file://" + src;
    }
    if (looksLikeWindowsDrive(src)) {
        std::replace(src.begin(), src.end(), '\\', '/');
        return "file:///" + src;
    }
    std::string scheme = schemeOf(src);
    if (!scheme.empty()) {
        if (scheme == "file") std::replace(src.begin(), src.end(), '\\', '/');
        return src;
    }
    if (baseUrl.empty()) return {};
    std::string base = baseUrl;
    if (schemeOf(base) == "file") std::replace(base.begin(), base.end(), '\\', '/');
    if (schemeOf(base) == "file") {
        std::replace(src.begin(), src.end(), '\\', '/');
        // Strips "file:" and then any "//host" to get the base's path.
        std::string basePath = base.substr(5);
        if (basePath.rfind("//", 0) == 0) {
            auto slash = basePath.find('/', 2);
            basePath = slash == std::string::npos ? std::string("/") : basePath.substr(slash);
        }
        basePath = basePath.substr(0, basePath.find_first_of("?#"));
        std::filesystem::path folder = std::filesystem::path(basePath).parent_path();
        return "file://" + (folder / src).lexically_normal().generic_string();
    }
    // All other bases use litehtml's URL resolution.
    return litehtml::resolve(litehtml::url(base), litehtml::url(src)).string();
}

std::optional<std::filesystem::path> ResourcePolicy::allowedLocalPath(const std::string& url) const {
    if (root_.empty() || schemeOf(url) != "file") return std::nullopt;
    std::string rest = url.substr(5);
    if (rest.rfind("//", 0) == 0) {
        auto slash = rest.find('/', 2);
        std::string host = rest.substr(2, slash == std::string::npos ? std::string::npos : slash - 2);
        // Only an empty host or "localhost" names this machine.
        if (!host.empty() && host != "localhost") return std::nullopt;
        rest = slash == std::string::npos ? std::string("/") : rest.substr(slash);
    }
    rest = rest.substr(0, rest.find_first_of("?#"));
    std::filesystem::path path(percentDecode(rest));
    if (!path.is_absolute()) return std::nullopt;
    std::error_code ec;
    // Resolves symlinks and ".." for the parts that exist, so a path leading outside the root
    // through them fails isBelow.
    auto canonical = std::filesystem::weakly_canonical(path, ec);
    if (ec || !isBelow(canonical, root_)) return std::nullopt;
    return canonical;
}

std::optional<std::string> ResourcePolicy::load(const std::string& url) const {
    std::string scheme = schemeOf(url);
    if (scheme == "http" || scheme == "https") {
        // With no fetch function set, remote loading is refused.
        if (!remoteFetch_) return std::nullopt;
        return remoteFetch_(url);
    }
    auto path = allowedLocalPath(url);
    if (!path) return std::nullopt;
    std::error_code ec;
    // On error, is_regular_file gives false and file_size gives the largest uintmax_t, so both
    // failures are refused.
    if (!std::filesystem::is_regular_file(*path, ec) || std::filesystem::file_size(*path, ec) > kMaxLocalResourceBytes)
        return std::nullopt;
    std::ifstream in(*path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace html
