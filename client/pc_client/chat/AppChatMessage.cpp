#include "chat/AppChatMessage.h"

CAppChatMessage::CAppChatMessage(CAppContext& context) : m_context(context) {}

CAppChatMessage::~CAppChatMessage() = default;

void CAppChatMessage::releaseAll() {}

void CAppChatMessage::showNextGift() {}

void CAppChatMessage::showRoomBroadcast() {}

void CAppChatMessage::showRoomLanguage() {}

void CAppChatMessage::showLimitsTip(const std::wstring&) {}

void CAppChatMessage::showUserEnter(std::shared_ptr<CUserObj>, int) {}

void CAppChatMessage::showUserLeave(std::shared_ptr<CUserObj>) {}

void CAppChatMessage::showMicQueueTip(std::shared_ptr<CUserObj>) {}

void CAppChatMessage::showMicUpDown(const _tagRoomMicResp&) {}

void CAppChatMessage::showRoomMic(const _tagRoomMicResp&) {}
