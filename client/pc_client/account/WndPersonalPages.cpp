// The personal data window's audio and car pages and the edit menus of its
// nickname and signature.
#include "account/WndPersonal.h"

#include "account/PersonalFrame.h"
#include "config/AppConfig.h"
#include "controls/ChatInputMenu.h"
#include "controls/ViewCarMineUI.h"
#include "core/AppContext.h"
#include "facade/AppSendMsg.h"
#include "model/UserObj.h"
#include "platform/uikit/ComboUI.h"
#include "platform/uikit/ListUI.h"
#include "platform/uikit/MenuWnd.h"
#include "platform/uikit/PaintManagerUI.h"
#include "platform/uikit/RichEditUI.h"
#include "platform/win/TextCodec.h"

namespace {

// Type 0 picks the input combo's devices; loadAudioDevices passes 1 for the output combo, and
// every nonzero type is handled as output.
constexpr int kCapture = 0;

// The signature menu's items and the input menu's commands they run.
const wchar_t* InputCommandOf(const std::wstring& signatureItem) {
    if (signatureItem == L"_menu_sign_cut") return L"_menu_chat_cut";
    if (signatureItem == L"_menu_sign_copy") return L"_menu_chat_copy";
    if (signatureItem == L"_menu_sign_paste") return L"_menu_chat_paste";
    if (signatureItem == L"_menu_sign_selall") return L"_menu_chat_selall";
    return nullptr;
}

}  // namespace

void CWndPersonal::loadAudioDevices() {
    loadSoundDevices(m_audioInput, kCapture);
    loadSoundDevices(m_audioOutput, 1);
}

// With no devices the combo keeps its old entries and only its first one is selected. Otherwise a
// default entry goes first, so index 0 always means the default device, and the saved name is
// matched against each entry's text. Example: if the saved name is the second listed device,
// `chosen` becomes 2, because the default sits at 0 and the first device at 1.
void CWndPersonal::loadSoundDevices(ui::CComboUI* combo, int type) {
    if (!combo) return;
    std::vector<SoundDevice> devices = m_personal.soundDevices(type);
    if (devices.empty()) {
        combo->SelectItem(0);
        return;
    }
    combo->RemoveAll();
    const wchar_t* defaultName = type == kCapture ? L"默认录音设备" : L"默认放音设备";
    devices.insert(devices.begin(), SoundDevice{m_personal.defaultSoundDevice(type), win::WideToUtf8(defaultName)});
    std::wstring saved;
    if (m_context.m_pConfig)
        saved = type == kCapture ? m_context.m_pConfig->loadAudioDevice(true)
                                 : m_context.m_pConfig->loadSpeakerDevice(true);
    int chosen = 0;
    for (const SoundDevice& device : devices) {
        auto* entry = new ui::CListLabelElementUI;
        entry->SetText(win::Utf8ToWide(device.name));
        entry->SetUserData(win::AnsiToWide(device.id));
        entry->SetFixedHeight(22);
        entry->SetPadding({1, 1, 1, 0});
        combo->Add(entry);
        // The loop keeps going after a match, so when two entries share the saved name, the later
        // one is chosen.
        if (entry->GetText() == saved) chosen = combo->GetCount() - 1;
    }
    // Showing the saved choice is not a new choice: nothing is saved or
    // switched for it.
    combo->SelectItem(chosen, false, false);
}

// The name and id come from the selected entry's text and user data as loadSoundDevices stored
// them. Without a configuration nothing is saved, but the engine still switches to the device,
// with its id turned back to ANSI.
void CWndPersonal::chooseSoundDevice(ui::CComboUI* combo, int type) {
    ui::CControlUI* entry = combo ? combo->GetItemAt(combo->GetCurSel()) : nullptr;
    if (!entry) return;
    const std::wstring name = entry->GetText();
    const std::wstring id = entry->GetUserData();
    if (m_context.m_pConfig) {
        if (type == kCapture)
            m_context.m_pConfig->saveAudioDevice(name, id);
        else
            m_context.m_pConfig->saveSpeakerDevice(name, id);
    }
    m_personal.useSoundDevice(type, win::WideToAnsi(id));
}

