/*
 * Blacklist form built on the shared sanction base: it supplies the confirmation question and
 * sends a signed-in blacklist request for the target user. The reason and duration the base passes
 * in are ignored.
 */
#include "dialogs/WndBlacklist.h"

#include "dialogs/SignedInRequest.h"
#include "facade/AppSendMsg.h"

CWndBlacklist::CWndBlacklist(CAppContext& context, int targetId)
    : CWndSanction(context, {L"_BlackListWnd", L"WndBlackList.xml"}, {L"label_black_info"}, targetId) {}

std::wstring CWndBlacklist::confirmText(const std::wstring& name) const {
    return L"您确定要把 " + name + L" 加入黑名单吗？";
}

void CWndBlacklist::send(const std::wstring&, int) {
    if (!m_context.m_pSendMsg) return;
    auto request = SignedInRequest<_msg_black_list_req>(m_context);
    request.toid = targetId();
    m_context.m_pSendMsg->sendBlackList(std::move(request));
}
