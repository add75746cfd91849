#include "av/AppVideo.h"

CAppVideo::CAppVideo(CAppContext& context) : m_context(context) {}

CAppVideo::~CAppVideo() = default;

void CAppVideo::attachHall(CWndHall*) {}

void CAppVideo::createWindows() {}

void CAppVideo::hideAll() {}

void CAppVideo::showActive(bool) {}

void CAppVideo::layoutMicPane(int, const ui::Rect&) {}

void CAppVideo::openMicWindow(std::shared_ptr<CUserObj>) {}

void CAppVideo::closeMicWindow(std::shared_ptr<CUserObj>) {}

void CAppVideo::openGridWindow(std::shared_ptr<CUserObj>) {}

void CAppVideo::closeGridWindow(std::shared_ptr<CUserObj>) {}

void CAppVideo::setUserAudioState(std::shared_ptr<CUserObj>) {}

void CAppVideo::setUserVideoState(std::shared_ptr<CUserObj>) {}

CWndVideo* CAppVideo::findMicWindowByUser(int)
{
    return nullptr;
}

CWndVideo* CAppVideo::findGridWindowByUser(int)
{
    return nullptr;
}

CWndVideo* CAppVideo::getMicWindow(int)
{
    return nullptr;
}

void CAppVideo::onCapturedVideoData(unsigned char**, unsigned int*, zego_video_frame_param) {}

void CAppVideo::onRemoteVideoData(unsigned char**, unsigned int*, zego_video_frame_param, int) {}

void CAppVideo::onCapturedAudioData(const std::vector<float>&) {}

void CAppVideo::onRemoteAudioData(const std::unordered_map<std::string, std::vector<float>>&) {}
