// The room's video panes: which pane shows which user, the users' streams,
// and the routing of frames and spectra to the panes. Reached through the
// application context; UI thread only, except the frame sinks.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "av/AvDataCallbacks.h"
#include "platform/uikit/UIBase.h"

class CAppContext;
class CUserObj;
class CWndHall;
class CWndVideo;

class CAppVideo : public IVideoDataCallback, public IAudioDataCallback {
public:
    explicit CAppVideo(CAppContext& context);
    virtual ~CAppVideo();
    CAppVideo(const CAppVideo&) = delete;
    CAppVideo& operator=(const CAppVideo&) = delete;

    // The room window the panes belong to; applies the saved audio and
    // video settings.
    virtual void attachHall(CWndHall* hall);
    // The panes' windows, as children of the room window.
    virtual void createWindows();
    // Frees and hides every pane.
    virtual void hideAll();
    // Shows (or hides) the panes that show a user.
    virtual void showActive(bool show);
    // Places the panes of mic area `area` over `rect`.
    virtual void layoutMicPane(int area, const ui::Rect& rect);
    virtual void openMicWindow(std::shared_ptr<CUserObj> user);
    virtual void closeMicWindow(std::shared_ptr<CUserObj> user);
    virtual void openGridWindow(std::shared_ptr<CUserObj> user);
    virtual void closeGridWindow(std::shared_ptr<CUserObj> user);
    virtual void setUserAudioState(std::shared_ptr<CUserObj> user);
    virtual void setUserVideoState(std::shared_ptr<CUserObj> user);
    // The mic pane at the user's mic position; null when he has none.
    virtual CWndVideo* findMicWindowByUser(int userId);
    // The grid pane showing the user; null when none does.
    virtual CWndVideo* findGridWindowByUser(int userId);
    // The mic pane of a seat 0-5; null for any other index.
    virtual CWndVideo* getMicWindow(int index);

    void onCapturedVideoData(unsigned char** data, unsigned int* dataLength, zego_video_frame_param param) override;
    void onRemoteVideoData(unsigned char** data, unsigned int* dataLength, zego_video_frame_param param,
                           int userId) override;
    void onCapturedAudioData(const std::vector<float>& spectrum) override;
    void onRemoteAudioData(const std::unordered_map<std::string, std::vector<float>>& spectra) override;

protected:
    CAppContext& m_context;
};