void CWndPersonal::loadMyCars() {
    std::shared_ptr<CUserObj> user = m_context.getCurrentUser();
    if (!user || !m_context.m_pSendMsg) return;
    // The success flag is ignored: the grid is refreshed whether or not the request succeeded.
    m_context.m_pSendMsg->requestCarMine(user->getUserId(), user->getUserToken(), [this](bool) { showMyCars({}); });
}

void CWndPersonal::startCar(int carId) {
    std::shared_ptr<CUserObj> user = m_context.getCurrentUser();
    if (!user || !m_context.m_pSendMsg) return;
    // The reply gives the started car's id; its name comes from the configuration and is empty
    // without one. The started notice shows only after the grid has been refreshed.
    m_context.m_pSendMsg->requestCarStart(user->getUserId(), user->getUserToken(), carId, [this](int& started) {
        const std::wstring name = m_context.m_pConfig ? m_context.m_pConfig->findMyCarName(started) : std::wstring();
        showMyCars([this, name] { m_personal.showCarStarted(name); });
    });
}

void CWndPersonal::refuelCar(int carId) {
    const win::HWND self = GetHWND();
    const int result = m_personal.showCarRefuel(self, carId);
    // The refuel dialog may outlive this window, so the grid reloads only on kChanged and only
    // while the handle still maps to this object.
    if (result == kChanged && ui::CWindowWnd::FromHandle(self) == this) showMyCars({});
}

// `done` runs on every path, even when there is no grid. The first call builds and then loads the
// layout, and later calls only reload the items. m_carsBuilt is set before building, so a call
// made while the build is still running goes to reload.
void CWndPersonal::showMyCars(const std::function<void()>& done) {
    const auto finished = [done](bool) {
        if (done) done();
    };
    if (!m_cars) return finished(false);
    if (m_carsBuilt) return m_cars->reloadItems(finished);
    m_carsBuilt = true;
    m_cars->buildLayout([this, finished](bool built) {
        m_cars->loadLayout();
        finished(built);
    });
}

void CWndPersonal::onContextMenu(ui::UINT, ui::WPARAM, ui::LPARAM lParam) {
    const ui::Point at{ui::GET_X_LPARAM(lParam), ui::GET_Y_LPARAM(lParam)};
    ui::CControlUI* control = m_PaintManager.FindControl(at);
    ui::CRichEditUI* edit = nullptr;
    const wchar_t* file = nullptr;
    const wchar_t* prefix = nullptr;
    // The hit test uses the client point, and only the nickname and signature boxes get a menu; a
    // click anywhere else opens none.
    if (control && control == m_nickname) {
        edit = m_nickname;
        file = L"MenuChatInput.xml";
        prefix = L"_menu_chat_";
    } else if (control && control == m_signature) {
        edit = m_signature;
        file = L"MenuSignature.xml";
        prefix = L"_menu_sign_";
    } else {
        return;
    }
    ui::CMenuWnd* menu = ui::CMenuWnd::CreateMenu(file, ClientToScreen(at), &m_PaintManager,
                                                  ui::eMenuAlignment_Left | ui::eMenuAlignment_Top);
    if (!menu) return;
    // Item names are the prefix plus the action. Cut and copy need a selection, paste needs
    // pasteable content, and select-all is always enabled.
    const std::wstring names = prefix;
    const bool selection = edit->HasSelection();
    menu->SetItemEnabled(names + L"cut", selection);
    menu->SetItemEnabled(names + L"copy", selection);
    menu->SetItemEnabled(names + L"selall", true);
    menu->SetItemEnabled(names + L"paste", edit->CanPaste());
}

void CWndPersonal::onMenuClick() {
    const std::wstring item = ClickedMenuItem(*this);
    if (const wchar_t* command = InputCommandOf(item))
        RunChatInputCommand(m_signature, command);
    else
        RunChatInputCommand(m_nickname, item);
}
