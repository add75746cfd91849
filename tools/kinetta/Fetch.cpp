/*
 * Downloads an http or https address into a file with libcurl and reports failure as text. Fetch
 * checks the scheme, opens the file, and lets curl stream the body through Write, which counts
 * every byte it receives. Write and the caller share a Target, so once the download stops, Fetch
 * can tell a body that grew past kMaxBytes from other curl errors.
 */
#include "Fetch.h"

#include <curl/curl.h>

#include <cstdio>

namespace kinetta {
namespace {

struct Target {
    std::FILE* file;
    long written = 0;
};

// Returning 0 instead of the byte count makes curl abort the transfer with a write error. Fetch
// then sees written above kMaxBytes and reports the effect as too large. A short fwrite aborts the
// transfer in the same way.
size_t Write(char* data, size_t size, size_t count, void* closure) {
    auto* target = static_cast<Target*>(closure);
    const size_t bytes = size * count;
    target->written += static_cast<long>(bytes);
    if (target->written > kMaxBytes) return 0;
    return std::fwrite(data, 1, bytes, target->file);
}

}  // namespace

std::string Fetch(const std::string& url, const std::string& path) {
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) return "not an http or https address";
    Target target{std::fopen(path.c_str(), "wb")};
    if (!target.file) return "cannot write " + path;
    CURL* curl = curl_easy_init();
    if (!curl) {
        std::fclose(target.file);
        return "cannot start a download";
    }
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, kSeconds);
    curl_easy_setopt(curl, CURLOPT_MAXFILESIZE, kMaxBytes);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Write);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &target);
    const CURLcode code = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    // The file is closed on every path before the result is chosen, and a failed close means
    // buffered bytes may never have reached the file.
    const bool closed = std::fclose(target.file) == 0;
    // written can pass kMaxBytes only after Write has refused a chunk, so this separates the size
    // limit from network and HTTP errors.
    if (code != CURLE_OK) return target.written > kMaxBytes ? "the effect is too large" : curl_easy_strerror(code);
    return closed ? std::string() : "cannot write " + path;
}

}  // namespace kinetta
