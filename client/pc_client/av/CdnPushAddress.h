// The signed address at which the CDN accepts a user's stream: prefix,
// stream name, then the signature of the stream name joined with the
// signing time, then that time.
#pragma once

#include <string>

// The program's fixed signing time: ten decimal digits set at build time.
std::string DefaultCdnSigningTime();

std::string CdnPushAddress(const std::string& prefix, const std::string& key, int userId,
                           const std::string& signingTime);
