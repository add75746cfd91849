/*
 * Runs each page fetch on a thread of its own and posts the result back as an idle source. The
 * source goes to the GLib main context that was the caller's thread default at start. A job is
 * shared by the owner's list, the worker thread and the posted source, so it lives until the last
 * of them lets go. Starting a fetch cancels all earlier ones. finish, run from the loop, joins the
 * thread, drops the job from the list and calls done only when the job was never cancelled.
 */
#include "platform/html/BackgroundFetch.h"

#include <glib.h>

#include <algorithm>
#include <atomic>
#include <thread>

namespace html {

struct BackgroundFetch::Job {
    BackgroundFetch* owner = nullptr;  // null once the owner dropped the job
    std::atomic<bool> cancelled{false};
    FetchResult result;
    Done done;
    std::thread thread;
};

// Clears each owner and sets each cancel flag before joining any thread, so a result posted later
// finds no owner to deliver to.
BackgroundFetch::~BackgroundFetch() {
    for (const auto& job : jobs_) {
        job->owner = nullptr;
        job->cancelled = true;
    }
    for (const auto& job : jobs_) job->thread.join();
}

void BackgroundFetch::start(const PageFetcher& fetcher, const std::string& url, Done done) {
    cancel();
    auto job = std::make_shared<Job>();
    job->owner = this;
    job->done = std::move(done);
    // Takes a reference on the caller's context; the worker releases it after attaching the
    // source.
    GMainContext* context = g_main_context_ref_thread_default();
    job->thread = std::thread([job, fetcher, url, context] {
        job->result = fetcher.fetch(url, &job->cancelled);
        // Always through the loop, never called here: the result belongs to the asking thread.
        GSource* source = g_idle_source_new();
        // The source holds its own shared_ptr copy, deleted by the destroy callback once the
        // source is gone.
        g_source_set_callback(source, deliver, new std::shared_ptr<Job>(job),
                              [](void* data) { delete static_cast<std::shared_ptr<Job>*>(data); });
        g_source_attach(source, context);
        g_source_unref(source);
        g_main_context_unref(context);
    });
    jobs_.push_back(std::move(job));
}

void BackgroundFetch::cancel() {
    for (const auto& job : jobs_) job->cancelled = true;
}

bool BackgroundFetch::busy() const {
    // True while any job is still uncancelled; cancelled jobs that are still running do not count.
    return std::any_of(jobs_.begin(), jobs_.end(), [](const auto& job) { return !job->cancelled; });
}

int BackgroundFetch::deliver(void* data) {
    // Copies the pointer so the job stays alive through finish, even after it leaves jobs_.
    const std::shared_ptr<Job> job = *static_cast<std::shared_ptr<Job>*>(data);
    if (job->owner) job->owner->finish(job);
    return G_SOURCE_REMOVE;
}

void BackgroundFetch::finish(const std::shared_ptr<Job>& job) {
    // The thread posted its result as its last act.
    job->thread.join();
    jobs_.erase(std::remove(jobs_.begin(), jobs_.end(), job), jobs_.end());
    // A job cancelled after its result was posted is still joined and dropped, but its result is
    // discarded.
    if (!job->cancelled) job->done(std::move(job->result));
}

}  // namespace html
