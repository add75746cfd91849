#pragma once

#include "platform/html/PageFetcher.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace html {

// Fetches pages on threads of their own, so that the thread that asks (the UI thread)
// goes on answering its user, and hands each result back to that thread through its
// GLib main context. Only the latest fetch is delivered: a new one, or the end of the
// object, cancels those under way.
class BackgroundFetch {
public:
    using Done = std::function<void(FetchResult result)>;

    BackgroundFetch() = default;
    ~BackgroundFetch();
    BackgroundFetch(const BackgroundFetch&) = delete;
    BackgroundFetch& operator=(const BackgroundFetch&) = delete;

    // Starts fetching `url` with a copy of `fetcher` (its limits and scheme rules);
    // `done` runs on the calling thread's loop with the result.
    void start(const PageFetcher& fetcher, const std::string& url, Done done);
    // Drops the fetches under way: their results are never delivered.
    void cancel();
    bool busy() const;

private:
    struct Job;
    static int deliver(void* job);
    void finish(const std::shared_ptr<Job>& job);

    std::vector<std::shared_ptr<Job>> jobs_;
};

}  // namespace html
