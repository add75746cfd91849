// What the room model needs from the running application to answer its two
// role questions: the signed-in user, the permission check and the level
// catalogues. The application context provides it.
#pragma once

#include <memory>

class CUserObj;

class IRoomObjHost {
public:
    // The signed-in user; empty before sign-in.
    virtual std::shared_ptr<CUserObj> getCurrentUser() const = 0;
    // May the signed-in user use the permission on the target user.
    virtual bool checkUserLimitOn(int permission, std::shared_ptr<CUserObj> target) const = 0;
    // The type of the pipe level or user level with that id; 0 when the
    // catalogue has no such entry.
    virtual int getPipeLevelType(int pipeLevel) const = 0;
    virtual int getUserLevelType(int userLevel) const = 0;

protected:
    ~IRoomObjHost() = default;
};
