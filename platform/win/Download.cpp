#include "platform/win/Download.h"

#include <curl/curl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "platform/win/TextCodec.h"

namespace win {
namespace {

constexpr long kConnectSeconds = 15;
constexpr long kStalledSeconds = 30;  // below one byte per second for this long ends it

struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};

struct CurlCleanup {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};

size_t WriteChunk(char* data, size_t size, size_t count, void* file) {
    return std::fwrite(data, size, count, static_cast<FILE*>(file)) * size;
}

bool Transfer(const std::string& url, FILE* file) {
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!initialised) return false;
    std::unique_ptr<CURL, CurlCleanup> curl(curl_easy_init());
    if (!curl) return false;
    CURL* handle = curl.get();
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https,file");
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(handle, CURLOPT_FAILONERROR, 1L);
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, kConnectSeconds);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, kStalledSeconds);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, WriteChunk);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, file);
    return curl_easy_perform(handle) == CURLE_OK;
}

}  // namespace

bool DownloadToFile(const std::wstring& url, const std::wstring& path) {
    const std::string target = WideToUtf8(path);
    if (target.empty()) return false;
    std::string temporary = target + ".part.XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) return false;
    bool complete = false;
    if (std::unique_ptr<FILE, FileCloser> file{fdopen(fd, "wb")}) {
        complete = Transfer(WideToUtf8(url), file.get());
        complete = std::fflush(file.get()) == 0 && complete;
        complete = std::fclose(file.release()) == 0 && complete;
    } else {
        close(fd);
    }
    if (complete && std::rename(temporary.c_str(), target.c_str()) == 0) return true;
    std::remove(temporary.c_str());
    return false;
}

}  // namespace win
