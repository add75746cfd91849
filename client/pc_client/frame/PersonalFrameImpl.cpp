/*
 * Implements IPersonalFrame by forwarding each call. Sound-device queries and the device choice go
 * to the context's audio/video model, and the tray tip goes to the main frame's hall. The
 * car-start notice goes to the room chat, and the settings and car-refuel windows go to the popup
 * manager. The only state is the two references; the context falls back to CAppContext::instance()
 * when none was given, and the hall is looked up again on every call. A forward whose target is
 * missing does nothing or returns an empty result; popup forwards need no such check, since
 * m_popups is a reference.
 */
#include "frame/PersonalFrameImpl.h"

#include "av/AppAvModel.h"
#include "chat/AppChatMessage.h"
#include "core/AppContext.h"
#include "frame/AppPopupMgr.h"
#include "frame/MainFrm.h"
#include "frame/WndHall.h"

CPersonalFrame::CPersonalFrame(CAppPopupMgr& popups, CAppContext* context) : m_popups(popups), m_context(context) {}

CWndHall* CPersonalFrame::hall() const { return g_pMainFrm ? g_pMainFrm->getHall() : nullptr; }

CAppContext& CPersonalFrame::context() const { return m_context ? *m_context : CAppContext::instance(); }

// With no model the list is empty; otherwise each device of the type is copied as id and name, in
// the order the model gives them.
std::vector<SoundDevice> CPersonalFrame::soundDevices(int type) {
    std::vector<SoundDevice> devices;
    if (std::shared_ptr<CAppAvModel> model = context().getAvModel()) {
        for (const _tagDeviceInfo& device : model->getAudioDeviceList(type))
            devices.push_back({device.deviceId, device.deviceName});
    }
    return devices;
}

std::string CPersonalFrame::defaultSoundDevice(int type) {
    std::shared_ptr<CAppAvModel> model = context().getAvModel();
    return model ? model->getDefaultAudioDeviceId(type) : std::string();
}

void CPersonalFrame::useSoundDevice(int type, const std::string& id) {
    if (std::shared_ptr<CAppAvModel> model = context().getAvModel()) model->useAudioDevice(type, id);
}

void CPersonalFrame::refreshTrayTip() {
    if (CWndHall* window = hall()) window->setupTrayIcon();
}

void CPersonalFrame::showCarStarted(const std::wstring& carName) {
    if (CAppChatMessage* chat = context().m_pChatMessage) chat->showCarStarted(carName);
}

void CPersonalFrame::showSettingsHead(CWndPersonal& owner) { m_popups.showSettingsHead(owner); }

void CPersonalFrame::showSettingsPasswd(win::HWND owner) { m_popups.showSettingsPasswd(owner); }

void CPersonalFrame::showSettingsPhone(win::HWND owner, int mode) { m_popups.showSettingsPhone(owner, mode); }

void CPersonalFrame::showSettingsVideo(win::HWND owner) { m_popups.showSettingsVideo(owner); }

int CPersonalFrame::showCarRefuel(win::HWND owner, int carId) { return m_popups.showCarRefuel(owner, carId); }
