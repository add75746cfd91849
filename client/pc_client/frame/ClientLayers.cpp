#include "frame/ClientLayers.h"

#include "core/AppContext.h"
#include "facade/AppSendMsg.h"
#include "frame/AppPopupMgr.h"
#include "frame/ClientProgram.h"

CClientLayers::CClientLayers(CAppContext& context) : m_context(context), m_host(context) {}

CAppVideo* CClientLayers::createVideo()
{
    return nullptr;
}

CAppItems* CClientLayers::createItems()
{
    return nullptr;
}

CAppSendMsg* CClientLayers::createSendMsg()
{
    return new CAppSendMsg(m_host, m_host);
}

CAppPopupMgr* CClientLayers::createPopupMgr()
{
    return new CAppPopupMgr(&m_context.m_skinObserver);
}

CAppChatMessage* CClientLayers::createChatMessage()
{
    return nullptr;
}

std::shared_ptr<CAppAvModel> CClientLayers::createAvModel()
{
    return nullptr;
}

// Closing both connections ends the channels' threads.
void CClientLayers::stopThreads()
{
    if (m_context.m_pSendMsg) {
        m_context.m_pSendMsg->closeRoom();
        m_context.m_pSendMsg->closeLogin();
    }
}

void CClientLayers::initAvEngine(CAppAvModel&, const std::string&, const std::string&, const std::string&,
                                 const std::string&, const std::string&)
{
}

void CClientLayers::uninitAvEngine(CAppAvModel&) {}

void CClientLayers::destroyVideo(CAppVideo*) {}

void CClientLayers::destroyItems(CAppItems*) {}

void CClientLayers::destroySendMsg(CAppSendMsg* sendMsg)
{
    delete sendMsg;
}

void CClientLayers::destroyPopupMgr(CAppPopupMgr* popupMgr)
{
    delete popupMgr;
}

void CClientLayers::destroyChatMessage(CAppChatMessage*) {}

void CClientLayers::setPublicChatAutoScroll(bool) {}

void CClientLayers::setPrivateChatAutoScroll(bool) {}

void CClientLayers::setPublicChatBackground(const std::wstring&, bool) {}

std::wstring CClientLayers::getExeFileName() const
{
    return g_exeFileName;
}
