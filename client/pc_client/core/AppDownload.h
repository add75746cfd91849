// Room pictures: fetched once by address into the per-user data folder and
// kept there; the room list rows and the room window show the local copy.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

class CAppRoute;

// True when the file can be opened for reading (a folder is no file).
bool FileExists(const std::wstring& path);

class CAppDownload {
public:
    // The picture shown when a room's own picture cannot be had, relative to
    // the skin folder.
    static constexpr const wchar_t* kDefaultRoomPicture = L"skinicons/app_room_default.png";

    explicit CAppDownload(const CAppRoute& route);
    virtual ~CAppDownload();
    CAppDownload(const CAppDownload&) = delete;
    CAppDownload& operator=(const CAppDownload&) = delete;

    // Sets `localPath` to the room picture `fileName` in the data folder,
    // downloading it from `baseUrl` + `fileName` first when it is not there
    // yet, and returns true. When the name is not a plain file name (empty,
    // "." or "..", or holding a path separator or control character) or the
    // download fails, sets `localPath` to the default picture and returns
    // false. A failed download leaves no file behind, so it is tried again
    // next time. Blocks the calling thread for the download.
    virtual bool downloadRoomImage(const std::wstring& baseUrl, const std::wstring& fileName, std::wstring& localPath);

    // How one room picture came: from the data folder, fetched now, or not
    // at all (the default picture then): refused name or picture, failed
    // fetch, or a fetch that ran out of time.
    enum class Picture { Local, Fetched, Refused, Failed, TimedOut };
    static constexpr long kFetchSeconds = 5;
    static constexpr std::uint64_t kMaxPictureBytes = 4u << 20;
    static constexpr int kMaxPictureSide = 4096;

    // As downloadRoomImage, with the address joined by exactly one "/", the
    // fetch bounded to kFetchSeconds and kMaxPictureBytes, and a fetched
    // file kept only when it is a PNG, GIF or JPEG picture no side of which
    // is over kMaxPictureSide pixels.
    virtual Picture fetchRoomImage(const std::wstring& baseUrl, const std::wstring& fileName, std::wstring& localPath);

    // The copy of the room picture `fileName` in the data folder, or empty
    // when there is none or the name is not a plain file name. Never fetches.
    std::wstring localRoomImage(const std::wstring& fileName) const;

    // A list of pictures being fetched in the background; dropping it gives
    // up those not fetched yet, and no arrival is reported after that.
    class PictureList;
    using PictureArrived = std::function<void(const std::wstring& name, const std::wstring& localPath)>;
    // At most this many lists are fetched from at once, each one picture at
    // a time, taking turns.
    static constexpr std::size_t kPictureWorkers = 2;

    // Fetches the room pictures `names` with fetchRoomImage on a worker
    // thread, in order, and reports each one had (name and local path) to
    // `arrived` on the loop of the calling thread while the returned list
    // lives. Once one fetch of the list runs out of time, the rest of it is
    // given up, so a silent server costs one fetch's time per list. Never
    // blocks; `arrived` may be destroyed on the worker thread.
    std::shared_ptr<PictureList> fetchRoomImagesLater(const std::wstring& baseUrl, std::vector<std::wstring> names,
                                                      PictureArrived arrived);

    // Blocks until every picture list asked for so far was fetched, given
    // up or dropped, and its arrivals were posted.
    void waitForRoomPictures();

    // `base` and `name` joined by exactly one "/".
    static std::wstring joinUrl(const std::wstring& base, const std::wstring& name);
    // True when the file starts as a PNG, GIF or JPEG picture whose width
    // and height are known and within kMaxPictureSide.
    static bool isAcceptablePicture(const std::wstring& path);

    static bool isPlainFileName(const std::wstring& fileName);

    // The room-entry effect picture `fileName`: the path of its copy in the
    // data folder's effect cache when it is there. Otherwise empty, and the
    // picture is fetched from `baseUrl` in the background, once a run, by the
    // rules of the room pictures, for the lines after. A name that is not a
    // plain file name gives empty and fetches nothing. Never blocks.
    virtual std::wstring effectPicture(const std::wstring& baseUrl, const std::wstring& fileName);
    // Blocks until every effect picture asked for so far was fetched or
    // given up.
    void waitForEffectPictures();

private:
    struct PictureJob;
    void fetchPictureLists();
    Picture fetchInto(const std::wstring& folder, const std::wstring& baseUrl, const std::wstring& fileName,
                      std::wstring& localPath);
    std::wstring effectFolder() const;
    void fetchEffects();

    const CAppRoute& m_route;
    // Set when the downloader goes: transfers under way are given up.
    std::atomic<bool> m_closing{false};
    // The picture lists waiting for their next fetch, and their workers.
    std::mutex m_listLock;
    std::condition_variable m_listWake;
    std::condition_variable m_listsDone;
    int m_listsBusy = 0;
    std::deque<std::shared_ptr<PictureJob>> m_lists;
    std::vector<std::thread> m_listWorkers;
    // The effect pictures' background fetches, one at a time.
    std::mutex m_effectLock;
    std::condition_variable m_effectWake;
    std::deque<std::pair<std::wstring, std::wstring>> m_effectQueue;
    std::set<std::wstring> m_effectAsked;
    bool m_effectBusy = false;
    bool m_stopping = false;
    std::thread m_effectWorker;
};
