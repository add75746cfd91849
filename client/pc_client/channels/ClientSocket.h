// The client end of one plain WebSocket connection ("ws://", no TLS).
#pragma once

#include "channels/ClientSocketSink.h"

#include <cstddef>
#include <memory>
#include <string>

// One object serves one connection attempt: construct, setSink, connect, any
// number of sends, close, delete. Reconnecting takes a new object.
//
// The I/O loop runs on a thread of its own and ends when the attempt fails,
// when the open connection ends, or when the owner closes the client.
// Destroying the client closes it and waits for that thread; the sink gets no
// call once the destructor has returned. Destroying it from inside one of its
// own sink calls is allowed: the loop then finishes on its own thread.
// Sink calls must therefore not wait for the thread that destroys the client.
class CClientSocket : public ITCPCliSocketSink {
public:
    // A received message longer than this ends the connection (status
    // 1009), which the sink hears as a close. The largest real message, a
    // room's list of 10,000 users, is about 6 MB.
    static constexpr std::size_t kMaxMessageBytes = 16u << 20;

    CClientSocket();
    virtual ~CClientSocket();
    CClientSocket(const CClientSocket&) = delete;
    CClientSocket& operator=(const CClientSocket&) = delete;

    // Forward to the sink.
    void onClose(bool keepClient) override;
    void onMessage(std::string text) override;
    bool holdReading() override;

    // Ends the connection (close frame with status 1000, no reason) or the
    // attempt in progress, and lets the I/O loop end. Later events are not
    // forwarded. Does nothing the second time.
    virtual void close();
    // Starts the attempt on the I/O thread. False, with no thread started,
    // when the address is rejected or the client was already used.
    virtual bool connect(std::string uri);
    // Sends text (up to its first NUL byte) as one text message. False when
    // the connection is not open or the library refuses the message.
    virtual bool send(std::string text);
    // Must be called before connect (which fails without a sink); the sink
    // is not owned.
    virtual void setSink(ITCPCliSocketSink* sink);

    // True while the connection is open.
    bool isOpen() const;

private:
    class Transport;
    std::shared_ptr<Transport> m_transport;
    ITCPCliSocketSink* m_pSink = nullptr;
};

// Factory for other modules; the caller owns the result and must call
// setSink before connect.
extern "C" __attribute__((visibility("default"))) CClientSocket* CreateClientSocket();
