/*
 * Runs one download as an event loop on the calling thread. MultiDownload::run builds a Transfer,
 * whose probe sends a HEAD request for the size, the validator and range support. Its loop then
 * drives libcurl's multi interface until finish sets an outcome other than Running. In ranged
 * mode, fill keeps Range requests open over the gaps in m_done, take writes each body with pwrite
 * at its offset and records it, and collect passes finished requests to conclude. A server that
 * ignores ranges, or a failed single read, falls back to beginSingle; m_done goes to the resume
 * file about once a second.
 */
#include "platform/download/MultiDownload.h"

#include "platform/download/PackageUrl.h"
#include "platform/download/RangeSet.h"
#include "platform/download/ResumeFile.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>
#include <list>
#include <stdexcept>
#include <utility>

namespace download {

namespace {

using Clock = std::chrono::steady_clock;

// Constructing this calls curl_global_init. Only the function-local static in InitCurl constructs
// it, and start calls InitCurl, so the init comes before run makes any handle.
struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};

// A function-local static is initialised once, even when first calls race, so the global init runs
// a single time per process.
void InitCurl() { static CurlGlobal global; }

// Lowers ASCII letters only. Header names and the "bytes" token are compared after lowering, so
// "Accept-Ranges: Bytes" still counts.
std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// Strips spaces, tabs and the CR/LF that end each header line from both ends; an all-blank string
// becomes empty.
std::string Trim(std::string text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.back())) text.pop_back();
    std::size_t first = 0;
    while (first < text.size() && blank(text[first])) ++first;
    return text.substr(first);
}

// What the headers of the last response (after redirects) said.
struct Headers {
    bool acceptRanges = false;
    std::string etag;
    std::string lastModified;
    bool hasContentRange = false;
    std::uint64_t rangeStart = 0;
    std::uint64_t rangeTotal = 0;

    // The ETag is preferred and Last-Modified is the fallback. When both are empty the validator
    // is empty, which turns off If-Range and resume.
    std::string validator() const { return etag.empty() ? lastModified : etag; }

    // Called for every header line, status line included. A line starting "HTTP/" opens a new
    // response and resets every field, so after a redirect only the final response's headers
    // remain. Lines without a colon, such as the blank line that ends the block, are skipped. A
    // repeated header keeps its last value.
    void take(const std::string& line) {
        if (line.rfind("HTTP/", 0) == 0) {
            *this = Headers{};
            return;
        }
        const std::size_t colon = line.find(':');
        if (colon == std::string::npos) return;
        const std::string name = Lower(line.substr(0, colon));
        const std::string value = Trim(line.substr(colon + 1));
        if (name == "accept-ranges")
            acceptRanges = Lower(value) == "bytes";
        else if (name == "etag")
            etag = value;
        else if (name == "last-modified")
            lastModified = value;
        else if (name == "content-range")
            parseContentRange(value);
    }

    // Example: "bytes 100-199/1000" gives rangeStart 100 and rangeTotal 1000; the end of the range
    // is never read. A total of "*" makes stoull throw, so hasContentRange stays false and take
    // restarts the request.
    void parseContentRange(const std::string& value) {
        // "bytes a-b/total"
        const std::size_t dash = value.find('-');
        const std::size_t slash = value.find('/');
        // Accepts only the "bytes " unit, and rejects a value whose slash comes before its dash.
        if (value.rfind("bytes ", 0) != 0 || dash == std::string::npos || slash == std::string::npos || slash < dash)
            return;
        try {
            rangeStart = std::stoull(value.substr(6, dash - 6));
            rangeTotal = std::stoull(value.substr(slash + 1));
            hasContentRange = true;
        } catch (const std::exception&) {
            hasContentRange = false;
        }
    }
};

// These codes count as transient: conclude retries them up to the retries setting. Any other
// failing code ends the download.
bool Retriable(CURLcode code) {
    switch (code) {
        case CURLE_COULDNT_CONNECT:
        case CURLE_PARTIAL_FILE:
        case CURLE_OPERATION_TIMEDOUT:
        case CURLE_RECV_ERROR:
        case CURLE_SEND_ERROR:
        case CURLE_GOT_NOTHING:
        case CURLE_HTTP2:
        case CURLE_HTTP2_STREAM:
            return true;
        default:
            return false;
    }
}

}  // namespace

