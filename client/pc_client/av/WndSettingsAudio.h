// The audio settings window: the capture input (microphone or stereo mix),
// the system's sound settings, and the way to the camera settings. Kept by
// the popup manager; closing only hides it.
#pragma once

#include <string>

#include "core/SkinObserver.h"
#include "platform/uikit/WindowImplBase.h"

class CAppContext;
class IVideoHall;

namespace ui {
class COptionUI;
}

class CWndSettingsAudio : public ui::WindowImplBase, public SkinReceiver {
public:
    static constexpr const wchar_t* kMicWord = L"麦克风";
    static constexpr const wchar_t* kMixWord = L"立体声混音";
    // The program "btn_local_audio" starts unless CORVINA_SOUND_SETTINGS
    // names another.
    static constexpr const wchar_t* kDefaultSoundSettings = L"pavucontrol";

    CWndSettingsAudio(CAppContext& context, IVideoHall* hall);

    std::wstring GetWindowClassName() const override { return L"_SettingsAudioWnd"; }
    std::wstring GetSkinFolder() override { return L"skin/"; }
    std::wstring GetSkinFile() override { return L"WndSettingsAudio.xml"; }
    void InitWindow() override;
    void Notify(ui::TNotifyUI& msg) override;
    int receive(SkinChangedParam param) override;

    void loadAudioSources();
    // 0 microphone, 1 stereo mix: the first input whose name has the word.
    void applyAudioSource(int kind);
    bool isShown() const { return m_shown; }
    void setShown(bool shown) { m_shown = shown; }
    // The sound-settings program: the setting, else the default.
    static std::wstring soundSettingsProgram();

protected:
    // Starts a program by name; false when it cannot be started.
    virtual bool launch(const std::wstring& program);

private:
    void onClick(const std::wstring& name);

    CAppContext& m_context;
    IVideoHall* m_hall;
    bool m_shown = false;
    ui::COptionUI* m_mic = nullptr;
    ui::COptionUI* m_mix = nullptr;
};
