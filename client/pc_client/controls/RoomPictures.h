// The pictures of one list of rooms or banners: each comes from the data
// folder or is fetched once from the download address. Fetches are bounded
// in time; once one ran out of time the rest of the list shows the default
// picture at once, so a silent server costs the list seconds, not minutes.
#pragma once

#include <string>

class CAppContext;
class CAppDownload;

class CRoomPictures {
public:
    explicit CRoomPictures(CAppContext& context);

    // The file to show for the picture `name`: the local copy, or the
    // default room picture. Never a path holding a quote, which would end
    // the picture description it is written into.
    std::wstring pathFor(const std::wstring& name);
    bool timedOut() const { return m_timedOut; }

private:
    CAppDownload* m_download;
    std::wstring m_base;
    bool m_timedOut = false;
};
