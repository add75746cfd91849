/*
 * Builds the signed CDN push address for a user's stream. The decimal user ID is the stream name,
 * and the query carries its HMAC over the name followed by the signing time.
 */
#include "av/CdnPushAddress.h"

#include "av/HmacSha256.h"

std::string DefaultCdnSigningTime() { return CORVINA_CDN_SIGNING_TIME; }

std::string CdnPushAddress(const std::string& prefix, const std::string& key, int userId,
                           const std::string& signingTime) {
    const std::string streamName = std::to_string(userId);
    // The key signs the name and time joined with no separator. For user 42 and time T, the signed
    // text is "42T".
    const std::string signature = HmacSha256Hex(key, streamName + signingTime);
    return prefix + streamName + "?hwSecret=" + signature + "&hwTime=" + signingTime;
}
