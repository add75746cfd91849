#include "core/AppDownload.h"

#include <sys/stat.h>

#include <fstream>

#include "core/AppRoute.h"
#include "platform/win/Download.h"
#include "platform/win/TextCodec.h"

bool FileExists(const std::wstring& path)
{
    const std::string narrow = win::WideToUtf8(path);
    struct stat status {};
    if (::stat(narrow.c_str(), &status) != 0 || S_ISDIR(status.st_mode))
        return false;
    std::ifstream file(narrow, std::ios::binary);
    return file.good();
}

CAppDownload::CAppDownload(const CAppRoute& route) : m_route(route) {}

bool CAppDownload::isPlainFileName(const std::wstring& fileName)
{
    if (fileName.empty() || fileName == L"." || fileName == L"..")
        return false;
    for (wchar_t c : fileName) {
        if (c == L'/' || c == L'\\' || c < L' ' || c == 0x7F)
            return false;
    }
    return true;
}

bool CAppDownload::downloadRoomImage(const std::wstring& baseUrl, const std::wstring& fileName,
                                     std::wstring& localPath)
{
    if (!isPlainFileName(fileName)) {
        localPath = kDefaultRoomPicture;
        return false;
    }
    const std::wstring local = m_route.getAppDataPath() + fileName;
    if (!FileExists(local) && !win::DownloadToFile(baseUrl + fileName, local)) {
        localPath = kDefaultRoomPicture;
        return false;
    }
    localPath = local;
    return true;
}
