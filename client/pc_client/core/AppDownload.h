// Room pictures: fetched once by address into the per-user data folder and
// kept there; the room list rows and the room window show the local copy.
#pragma once

#include <string>

class CAppRoute;

// True when the file can be opened for reading (a folder is no file).
bool FileExists(const std::wstring& path);

class CAppDownload {
public:
    // The picture shown when a room's own picture cannot be had, relative to
    // the skin folder.
    static constexpr const wchar_t* kDefaultRoomPicture = L"skinicons/app_room_default.png";

    explicit CAppDownload(const CAppRoute& route);
    virtual ~CAppDownload() = default;

    // Sets `localPath` to the room picture `fileName` in the data folder,
    // downloading it from `baseUrl` + `fileName` first when it is not there
    // yet, and returns true. When the name is not a plain file name (empty,
    // "." or "..", or holding a path separator or control character) or the
    // download fails, sets `localPath` to the default picture and returns
    // false. A failed download leaves no file behind, so it is tried again
    // next time. Blocks the calling thread for the download.
    virtual bool downloadRoomImage(const std::wstring& baseUrl, const std::wstring& fileName,
                                   std::wstring& localPath);

    static bool isPlainFileName(const std::wstring& fileName);

private:
    const CAppRoute& m_route;
};
