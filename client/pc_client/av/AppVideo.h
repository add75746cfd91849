// The room's fifteen video panes: which pane shows which user, the users'
// streams, and the routing of frames and spectra to the panes. Panes 0-5
// are mic panes (pane i and i + 3 share mic area i, left and right half),
// panes 6-14 a 3 x 3 grid for the private mics.
//
// UI thread, except the video sinks, which run on the engine's frame thread
// and read only the room model (under its lock) and the panes' atomics.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "av/AvDataCallbacks.h"
#include "platform/uikit/UIBase.h"

class CAppContext;
class CUserObj;
class CWndVideo;
class IVideoHall;

namespace ui {
class CControlUI;
}

class CAppVideo : public IVideoDataCallback, public IAudioDataCallback {
public:
    static constexpr int kPaneCount = 15;
    static constexpr int kMicPanes = 6;
    static constexpr int kGridWidth = 248;
    static constexpr int kGridHeight = 208;

    explicit CAppVideo(CAppContext& context);
    virtual ~CAppVideo();
    CAppVideo(const CAppVideo&) = delete;
    CAppVideo& operator=(const CAppVideo&) = delete;

    // The room window the panes belong to; applies the saved volumes,
    // speaker and camera.
    virtual void attachHall(IVideoHall* hall);
    // The panes' windows, as children of the room window.
    virtual void createWindows();
    // Frees and hides every pane, stopping the streams they showed.
    virtual void hideAll();
    // Shows (or hides) the panes that show a user.
    virtual void showActive(bool show);
    // Places the panes of mic area `area` (0-2) over `rect`.
    virtual void layoutMicPane(int area, const ui::Rect& rect);
    virtual void openMicWindow(std::shared_ptr<CUserObj> user);
    virtual void closeMicWindow(std::shared_ptr<CUserObj> user);
    virtual void openGridWindow(std::shared_ptr<CUserObj> user);
    virtual void closeGridWindow(std::shared_ptr<CUserObj> user);
    // Positions a mic pane (0-5) over a mic area, at half width when `half`
    // (the right half for panes 3-5).
    virtual void placeMicWindow(ui::CControlUI* area, int pane, bool half);
    virtual void setUserAudioState(std::shared_ptr<CUserObj> user);
    virtual void setUserVideoState(std::shared_ptr<CUserObj> user);
    // The mic pane at the user's mic position; null when he has none.
    virtual CWndVideo* findMicWindowByUser(int userId);
    // The grid pane showing the user; null when none does.
    virtual CWndVideo* findGridWindowByUser(int userId);
    // The mic pane of a seat 0-5; null for any other index.
    virtual CWndVideo* getMicWindow(int index);
    // Any pane 0-14, or null.
    CWndVideo* pane(int index) const;

    void onCapturedVideoData(unsigned char** data, unsigned int* dataLength, zego_video_frame_param param) override;
    void onRemoteVideoData(unsigned char** data, unsigned int* dataLength, zego_video_frame_param param,
                           int userId) override;
    void onCapturedAudioData(const std::vector<float>& spectrum) override;
    void onRemoteAudioData(const std::unordered_map<std::string, std::vector<float>>& spectra) override;

    // The grid cell of pane 6-14, in the room window's client area.
    static ui::Rect gridCell(int pane);

protected:
    void startStream(bool local, int userId);
    void stopStream(bool local, int userId);
    // The pane a user's data goes to: by his mic status, and only when that
    // pane shows him. Any thread.
    CWndVideo* routeTarget(int userId) const;
    bool isLocal(int userId) const;
    // Shown with the room page, hidden behind the hall page.
    void showByRoomPage(CWndVideo& pane);

    CAppContext& m_context;
    IVideoHall* m_hall = nullptr;
    std::array<std::unique_ptr<CWndVideo>, kPaneCount> m_panes;
    bool m_sinksInstalled = false;
};
