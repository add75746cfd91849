// A room request of the signed-in user: the current room's id, his id and
// his token filled in, the rest left to the caller.
#pragma once

#include <memory>
#include <string>

#include "core/AppContext.h"
#include "model/RoomObj.h"
#include "model/UserObj.h"

// The three values alone, for requests that take them one by one.
struct SignedInUser {
    int roomid = 0;
    int userid = 0;
    std::wstring usertoken;
};

template <class Request>
Request SignedInRequest(const CAppContext& context) {
    Request request;
    if (const std::shared_ptr<CRoomObj> room = context.getCurrentRoom()) request.roomid = room->getRoomId();
    if (const std::shared_ptr<CUserObj> self = context.getCurrentUser()) {
        request.userid = self->getUserId();
        request.usertoken = self->getUserToken();
    }
    return request;
}
