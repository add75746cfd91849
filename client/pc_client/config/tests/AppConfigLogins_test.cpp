/*
 * Tests how CAppConfig keeps the saved logins in User.xml, the update description in lastver.xml
 * and the chat templates in Chat.xml, each inside a temporary installation from ConfigFilesTest.
 * reloaded() stands in for a fresh start-up: a new host and configuration load User.xml, and each
 * entry is reported as its id, login model and password. The cases pin down list order, escaping,
 * the file mode, duplicate entries, failed saves, the Pending mark that decides the installed
 * version, and template lookup per installation.
 */
#include "config/AppConfig.h"
#include "config/ConnectLoginServiceResp.h"

#include "AppConfigTestHost.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sys/stat.h>

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// The attribute 0x100 lets the file test see it written in decimal as 256.
std::shared_ptr<CUserObj> SavedLogin(int id, const wchar_t* password) {
    auto user = std::make_shared<CUserObj>();
    user->setUserId(id);
    user->setUserName(L"用户" + std::to_wstring(id));
    user->setUserPass(password);
    user->setUserHeadId(3);
    user->setUserLevel(12);
    user->setUserAttr(0x100);
    return user;
}

class LoginsTest : public ConfigFilesTest {
protected:
    LoginsTest() { m_config.setFileKey(); }

    // The saved logins that a fresh start-up reads.
    std::vector<std::tuple<int, int, std::wstring>> reloaded() {
        TestConfigHost host(m_root);
        CAppConfig config(host);
        config.setFileKey();
        config.loadUserXml();
        std::vector<std::tuple<int, int, std::wstring>> users;
        for (const _tagLoginUserItems* item : host.m_users.copyTo()) {
            users.emplace_back(item->userid, item->loginmodel, item->userpasswd);
        }
        return users;
    }

    CAppConfig m_config{m_host};
};

TEST_F(LoginsTest, SignInPutsTheUserFirstInFileAndList) {
    // Ids 7, 101, 7, 101 in turn: each sign-in moves its user to the front and replaces the
    // earlier entry, leaving 101 then 7 with their latest passwords.
    m_config.addLoginUser(SavedLogin(7, L"a"), true);
    m_config.addLoginUser(SavedLogin(101, L"b"), true);
    m_config.addLoginUser(SavedLogin(7, L"c"), true);
    m_config.addLoginUser(SavedLogin(101, L"d"), true);
    EXPECT_EQ(reloaded(), (std::vector<std::tuple<int, int, std::wstring>>{{101, 1, L"d"}, {7, 1, L"c"}}));
    const std::string plain = readEnciphered("User.xml");
    // The newest user is the first element after the root, with attributes in this order and the
    // kept password as text inside the deciphered file.
    EXPECT_THAT(plain, HasSubstr("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<root>\r\n"
                                 "<User userid=\"101\" headid=\"3\" userattr=\"256\" "
                                 "username=\"用户101\" userlevel=\"12\" loginmodel=\"1\" "
                                 "userpasswd=\"d\"/>\r\n"));
    // The raw bytes on disk do not hold the attribute name, so the file is enciphered and not
    // stored as plain XML.
    EXPECT_THAT(readPlain("User.xml"), Not(HasSubstr("userpasswd")));
}

TEST_F(LoginsTest, PasswordIsWrittenOnlyWhenKept) {
    m_config.addLoginUser(SavedLogin(7, L"秘密"), false);
    // Not keeping the password gives loginmodel 0 and an empty password after reload.
    EXPECT_EQ(reloaded(), (std::vector<std::tuple<int, int, std::wstring>>{{7, 0, L""}}));
    EXPECT_THAT(readEnciphered("User.xml"), Not(HasSubstr("秘密")));
}

