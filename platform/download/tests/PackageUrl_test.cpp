/*
 * Table-tests PackageFileName, where each case pairs an address with its expected name, or ""
 * where it must be refused. The cases cover query and fragment stripping, bare and slash-ended
 * paths and percent-decoding. They also cover dot names, encoded separators and control bytes,
 * foreign schemes and a blank in the host. A second test checks the scheme rules of IsDownloadUrl
 * and IsHttpsUrl.
 */
#include "platform/download/PackageUrl.h"

#include <gtest/gtest.h>

namespace {

struct NameCase {
    const char* url;
    const char* name;  // "" when refused
};

class PackageFileNameTest : public testing::TestWithParam<NameCase> {};

TEST_P(PackageFileNameTest, NamesOrRefuses) { EXPECT_EQ(download::PackageFileName(GetParam().url), GetParam().name); }

// Refusals are checked on decoded names: "%2e%2e" and "%2E" become dot names, "%2F" and "%5C"
// separators, "%0A" and "%00" control bytes.
INSTANTIATE_TEST_SUITE_P(
    Table, PackageFileNameTest,
    testing::Values(NameCase{"http://example.test/pkg/update.zip", "update.zip"},
                    NameCase{"HTTPS://example.test/update.zip?x=1#top", "update.zip"},
                    NameCase{"http://example.test/", "index.html"}, NameCase{"http://example.test", "index.html"},
                    NameCase{"http://example.test/dir/", "index.html"},
                    NameCase{"http://example.test/my%20update.zip", "my update.zip"},
                    NameCase{"http://example.test/%2e%2e", ""}, NameCase{"http://example.test/a/%2E", ""},
                    NameCase{"http://example.test/a%2Fb.zip", ""}, NameCase{"http://example.test/a%5Cb.zip", ""},
                    NameCase{"http://example.test/a%0Ab.zip", ""}, NameCase{"http://example.test/a%00b.zip", ""},
                    NameCase{"file:///etc/passwd", ""}, NameCase{"ftp://example.test/update.zip", ""}, NameCase{"", ""},
                    NameCase{"http://exa mple.test/u.zip", ""}));

TEST(DownloadUrlTest, TakesHttpAndHttpsOnly) {
    EXPECT_TRUE(download::IsDownloadUrl("http://127.0.0.1:8080/u.zip"));
    EXPECT_TRUE(download::IsDownloadUrl("https://example.test/u.zip"));
    EXPECT_FALSE(download::IsDownloadUrl("file:///tmp/u.zip"));
    EXPECT_FALSE(download::IsDownloadUrl("javascript:alert(1)"));
    // The scheme is right and there is no blank, so this is refused by libcurl's parse, the last
    // of the three checks.
    EXPECT_FALSE(download::IsDownloadUrl("http://"));
    EXPECT_TRUE(download::IsHttpsUrl("HTTPS://x.test/"));
    EXPECT_FALSE(download::IsHttpsUrl("http://x.test/"));
}

}  // namespace
