/*
 * Keeps room pictures and room-entry effect pictures as local copies under the route's data
 * folder, and fetches the missing ones over the network. Every fetch goes through fetchInto: it
 * refuses names that are not plain, returns a copy already on disk, or downloads with a time and
 * size bound and keeps the file only when its header passes isAcceptablePicture. Picture lists
 * share up to kPictureWorkers threads that take turns on one queue guarded by m_listLock. Effect
 * pictures use a single thread, started on first need and guarded by m_effectLock. The destructor
 * stops both pools, and m_closing is handed to every download so that transfers under way can
 * stop.
 */
#include "core/AppDownload.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "files/AppRoute.h"
#include "platform/win/Download.h"
#include "platform/win/TextCodec.h"
#include "platform/win/ThreadLoop.h"

// Uses stat to rule out missing paths and folders, then opens the file to confirm it can be read;
// the wide path is converted to UTF-8 for both calls.
bool FileExists(const std::wstring& path) {
    const std::string narrow = win::WideToUtf8(path);
    struct stat status {};
    if (::stat(narrow.c_str(), &status) != 0 || S_ISDIR(status.st_mode)) return false;
    std::ifstream file(narrow, std::ios::binary);
    return file.good();
}

// One background list. next indexes the first name not yet taken. loop is constructed on the
// thread that called fetchRoomImagesLater, and arrivals are posted to it. abandoned is atomic
// because the owner's thread sets it while workers read it.
struct CAppDownload::PictureJob {
    std::wstring baseUrl;
    std::vector<std::wstring> names;
    std::size_t next = 0;
    PictureArrived arrived;
    win::ThreadLoop loop;
    std::atomic<bool> abandoned{false};
};

class CAppDownload::PictureList {
public:
    explicit PictureList(std::shared_ptr<PictureJob> job) : m_job(std::move(job)) {}
    // The job is only flagged, not removed from the queue. Workers drop it on their next turn, and
    // posted arrivals check the flag before calling back. The job itself stays alive while the
    // queue or a posted task still holds it.
    ~PictureList() { m_job->abandoned = true; }
    PictureList(const PictureList&) = delete;
    PictureList& operator=(const PictureList&) = delete;

private:
    std::shared_ptr<PictureJob> m_job;
};

CAppDownload::CAppDownload(const CAppRoute& route) : m_route(route) {}

// m_closing is set first so that downloads given its address can stop. m_stopping is set under the
// effect lock so the worker's wait predicate cannot miss it.
CAppDownload::~CAppDownload() {
    m_closing = true;
    {
        const std::lock_guard lock(m_effectLock);
        m_stopping = true;
    }
    m_effectWake.notify_all();
    if (m_effectWorker.joinable()) m_effectWorker.join();
    {
        // Clearing the queue under the lock keeps workers from taking another job. Once woken,
        // each worker sees m_closing and returns; a worker that is mid-fetch finishes that fetch
        // first.
        const std::lock_guard lock(m_listLock);
        m_lists.clear();
    }
    m_listWake.notify_all();
    for (std::thread& worker : m_listWorkers) worker.join();
}

std::wstring CAppDownload::localRoomImage(const std::wstring& fileName) const {
    if (!isPlainFileName(fileName)) return std::wstring();
    const std::wstring local = m_route.getAppDataPath() + fileName;
    return FileExists(local) ? local : std::wstring();
}

std::shared_ptr<CAppDownload::PictureList> CAppDownload::fetchRoomImagesLater(const std::wstring& baseUrl,
                                                                              std::vector<std::wstring> names,
                                                                              PictureArrived arrived) {
    auto job = std::make_shared<PictureJob>();
    job->baseUrl = baseUrl;
    job->names = std::move(names);
    job->arrived = std::move(arrived);
    // An empty list is never queued. The handle returned below still works, but no arrival ever
    // comes.
    if (!job->names.empty()) {
        const std::lock_guard lock(m_listLock);
        m_lists.push_back(job);
        // Workers start lazily, one per call until kPictureWorkers exist, and then live until the
        // destructor. Later calls only wake an idle worker.
        if (m_listWorkers.size() < kPictureWorkers) m_listWorkers.emplace_back([this] { fetchPictureLists(); });
        m_listWake.notify_one();
    }
    return std::make_shared<PictureList>(std::move(job));
}

