// What the login and room channels share: one WebSocket client at a time,
// the receive path (envelope split, dispatch by "type"), sending, and the
// window that receives every result.
#pragma once

#include "channels/ClientSocket.h"
#include "channels/ClientSocketSink.h"
#include "channels/EnvelopeDispatcher.h"
#include "platform/win/Payload.h"
#include "platform/win/WindowTypes.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

// Calls from the UI thread: setWindow, connect, the disconnect
// (onClose(false)) and sends. Calls from the client's I/O thread: onMessage,
// onClose(true), and through them the handlers. A channel whose handlers use
// its own members must disconnect in its own destructor, before those members
// go away.
class CSocketChannel : public ITCPCliSocketSink {
public:
    CSocketChannel() = default;
    virtual ~CSocketChannel();
    CSocketChannel(const CSocketChannel&) = delete;
    CSocketChannel& operator=(const CSocketChannel&) = delete;

    // Closes the client. keepClient false (the owner's disconnect) also
    // deletes it; true (the client reporting a peer close) keeps the closed
    // client until the next connect or disconnect.
    void onClose(bool keepClient) override;
    // Receive path: the text (UTF-8) in the ANSI code page, split into its
    // envelope, then dispatch. Tests feed envelopes here without a socket.
    void onMessage(std::string text) override;

    // More results than this waiting for the window's thread hold the
    // connection's reading back until the thread has caught up: a flood
    // waits in the socket instead of the client's memory, and nothing is
    // dropped.
    static constexpr std::size_t kMaxWaitingResults = 256;
    bool holdReading() override;

    virtual bool setWindow(win::HWND hWnd);
    // Replaces the client (the old one is closed and its loop ended first) and
    // starts an attempt to buildUrl(host, port). The caller learns that the
    // connection works from the service's greeting.
    virtual bool connect(const char* host, unsigned short port);
    // The serial of the latest connect (0 before the first): what a message
    // of that connection was handled under.
    std::uint64_t connection() const { return m_connection.load(); }
    // "ws://" + host + ":" + port in decimal.
    virtual std::string buildUrl(const char* host, unsigned short port);
    // False when there is no client or its connection is not open.
    virtual bool send(std::string text);
    // Runs the handler registered for `type`; unknown types, unreadable data
    // and members of the wrong JSON type are dropped.
    virtual void dispatch(const std::string& type, const Json::Value& data);

protected:
    // Concrete channels register one handler per reply type.
    CEnvelopeDispatcher m_dispatcher;

    // Posts a result to the window; the payload is freed when it cannot be
    // delivered.
    bool post(win::UINT message, win::WPARAM wParam, win::LPARAM lParam, win::Payload payload = {});

private:
    std::unique_ptr<CClientSocket> takeClient();

    win::HWND m_hWnd;
    // Guards m_pClient only, and is never held while a client is destroyed:
    // that waits for the client's I/O thread, which may be calling onClose.
    std::mutex m_clientMutex;
    std::unique_ptr<CClientSocket> m_pClient;
    std::atomic<std::uint64_t> m_connection{0};
};
