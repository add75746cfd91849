#include "channels/RoomSocket.h"

void libRoomSocket::registerHandlers() {}
