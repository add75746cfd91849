#include "channels/SocketChannel.h"

#include "channels/Envelope.h"
#include "platform/win/TextCodec.h"
#include "platform/win/Window.h"

#include <utility>

CSocketChannel::~CSocketChannel() { takeClient().reset(); }

std::unique_ptr<CClientSocket> CSocketChannel::takeClient() {
    std::lock_guard<std::mutex> lock(m_clientMutex);
    return std::move(m_pClient);
}

void CSocketChannel::onClose(bool keepClient) {
    if (!keepClient) {
        // Destroying the client closes it and waits for its loop.
        takeClient().reset();
        return;
    }
    // Closing does not wait, so it may run under the lock; the lock keeps
    // the client from being destroyed meanwhile.
    std::lock_guard<std::mutex> lock(m_clientMutex);
    if (m_pClient) m_pClient->close();
}

// The envelope is parsed once and its data handed on parsed: a room's list
// of thousands of users is read only once.
void CSocketChannel::onMessage(std::string text) {
    std::string type;
    Json::Value data;
    if (!ParseEnvelopeValue(win::WideToAnsi(win::Utf8ToWide(text)), type, data)) return;
    dispatch(type, data);
}

bool CSocketChannel::holdReading() { return win::QueuedMessages(m_hWnd) > kMaxWaitingResults; }

bool CSocketChannel::setWindow(win::HWND hWnd) {
    m_hWnd = hWnd;
    return true;
}

bool CSocketChannel::connect(const char* host, unsigned short port) {
    // The old client's events must be over before a new client is installed,
    // or a late close of the old connection would close the new one.
    takeClient().reset();
    ++m_connection;
    auto client = std::make_unique<CClientSocket>();
    client->setSink(this);
    const bool started = client->connect(buildUrl(host, port));
    std::lock_guard<std::mutex> lock(m_clientMutex);
    m_pClient = std::move(client);
    return started;
}

std::string CSocketChannel::buildUrl(const char* host, unsigned short port) {
    return "ws://" + std::string(host ? host : "") + ":" + std::to_string(port);
}

bool CSocketChannel::send(std::string text) {
    std::lock_guard<std::mutex> lock(m_clientMutex);
    return m_pClient && m_pClient->send(std::move(text));
}

void CSocketChannel::dispatch(const std::string& type, const Json::Value& data) {
    m_dispatcher.dispatchValue(type, data);
}

bool CSocketChannel::post(win::UINT message, win::WPARAM wParam, win::LPARAM lParam, win::Payload payload) {
    return win::PostMessage(m_hWnd, message, wParam, lParam, std::move(payload));
}