// The transfers of one run: the package file, the planner of byte ranges and
// the libcurl handles.
class MultiDownload::Transfer {
public:
    // One easy handle and what its callbacks learned. The callbacks hold a pointer to this
    // Request, so it must not move while the handle lives. m_requests is a std::list, whose
    // elements keep their address when others are added or erased.
    struct Request {
        Transfer* owner = nullptr;
        CURL* easy = nullptr;
        curl_slist* headerList = nullptr;
        bool ranged = false;
        std::uint64_t start = 0;
        std::uint64_t end = 0;  // one past the last byte asked for
        // Bytes of this response stored so far, counted from start.
        std::uint64_t written = 0;
        // Set by the first body chunk, when the status and Content-Range are judged.
        bool checked = false;
        Headers headers;
        long httpStatus = 0;
        bool restart = false;  // the server ignored the range or the file changed
        bool overrun = false;  // more bytes than asked for
        // errno of a failed pwrite, or ENOSPC when pwrite wrote nothing.
        int diskError = 0;
        // Filled by libcurl through CURLOPT_ERRORBUFFER; describe appends it to the code's text.
        char errorText[CURL_ERROR_SIZE] = {};
    };

    // m_settings refers to the owner's settings, so a Transfer must not outlive its MultiDownload;
    // MultiDownload::run destroys it before returning.
    Transfer(MultiDownload& download) : m_download(download), m_settings(download.m_settings) {
        // A null multi handle is reported by run, not here.
        m_multi = curl_multi_init();
    }

    // Each easy handle is detached from the multi handle before the multi handle is cleaned up.
    ~Transfer() {
        for (Request& request : m_requests) release(request);
        if (m_multi) curl_multi_cleanup(m_multi);
        if (m_fd >= 0) ::close(m_fd);
    }

