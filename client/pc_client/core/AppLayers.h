// What the application context needs of the client's layers above the core:
// it owns the video panes, the room's user lists, the request facade, the
// popup manager, the chat renderer and the audio/video model, but the core
// cannot build them, so the program hands the context one object that can.
// The context creates and destroys each service through it, in its own fixed
// order, and asks it first of all, at teardown, to end the threads those
// services run. A layer that does not exist yet creates nothing (null).
#pragma once

#include <memory>
#include <string>

class CAppAvModel;
class CAppChatMessage;
class CAppItems;
class CAppPopupMgr;
class CAppSendMsg;
class CAppVideo;

class IAppLayers {
public:
    virtual CAppVideo* createVideo() = 0;
    virtual CAppItems* createItems() = 0;
    virtual CAppSendMsg* createSendMsg() = 0;
    virtual CAppPopupMgr* createPopupMgr() = 0;
    virtual CAppChatMessage* createChatMessage() = 0;
    virtual std::shared_ptr<CAppAvModel> createAvModel() = 0;

    // Ends every thread that the services run (the channels' connections,
    // the engine's frame delivery) and waits for them. Called before any
    // service is deleted; the services themselves still exist.
    virtual void stopThreads() = 0;

    // Texts in the ANSI code page, in this order.
    virtual void initAvEngine(CAppAvModel& model, const std::string& appId, const std::string& appKey,
                              const std::string& appSign, const std::string& pushUrl, const std::string& playUrl) = 0;
    // Also for an engine that was never started.
    virtual void uninitAvEngine(CAppAvModel& model) = 0;

    // Each takes a pointer that its create operation returned (never null).
    virtual void destroyVideo(CAppVideo* video) = 0;
    virtual void destroyItems(CAppItems* items) = 0;
    virtual void destroySendMsg(CAppSendMsg* sendMsg) = 0;
    virtual void destroyPopupMgr(CAppPopupMgr* popupMgr) = 0;
    virtual void destroyChatMessage(CAppChatMessage* chatMessage) = 0;

    // The hall window's chat panes; nothing happens while it does not exist.
    virtual void setPublicChatAutoScroll(bool on) = 0;
    virtual void setPrivateChatAutoScroll(bool on) = 0;
    virtual void setPublicChatBackground(const std::wstring& picture, bool fixed) = 0;
    // The client executable's file name.
    virtual std::wstring getExeFileName() const = 0;

protected:
    ~IAppLayers() = default;
};
