// The camera settings window: the cameras in a combo, a preview of the
// chosen one, and the choice remembered. Modal; while it is open it is the
// model's local video sink, and it stops the preview and the camera as it
// goes.
#pragma once

#include <mutex>
#include <string>

#include "av/AvDataCallbacks.h"
#include "platform/uikit/WindowImplBase.h"

class CAppContext;

namespace ui {
class CComboUI;
class CLabelUI;
class CVideoPlayerUI;
}  // namespace ui

class CWndSettingsVideo : public ui::WindowImplBase, public IVideoDataCallback {
public:
    static constexpr const wchar_t* kStarting = L"正在启动视频组件，请稍后...";
    static constexpr const wchar_t* kStarted = L"视频组件启动成功！";
    static constexpr const wchar_t* kFailed = L"视频组件启动失败！";

    explicit CWndSettingsVideo(CAppContext& context);
    ~CWndSettingsVideo() override;

    std::wstring GetWindowClassName() const override { return L"_SettingsVideoWnd"; }
    std::wstring GetSkinFolder() override { return L"skin/"; }
    std::wstring GetSkinFile() override { return L"WndSettingsVideo.xml"; }
    void InitWindow() override;
    void Notify(ui::TNotifyUI& msg) override;
    ui::LRESULT HandleMessage(ui::UINT uMsg, ui::WPARAM wParam, ui::LPARAM lParam) override;

    // Frame thread.
    void onCapturedVideoData(unsigned char** data, unsigned int* dataLength, zego_video_frame_param param) override;
    void onRemoteVideoData(unsigned char**, unsigned int*, zego_video_frame_param, int) override {}

    // Lists the cameras and selects the saved one (else the first), which
    // starts its preview.
    void openPreview();
    void onCameraSelected();
    // Reports success only when every step did.
    void startCamera(const std::string& deviceId);

    ui::CVideoPlayerUI* preview() const { return m_preview; }
    ui::CComboUI* cameras() const { return m_cameras; }
    std::wstring statusText() const;

private:
    // Leaves the sink, stops preview and camera; once.
    void stopCamera();

    CAppContext& m_context;
    bool m_sinkInstalled = false;
    ui::CComboUI* m_cameras = nullptr;
    ui::CLabelUI* m_status = nullptr;
    ui::CVideoPlayerUI* m_preview = nullptr;
};
