// What the login and room channels need from the running application: the
// configuration, the signed-in user, the current room and the catalogue's
// level names. The application context provides it. Every call may come from
// a channel's I/O thread.
#pragma once

#include <memory>
#include <string>

class CAppConfig;
class CRoomObj;
class CUserObj;

class IChannelHost {
public:
    virtual CAppConfig& getConfig() = 0;
    // The signed-in user's object (filled by the sign-in reply).
    virtual std::shared_ptr<CUserObj> getCurrentUser() = 0;
    // The current room; empty outside a room.
    virtual std::shared_ptr<CRoomObj> getCurrentRoom() = 0;
    // The name of a user level or a pipe level in the catalogue; empty when
    // the catalogue has no level with that id.
    virtual std::wstring findUserLevelName(int level) = 0;
    virtual std::wstring findPipeLevelName(int depot) = 0;

protected:
    ~IChannelHost() = default;
};
