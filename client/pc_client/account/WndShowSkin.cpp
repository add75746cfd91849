/*
 * Handles the skin picker's notifications. On window init it shows the skin saved in the config. A
 * click on a button whose name contains "btn_skin_" reads that button's user data as a skin number
 * and applies it. Applying broadcasts the change through the context's skin observer, saves it in
 * the config, then restyles this dialog's own frame and refreshes the swatch buttons. The close
 * button ends the dialog with kChanged.
 */
#include "account/WndShowSkin.h"

#include <optional>
#include <string>

#include "config/AppConfig.h"
#include "controls/ControlNumbers.h"
#include "controls/DialogSkin.h"
#include "core/AppContext.h"
#include "platform/uikit/ControlUI.h"
#include "platform/uikit/PaintManagerUI.h"

CWndShowSkin::CWndShowSkin(CAppContext& context) : CDialogWnd(context, {L"_SkinMgrWnd", L"WndShowSkin.xml", false}) {}

void CWndShowSkin::onNotify(ui::TNotifyUI& msg) {
    if (!msg.pSender) return;
    if (msg.sType == L"windowinit") {
        onWindowInit();
        return;
    }
    if (msg.sType != L"click") return;
    const std::wstring& name = msg.pSender->GetName();
    if (name == L"btn_close") {
        Close(kChanged);
        return;
    }
    // The name is matched as a substring anywhere, but the skin number comes from the button's
    // user data, not from the name.
    if (name.find(L"btn_skin_") == std::wstring::npos) return;
    // Any number is a skin to broadcast and save; a button whose user data
    // is no number names none.
    if (const std::optional<int> skin = controlnumbers::wholeNumber(msg.pSender->GetUserData())) applySkin(*skin);
}

void CWndShowSkin::onWindowInit() {
    // Without a config or a "changeskin" control, the window opens without marking any skin.
    if (!m_context.m_pConfig || !m_PaintManager.FindControl(L"changeskin")) return;
    showSkin(m_context.m_pConfig->loadSkin());
}

void CWndShowSkin::applySkin(int skin) {
    // The broadcast comes before the save, so listeners still restyle when there is no config to
    // save into.
    m_context.m_skinObserver.broadcast(SkinChangedParam{skin});
    if (m_context.m_pConfig) m_context.m_pConfig->saveSkin(skin);
    showSkin(skin);
}

void CWndShowSkin::showSkin(int skin) {
    if (m_context.m_pConfig) ApplySkinFrame(m_PaintManager, *m_context.m_pConfig, skin);
    updateSkinButtons(skin);
}

// Only the current skin's swatch is disabled and carries the tick.
void CWndShowSkin::updateSkinButtons(int skin) {
    for (int i = 0; i < kSkinCount; ++i) {
        // Buttons are found by index, e.g. skin 3 is "btn_skin_3"; a missing button is skipped.
        if (ui::CControlUI* button = m_PaintManager.FindControl(L"btn_skin_" + std::to_wstring(i))) {
            button->SetEnabled(i != skin);
            button->SetText(i == skin ? L"\u2713" : L"");
        }
    }
}
