#include "channels/RoomSocket.h"

#include "channels/ChannelMessages.h"

libRoomSocket::libRoomSocket(IChannelHost& host) : m_host(host) { registerHandlers(); }

libRoomSocket::~libRoomSocket() {
    // The handlers use this object's members: the client's loop must be over
    // before they go away.
    onClose(false);
}

void libRoomSocket::onClose(bool keepClient) {
    // True comes from the client: the peer ended the connection.
    if (keepClient) post(WM_ROOM_SERVICE_DROPPED, 0, 0);
    CSocketChannel::onClose(keepClient);
}
