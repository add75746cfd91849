/*
 * Checks the push address: prefix, stream number, then hwSecret and hwTime. The signature matches
 * HmacSha256Hex("k", "421700000003"), key over stream number and time. An empty prefix and key
 * still yield a non-empty signature, and the built-in time is ten digits.
 */
#include "av/CdnPushAddress.h"

#include <gtest/gtest.h>

namespace {

TEST(CdnPushAddress, PrefixStreamSignatureAndTime) {
    EXPECT_EQ(
        "rtmp://127.0.0.1/live/42?hwSecret=029105e6841df5c1286242f0d6d9e95a9f915843f18bd791be63caa5d0a7e353"
        "&hwTime=1700000003",
        CdnPushAddress("rtmp://127.0.0.1/live/", "k", 42, "1700000003"));
}

TEST(CdnPushAddress, EmptyPrefixAndKeyStillSign) {
    const std::string address = CdnPushAddress("", "", 0, "1700000000");
    EXPECT_EQ(0u, address.find("0?hwSecret="));
    EXPECT_EQ(std::string::npos, address.find("?hwSecret=&"));
}

TEST(CdnPushAddress, TheBuiltInSigningTimeIsTenDigits) {
    const std::string time = DefaultCdnSigningTime();
    ASSERT_EQ(10u, time.size());
    EXPECT_EQ(std::string::npos, time.find_first_not_of("0123456789"));
}

}  // namespace
