/*
 * Closes the automatic gift plan window with kChanged when either its close button or its new-plan
 * button is clicked; every other notice is ignored.
 */
#include "dialogs/WndAutoProp.h"

#include "platform/uikit/ControlUI.h"

CWndAutoProp::CWndAutoProp(CAppContext& context) : CDialogWnd(context, {L"_AutoPropWnd", L"WndAutoProp.xml", false}) {}

void CWndAutoProp::onNotify(ui::TNotifyUI& msg) {
    if (msg.sType != L"click" || !msg.pSender) return;
    const std::wstring& name = msg.pSender->GetName();
    if (name == L"btn_close" || name == L"btn_new_plan") Close(kChanged);
}
