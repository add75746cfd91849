/*
 * Performs one blocking HTTP or HTTPS request with libcurl and fills a FetchResult with the
 * status, content type, final URL, body and error. The scheme is checked before libcurl is
 * touched. The body is written through win::CappedBody with maxBytes_ as its cap. An optional
 * cancel flag is polled through curl's progress callback.
 */
#include "platform/html/PageFetcher.h"

#include "platform/html/ResourcePolicy.h"
#include "platform/win/CappedBody.h"

#include <curl/curl.h>

#include <memory>

namespace html {
namespace {

// A non-zero return makes libcurl abort the transfer with an error.
int stopWhenCancelled(void* cancel, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<const std::atomic<bool>*>(cancel)->load() ? 1 : 0;
}

}  // namespace

FetchResult PageFetcher::fetch(const std::string& url, const std::atomic<bool>* cancel) const {
    FetchResult result;
    std::string scheme = ResourcePolicy::schemeOf(url);
    if (scheme != "http" && scheme != "https") {
        result.error = "unsupported address: " + url;
        return result;
    }
    // The function-local static runs curl_global_init once and keeps its outcome for later calls.
    static const bool curlReady = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    std::unique_ptr<CURL, void (*)(CURL*)> curl(curlReady ? curl_easy_init() : nullptr, curl_easy_cleanup);
    if (!curl) {
        result.error = "libcurl is not available";
        return result;
    }
    win::CappedBody sink{&result.body, maxBytes_};
    curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
    // Restricted for the first request and for redirects alike, so a redirect cannot switch to
    // another protocol.
    curl_easy_setopt(curl.get(), CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl.get(), CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl.get(), CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl.get(), CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT_MS, timeoutMs_);
    // Keeps libcurl from using signals for timeouts, which matters when fetches run on worker
    // threads.
    curl_easy_setopt(curl.get(), CURLOPT_NOSIGNAL, 1L);
    // An empty string offers every encoding libcurl supports and has it decode the body.
    curl_easy_setopt(curl.get(), CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, win::AppendCappedBody);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &sink);
    if (cancel) {
        curl_easy_setopt(curl.get(), CURLOPT_XFERINFOFUNCTION, stopWhenCancelled);
        // The callback data is a void pointer; the callback only loads the flag.
        curl_easy_setopt(curl.get(), CURLOPT_XFERINFODATA, const_cast<std::atomic<bool>*>(cancel));
        // The progress callback is called only when progress is turned on.
        curl_easy_setopt(curl.get(), CURLOPT_NOPROGRESS, 0L);
    }
    CURLcode code = curl_easy_perform(curl.get());
    // Read even after a failure, so callers still see the status and final URL of a partial
    // transfer.
    curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &result.status);
    char* type = nullptr;
    if (curl_easy_getinfo(curl.get(), CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type) result.contentType = type;
    char* finalUrl = nullptr;
    if (curl_easy_getinfo(curl.get(), CURLINFO_EFFECTIVE_URL, &finalUrl) == CURLE_OK && finalUrl)
        result.finalUrl = finalUrl;
    if (code != CURLE_OK) {
        // `overflow` separates the size cap from other failures. The body is cleared so partial
        // data is never returned.
        result.error = sink.overflow ? std::string("answer too large") : std::string(curl_easy_strerror(code));
        result.body.clear();
        return result;
    }
    // A non-2xx answer keeps its body but sets `ok` to false and gives an error.
    result.ok = result.status >= 200 && result.status < 300;
    if (!result.ok) result.error = "HTTP status " + std::to_string(result.status);
    return result;
}

}  // namespace html
