/*
 * Runs the audio settings dialog. loadAudioSources disables both input buttons, then enables each
 * one whose word appears in a capture device's display name, selecting it when that name is the
 * saved one. applyAudioSource saves and switches to the first device matching the chosen word.
 * Notify routes clicks to onClick, which hides the window, starts the sound-settings program, or
 * asks the hall for the personal or camera settings.
 */
#include "av/WndSettingsAudio.h"

#include <cstdlib>

#include "av/AppAvModel.h"
#include "av/DeviceNames.h"
#include "av/DialogSkin.h"
#include "av/VideoHall.h"
#include "config/AppConfig.h"
#include "core/AppContext.h"
#include "model/UserObj.h"
#include "platform/uikit/UIlib.h"
#include "platform/win/Process.h"
#include "platform/win/TextCodec.h"

namespace {

// The camera settings are refused for these mic statuses.
bool IsPublishing(int micStatus) { return micStatus == 1 || micStatus == 2 || micStatus == 3 || micStatus == 7; }

}  // namespace

CWndSettingsAudio::CWndSettingsAudio(CAppContext& context, IVideoHall* hall) : m_context(context), m_hall(hall) {}

void CWndSettingsAudio::InitWindow() {
    // Either button may be null if the layout lacks it; every later use checks.
    m_mic = static_cast<ui::COptionUI*>(m_PaintManager.FindControl(L"btn_input_mic"));
    m_mix = static_cast<ui::COptionUI*>(m_PaintManager.FindControl(L"btn_input_mix"));
}

int CWndSettingsAudio::receive(SkinChangedParam param) {
    ApplyDialogSkin(m_PaintManager, m_context.m_pConfig, param.skin);
    return 1;
}

void CWndSettingsAudio::Notify(ui::TNotifyUI& msg) {
    if (msg.sType == L"windowinit")
        ApplyDialogSkin(m_PaintManager, m_context.m_pConfig);
    else if (msg.sType == L"click" && msg.pSender)
        onClick(msg.pSender->GetName());
}

void CWndSettingsAudio::loadAudioSources() {
    // Both start disabled, so an input with no matching device stays unusable.
    for (ui::COptionUI* button : {m_mic, m_mix}) {
        if (button) button->SetEnabled(false);
    }
    auto model = m_context.getAvModel();
    if (!model) return;
    // Device list 0, the same one applyAudioSource searches.
    const auto devices = model->getAudioDeviceList(0);
    if (devices.empty()) return;
    const std::wstring saved = m_context.m_pConfig ? m_context.m_pConfig->loadAudioDevice(true) : std::wstring();
    for (const auto& device : devices) {
        const auto name = DeviceDisplayName(device.deviceName);
        // Names that are not valid UTF-8 are skipped entirely.
        if (!name) continue;
        ui::COptionUI* button = nullptr;
        // A name containing both words counts as microphone, because kMicWord is tested first.
        if (name->find(kMicWord) != std::wstring::npos)
            button = m_mic;
        else if (name->find(kMixWord) != std::wstring::npos)
            button = m_mix;
        if (!button) continue;
        button->SetEnabled(true);
        // The saved name is compared with the full display name, not just the word.
        if (*name == saved) button->Selected(true, false);
    }
}

void CWndSettingsAudio::applyAudioSource(int kind) {
    auto model = m_context.getAvModel();
    if (!model) return;
    const wchar_t* word = kind == 0 ? kMicWord : kMixWord;
    for (const auto& device : model->getAudioDeviceList(0)) {
        const auto name = DeviceDisplayName(device.deviceName);
        if (!name || name->find(word) == std::wstring::npos) continue;
        // The saved pair is the display name and the widened ID; loadAudioSources matches on the
        // name.
        if (m_context.m_pConfig) m_context.m_pConfig->saveAudioDevice(*name, DeviceWideId(device.deviceId));
        // Only the first match is used. With no match nothing is saved or switched.
        model->useAudioDevice(0, device.deviceId);
        return;
    }
}

std::wstring CWndSettingsAudio::soundSettingsProgram() {
    const char* named = std::getenv("CORVINA_SOUND_SETTINGS");
    // An empty variable counts as unset.
    return named && *named ? win::Utf8ToWide(named) : std::wstring(kDefaultSoundSettings);
}

bool CWndSettingsAudio::launch(const std::wstring& program) { return win::LaunchProcess(program, {}); }

void CWndSettingsAudio::onClick(const std::wstring& name) {
    if (name == L"btn_close") {
        ShowWindow(false, false);
        // m_shown mirrors the hidden state for isShown; the window itself is kept.
        m_shown = false;
    } else if (name == L"btn_local_audio") {
        // The tip appears only when the launch fails.
        if (!launch(soundSettingsProgram()) && m_hall) m_hall->showToolTip(m_hWnd, L"无法打开系统声音设置！");
    } else if (name == L"btn_windows_audio") {
        if (m_hall) m_hall->showPersonal(m_hWnd, 2);
    } else if (name == L"btn_input_mic") {
        applyAudioSource(0);
    } else if (name == L"btn_input_mix") {
        applyAudioSource(1);
    } else if (name == L"btn_local_video") {
        if (!m_hall) return;
        // With no signed-in user the camera settings open without the check.
        std::shared_ptr<CUserObj> self = m_context.getCurrentUser();
        // Closing the camera window stops the camera: not while publishing.
        if (self && IsPublishing(self->getMicStatus()))
            m_hall->showToolTip(m_hWnd, L"对不起，请放麦后再进行视频源选择");
        else
            m_hall->showSettingsVideo(m_hWnd);
    }
}
