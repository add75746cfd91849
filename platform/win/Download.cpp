/*
 * Downloads a URL with libcurl into a temporary file beside the target and renames it into place
 * only after a complete transfer, so a failed download leaves the target untouched. DownloadToFile
 * owns the temporary file. Transfer sets up one curl handle per call, with WriteChunk counting
 * bytes against the size cap through Sink and CheckAbandon polling the caller's flag. The Sink's
 * tooLarge flag and curl's result code together choose the DownloadResult.
 */
#include "platform/win/Download.h"

#include <curl/curl.h>
#include <unistd.h>

#include <cstdio>
#include <algorithm>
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

struct Sink {
    FILE* file;
    std::uint64_t maxBytes;
    std::uint64_t written = 0;
    bool tooLarge = false;
};

// A nonzero return makes libcurl abort the transfer once the flag is set.
int CheckAbandon(void* flag, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::atomic<bool>*>(flag)->load() ? 1 : 0;
}

size_t WriteChunk(char* data, size_t size, size_t count, void* target) {
    auto* sink = static_cast<Sink*>(target);
    const std::uint64_t bytes = static_cast<std::uint64_t>(size) * count;
    // A maxBytes of 0 means no cap; with a cap of 100 and 90 bytes written, a 20-byte chunk is
    // refused and the transfer ends as TooLarge.
    if (sink->maxBytes && sink->written + bytes > sink->maxBytes) {
        sink->tooLarge = true;
        return 0;
    }
    sink->written += bytes;
    // A short fwrite returns fewer bytes than were given, which libcurl treats as a write error.
    return std::fwrite(data, size, count, sink->file) * size;
}

DownloadResult Transfer(const std::string& url, FILE* file, const DownloadLimits& limits) {
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!initialised) return DownloadResult::Failed;
    std::unique_ptr<CURL, CurlCleanup> curl(curl_easy_init());
    if (!curl) return DownloadResult::Failed;
    Sink sink{file, limits.maxBytes};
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
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &sink);
    if (limits.seconds > 0) {
        curl_easy_setopt(handle, CURLOPT_TIMEOUT, limits.seconds);
        // A total limit below kConnectSeconds also shortens connecting: a limit of 5 gives 5,
        // while 60 keeps 15.
        curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, std::min(limits.seconds, kConnectSeconds));
    }
    if (limits.abandon) {
        curl_easy_setopt(handle, CURLOPT_XFERINFOFUNCTION, CheckAbandon);
        curl_easy_setopt(handle, CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(limits.abandon));
        // Progress calls are off by default; turning them on lets CheckAbandon run.
        curl_easy_setopt(handle, CURLOPT_NOPROGRESS, 0L);
    }
    const CURLcode code = curl_easy_perform(handle);
    if (code == CURLE_OK) return DownloadResult::Done;
    // Checked before the timeout code because a refused chunk surfaces as curl's write error.
    if (sink.tooLarge) return DownloadResult::TooLarge;
    return code == CURLE_OPERATION_TIMEDOUT ? DownloadResult::TimedOut : DownloadResult::Failed;
}

}  // namespace

bool DownloadToFile(const std::wstring& url, const std::wstring& path) {
    return DownloadToFile(url, path, DownloadLimits{}) == DownloadResult::Done;
}

DownloadResult DownloadToFile(const std::wstring& url, const std::wstring& path, const DownloadLimits& limits) {
    const std::string target = WideToUtf8(path);
    if (target.empty()) return DownloadResult::Failed;
    // mkstemp fills in the X's; the file sits beside the target, so rename moves it within one
    // folder.
    std::string temporary = target + ".part.XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) return DownloadResult::Failed;
    DownloadResult result = DownloadResult::Failed;
    bool complete = false;
    if (std::unique_ptr<FILE, FileCloser> file{fdopen(fd, "wb")}) {
        result = Transfer(WideToUtf8(url), file.get(), limits);
        complete = result == DownloadResult::Done;
        complete = std::fflush(file.get()) == 0 && complete;
        // release hands the FILE to fclose here so that FileCloser does not close it a second
        // time.
        complete = std::fclose(file.release()) == 0 && complete;
    } else {
        close(fd);
    }
    if (complete && std::rename(temporary.c_str(), target.c_str()) == 0) return DownloadResult::Done;
    std::remove(temporary.c_str());
    // A finished transfer whose flush, close or rename failed becomes Failed; otherwise the
    // transfer's own result stands.
    return result == DownloadResult::Done ? DownloadResult::Failed : result;
}

}  // namespace win
