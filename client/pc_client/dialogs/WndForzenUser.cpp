/*
 * Freeze form built on the sanction base: it supplies the confirmation question and sends a
 * signed-in freeze request carrying the target, the reason and the duration in seconds.
 */
#include "dialogs/WndForzenUser.h"

#include "dialogs/SignedInRequest.h"
#include "facade/AppSendMsg.h"

CWndForzenUser::CWndForzenUser(CAppContext& context, int targetId)
    : CWndSanction(context, {L"_ForzenUserWnd", L"WndForzenUser.xml"},
                   {L"label_foezen_info", L"btn_foezen_whys", L"btn_foezen_time"}, targetId) {}

// Index 1 gives 15 × 86400 = 1296000 seconds; -1, as for no choice, gives 0.
int CWndForzenUser::durationSeconds(int index) {
    constexpr int kDay = 86400;
    switch (index) {
        case 0:
            return 7 * kDay;
        case 1:
            return 15 * kDay;
        case 2:
            return 30 * kDay;
        default:
            return 0;
    }
}

std::wstring CWndForzenUser::confirmText(const std::wstring& name) const { return L"您确定要冻结 " + name + L" 吗？"; }

void CWndForzenUser::send(const std::wstring& reason, int durationIndex) {
    if (!m_context.m_pSendMsg) return;
    auto request = SignedInRequest<_msg_forbid_user_req>(m_context);
    request.toid = targetId();
    request.forbidwhys = reason;
    request.forbidtime = durationSeconds(durationIndex);
    m_context.m_pSendMsg->sendForbidUser(std::move(request));
}
