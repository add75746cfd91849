/*
 * Sets up the shared lock-screen toolbar for the public chat pane, and shows the hall's
 * "label_show_prop" label exactly while the "btn_show_prop" option is selected.
 */
#include "frame/WndLockScreenPub.h"

#include "platform/uikit/ControlUI.h"
#include "platform/uikit/OptionUI.h"

CWndLockScreenPub::CWndLockScreenPub(ui::HWND hall)
    : CWndLockScreen(hall, {L"_LockScreenPubWnd", L"WndLockScreenPub.xml", L"ie_pubChat", nullptr, L"btn_clear_pub",
                            L"btn_lock_pub", 0}) {}

void CWndLockScreenPub::onOptionChanged(ui::COptionUI& option) {
    if (option.GetName() != L"btn_show_prop") return;
    if (ui::CControlUI* label = hallControl(L"label_show_prop")) label->SetVisible(option.IsSelected());
}
