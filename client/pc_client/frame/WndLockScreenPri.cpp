/*
 * Sets up the private pane's toolbar, which uses its own client width and has no guard label, and
 * handles its two extra options: the show_vte switch, kept in the configuration, and the show_pri
 * switch, which swaps which of two hall panes is visible.
 */
#include "frame/WndLockScreenPri.h"

#include "config/AppConfig.h"
#include "platform/uikit/ControlUI.h"
#include "platform/uikit/OptionUI.h"

CWndLockScreenPri::CWndLockScreenPri(ui::HWND hall, CAppConfig* config)
    : CWndLockScreen(hall, {L"_LockScreenPriWnd", L"WndLockScreenPri.xml", L"ie_priChat", nullptr, L"btn_clear_pri",
                            L"btn_lock_pri", 0}),
      m_config(config) {}

void CWndLockScreenPri::restoreShowVte() {
    // Does nothing without a configuration or when the saved value is 0 or below; a value of 1
    // selects the switch and shows the label.
    if (!m_config || m_config->getShowVte() <= 0) return;
    if (ui::COptionUI* showVte = option(L"btn_show_vte")) showVte->Selected(true, false);
    if (ui::CControlUI* label = hallControl(L"label_show_vte")) label->SetVisible(true);
}

void CWndLockScreenPri::onOptionChanged(ui::COptionUI& option) {
    const bool selected = option.IsSelected();
    // The show_vte switch shows or hides the hall's label, which also decides whether the Vte
    // toolbar is tracked. Its state is saved as 1 or 0 at once.
    if (option.GetName() == L"btn_show_vte") {
        if (ui::CControlUI* label = hallControl(L"label_show_vte")) label->SetVisible(selected);
        if (m_config) {
            m_config->setShowVte(selected ? 1 : 0);
            m_config->saveUserConf();
        }
    } else if (option.GetName() == L"btn_show_pri") {
        // Selecting show_pri shows ie_myiChat and hides ie_priChat, and clearing it does the
        // reverse, so one of the two panes is visible.
        if (ui::CControlUI* own = hallControl(L"ie_myiChat")) own->SetVisible(selected);
        if (ui::CControlUI* pri = hallControl(L"ie_priChat")) pri->SetVisible(!selected);
    }
}
