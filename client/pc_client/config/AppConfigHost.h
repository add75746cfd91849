// What the configuration needs from the running application: the install
// paths, the saved-login list, the signed-in user and room, the program's
// name and the hall window's two main chat panes. The application context
// provides it.
#pragma once

#include <memory>
#include <string>

class CAppRoute;
class CLoginUserList;
class CRoomObj;
class CUserObj;

class IAppConfigHost {
public:
    virtual const CAppRoute& getRoute() const = 0;
    virtual CLoginUserList& getLoginUsers() = 0;
    // The signed-in user; empty before sign-in.
    virtual std::shared_ptr<CUserObj> getCurrentUser() const = 0;
    // The current room, whose roles the user-list order and the permission
    // checks read; empty when there is none.
    virtual std::shared_ptr<CRoomObj> getCurrentRoom() const { return {}; }
    // The current room's picture; empty outside a room.
    virtual std::wstring getCurrentRoomPicture() const = 0;
    // The client executable's file name.
    virtual std::wstring getExeFileName() const = 0;

    // The hall window's public and private chat panes; nothing happens while
    // the hall window does not exist.
    virtual void setPublicChatAutoScroll(bool on) = 0;
    virtual void setPrivateChatAutoScroll(bool on) = 0;
    virtual void setPublicChatBackground(const std::wstring& picture, bool fixed) = 0;

protected:
    ~IAppConfigHost() = default;
};
