// What a WebSocket client reports to its owner.
#pragma once

#include <string>

// Every call arrives on the client's I/O thread, one at a time. The owner
// learns that a connection works from the messages the service sends;
// onOpen and onFail exist for owners that want to know earlier (tests,
// tools) and do nothing by default.
class ITCPCliSocketSink {
public:
    // The open connection ended (the peer closed it, or the connection
    // dropped). The client always passes true.
    virtual void onClose(bool keepClient) = 0;
    // One text message arrived, cut at its first NUL byte.
    virtual void onMessage(std::string text) = 0;
    // Asked after each message: while true, the client reads nothing more
    // from the connection (what is unread waits in the socket, and the
    // peer's sends slow down) and asks again every few milliseconds.
    virtual bool holdReading() { return false; }
    // The opening handshake completed.
    virtual void onOpen() {}
    // The connection attempt failed: resolution, connect or handshake.
    virtual void onFail() {}

protected:
    ~ITCPCliSocketSink() = default;
};
