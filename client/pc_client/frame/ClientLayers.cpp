/*
 * Builds and tears down the client's layers for the application context. Each create method
 * returns a new object over the context. The send facade is built over the member host, which
 * serves as both its channel host and its web context. Each destroy method deletes what its create
 * made. stopThreads closes the room and login connections and uninitialises the AV engine. The
 * chat settings go to the main frame's hall and are dropped while there is none.
 */
#include "frame/ClientLayers.h"

#include "av/AppAvModel.h"
#include "av/AppVideo.h"
#include "chat/AppChatMessage.h"
#include "core/AppContext.h"
#include "facade/AppSendMsg.h"
#include "frame/AppItems.h"
#include "frame/AppPopupMgr.h"
#include "frame/ClientProgram.h"
#include "frame/MainFrm.h"
#include "frame/WndHall.h"

CClientLayers::CClientLayers(CAppContext& context) : m_context(context), m_host(context) {}

CAppVideo* CClientLayers::createVideo() { return new CAppVideo(m_context); }

CAppItems* CClientLayers::createItems() { return new CAppItems(m_context); }

// m_host is passed twice, once for each interface it implements. It is a member, so it lives only
// as long as these layers.
CAppSendMsg* CClientLayers::createSendMsg() { return new CAppSendMsg(m_host, m_host); }

CAppPopupMgr* CClientLayers::createPopupMgr() { return new CAppPopupMgr(&m_context.m_skinObserver, &m_context); }

CAppChatMessage* CClientLayers::createChatMessage() { return new CAppChatMessage(m_context); }

// The AV model is shared, so it ends with its last shared_ptr and has no destroy method here.
std::shared_ptr<CAppAvModel> CClientLayers::createAvModel() { return std::make_shared<CAppAvModel>(); }

// Closing both connections ends the channels' threads; stopping the engine
// ends its frame thread.
void CClientLayers::stopThreads() {
    // The connections are closed only when the context holds a send facade, and the room is closed
    // before the login.
    if (m_context.m_pSendMsg) {
        m_context.m_pSendMsg->closeRoom();
        m_context.m_pSendMsg->closeLogin();
    }
    // A context with no AV model skips the engine shutdown.
    if (const std::shared_ptr<CAppAvModel> model = m_context.getAvModel()) {
        model->uninitEngine();
    }
}

void CClientLayers::initAvEngine(CAppAvModel& model, const std::string& appId, const std::string& appKey,
                                 const std::string& appSign, const std::string& pushUrl, const std::string& playUrl) {
    model.initEngine(appId, appKey, appSign, pushUrl, playUrl);
}

void CClientLayers::uninitAvEngine(CAppAvModel& model) { model.uninitEngine(); }

void CClientLayers::destroyVideo(CAppVideo* video) { delete video; }

void CClientLayers::destroyItems(CAppItems* items) { delete items; }

void CClientLayers::destroySendMsg(CAppSendMsg* sendMsg) { delete sendMsg; }

void CClientLayers::destroyPopupMgr(CAppPopupMgr* popupMgr) { delete popupMgr; }

void CClientLayers::destroyChatMessage(CAppChatMessage* chatMessage) {
    // Unlike the other destroy methods, this one calls releaseAll before deleting.
    chatMessage->releaseAll();
    delete chatMessage;
}

void CClientLayers::setPublicChatAutoScroll(bool on) {
    if (CWndHall* hall = g_pMainFrm ? g_pMainFrm->getHall() : nullptr) {
        // true selects the public chat and false the private one, as setPrivateChatAutoScroll
        // shows.
        hall->setChatAutoScroll(true, on);
    }
}

void CClientLayers::setPrivateChatAutoScroll(bool on) {
    if (CWndHall* hall = g_pMainFrm ? g_pMainFrm->getHall() : nullptr) {
        hall->setChatAutoScroll(false, on);
    }
}

void CClientLayers::setPublicChatBackground(const std::wstring& picture, bool fixed) {
    if (CWndHall* hall = g_pMainFrm ? g_pMainFrm->getHall() : nullptr) {
        hall->setPublicChatBackground(picture, fixed);
    }
}

// Returns the name RunClientProgram stored. The global is empty until that runs.
std::wstring CClientLayers::getExeFileName() const { return g_exeFileName; }
