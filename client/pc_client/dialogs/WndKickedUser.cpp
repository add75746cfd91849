/*
 * Kick dialog built on CWndSanction with its own window, layout and control names. It maps the
 * chosen duration to seconds, words the confirmation with the target's name and sends the kick
 * request signed for the current user.
 */
#include "dialogs/WndKickedUser.h"

#include "dialogs/SignedInRequest.h"
#include "facade/AppSendMsg.h"

CWndKickedUser::CWndKickedUser(CAppContext& context, int targetId)
    : CWndSanction(context, {L"_KickedUserWnd", L"WndKickedUser.xml"},
                   {L"label_kicke_info", L"btn_kicke_whys", L"btn_kicke_time"}, targetId) {}

// For example, index 1 gives 900 seconds, while index 3 or -1 gives 3600.
int CWndKickedUser::durationSeconds(int index) {
    constexpr int kMinute = 60;
    switch (index) {
        case 0:
            return 5 * kMinute;
        case 1:
            return 15 * kMinute;
        case 2:
            return 30 * kMinute;
        default:
            return 60 * kMinute;
    }
}

std::wstring CWndKickedUser::confirmText(const std::wstring& name) const { return L"您确定要踢出 " + name + L" 吗？"; }

void CWndKickedUser::send(const std::wstring& reason, int durationIndex) {
    // Without a message sender, nothing is sent.
    if (!m_context.m_pSendMsg) return;
    auto request = SignedInRequest<_msg_kick_out_room_req>(m_context);
    request.toid = targetId();
    request.kickwhys = reason;
    request.kicktime = durationSeconds(durationIndex);
    m_context.m_pSendMsg->sendKickOutRoom(std::move(request));
}
