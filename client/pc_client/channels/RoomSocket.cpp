#include "channels/RoomSocket.h"

libRoomSocket::libRoomSocket(IChannelHost& host) : m_host(host) {
    registerHandlers();
}

libRoomSocket::~libRoomSocket() {
    // The handlers use this object's members: the client's loop must be over
    // before they go away.
    onClose(false);
}
