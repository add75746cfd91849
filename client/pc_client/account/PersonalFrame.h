// What the personal data, head and skin windows need of the layers beside
// and above them: the audio/video engine's sound devices, the hall's tray
// tip, the room chat's car line, and the windows they open. The frame
// implements it; tests give their own.
#pragma once

#include <string>
#include <vector>

#include "platform/win/WindowTypes.h"

class CWndPersonal;

// A sound device as the engine names it: both texts narrow, the name UTF-8.
struct SoundDevice {
    std::string id;
    std::string name;
};

class IPersonalFrame {
public:
    // `type` 0 capture, 1 playback.
    virtual std::vector<SoundDevice> soundDevices(int type) = 0;
    virtual std::string defaultSoundDevice(int type) = 0;
    // The engine switches to that device at once.
    virtual void useSoundDevice(int type, const std::string& id) = 0;

    // The tray icon's tip follows the signed-in user's nickname.
    virtual void refreshTrayTip() = 0;
    // The room chat's line for a car the user started.
    virtual void showCarStarted(const std::wstring& carName) = 0;

    // Windows opened over the personal data window, each run modally.
    virtual void showSettingsHead(CWndPersonal& owner) = 0;
    virtual void showSettingsPasswd(win::HWND owner) = 0;
    // Mode 0 binds a first number, 1 changes the bound one.
    virtual void showSettingsPhone(win::HWND owner, int mode) = 0;
    virtual void showSettingsVideo(win::HWND owner) = 0;
    // The refuel window's result: 1 after a refuel.
    virtual int showCarRefuel(win::HWND owner, int carId) = 0;

protected:
    ~IPersonalFrame() = default;
};
