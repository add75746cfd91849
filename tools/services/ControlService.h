#pragma once

#include "Connection.h"
#include "Envelope.h"

#include <functional>
#include <string>

namespace services {

class ServiceHost;

// The scripting interface over a WebSocket on 127.0.0.1, for scripts and
// programs outside this process. One envelope per command; each command is
// answered with "<command>_ok" (with its results in "data") or "error"
// (with "reason"). Runs on the service thread.
//
//   push          {connection, type, data}
//   pushToRoom    {roomid, type, data}
//   sendRaw       {connection, text, binary}
//   close, drop   {connection}
//   setReplyRule  {requestType, action: "send" | "drop" | "delay", delayMs}
//   clearReplyRules
//   kick          {roomid, toid, kicktime}            the room's owner puts toid out
//   connections   {endpoint: "login" | "room"}         -> {connections: [id...]}
//   requests      {from}                                -> {requests: [...], next}
//   snapshot                                            -> the world's state
//   issueToken    {userid}                              -> {token}
//
// Recorded requests come back with password members masked.
class ControlService {
public:
    explicit ControlService(ServiceHost& host) : m_host(host) {}

    void handle(ConnectionId connection, const std::string& text, const std::function<void(std::string)>& answer);

private:
    ServiceHost& m_host;
};

}  // namespace services