    void run() {
        if (!m_multi) return m_download.finish(Outcome::Failed, "the network library cannot start");
        // Opened without truncation so resumed bytes survive. O_NOFOLLOW refuses a symbolic link
        // as the last path component.
        m_fd = ::open(m_download.m_file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (m_fd < 0)
            return m_download.finish(Outcome::Failed,
                                     "cannot open the package file: " + std::string(std::strerror(errno)));
        // probe calls finish itself whenever it returns false.
        if (!probe()) return;
        loop();
    }

private:
    // Asks for the size, the validator and whether ranges are taken.
    bool probe() {
        // Up to three attempts: a retriable code on attempts 0 and 1 loops again, and the third
        // failure is final.
        for (int attempt = 0;; ++attempt) {
            Request request;
            request.owner = this;
            setUp(request);
            // With NOBODY set, libcurl sends HEAD; the header callback still fills
            // request.headers.
            curl_easy_setopt(request.easy, CURLOPT_NOBODY, 1L);
            const CURLcode code = curl_easy_perform(request.easy);
            long status = 0;
            curl_easy_getinfo(request.easy, CURLINFO_RESPONSE_CODE, &status);
            curl_off_t length = -1;
            // Stays -1 when the response gave no Content-Length.
            curl_easy_getinfo(request.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length);
            // The message is built before release cleans up the handle.
            const std::string error = describe(code, request);
            release(request);
            // The comma operator returns false after finish records the outcome.
            if (m_download.m_stopRequested) return m_download.finish(Outcome::Cancelled, "stopped"), false;
            if (code != CURLE_OK) {
                if (Retriable(code) && attempt < 2) continue;
                return m_download.finish(Outcome::Failed, error), false;
            }
            // m_ranged stays false, so loop reads the whole body over one connection.
            if (status == 405 || status == 501) return true;  // no HEAD: one connection, size from the body's headers
            if (status < 200 || status >= 300)
                return m_download.finish(Outcome::Failed, "the server answered " + std::to_string(status)), false;
            m_validator = request.headers.validator();
            // Ranges are used only with a positive size and "Accept-Ranges: bytes". Otherwise the
            // download goes single-connection, and m_download.m_size stays -1 until the body's
            // headers arrive.
            if (length > 0 && request.headers.acceptRanges) {
                m_ranged = true;
                m_size = static_cast<std::uint64_t>(length);
                m_download.m_size = length;
            }
            return true;
        }
    }

    void loop() {
        if (m_ranged)
            resumeOrBegin();
        else
            beginSingle();
        auto lastSave = Clock::now();
        // Each turn fills the request slots, lets libcurl move data, then judges the requests that
        // finished.
        while (m_download.outcome() == Outcome::Running) {
            if (m_download.m_stopRequested) {
                saveResume();
                return m_download.finish(Outcome::Cancelled, "stopped");
            }
            fill();
            // No request is open after fill. In ranged mode that means no gap is left to hand out,
            // so completeness is checked against the whole file.
            if (m_requests.empty()) {
                if (m_ranged && m_done.contains(0, m_size)) {
                    saveResume();
                    return m_download.finish(Outcome::Complete, {});
                }
                return m_download.finish(Outcome::Failed, "nothing left to ask for");
            }
            int running = 0;
            curl_multi_perform(m_multi, &running);
            collect();
            sampleRate();
            // Saving at most about once a second limits what a crash loses without rewriting the
            // file every turn.
            if (Clock::now() - lastSave > std::chrono::seconds(1)) {
                saveResume();
                lastSave = Clock::now();
            }
            // Waits up to 50 ms for socket activity. The wait is skipped when the loop is about to
            // exit or nothing is running, so the next fill happens at once.
            if (m_download.outcome() == Outcome::Running && running > 0)
                curl_multi_poll(m_multi, nullptr, 0, 50, nullptr);
        }
        // Reached when collect set the outcome; the final ranges are saved whatever the outcome.
        saveResume();
    }

    // Keeps the bytes a resume file vouches for when it describes this very
    // file; starts afresh otherwise.
    void resumeOrBegin() {
        struct stat info {};
        const auto state = LoadResumeFile(m_download.m_resumeFile);
        // Every check must pass: same address, same size, a non-empty validator equal to the saved
        // one, and a file already of the full size on disk. A missing or unreadable resume file
        // leaves state empty and leads to a fresh start.
        if (state && state->url == m_download.m_url && state->size == m_size && !m_validator.empty() &&
            state->validator == m_validator && ::fstat(m_fd, &info) == 0 &&
            static_cast<std::uint64_t>(info.st_size) == m_size) {
            m_done = state->done;
        } else {
            // Truncating to 0 and then extending to m_size drops old content and leaves a
            // zero-filled file of the right length, so pwrite can land at any offset.
            m_done.clear();
            if (::ftruncate(m_fd, 0) != 0 || ::ftruncate(m_fd, static_cast<off_t>(m_size)) != 0)
                return m_download.finish(Outcome::Failed,
                                         "cannot size the package file: " + std::string(std::strerror(errno)));
        }
        // Bytes already on disk count as downloaded, so progress starts from the resumed amount.
        m_download.m_bytes = static_cast<long long>(m_done.total());
        if (m_settings.pieceSize)
            m_piece = m_settings.pieceSize;
        else
            m_piece = std::clamp<std::uint64_t>(
                m_size / (std::max(1, m_settings.connections) * 4 * std::max(1, m_settings.piecesPerRequest)),
                16 * 1024, 1024 * 1024);
    }

    // Used when probe found no ranges and when a ranged download must start over. The resume file
    // is deleted because its ranges no longer apply, and the package file is emptied so the body
    // is written from offset 0.
    void beginSingle() {
        m_ranged = false;
        m_done.clear();
        m_singleStarted = false;
        m_download.m_bytes = 0;
        std::error_code ignored;
        std::filesystem::remove(m_download.m_resumeFile, ignored);
        if (::ftruncate(m_fd, 0) != 0)
            m_download.finish(Outcome::Failed, "cannot empty the package file: " + std::string(std::strerror(errno)));
    }

    // Single mode makes one request, started once; m_singleStarted stops a second one after it
    // ends, until beginSingle clears it.
    void fill() {
        if (!m_ranged) {
            if (!m_singleStarted && m_requests.empty()) {
                m_singleStarted = true;
                add(false, 0, 0);
            }
            return;
        }
        // Opens requests until the connection count is reached. Ranges of open requests are passed
        // as busy so firstGap hands out no byte already being fetched, and each request asks for
        // at most m_piece times piecesPerRequest bytes.
        while (static_cast<int>(m_requests.size()) < std::max(1, m_settings.connections)) {
            RangeSet busy;
            for (const Request& request : m_requests) busy.add(request.start, request.end);
            const auto [from, to] = m_done.firstGap(
                m_size, m_piece * static_cast<std::uint64_t>(std::max(1, m_settings.piecesPerRequest)), busy);
            // An empty gap means every byte is done or in flight.
            if (to <= from) return;
            add(true, from, to);
        }
    }

    // to is exclusive, like Request.end; the unranged request passes 0, 0.
    void add(bool ranged, std::uint64_t from, std::uint64_t to) {
        Request& request = m_requests.emplace_back();
        request.owner = this;
        request.ranged = ranged;
        request.start = from;
        request.end = to;
        setUp(request);
        curl_easy_setopt(request.easy, CURLOPT_WRITEFUNCTION, &Transfer::onBody);
        curl_easy_setopt(request.easy, CURLOPT_WRITEDATA, &request);
        if (ranged) {
            // HTTP ranges are inclusive, hence to - 1: from 0 to 524288 asks for "0-524287".
            // libcurl copies string options, so the local string may go.
            const std::string range = std::to_string(from) + "-" + std::to_string(to - 1);
            curl_easy_setopt(request.easy, CURLOPT_RANGE, range.c_str());
            if (!m_validator.empty()) {
                // With If-Range, a server whose validator no longer matches answers 200 with the
                // whole file, which take turns into a restart. libcurl does not copy the header
                // list, so the Request keeps it until release.
                request.headerList = curl_slist_append(nullptr, ("If-Range: " + m_validator).c_str());
                curl_easy_setopt(request.easy, CURLOPT_HTTPHEADER, request.headerList);
            }
        }
        curl_multi_add_handle(m_multi, request.easy);
    }

    // Options shared by the probe and every body request.
    void setUp(Request& request) {
        request.easy = curl_easy_init();
        CURL* easy = request.easy;
        const long seconds = static_cast<long>(m_settings.timeout.count());
        curl_easy_setopt(easy, CURLOPT_URL, m_download.m_url.c_str());
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        // From an https address, redirects may lead only to https.
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, IsHttpsUrl(m_download.m_url) ? "https" : "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
        // NOSIGNAL stops libcurl from using signals for timeouts, which a process with other
        // threads needs.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, seconds);
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
        // A limit of 1 byte per second for timeout seconds aborts a transfer that delivers
        // nothing, which enforces the "longest time without a byte" setting.
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, seconds);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
        curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
        if (!m_settings.caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, m_settings.caFile.c_str());
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, request.errorText);
        curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
        curl_easy_setopt(easy, CURLOPT_HEADERDATA, &request);
        // Progress must be on for the transfer-info callback to run; the callback is used only to
        // abort on stop.
        curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Transfer::onProgress);
        curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &request);
    }

    // Can run twice on one Request: both pointers are nulled, and curl_slist_free_all accepts
    // null.
    void release(Request& request) {
        if (request.easy) {
            curl_multi_remove_handle(m_multi, request.easy);
            curl_easy_cleanup(request.easy);
            request.easy = nullptr;
        }
        curl_slist_free_all(request.headerList);
        request.headerList = nullptr;
    }

    // Returning the full length tells libcurl the header was consumed.
    static size_t onHeader(char* data, size_t size, size_t count, void* user) {
        auto* request = static_cast<Request*>(user);
        request->headers.take(std::string(data, size * count));
        return size * count;
    }

    // A non-zero return makes libcurl abort the transfer, so stop() takes effect inside a transfer
    // and not only between loop turns.
    static int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
        return static_cast<Request*>(user)->owner->m_download.m_stopRequested ? 1 : 0;
    }

    static size_t onBody(char* data, size_t size, size_t count, void* user) {
        auto* request = static_cast<Request*>(user);
        return request->owner->take(*request, data, size * count);
    }

    // Checks the response once, then writes the bytes where they belong.
    size_t take(Request& request, const char* data, size_t length) {
        // Judged on the first chunk, when all headers of the final response have passed through
        // onHeader.
        if (!request.checked) {
            request.checked = true;
            curl_easy_getinfo(request.easy, CURLINFO_RESPONSE_CODE, &request.httpStatus);
            if (request.ranged) {
                // A 200 answer to a Range request with If-Range means the whole file is coming,
                // because ranges were ignored or the validator changed. Returning 0 aborts this
                // transfer, and conclude turns the restart into single-connection mode.
                if (request.httpStatus == 200) {
                    request.restart = true;
                    return 0;
                }
                // Any other status aborts the transfer; conclude then fails the download.
                if (request.httpStatus != 206) return 0;
                // The answer must start at the offset asked for and describe a file of the probed
                // size; otherwise it is treated like a changed file.
                if (!request.headers.hasContentRange || request.headers.rangeStart != request.start ||
                    request.headers.rangeTotal != m_size) {
                    request.restart = true;
                    return 0;
                }
            } else {
                // Single mode takes the announced Content-Length as the size (-1 when absent),
                // which conclude compares with the bytes written.
                if (request.httpStatus != 200) return 0;
                curl_off_t announced = -1;
                curl_easy_getinfo(request.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &announced);
                m_download.m_size = announced;
            }
        }
        std::size_t usable = length;
        // Clips a chunk that runs past end. Example: start 0, end 100, written 90 and a 20-byte
        // chunk keep 10 bytes and mark an overrun.
        if (request.ranged && request.start + request.written + length > request.end) {
            usable = static_cast<std::size_t>(request.end - request.start - request.written);
            request.overrun = true;
        }
        const std::uint64_t offset = request.start + request.written;
        std::size_t done = 0;
        while (done < usable) {
            // pwrite may write fewer bytes than asked; the loop goes on from the next offset and
            // retries after EINTR.
            const ssize_t n = ::pwrite(m_fd, data + done, usable - done, static_cast<off_t>(offset + done));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                request.diskError = n < 0 ? errno : ENOSPC;
                return 0;
            }
            done += static_cast<std::size_t>(n);
        }
        request.written += usable;
        // Only ranged bytes enter m_done, since single mode keeps no resume record.
        if (request.ranged) m_done.add(offset, offset + usable);
        m_download.m_bytes += static_cast<long long>(usable);
        // Returning less than length makes libcurl fail the transfer, which ends an overrunning
        // request after its in-range bytes are kept.
        return request.overrun ? 0 : length;
    }

    void collect() {
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(m_multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            const auto found = std::find_if(m_requests.begin(), m_requests.end(),
                                            [&](const Request& r) { return r.easy == message->easy_handle; });
            if (found == m_requests.end()) continue;
            const CURLcode code = message->data.result;
            // A request that ended before any body never had its status read in take; reading it
            // here lets conclude report it.
            if (!found->checked) curl_easy_getinfo(found->easy, CURLINFO_RESPONSE_CODE, &found->httpStatus);
            conclude(*found, code);
            release(*found);
            m_requests.erase(found);
            // Stops reading messages once the download has ended or a restart is pending.
            if (m_download.outcome() != Outcome::Running || m_restarting) break;
        }
        // A restart drops every open request, because their ranges describe the old file; the next
        // fill starts one connection from offset 0.
        if (m_restarting) {
            m_restarting = false;
            for (Request& request : m_requests) release(request);
            m_requests.clear();
            beginSingle();
        }
    }

    // Judges one finished request, in this order: restart, disk error, overrun, bad status, then
    // success or retry.
    void conclude(Request& request, CURLcode code) {
        // After stop(), loop reports Cancelled on its next turn, so nothing is judged here.
        if (m_download.m_stopRequested) return;
        if (request.restart) {
            // A second restart in one run fails the download.
            if (++m_restarts > 1)
                return m_download.finish(Outcome::Failed, "the server does not keep to the byte ranges asked for");
            m_restarting = true;
            return;
        }
        if (request.diskError)
            return m_download.finish(Outcome::Failed,
                                     "cannot write the package: " + std::string(std::strerror(request.diskError)));
        if (request.overrun) return m_download.finish(Outcome::Failed, "the server sent more bytes than asked for");
        // Any status outside 2xx fails, except 0, which means no response arrived and is left to
        // the checks on code below.
        if (request.httpStatus >= 300 || (request.httpStatus != 0 && request.httpStatus < 200))
            return m_download.finish(Outcome::Failed, "the server answered " + std::to_string(request.httpStatus));
        // A ranged request that ended cleanly with nothing written and a status other than 206
        // also fails.
        if (code == CURLE_OK && request.ranged && request.httpStatus != 206 && request.written == 0 &&
            request.end > request.start)
            return m_download.finish(Outcome::Failed, "the server answered " + std::to_string(request.httpStatus));
        // A single-connection read completes the download when its byte count matches the
        // announced size, or when no size was announced.
        if (code == CURLE_OK && !request.ranged) {
            const long long size = m_download.m_size;
            if (size >= 0 && static_cast<long long>(request.written) != size)
                return m_download.finish(Outcome::Failed, "the package arrived incomplete");
            return m_download.finish(Outcome::Complete, {});
        }
        // A ranged request that brought bytes and ended cleanly clears the failure count; fill
        // asks again for any part of its range still missing.
        if (code == CURLE_OK && request.written > 0) {
            m_failures = 0;
            return;
        }
        if (code != CURLE_OK && !Retriable(code)) return m_download.finish(Outcome::Failed, describe(code, request));
        // A fresh single-connection read loses what came, so only ranged
        // progress clears the count.
        m_failures = request.ranged && request.written > 0 ? 0 : m_failures + 1;
        // With the default of 8 retries, the ninth failure in a row ends the download.
        if (m_failures > m_settings.retries) return m_download.finish(Outcome::Failed, describe(code, request));
        // A failed single read starts over from offset 0 through collect and beginSingle; a failed
        // ranged request is simply asked for again by fill.
        if (!request.ranged) m_restarting = true;
    }

    static std::string describe(CURLcode code, const Request& request) {
        std::string text = curl_easy_strerror(code);
        if (request.errorText[0]) text += std::string(": ") + request.errorText;
        return text;
    }

    // Keeps samples covering about the last second, never fewer than two, and divides the bytes
    // gained by their span. Under 0.2 s of history the previous rate stays. Example: 3,000,000
    // bytes over 1.02 s gives about 2,941,176 bytes per second.
    void sampleRate() {
        const auto now = Clock::now();
        const long long bytes = m_download.m_bytes;
        m_samples.emplace_back(now, bytes);
        while (m_samples.size() > 2 && now - m_samples.front().first > std::chrono::seconds(1)) m_samples.pop_front();
        const auto span = std::chrono::duration<double>(now - m_samples.front().first).count();
        if (span >= 0.2) m_download.m_rate = static_cast<long long>((bytes - m_samples.front().second) / span);
    }

    void saveResume() {
        // Single-connection downloads keep no resume file; beginSingle deletes it.
        if (!m_ranged) return;
        SaveResumeFile(m_download.m_resumeFile, {m_download.m_url, m_size, m_validator, m_done});
    }

    MultiDownload& m_download;
    const DownloadSettings& m_settings;
    CURLM* m_multi = nullptr;
    int m_fd = -1;
    // True once probe found a size and range support; beginSingle clears it for the rest of the
    // run.
    bool m_ranged = false;
    bool m_singleStarted = false;
    // Set by conclude and acted on at the end of collect.
    bool m_restarting = false;
    int m_restarts = 0;
    // Failed requests in a row that brought no ranged bytes.
    int m_failures = 0;
    std::uint64_t m_size = 0;
    std::uint64_t m_piece = 0;
    // ETag or Last-Modified from the probe; empty means no If-Range and no resume.
    std::string m_validator;
    // Byte ranges already on disk, half-open like Request.end.
    RangeSet m_done;
    std::list<Request> m_requests;
    std::deque<std::pair<Clock::time_point, long long>> m_samples;
};

