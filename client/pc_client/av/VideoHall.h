// What the video panes and settings windows need of the room window, which
// lives above them: the hall implements it.
#pragma once

#include <string>

#include "platform/uikit/UIBase.h"
#include "platform/win/WindowTypes.h"

namespace ui {
class CControlUI;
}

class IVideoHall {
public:
    // The room window, parent of the panes.
    virtual win::HWND videoParent() const = 0;
    // Mic area "video_pub1" for 0, "video_pub2" for 1, "video_pub3" for any
    // other index; null before the window is built.
    virtual ui::CControlUI* getVideoPane(int index) = 0;
    // Whether the room page (not the hall page) shows. Any thread.
    virtual bool roomPageVisible() const = 0;

    virtual void addChatTarget(int userId) = 0;
    virtual void addGiftTarget(int userId) = 0;
    // Selects the user in the current tab of the room's user list.
    virtual void findUserRow(int userId) = 0;
    // The room's mic requests, as the room window sends them.
    virtual void requestMicQueue(int type, int action, int userId) = 0;
    virtual void forceMicUpQueued(int type, int action, int userId) = 0;
    virtual void forceMicUp(int type, int userId, int position) = 0;
    // The room user menu's layout for a user; empty when there is none.
    virtual std::wstring buildUserMenuXml(int userId) = 0;
    virtual void showUserInfo(win::HWND owner, int userId) = 0;
    // The modal message box: 1 confirm, 2 close.
    virtual int showToolTip(win::HWND owner, const std::wstring& text) = 0;
    virtual void showPersonal(win::HWND owner, int page) = 0;
    virtual void showSettingsVideo(win::HWND owner) = 0;

protected:
    ~IVideoHall() = default;
};
