#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace html {

// Decides which resources (images, style sheets) a document may read, and reads them.
// Local files are read only below the allowed root; remote ones only when the caller
// allows remote loading and supplies a fetcher. Everything else is refused.
class ResourcePolicy {
public:
    using RemoteFetch = std::function<std::optional<std::string>(const std::string& url)>;

    void setAllowedRoot(const std::filesystem::path& root);
    void setRemoteFetch(RemoteFetch fetch);  // empty: no remote loading
    bool remoteAllowed() const { return static_cast<bool>(remoteFetch_); }

    // An absolute URL for src seen in a document whose base URL is baseUrl. Plain absolute
    // paths become file: URLs; backslashes in local paths become slashes.
    static std::string resolve(const std::string& src, const std::string& baseUrl);

    // The local file a file: URL names, when it lies below the allowed root.
    std::optional<std::filesystem::path> allowedLocalPath(const std::string& url) const;

    // The bytes of an absolute URL, when this policy allows reading it.
    std::optional<std::string> load(const std::string& url) const;

    static std::string schemeOf(const std::string& url);
    static std::string fileUrl(const std::filesystem::path& path);

private:
    std::filesystem::path root_;
    RemoteFetch remoteFetch_;
};

}  // namespace html
