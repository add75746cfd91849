// One HTTP POST of a JSON document, blocking the calling thread.
#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace webs {

struct TransferLimits {
    std::chrono::milliseconds whole{6000};     // the whole transfer
    std::chrono::milliseconds connect{10000};  // the connection alone
    std::size_t maxReplyBytes = 8u << 20;      // a longer reply is dropped whole
};

// Posts the body to the URL on a connection of its own and returns the bytes
// of the reply body that arrived, whatever the outcome (none when no transfer
// could be made, the connection failed or the time ran out first). A reply
// body longer than the limit ends the transfer at once and nothing of it is
// returned. Addresses
// with https have their peer's certificate and host name verified against the
// system's authorities, and are redirected to https addresses only.
std::string PostJson(const std::string& url, const std::string& body, const TransferLimits& limits);

// True for an address with the https scheme (in any case).
bool IsHttps(const std::string& url);

}  // namespace webs
