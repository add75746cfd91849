// A resumable download over several HTTP connections (libcurl's multi
// interface). The file is cut into pieces; each connection fetches a run of
// missing pieces with a Range request that carries the server's validator in
// If-Range, so a package that changed on the server starts again from the
// beginning instead of being stitched together from two versions. Which
// bytes are on disk is kept in a resume file beside the package, so a later
// download of the same address continues where this one stopped.
//
// Only http and https are spoken; certificates and host names are verified,
// and an https download follows redirects to https only. A server that gives
// no size or takes no ranges is read over one connection from the start.
//
// start() and run() belong to one thread (run() is the event loop, and may
// run on a thread of its own); the counters and stop() may be used from any
// thread meanwhile.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>

namespace download {

struct DownloadSettings {
    int connections = 5;
    std::chrono::seconds timeout{11};  // connecting, and the longest time without a byte
    int piecesPerRequest = 10;
    std::uint64_t pieceSize = 0;  // 0: chosen from the file's size
    int retries = 8;              // failed requests in a row that brought nothing, before giving up
    std::string caFile;           // PEM certificates trusted besides the system's; empty: the system's only
};

enum class Outcome {
    Running,
    Complete,   // every byte the server announced is on disk (or, with no size, the server ended the body)
    Failed,     // reason() says why
    Cancelled,  // stop() was called
};

class MultiDownload {
public:
    explicit MultiDownload(DownloadSettings settings = {});
    ~MultiDownload();
    MultiDownload(const MultiDownload&) = delete;
    MultiDownload& operator=(const MultiDownload&) = delete;

    // Takes the address and names the package file in `folder` after the
    // address's last path segment. Throws std::invalid_argument for an
    // address that is not http(s) or whose file name is refused
    // (PackageFileName).
    void start(const std::string& url, const std::filesystem::path& folder);
    // Downloads until done, failed or stopped; the outcome is set when it
    // returns.
    void run();
    // Asks run() to end soon, with Outcome::Cancelled.
    void stop();

    // The package's size in bytes, -1 while the server has not told it.
    long long fileSize() const { return m_size; }
    long long bytesDownloaded() const { return m_bytes; }
    // Bytes per second over about the last second.
    long long downloadRate() const { return m_rate; }
    bool stopped() const { return outcome() != Outcome::Running; }
    Outcome outcome() const { return m_outcome; }
    std::string reason() const;

    std::filesystem::path filePath() const { return m_file; }
    std::filesystem::path resumeFilePath() const { return m_resumeFile; }

private:
    class Transfer;
    void finish(Outcome outcome, std::string reason);

    DownloadSettings m_settings;
    std::string m_url;
    std::filesystem::path m_file;
    std::filesystem::path m_resumeFile;
    std::atomic<long long> m_size{-1};
    std::atomic<long long> m_bytes{0};
    std::atomic<long long> m_rate{0};
    std::atomic<Outcome> m_outcome{Outcome::Running};
    std::atomic<bool> m_stopRequested{false};
    mutable std::mutex m_reasonMutex;
    std::string m_reason;
    std::unique_ptr<Transfer> m_transfer;
};

}  // namespace download
