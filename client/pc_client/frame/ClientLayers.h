// The client's layers above the core, as the application context builds
// them: the request facade with its channels and web client (over the
// context itself), the popup manager, the room's user lists, the chat
// renderer, the audio/video model and the video panes.
#pragma once

#include "core/AppLayers.h"
#include "frame/ContextHost.h"

#include <string>

class CAppContext;

class CClientLayers : public IAppLayers {
public:
    // `context` is the context these layers are given to; it must outlive them.
    explicit CClientLayers(CAppContext& context);
    virtual ~CClientLayers() = default;

    CAppVideo* createVideo() override;
    CAppItems* createItems() override;
    CAppSendMsg* createSendMsg() override;
    CAppPopupMgr* createPopupMgr() override;
    CAppChatMessage* createChatMessage() override;
    std::shared_ptr<CAppAvModel> createAvModel() override;

    void stopThreads() override;
    void initAvEngine(CAppAvModel& model, const std::string& appId, const std::string& appKey,
                      const std::string& appSign, const std::string& pushUrl, const std::string& playUrl) override;
    void uninitAvEngine(CAppAvModel& model) override;

    void destroyVideo(CAppVideo* video) override;
    void destroyItems(CAppItems* items) override;
    void destroySendMsg(CAppSendMsg* sendMsg) override;
    void destroyPopupMgr(CAppPopupMgr* popupMgr) override;
    void destroyChatMessage(CAppChatMessage* chatMessage) override;

    void setPublicChatAutoScroll(bool on) override;
    void setPrivateChatAutoScroll(bool on) override;
    void setPublicChatBackground(const std::wstring& picture, bool fixed) override;
    std::wstring getExeFileName() const override;

private:
    CAppContext& m_context;
    CContextHost m_host;
};
