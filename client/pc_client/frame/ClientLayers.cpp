#include "frame/ClientLayers.h"

#include "av/AppAvModel.h"
#include "av/AppVideo.h"
#include "core/AppContext.h"
#include "facade/AppSendMsg.h"
#include "frame/AppPopupMgr.h"
#include "frame/ClientProgram.h"

CClientLayers::CClientLayers(CAppContext& context) : m_context(context), m_host(context) {}

CAppVideo* CClientLayers::createVideo()
{
    return new CAppVideo(m_context);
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
    return new CAppPopupMgr(&m_context.m_skinObserver, &m_context);
}

CAppChatMessage* CClientLayers::createChatMessage()
{
    return nullptr;
}

std::shared_ptr<CAppAvModel> CClientLayers::createAvModel()
{
    return std::make_shared<CAppAvModel>();
}

// Closing both connections ends the channels' threads; stopping the engine
// ends its frame thread.
void CClientLayers::stopThreads()
{
    if (m_context.m_pSendMsg) {
        m_context.m_pSendMsg->closeRoom();
        m_context.m_pSendMsg->closeLogin();
    }
    if (const std::shared_ptr<CAppAvModel> model = m_context.getAvModel()) {
        model->uninitEngine();
    }
}

void CClientLayers::initAvEngine(CAppAvModel& model, const std::string& appId, const std::string& appKey,
                                 const std::string& appSign, const std::string& pushUrl, const std::string& playUrl)
{
    model.initEngine(appId, appKey, appSign, pushUrl, playUrl);
}

void CClientLayers::uninitAvEngine(CAppAvModel& model)
{
    model.uninitEngine();
}

void CClientLayers::destroyVideo(CAppVideo* video)
{
    delete video;
}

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
