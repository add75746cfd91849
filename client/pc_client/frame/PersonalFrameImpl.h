// The personal data, head and skin windows' view of the frame: the
// engine's sound devices, the main frame's hall for the tray tip, the room
// chat, and the popup manager's windows.
#pragma once

#include "account/PersonalFrame.h"

class CAppContext;
class CAppPopupMgr;
class CWndHall;

class CPersonalFrame : public IPersonalFrame {
public:
    // `popups` and `context` (null: the process's) must outlive the object.
    CPersonalFrame(CAppPopupMgr& popups, CAppContext* context);

    std::vector<SoundDevice> soundDevices(int type) override;
    std::string defaultSoundDevice(int type) override;
    void useSoundDevice(int type, const std::string& id) override;
    void refreshTrayTip() override;
    void showCarStarted(const std::wstring& carName) override;
    void showSettingsHead(CWndPersonal& owner) override;
    void showSettingsPasswd(win::HWND owner) override;
    void showSettingsPhone(win::HWND owner, int mode) override;
    void showSettingsVideo(win::HWND owner) override;
    int showCarRefuel(win::HWND owner, int carId) override;

private:
    CWndHall* hall() const;
    CAppContext& context() const;

    CAppPopupMgr& m_popups;
    CAppContext* m_context;
};
