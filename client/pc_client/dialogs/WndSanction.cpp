/*
 * Base of the sanction confirmations: subclasses give the control names, the confirmation text and
 * the send. InitWindow finds the info label and the optional combos. At windowinit, showTarget
 * writes the target's nickname into the confirmation. Confirm passes the chosen reason text and
 * duration index to send. Confirm, cancel and close all close with kChanged.
 */
#include "dialogs/WndSanction.h"

#include <utility>

#include "core/AppContext.h"
#include "model/RoomObj.h"
#include "model/UserObj.h"
#include "platform/uikit/ComboUI.h"
#include "platform/uikit/ControlUI.h"
#include "platform/uikit/PaintManagerUI.h"

CWndSanction::CWndSanction(CAppContext& context, Identity identity, Controls controls, int targetId)
    : CDialogWnd(context, std::move(identity)), m_names(controls), m_targetId(targetId) {}

void CWndSanction::InitWindow() {
    m_info = m_PaintManager.FindControl(m_names.info);
    // An empty name keeps the pointer null, so send gets an empty reason or a duration of -1.
    if (*m_names.reasons) m_reasons = dynamic_cast<ui::CComboUI*>(m_PaintManager.FindControl(m_names.reasons));
    if (*m_names.durations) m_durations = dynamic_cast<ui::CComboUI*>(m_PaintManager.FindControl(m_names.durations));
    // The first reason and the shortest duration are chosen to begin with.
    for (ui::CComboUI* combo : {m_reasons, m_durations}) {
        // A combo that already has a selection, or has no items, is left as it is.
        if (combo && combo->GetCurSel() < 0 && combo->GetCount() > 0) combo->SelectItem(0, false, false);
    }
}

void CWndSanction::onNotify(ui::TNotifyUI& msg) {
    if (msg.sType == L"windowinit") {
        showTarget();
        return;
    }
    if (msg.sType != L"click" || !msg.pSender) return;
    const std::wstring& name = msg.pSender->GetName();
    if (name == L"btn_close" || name == L"btn_cancel") {
        Close(kChanged);
    } else if (name == L"btn_confirm") {
        send(m_reasons ? m_reasons->GetText() : std::wstring(), m_durations ? m_durations->GetCurSel() : -1);
        Close(kChanged);
    }
}

// A target who already left keeps the layout's text; the request still goes
// out by id, and the room service decides.
void CWndSanction::showTarget() {
    const std::shared_ptr<CRoomObj> room = m_context.getCurrentRoom();
    const std::shared_ptr<CUserObj> target = room ? room->findUser(m_targetId) : nullptr;
    if (!target || !m_info) return;
    std::wstring name = target->getUserName();
    // A 12-character nickname is shown as its first 8 characters.
    if (name.size() > kShownNameLength) name.resize(kShownNameLength);
    m_info->SetText(confirmText(name));
}
