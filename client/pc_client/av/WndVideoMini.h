// The enlarged copy of a video pane: a floating window owned by the room
// window, shown by the pane's zoom button, grown and shrunk in five steps
// of 120 x 90 from 320 x 282.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "core/SkinObserver.h"
#include "platform/uikit/WindowImplBase.h"

class CAppContext;
class CWndVideo;

namespace ui {
class CAudioPlayerUI;
class CControlUI;
class CLabelUI;
class CVideoPlayerUI;
}  // namespace ui

class CWndVideoMini : public ui::WindowImplBase, public SkinReceiver {
public:
    // Client size at step 0, and the size the exit button restores.
    static constexpr int kBaseWidth = 320;
    static constexpr int kBaseHeight = 282;
    // Added by each enlarge and taken away by each narrow.
    static constexpr int kStepWidth = 120;
    static constexpr int kStepHeight = 90;
    // Highest value of m_step; enlargeVideo stops there.
    static constexpr int kMaxStep = 4;

    CWndVideoMini(CAppContext& context, CWndVideo& pane);
    ~CWndVideoMini() override;

    std::wstring GetWindowClassName() const override { return L"_VideoMiniWnd"; }
    std::wstring GetSkinFolder() override { return L"skin/"; }
    std::wstring GetSkinFile() override { return L"WndVideoMini.xml"; }
    void InitWindow() override;
    void Notify(ui::TNotifyUI& msg) override;
    ui::LRESULT HandleMessage(ui::UINT uMsg, ui::WPARAM wParam, ui::LPARAM lParam) override;
    ui::LRESULT HandleCustomMessage(ui::UINT uMsg, ui::WPARAM wParam, ui::LPARAM lParam, bool& bHandled) override;
    int receive(SkinChangedParam param) override;

    // At step 0 this hides the window and tells the pane instead of shrinking.
    void narrowVideo();
    void enlargeVideo();
    int sizeStep() const { return m_step; }
    // Looks the ID up in the current room; an unknown ID changes nothing.
    void setUser(int userId);
    void setAudioSpectrum(const std::vector<float>& spectrum);
    // The engine's frame thread.
    void setVideoFrame(const uint8_t* pixels, size_t length, int width, int height);

    ui::CVideoPlayerUI* videoPlayer() const { return m_player; }
    ui::CAudioPlayerUI* audioPlayer() const { return m_meter; }

private:
    void onClick(const std::wstring& name);
    void resizeBy(int dx, int dy);
    void applySkinBar(int skin);

    CAppContext& m_context;
    // The pane this window copies. Clicks call back into it, so it must outlive this window.
    CWndVideo& m_pane;
    // Number of enlarges beyond the base size, from 0 to kMaxStep.
    int m_step = 0;
    // Guards m_alive and the frame path's use of m_player.
    std::mutex m_frameLock;
    // On only from InitWindow finding the player until WM_DESTROY or destruction.
    bool m_alive = false;
    ui::CLabelUI* m_name = nullptr;
    ui::CControlUI* m_level = nullptr;
    ui::CVideoPlayerUI* m_player = nullptr;
    ui::CAudioPlayerUI* m_meter = nullptr;
};