// The file key ships with every client: only the file mode keeps a
// remembered password from the machine's other users.
TEST_F(LoginsTest, SavedLoginsAreTheOwnersAlone) {
    const struct {
        const char* name;
        std::optional<std::filesystem::perms> before;
    } cases[] = {
        {"new file", std::nullopt},
        {"world-readable file", std::filesystem::perms(0644)},
        {"group-writable file", std::filesystem::perms(0664)},
        {"owner-only file", std::filesystem::perms(0600)},
    };
    // With umask 022 a new file would get 0644; expecting 0600 shows the writer sets the mode
    // itself, and the cases with looser existing files show it tightens them too.
    const mode_t umaskBefore = ::umask(022);
    for (const auto& c : cases) {
        // The "new file" case must start without a file; the other cases first write one with the
        // mode under test.
        std::filesystem::remove(configFile("User.xml"));
        if (c.before) {
            writeEnciphered("User.xml", "<root/>");
            std::filesystem::permissions(configFile("User.xml"), *c.before);
        }
        m_config.addLoginUser(SavedLogin(7, L"秘密"), true);
        EXPECT_EQ(std::filesystem::status(configFile("User.xml")).permissions(), std::filesystem::perms(0600))
            << c.name;
        EXPECT_THAT(readEnciphered("User.xml"), HasSubstr("秘密")) << c.name;
    }
    ::umask(umaskBefore);
}

struct PeerName {
    std::wstring sent;
    std::wstring reloaded;
};

// Names come from the login service: whatever they hold, the file stays XML
// that loads again.
TEST_F(LoginsTest, NamesWithControlCharactersKeepTheFileReadable) {
    // Embedded NUL ends the name ("ab\0cd" reloads as "ab"); tab, newline and carriage return
    // survive; other control characters, U+FFFE, U+FFFF and a lone surrogate are dropped; the five
    // markup characters round-trip through escaping.
    const std::vector<PeerName> cases = {
        {std::wstring(L"ab\0cd", 5), L"ab"},
        {L"a\tb\nc\rd", L"a\tb\nc\rd"},
        {L"a\x01"
         L"b\x1f\x0b\x0c"
         L"c",
         L"abc"},
        {L"x\xfffey\xffffz\xd800", L"xyz"},
        {L"<&\"'>", L"<&\"'>"},
    };
    for (const PeerName& name : cases) {
        auto user = SavedLogin(7, L"p");
        user->setUserName(name.sent);
        // Each case signs in user 7 again, replacing the single entry, so the reload always finds
        // exactly one.
        m_config.addLoginUser(user, true);
        TestConfigHost host(m_root);
        CAppConfig config(host);
        config.setFileKey();
        config.loadUserXml();
        const auto users = host.m_users.copyTo();
        ASSERT_EQ(users.size(), 1u);
        EXPECT_EQ(users.front()->username, name.reloaded);
        EXPECT_EQ(users.front()->userpasswd, L"p");
    }
}

TEST_F(LoginsTest, FileWithTwoEntriesOfOneUserLoadsBoth) {
    // Two entries of user 5 around one of user 6; all three must load.
    writeEnciphered("User.xml",
                    "<root><User userid=\"5\" loginmodel=\"1\" userpasswd=\"x\" username=\"甲\"/>"
                    "<User userid=\"6\"/><User userid=\"5\" headid=\"9\"/></root>");
    m_config.loadUserXml();
    ASSERT_EQ(m_host.m_users.copyTo().size(), 3u);
    m_config.addLoginUser(SavedLogin(5, L"new"), true);
    // The sign-in replaces only the first entry of user 5; the later one keeps its place, and with
    // loginmodel 0 its password is empty.
    EXPECT_EQ(reloaded(), (std::vector<std::tuple<int, int, std::wstring>>{{5, 1, L"new"}, {6, 0, L""}, {5, 0, L""}}));
}

TEST_F(LoginsTest, RemovedUserIsGoneAfterSave) {
    m_config.addLoginUser(SavedLogin(1, L"a"), true);
    m_config.addLoginUser(SavedLogin(2, L"b"), true);
    // removeUser changes only the list in memory; the file changes when saveUserXml writes it out.
    ASSERT_TRUE(m_host.m_users.removeUser(1));
    m_config.saveUserXml();
    EXPECT_EQ(reloaded(), (std::vector<std::tuple<int, int, std::wstring>>{{2, 1, L"b"}}));
    m_host.m_users.clear();
    m_config.saveUserXml();
    EXPECT_TRUE(reloaded().empty());
}