// Each turn takes the list at the front, fetches its next picture and puts
// it back at the end, so lists share the workers and each list fetches one
// picture at a time.
void CAppDownload::fetchPictureLists() {
    std::unique_lock lock(m_listLock);
    while (true) {
        m_listWake.wait(lock, [this] { return m_closing || !m_lists.empty(); });
        if (m_closing) return;
        std::shared_ptr<PictureJob> job = std::move(m_lists.front());
        m_lists.pop_front();
        // Lists that were dropped or are used up leave the queue here. The notify lets
        // waitForRoomPictures recheck its condition.
        if (job->abandoned || job->next >= job->names.size()) {
            m_listsDone.notify_all();
            continue;
        }
        // The index is advanced under the lock. A job is off the queue while it is being fetched,
        // so only one worker holds it at a time.
        const std::wstring name = job->names[job->next++];
        ++m_listsBusy;
        lock.unlock();
        std::wstring localPath;
        const Picture picture = fetchRoomImage(job->baseUrl, name, localPath);
        if (picture == Picture::Local || picture == Picture::Fetched) {
            // The task holds its own reference to the job. abandoned is checked again on the
            // caller's thread, because the list may be dropped between the post and the run.
            job->loop.Post([job, name, localPath] {
                if (!job->abandoned) job->arrived(name, localPath);
            });
        }
        lock.lock();
        --m_listsBusy;
        // The list returns to the back of the queue only when names remain and this fetch did not
        // time out. With names {a, b, c}, a timeout on a gives up b and c, while a failed or
        // refused a still moves on to b.
        if (picture != Picture::TimedOut && job->next < job->names.size() && !job->abandoned && !m_closing)
            m_lists.push_back(std::move(job));
        m_listsDone.notify_all();
    }
}

void CAppDownload::waitForRoomPictures() {
    std::unique_lock lock(m_listLock);
    // m_listsBusy counts fetches running outside the lock, so an empty queue alone does not mean
    // the work is done.
    m_listsDone.wait(lock, [this] { return m_closing || (m_lists.empty() && m_listsBusy == 0); });
}

// Refuses names that could leave the folder or that hold control characters, DEL included. "a/b"
// and ".." are refused; "room 1.png" is accepted.
bool CAppDownload::isPlainFileName(const std::wstring& fileName) {
    if (fileName.empty() || fileName == L"." || fileName == L"..") return false;
    for (wchar_t c : fileName) {
        if (c == L'/' || c == L'\\' || c < L' ' || c == 0x7F) return false;
    }
    return true;
}

bool CAppDownload::downloadRoomImage(const std::wstring& baseUrl, const std::wstring& fileName,
                                     std::wstring& localPath) {
    const Picture picture = fetchRoomImage(baseUrl, fileName, localPath);
    return picture == Picture::Local || picture == Picture::Fetched;
}

std::wstring CAppDownload::joinUrl(const std::wstring& base, const std::wstring& name) {
    std::wstring::size_type end = base.size();
    while (end > 0 && base[end - 1] == L'/') --end;
    std::wstring::size_type start = 0;
    while (start < name.size() && name[start] == L'/') ++start;
    return base.substr(0, end) + L"/" + name.substr(start);
}

CAppDownload::Picture CAppDownload::fetchRoomImage(const std::wstring& baseUrl, const std::wstring& fileName,
                                                   std::wstring& localPath) {
    return fetchInto(m_route.getAppDataPath(), baseUrl, fileName, localPath);
}

CAppDownload::Picture CAppDownload::fetchInto(const std::wstring& folder, const std::wstring& baseUrl,
                                              const std::wstring& fileName, std::wstring& localPath) {
    // Set first so that every early return leaves the default picture in place.
    localPath = kDefaultRoomPicture;
    if (!isPlainFileName(fileName)) return Picture::Refused;
    const std::wstring local = folder + fileName;
    // An existing copy is returned without checking its contents.
    if (FileExists(local)) {
        localPath = local;
        return Picture::Local;
    }
    const win::DownloadResult result =
        win::DownloadToFile(joinUrl(baseUrl, fileName), local, {kFetchSeconds, kMaxPictureBytes, &m_closing});
    if (result == win::DownloadResult::TimedOut) return Picture::TimedOut;
    if (result != win::DownloadResult::Done) return Picture::Failed;
    // A file that fails the check is deleted. It is then neither returned later as Local nor kept
    // from being fetched again.
    if (!isAcceptablePicture(local)) {
        std::remove(win::WideToUtf8(local).c_str());
        return Picture::Refused;
    }
    localPath = local;
    return Picture::Fetched;
}

std::wstring CAppDownload::effectFolder() const { return m_route.getAppDataPath() + L"effects/"; }

std::wstring CAppDownload::effectPicture(const std::wstring& baseUrl, const std::wstring& fileName) {
    if (!isPlainFileName(fileName)) return std::wstring();
    const std::wstring local = effectFolder() + fileName;
    // Found copies are returned without taking the lock. An empty base address means nothing is
    // queued.
    if (FileExists(local)) return local;
    if (baseUrl.empty()) return std::wstring();
    const std::lock_guard lock(m_effectLock);
    // m_effectAsked records each name once for the object's life, even when its fetch fails, so a
    // failing name is not retried. Once stopping, no new work is accepted.
    if (m_stopping || !m_effectAsked.insert(fileName).second) return std::wstring();
    m_effectQueue.emplace_back(baseUrl, fileName);
    // Started on the first request only. The thread stays joinable after that, so there is never a
    // second one.
    if (!m_effectWorker.joinable()) m_effectWorker = std::thread([this] { fetchEffects(); });
    m_effectWake.notify_all();
    return std::wstring();
}

