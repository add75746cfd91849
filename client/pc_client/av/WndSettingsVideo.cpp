/*
 * Runs the camera settings dialog. InitWindow makes the window the model's local video sink.
 * openPreview fills the combo and selects a camera, and that selection saves the choice and starts
 * camera, device and preview. Frames then arrive on the frame thread and go into the preview
 * control. stopCamera removes the sink and stops preview and camera, once: it runs on WM_DESTROY
 * and again from the destructor, where its flag makes it return at once.
 */
#include "av/WndSettingsVideo.h"

#include "av/AppAvModel.h"
#include "av/DeviceNames.h"
#include "av/DialogSkin.h"
#include "client/pc_client/controls/VideoPlayerUI.h"
#include "config/AppConfig.h"
#include "core/AppContext.h"
#include "platform/uikit/UIlib.h"
#include "platform/win/TextCodec.h"

CWndSettingsVideo::CWndSettingsVideo(CAppContext& context) : m_context(context) {}

CWndSettingsVideo::~CWndSettingsVideo() { stopCamera(); }

void CWndSettingsVideo::InitWindow() {
    m_status = static_cast<ui::CLabelUI*>(m_PaintManager.FindControl(L"label_language"));
    m_cameras = static_cast<ui::CComboUI*>(m_PaintManager.FindControl(L"combo_video_dev"));
    m_preview = static_cast<ui::CVideoPlayerUI*>(m_PaintManager.FindControl(L"VideoPlayer"));
    // Without a model the flag stays false, and stopCamera has nothing to undo.
    if (auto model = m_context.getAvModel()) {
        model->setLocalVideoCallback(this);
        m_sinkInstalled = true;
    }
}

ui::LRESULT CWndSettingsVideo::HandleMessage(ui::UINT uMsg, ui::WPARAM wParam, ui::LPARAM lParam) {
    // The sink goes before the preview control does.
    if (uMsg == ui::WM_DESTROY) stopCamera();
    return WindowImplBase::HandleMessage(uMsg, wParam, lParam);
}

void CWndSettingsVideo::stopCamera() {
    // The flag is cleared first, so a second call returns immediately.
    if (!m_sinkInstalled) return;
    m_sinkInstalled = false;
    auto model = m_context.getAvModel();
    if (!model) return;
    // The sink is removed before the preview and camera are stopped.
    model->setLocalVideoCallback(nullptr);
    model->stopPreview();
    model->enableCamera(false);
}

void CWndSettingsVideo::onCapturedVideoData(unsigned char** data, unsigned int* dataLength,
                                            zego_video_frame_param param) {
    // Only plane 0 is used: its 32-bit pixels and length go to the preview with the frame's size.
    if (m_preview && data && dataLength) m_preview->setFrame(data[0], dataLength[0], param.width, param.height);
}

void CWndSettingsVideo::Notify(ui::TNotifyUI& msg) {
    const std::wstring name = msg.pSender ? msg.pSender->GetName() : std::wstring();
    if (msg.sType == L"windowinit") {
        ApplyDialogSkin(m_PaintManager, m_context.m_pConfig);
    } else if (msg.sType == L"click" && (name == L"btn_close" || name == L"btn_cancel" || name == L"btn_confirm")) {
        // All three buttons close with code 1. Confirm saves nothing more, since each selection
        // has already saved its camera.
        Close(1);
    } else if (msg.sType == L"itemselect" && name == L"combo_video_dev") {
        onCameraSelected();
    }
}

void CWndSettingsVideo::openPreview() {
    auto model = m_context.getAvModel();
    if (!model || !m_cameras) return;
    const auto devices = model->getVideoDeviceList();
    if (devices.empty()) return;
    const std::wstring saved = m_context.m_pConfig ? m_context.m_pConfig->loadVideoDevice(true) : std::wstring();
    int chosen = -1;
    for (const auto& device : devices) {
        const auto name = DeviceDisplayName(device.deviceName);
        if (!name) continue;
        // Each item keeps the wide device ID as user data; onCameraSelected turns it back into
        // ANSI to start the camera.
        auto* item = new ui::CListLabelElementUI;
        item->SetFixedHeight(22);
        item->SetTextPadding({1, 1, 1, 0});
        item->SetText(*name);
        item->SetUserData(DeviceWideId(device.deviceId));
        m_cameras->Add(item);
        // The first item whose name equals the saved one wins. Its index comes from the combo's
        // count, so it stays right even if the combo already held items.
        if (chosen < 0 && *name == saved) chosen = m_cameras->GetCount() - 1;
    }
    // Every name failed to convert, so there is nothing to select.
    if (m_cameras->GetCount() == 0) return;
    // The selection raises itemselect, which saves the camera and starts its preview.
    m_cameras->SelectItem(chosen < 0 ? 0 : chosen, false);
}

void CWndSettingsVideo::onCameraSelected() {
    if (!m_cameras) return;
    ui::CControlUI* item = m_cameras->GetItemAt(m_cameras->GetCurSel());
    if (!item) return;
    if (m_context.m_pConfig) m_context.m_pConfig->saveVideoDevice(item->GetText(), item->GetUserData());
    if (m_status) {
        // Shows the starting text in place of any earlier result.
        m_status->SetText(kStarting);
        m_status->Invalidate();
    }
    // The ID goes from wide text back to ANSI for the model.
    startCamera(win::WideToAnsi(item->GetUserData()));
}

void CWndSettingsVideo::startCamera(const std::string& deviceId) {
    auto model = m_context.getAvModel();
    bool started = false;
    if (model) {
        const int camera = model->enableCamera(true);
        const int device = model->useVideoDevice(deviceId);
        const int preview = model->startPreview();
        // All three steps run even after a failure. Any nonzero result reports failure: results 0,
        // 0 and -1 show kFailed.
        started = camera == 0 && device == 0 && preview == 0;
    }
    if (m_status) m_status->SetText(started ? kStarted : kFailed);
}

std::wstring CWndSettingsVideo::statusText() const { return m_status ? m_status->GetText() : std::wstring(); }
