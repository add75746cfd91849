// The pictures of one list of rooms or banners: each shows its copy in the
// data folder when there is one, else the default picture until the copy,
// fetched in the background from the download address, arrives. The UI
// thread never waits for a picture server.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/AppDownload.h"

class CAppContext;

class CRoomPictures {
public:
    explicit CRoomPictures(CAppContext& context);

    // The file to show now for the picture `name`: the local copy, or the
    // default room picture, in which case `name` is fetched once start() is
    // called. Never a path holding a quote, which would end the picture
    // description it is written into.
    std::wstring pathFor(const std::wstring& name);
    // Fetches the pictures pathFor could not show; `arrived` gets each one
    // that came (its name and a path fit for pathFor's use) on this thread's
    // loop while the returned list lives. Null when nothing is to be fetched.
    std::shared_ptr<CAppDownload::PictureList> start(const CAppDownload::PictureArrived& arrived);

    // A path fit for a picture description: `path` unless it holds a quote.
    static std::wstring showable(const std::wstring& path);

private:
    CAppDownload* m_download;
    std::wstring m_base;
    std::vector<std::wstring> m_missing;
    std::set<std::wstring> m_asked;
};