void CAppDownload::waitForEffectPictures() {
    std::unique_lock lock(m_effectLock);
    // m_effectBusy covers an item that has left the queue but is still being fetched.
    m_effectWake.wait(lock, [this] { return m_stopping || (m_effectQueue.empty() && !m_effectBusy); });
}

void CAppDownload::fetchEffects() {
    std::error_code ignored;
    // The folder is created once, when the worker starts, and errors are ignored. If it is
    // missing, fetches into it simply fail.
    std::filesystem::create_directories(std::filesystem::path(win::WideToUtf8(effectFolder())), ignored);
    std::unique_lock lock(m_effectLock);
    while (true) {
        m_effectWake.wait(lock, [this] { return m_stopping || !m_effectQueue.empty(); });
        if (m_stopping) return;
        // The pair is copied out before it is popped from the queue.
        const auto [baseUrl, fileName] = m_effectQueue.front();
        m_effectQueue.pop_front();
        m_effectBusy = true;
        lock.unlock();
        std::wstring ignoredPath;
        fetchInto(effectFolder(), baseUrl, fileName, ignoredPath);
        lock.lock();
        m_effectBusy = false;
        // The worker and waitForEffectPictures wait on the same condition variable, so both are
        // woken.
        m_effectWake.notify_all();
    }
}

namespace {

// Reads the bytes most significant first; {0x01, 0x02} with 2 bytes gives 258.
uint32_t BigEndian(const unsigned char* at, int bytes) {
    uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) value = value << 8 | at[i];
    return value;
}

// Width and height from a JPEG's first start-of-frame segment.
bool JpegSize(std::istream& in, uint32_t& width, uint32_t& height) {
    unsigned char marker[4];
    // The caller has already read the start marker. Each segment is read as 0xFF, its kind and a
    // two-byte length that counts itself, which is why length - 2 bytes are skipped. In a frame
    // segment, one precision byte comes before the height and then the width.
    while (in.read(reinterpret_cast<char*>(marker), 4)) {
        if (marker[0] != 0xFF) return false;
        const uint32_t length = BigEndian(marker + 2, 2);
        const unsigned char kind = marker[1];
        const bool frame = kind >= 0xC0 && kind <= 0xCF && kind != 0xC4 && kind != 0xC8 && kind != 0xCC;
        if (frame) {
            unsigned char header[5];
            if (!in.read(reinterpret_cast<char*>(header), 5)) return false;
            height = BigEndian(header + 1, 2);
            width = BigEndian(header + 3, 2);
            return true;
        }
        // A length below 2 would make the skip go backwards.
        if (length < 2) return false;
        in.seekg(length - 2, std::ios::cur);
    }
    return false;
}

}  // namespace

bool CAppDownload::isAcceptablePicture(const std::wstring& path) {
    // Only the header is read and nothing is decoded. An unreadable file fails the first read.
    std::ifstream in(win::WideToUtf8(path), std::ios::binary);
    unsigned char head[24] = {};
    if (!in.read(reinterpret_cast<char*>(head), 2)) return false;
    uint32_t width = 0;
    uint32_t height = 0;
    if (head[0] == 0xFF && head[1] == 0xD8) {
        if (!JpegSize(in, width, height)) return false;
    } else {
        in.read(reinterpret_cast<char*>(head) + 2, sizeof(head) - 2);
        static const unsigned char kPng[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
        // gcount counts only the second read, hence the + 2. A PNG carries its 8-byte signature, a
        // 4-byte chunk length and "IHDR", then the width and height big-endian at offsets 16 and
        // 20.
        if (in.gcount() + 2 >= 24 && std::equal(kPng, kPng + 8, head) && std::equal(head + 12, head + 16, "IHDR")) {
            width = BigEndian(head + 16, 4);
            height = BigEndian(head + 20, 4);
        } else if (in.gcount() + 2 >= 10 &&
                   (std::equal(head, head + 6, "GIF87a") || std::equal(head, head + 6, "GIF89a"))) {
            // The GIF logical screen width and height are little-endian at offsets 6 to 9.
            width = head[6] | head[7] << 8;
            height = head[8] | head[9] << 8;
        } else {
            return false;
        }
    }
    // Zero sides are refused as well as large ones; 5000 by 10 is refused because it is over 4096.
    return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide;
}
