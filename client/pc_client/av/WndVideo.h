// One video pane: a borderless child window of the room window showing one
// user's video, level meter, nickname and level badge, a small tool bar
// (zoom, microphone and camera switches) and the user's menu. Each pane owns
// an enlarged floating copy of itself (CWndVideoMini).
//
// Frames arrive on the engine's frame thread (setVideoFrame); the frame path
// reads only atomics and the pane's frame lock, and drops frames while the
// room page is hidden or once the pane's window is going.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "core/SkinObserver.h"
#include "platform/uikit/WindowImplBase.h"

class CAppContext;
class CUserObj;
class CWndVideoMini;
class IVideoHall;

namespace ui {
class CAudioPlayerUI;
class CContainerUI;
class CControlUI;
class CLabelUI;
class COptionUI;
class CVideoPlayerUI;
}  // namespace ui

class CWndVideo : public ui::WindowImplBase, public SkinReceiver {
public:
    static constexpr uintptr_t TIMER_VIDEO_TOOLS = 1010;
    static constexpr unsigned kToolsInterval = 100;
    static constexpr ui::UINT WM_MENU_CLICK = 2032;
    // Pixels per nickname byte in code page 936.
    static constexpr int kNamePixelsPerByte = 8;

    // The pane of the process's one application context.
    CWndVideo();
    explicit CWndVideo(CAppContext& context);
    ~CWndVideo() override;

    std::wstring GetWindowClassName() const override { return L"_VideoWnd"; }
    std::wstring GetSkinFolder() override { return L"skin/"; }
    std::wstring GetSkinFile() override { return L"WndVideo.xml"; }
    void InitWindow() override;
    void Notify(ui::TNotifyUI& msg) override;
    ui::LRESULT HandleMessage(ui::UINT uMsg, ui::WPARAM wParam, ui::LPARAM lParam) override;
    ui::LRESULT HandleCustomMessage(ui::UINT uMsg, ui::WPARAM wParam, ui::LPARAM lParam, bool& bHandled) override;
    void OnFinalMessage(ui::HWND hWnd) override;
    int receive(SkinChangedParam param) override;

    void onTimer(uintptr_t id);
    void setPaneIndex(int index) { m_paneIndex = index; }
    int getPaneIndex() const { return m_paneIndex; }
    // The user the pane shows, 0 when it is free. Any thread.
    virtual int getUserId() const { return m_userId.load(); }
    void toggleMiniWindow();
    void setHallWindow(IVideoHall* hall) { m_hall.store(hall); }
    void setHalfWidth(bool half) { m_halfWidth.store(half); }
    bool isHalfWidth() const { return m_halfWidth.load(); }
    void showMiniWindow(bool on);
    bool isMiniWindow() const { return m_mini.load(); }
    void enableTools(bool on);
    void setUserId(int userId) { m_userId.store(userId); }
    void showVideo(bool show);
    void showAudio(bool show);
    void showMini(bool on);
    void setPanePos(int left, int top, int right, int bottom, bool secondHalf);
    // The user's name, badge and switches.
    virtual void setUser(std::shared_ptr<CUserObj> user);
    // Flags mean "closed": true mutes the stream or stops the camera.
    void muteUserAudio(int userId, bool closed);
    void muteUserVideo(int userId, bool closed);
    // One tick of the tool bar's tracking: it shows while the pointer is over
    // the picture; the tracking ends once the pointer has left.
    void updateToolsVisibility();
    bool isTrackingTools() const { return m_trackingTools; }
    void setLocalAudioOpen(int userId, bool closed);
    void setLocalVideoOpen(int userId, bool closed);
    void sendMediaState(int type, int action);
    void setAudioSpectrum(const std::vector<float>& spectrum);
    // The engine's frame thread.
    void setVideoFrame(const uint8_t* pixels, size_t length, int width, int height);

    // The close button: a grid pane of the signed-in user asks to leave the
    // mic; another user's stream stops playing here and the pane is reset.
    virtual void closeVideo();
    // Enabled off, enlarged window off, hidden, full width, free.
    void resetPane();
    void onMenuCommand(const std::wstring& item);
    void onLButtonDown(ui::Point pt, bool& handled);
    void onRButtonUp(ui::Point pt);

    CWndVideoMini* miniWindow() const { return m_miniWnd; }
    ui::CVideoPlayerUI* videoPlayer() const { return m_player; }
    ui::CAudioPlayerUI* audioPlayer() const { return m_meter; }

protected:
    // Puts ANSI text on the desktop clipboard; nothing when it cannot.
    virtual void putClipboardText(const std::string& ansi);

private:
    void onWindowInit();
    void onPointerMove(ui::Point pt);
    void trackTools();
    // Shows the tool bar when `pt` is over the picture; whether it is.
    bool showToolsAt(ui::Point pt);
    void onClick(ui::TNotifyUI& msg);
    void onMenuClick();
    void onItemSize(ui::TNotifyUI& msg);
    void onSelectChanged(ui::TNotifyUI& msg);
    void copyUserToClipboard(const std::wstring& text);
    void applySkinBar(int skin);
    std::shared_ptr<CUserObj> roomUser() const;
    bool isSignedInUser(int userId) const;

    CAppContext& m_context;
    int m_paneIndex = 0;
    std::atomic<int> m_userId{0};
    std::atomic<bool> m_mini{false};
    std::atomic<bool> m_halfWidth{false};
    std::atomic<IVideoHall*> m_hall{nullptr};
    // Held by the frame path while it uses the controls; the window's end
    // takes it to turn `m_alive` off.
    std::mutex m_frameLock;
    bool m_alive = false;
    // Spectra come every 100 ms while a stream plays: a pane that got none
    // of its pictures over kStaleSpectra of them (a publisher that stopped)
    // goes back to its default picture.
    static constexpr int kStaleSpectra = 30;
    bool m_holdsFrame = false;
    int m_spectraSinceFrame = 0;
    ui::CLabelUI* m_name = nullptr;
    ui::CControlUI* m_level = nullptr;
    ui::CControlUI* m_zoomVideo = nullptr;
    ui::CControlUI* m_exit = nullptr;
    ui::CControlUI* m_network = nullptr;
    ui::CControlUI* m_zoom = nullptr;
    ui::CControlUI* m_play = nullptr;
    ui::COptionUI* m_openAudio = nullptr;
    ui::COptionUI* m_openVideo = nullptr;
    ui::CControlUI* m_tools = nullptr;
    ui::CVideoPlayerUI* m_player = nullptr;
    ui::CAudioPlayerUI* m_meter = nullptr;
    CWndVideoMini* m_miniWnd = nullptr;
    bool m_trackingTools = false;
};
