#include "av/WndVideo.h"

int CWndVideo::getUserId() const
{
    return 0;
}

void CWndVideo::setUser(std::shared_ptr<CUserObj>) {}

void CWndVideo::closeVideo() {}
