// The CDN's publish callback: the CDN lets a push through only when its
// address carries the signature a client makes of the stream name and the
// signing time with the app key.
#pragma once

#include <string>

namespace webservice {

// Where the CDN posts its publish callback.
inline constexpr const char* kCdnPublishPath = "/cdn/on_publish";

// `form`: the callback's url-encoded body, which carries the push address's
// query ("name=42&hwSecret=...&hwTime=..."). True only for a stream name,
// a ten-digit time and the hex HMAC-SHA-256 of the name followed by the
// time, keyed with `appKey`.
bool CdnPublishAllowed(const std::string& form, const std::string& appKey);

// The signature a push address carries: the hex HMAC-SHA-256 of the stream
// name followed by the signing time, keyed with `appKey`.
std::string CdnPushSignature(const std::string& appKey, const std::string& streamName, const std::string& signingTime);

}  // namespace webservice
