// Finding a reachable login server: name resolution and a TCP connection
// test whose wait is bounded, so that start-up stays responsive when a host
// does not answer.
#pragma once

#include <chrono>
#include <optional>
#include <string>

// The name looked up for a host of the server list: the random label, a dot
// and the host. A host written as a dotted IPv4 address has no names under
// it and is used as it stands.
std::string LoginServerLookupName(const std::string& host, const std::string& label);

// The first IPv4 address of the name as dotted text; nothing when the name
// does not resolve.
std::optional<std::string> ResolveFirstIPv4(const std::string& name);

// True when a TCP connection to the dotted IPv4 address and port (its low 16
// bits) is accepted within `timeout`. Nothing is sent.
bool ProbeTcpConnect(const std::string& ip, int port, std::chrono::milliseconds timeout);
