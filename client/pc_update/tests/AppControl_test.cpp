/*
 * Tests reading the update description config/lastver.xml from a temporary installation. The table
 * checks which members a forward-only reader keeps when elements come out of order and which texts
 * it refuses; two further tests check the optional package members and that resetVersion leaves
 * the file readable with version 0.
 */
#include "AppControl.h"

#include "TestInstallation.h"

#include <gtest/gtest.h>

namespace {

using updatetest::TestInstallation;

// One description text, whether readConfig accepts it, and the client name, update address and
// version expected afterwards.
struct ReaderCase {
    const char* name;
    std::string text;
    bool read;
    const wchar_t* client;
    const wchar_t* url;
    const wchar_t* version;
};

TEST(AppControlTest, ReadsTheDescriptionForwardOnly) {
    const std::string head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
    // In "version first" the version comes out empty and in "url before client" the address does:
    // an element met after one that follows it in the expected order is not taken, while the file
    // is still accepted.
    const ReaderCase cases[] = {
        {"in order",
         head + "<config><ClientName>c</ClientName><TitleName>t</TitleName><UpdateUrl>u</UpdateUrl>"
                "<UpdateHint>h</UpdateHint><DownloadUrl>d</DownloadUrl><version>7</version></config>",
         true, L"c", L"u", L"7"},
        {"version first",
         head + "<config><version>7</version><ClientName>c</ClientName><TitleName>t</TitleName>"
                "<UpdateUrl>u</UpdateUrl><UpdateHint>h</UpdateHint><DownloadUrl>d</DownloadUrl></config>",
         true, L"c", L"u", L""},
        {"url before client",
         head + "<config><UpdateUrl>u</UpdateUrl><ClientName>c</ClientName><version>7</version></config>", true, L"c",
         L"", L"7"},
        {"empty root", head + "<config/>", true, L"", L"", L""},
        {"other root", head + "<root><ClientName>c</ClientName></root>", false, L"", L"", L""},
        {"not xml", "this is not xml at all", false, L"", L"", L""},
        {"empty file", "", false, L"", L"", L""},
        {"huge", head + "<config>" + std::string(CAppControl::kLargestDescription, ' ') + "</config>", false, L"", L"",
         L""},
        {"markup in notes",
         head + "<config><ClientName>c</ClientName><TitleName>t</TitleName><UpdateUrl>u</UpdateUrl>"
                "<UpdateHint>&lt;b&gt;x</UpdateHint></config>",
         true, L"c", L"u", L""},
    };
    // One installation is reused; each case overwrites the description and reads it with a fresh
    // controller, so no member carries over between cases.
    TestInstallation installation("reader");
    for (const ReaderCase& c : cases) {
        installation.write("config/lastver.xml", c.text);
        CAppControl control;
        control.m_installRoot = installation.rootText();
        EXPECT_EQ(control.readConfig(), c.read) << c.name;
        EXPECT_EQ(control.m_clientName, c.client) << c.name;
        EXPECT_EQ(control.m_updateUrl, c.url) << c.name;
        EXPECT_EQ(control.m_version, c.version) << c.name;
    }
    // With no description file at all, readConfig fails.
    std::filesystem::remove(installation.root() / "config/lastver.xml");
    CAppControl missing;
    missing.m_installRoot = installation.rootText();
    EXPECT_FALSE(missing.readConfig());
}

TEST(AppControlTest, ReadsTheOptionalPackageMembersAfterVersion) {
    TestInstallation installation("reader_optional");
    // Besides the given update address, size and digest, the title, notes, download address and
    // version 2 expected below are what describe writes.
    installation.describe("http://127.0.0.1/u.zip", "1234", "ab12");
    CAppControl control;
    control.m_installRoot = installation.rootText();
    ASSERT_TRUE(control.readConfig());
    EXPECT_EQ(control.m_titleName, L"在线升级");
    EXPECT_EQ(control.m_updateHint, L"one,two");
    EXPECT_EQ(control.m_downloadUrl, L"https://example.test/full.exe");
    EXPECT_EQ(control.m_version, L"2");
    EXPECT_EQ(control.m_packageSize, L"1234");
    EXPECT_EQ(control.m_packageSha256, L"ab12");
    // The root text already ends in its separator, so the path is a plain concatenation.
    EXPECT_EQ(control.getConfigPath(), installation.rootText() + L"config/lastver.xml");
}

TEST(AppControlTest, ResetVersionKeepsTheRestReadable) {
    TestInstallation installation("reader_reset");
    installation.describe("http://127.0.0.1/u.zip", "1234", "ab12");
    CAppControl control;
    control.m_installRoot = installation.rootText();
    ASSERT_TRUE(control.readConfig());
    // resetVersion rewrites the file in place; a second controller reads it back to see version 0
    // with the other members unchanged.
    ASSERT_TRUE(control.resetVersion());
    CAppControl again;
    again.m_installRoot = installation.rootText();
    ASSERT_TRUE(again.readConfig());
    EXPECT_EQ(again.m_version, L"0");
    EXPECT_EQ(again.m_clientName, control.m_clientName);
    EXPECT_EQ(again.m_updateUrl, control.m_updateUrl);
    EXPECT_EQ(again.m_packageSha256, L"ab12");
    // The rewritten file still starts with the same XML declaration and CRLF.
    EXPECT_EQ(installation.read("config/lastver.xml").rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n", 0), 0u);
}

}  // namespace