MultiDownload::MultiDownload(DownloadSettings settings) : m_settings(std::move(settings)) {}

MultiDownload::~MultiDownload() = default;

// Only records the address and the paths; nothing is fetched until run. The resume file is the
// package name plus ".resume" in the same folder. The outcome is set back to Running.
void MultiDownload::start(const std::string& url, const std::filesystem::path& folder) {
    const std::string name = PackageFileName(url);
    if (name.empty()) throw std::invalid_argument("not a package address: " + url);
    InitCurl();
    m_url = url;
    m_file = folder / name;
    m_resumeFile = folder / (name + ".resume");
    m_outcome = Outcome::Running;
}

// finish never replaces an outcome already set, so the fallback message applies only when the
// Transfer returned without deciding.
void MultiDownload::run() {
    if (m_url.empty()) return finish(Outcome::Failed, "no download was started");
    // The Transfer lives only during this call; resetting it closes the package file and the
    // libcurl handles before run returns.
    m_transfer = std::make_unique<Transfer>(*this);
    m_transfer->run();
    m_transfer.reset();
    if (outcome() == Outcome::Running) finish(Outcome::Failed, "the download ended early");
}

// Only sets a flag: the progress callback aborts the running transfers, and loop reports Cancelled
// on its next turn.
void MultiDownload::stop() { m_stopRequested = true; }

std::string MultiDownload::reason() const {
    std::lock_guard lock(m_reasonMutex);
    return m_reason;
}

// The first outcome wins and later calls are ignored. The reason is written under the mutex before
// m_outcome is stored, so a thread that sees a final outcome then reads the matching reason.
void MultiDownload::finish(Outcome outcome, std::string reason) {
    {
        std::lock_guard lock(m_reasonMutex);
        if (m_outcome != Outcome::Running) return;
        m_reason = std::move(reason);
    }
    // A finished download reports a rate of zero.
    m_rate = 0;
    m_outcome = outcome;
}

}  // namespace download