TEST_F(LoginsTest, UnreadableUserXmlLeavesTheListEmpty) {
    // A file that is not enciphered and a short binary string both fail to load and leave the list
    // empty, as does a missing file below.
    for (const std::string& bytes :
         {std::string("<root><User userid=\"5\"/></root>"), std::string("\x05\0\0\0abc", 8)}) {
        writePlain("User.xml", bytes);
        m_config.loadUserXml();
        EXPECT_TRUE(m_host.m_users.copyTo().empty());
    }
    std::filesystem::remove(configFile("User.xml"));
    m_config.loadUserXml();
    EXPECT_TRUE(m_host.m_users.copyTo().empty());
}

TEST_F(LoginsTest, FailedSaveKeepsTheFileAndTheListChange) {
    m_config.addLoginUser(SavedLogin(1, L"a"), true);
    const std::string before = readPlain("User.xml");
    // Read-only for the owner, so the next save cannot write the file.
    std::filesystem::permissions(configFile("User.xml"), std::filesystem::perms::owner_read);
    m_config.addLoginUser(SavedLogin(2, L"b"), true);
    // The failed save leaves the old bytes intact while the list in memory still gains the second
    // user.
    EXPECT_EQ(readPlain("User.xml"), before);
    EXPECT_EQ(m_host.m_users.copyTo().size(), 2u);
}

TEST_F(LoginsTest, LastverHoldsTheSixElementsInOrderAndGivesTheVersion) {
    _tagConnectLoginServiceResp greeting;
    // The ampersand in the URL must appear as &amp; in the written file.
    greeting.update_url = L"http://127.0.0.1:18001/update/pack.zip?a=1&b=2";
    greeting.update_data = L"修复若干问题";
    greeting.download_url = L"http://127.0.0.1:18001/setup.exe";
    greeting.updateWinVersion = 12;
    m_config.saveLastver(greeting);

    // The file is written as plain text: six elements, then the Pending mark that the updater
    // removes.
    EXPECT_EQ(readPlain("lastver.xml"),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<config>\r\n"
              "<ClientName>corvina_client</ClientName>\r\n"
              "<TitleName>在线升级</TitleName>\r\n"
              "<UpdateUrl>http://127.0.0.1:18001/update/pack.zip?a=1&amp;b=2</UpdateUrl>\r\n"
              "<UpdateHint>修复若干问题</UpdateHint>\r\n"
              "<DownloadUrl>http://127.0.0.1:18001/setup.exe</DownloadUrl>\r\n"
              "<version>12</version>\r\n<Pending>1</Pending>\r\n</config>\r\n");
}

// The announced version counts as installed only once the updater has put
// the new files in place and dropped the mark; a description the updater
// left as the client wrote it (killed, crashed, never started) gives 0, so
// that the update is offered again.
TEST_F(LoginsTest, LastverGivesTheVersionOnlyOnceTheUpdaterDroppedItsMark) {
    _tagConnectLoginServiceResp greeting;
    greeting.update_url = L"http://127.0.0.1/u.zip";
    greeting.updateWinVersion = 12;
    m_config.saveLastver(greeting);
    // The version set here is overwritten: while the mark is present, loading gives 0.
    m_config.setClientVersion(1);
    m_config.loadLastver();
    EXPECT_EQ(m_config.getClientVersion(), 0);

    std::string text = readPlain("lastver.xml");
    const std::string mark = "<Pending>1</Pending>\r\n";
    ASSERT_NE(text.find(mark), std::string::npos) << text;
    // Removing the mark, as the updater does, makes the next load report the announced 12.
    writePlain("lastver.xml", text.replace(text.find(mark), mark.size(), ""));
    m_config.loadLastver();
    EXPECT_EQ(m_config.getClientVersion(), 12);
}

TEST_F(LoginsTest, LastverAddsThePackageSizeAndDigestAfterVersion) {
    _tagConnectLoginServiceResp greeting;
    greeting.update_url = L"http://127.0.0.1/u.zip";
    greeting.updateWinVersion = 2;
    greeting.update_size = L"4096";
    greeting.update_sha256 = L"00ff";
    m_config.saveLastver(greeting);
    const std::string text = readPlain("lastver.xml");
    // Size and digest go between version and the Pending mark.
    EXPECT_NE(text.find("<version>2</version>\r\n<PackageSize>4096</PackageSize>\r\n"
                        "<PackageSha256>00ff</PackageSha256>\r\n<Pending>1</Pending>\r\n</config>"),
              std::string::npos)
        << text;
}

