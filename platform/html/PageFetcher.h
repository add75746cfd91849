#pragma once

#include <atomic>
#include <string>

namespace html {

struct FetchResult {
    bool ok = false;  // a complete 2xx answer
    long status = 0;
    std::string body;
    std::string contentType;
    std::string finalUrl;  // after redirects
    std::string error;
};

// Fetches one http or https address with libcurl: redirects followed only to http and
// https, a time limit and a size limit. Other schemes are refused without a request.
class PageFetcher {
public:
    void setTimeoutMs(long ms) { timeoutMs_ = ms; }
    void setMaxBytes(size_t bytes) { maxBytes_ = bytes; }
    // `cancel`, when given, ends the transfer soon after it is set (from any thread).
    FetchResult fetch(const std::string& url, const std::atomic<bool>* cancel = nullptr) const;

private:
    long timeoutMs_ = 15000;
    size_t maxBytes_ = 8u << 20;
};

}  // namespace html