TEST_F(LoginsTest, LastverWithoutVersionLeavesZero) {
    for (const std::string& bytes :
         {std::string("<config><ClientName>x</ClientName></config>"), std::string("<root><version>5</version></root>"),
          std::string("<config><version>")}) {
        writePlain("lastver.xml", bytes);
        m_config.loadLastver();
        EXPECT_EQ(m_config.getClientVersion(), 0) << bytes;
    }
}

TEST_F(LoginsTest, ChatTemplatesComeFromTheConfigSection) {
    // The file starts with a UTF-8 byte-order mark and has a decoy [OTHER] section; only keys
    // under [CONFIG] count.
    writePlain("Chat.xml",
               "\xEF\xBB\xBF[OTHER]\r\nCHAT_WHO_ALL=wrong\r\n"
               "[CONFIG]\r\nCHAT_WHO_ALL=<p><{MSG_FROM_USER_NAME}>：<{MSG_CHAT_CONTENT}></p>\r\n"
               "USER_JION_ROOM_REG_TIP=<p>欢迎</p>\r\n");
    EXPECT_EQ(m_config.getChatTemplate(L"CHAT_WHO_ALL"), L"<p><{MSG_FROM_USER_NAME}>：<{MSG_CHAT_CONTENT}></p>");
    EXPECT_EQ(m_config.getChatTemplate(L"USER_JION_ROOM_REG_TIP"), L"<p>欢迎</p>");
    // Keys match exactly, so the other spelling finds nothing.
    EXPECT_EQ(m_config.getChatTemplate(L"USER_JOIN_ROOM_REG_TIP"), L"");

    writePlain("Chat.xml", "[CONFIG]\r\nCHAT_WHO_ALL=" + std::string(3000, 'x') + "\r\n");
    // A 3000-character value comes back cut to 2047 characters.
    EXPECT_EQ(m_config.getChatTemplate(L"CHAT_WHO_ALL"), std::wstring(2047, L'x'));

    std::filesystem::remove(configFile("Chat.xml"));
    EXPECT_EQ(m_config.getChatTemplate(L"CHAT_WHO_ALL"), L"");
}

// Each configuration keeps the templates of its own installation: two of
// them, looked up in turn, answer from their own files, and a change of one
// file shows in its configuration only.
TEST_F(LoginsTest, ChatTemplatesBelongToTheirOwnInstallation) {
    // A second installation in a sibling folder, with its own host and configuration.
    const std::filesystem::path otherRoot = m_root.string() + ".other";
    std::filesystem::create_directories(otherRoot / "config");
    const auto writeOther = [&](const std::string& bytes) {
        std::ofstream(otherRoot / "config" / "Chat.xml", std::ios::binary) << bytes;
    };
    writePlain("Chat.xml", "[CONFIG]\r\nCHAT_WHO_ALL=mine\r\n");
    writeOther("[CONFIG]\r\nCHAT_WHO_ALL=other\r\n");
    TestConfigHost otherHost(otherRoot);
    CAppConfig other(otherHost);
    // Two rounds, so that an answer kept from one installation would show up in the other on the
    // second lookup.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(m_config.getChatTemplate(L"CHAT_WHO_ALL"), L"mine");
        EXPECT_EQ(other.getChatTemplate(L"CHAT_WHO_ALL"), L"other");
    }
    writeOther("[CONFIG]\r\nCHAT_WHO_ALL=changed\r\n");
    EXPECT_EQ(m_config.getChatTemplate(L"CHAT_WHO_ALL"), L"mine");
    // The changed file shows on the next lookup of its own configuration only.
    EXPECT_EQ(other.getChatTemplate(L"CHAT_WHO_ALL"), L"changed");
    std::filesystem::remove_all(otherRoot);
}

}  // namespace
