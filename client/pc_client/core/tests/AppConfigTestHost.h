// A temporary installation and the application side that the configuration
// talks to, for the configuration's tests.
#pragma once

#include "core/AppConfigHost.h"
#include "core/AppRoute.h"
#include "core/CipherFile.h"
#include "core/FileKey.h"
#include "core/LoginUserList.h"
#include "core/UserObj.h"

#include "TestFolderName.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

// Returns whatever the tests store in its public members, and records each chat-pane call as a
// line of text in m_calls.
class TestConfigHost : public IAppConfigHost {
public:
    // The route's root is the given folder with "/" appended.
    explicit TestConfigHost(const std::filesystem::path& root)
        : m_route(root.wstring() + L"/")
    {
    }
    // Tests hold hosts of derived kinds through this class.
    virtual ~TestConfigHost() = default;

    const CAppRoute& getRoute() const override { return m_route; }
    CLoginUserList& getLoginUsers() override { return m_users; }
    std::shared_ptr<CUserObj> getCurrentUser() const override { return m_currentUser; }
    std::wstring getCurrentRoomPicture() const override { return m_roomPicture; }
    std::wstring getExeFileName() const override { return L"corvina_client"; }
    void setPublicChatAutoScroll(bool on) override
    {
        // For example, setPublicChatAutoScroll(true) records "public scroll on".
        m_calls.push_back(std::wstring(L"public scroll ") + (on ? L"on" : L"off"));
    }
    void setPrivateChatAutoScroll(bool on) override
    {
        m_calls.push_back(std::wstring(L"private scroll ") + (on ? L"on" : L"off"));
    }
    void setPublicChatBackground(const std::wstring& picture, bool fixed) override
    {
        // For example, "a.png" with fixed true records "background 'a.png' fixed"; with fixed
        // false, "background 'a.png'".
        m_calls.push_back(L"background '" + picture + (fixed ? L"' fixed" : L"'"));
    }

    CAppRoute m_route;
    CLoginUserList m_users;
    std::shared_ptr<CUserObj> m_currentUser;
    std::wstring m_roomPicture;
    std::vector<std::wstring> m_calls;
};

// Each test gets an empty installation root with a config/ folder.
class ConfigFilesTest : public ::testing::Test {
protected:
    // The folder name carries the process id, so runs in different processes do not share a root.
    ConfigFilesTest()
        : m_root(std::filesystem::temp_directory_path() /
                 ("app_config_test." + std::to_string(::getpid()) + "." + TestFolderName()))
    {
        // Leftovers from an earlier run with the same name are removed first.
        std::filesystem::remove_all(m_root);
        std::filesystem::create_directories(m_root / "config");
        // The test's cipher is keyed with CFileKey's text; writeEnciphered and readEnciphered use
        // it.
        const CFileKey key;
        m_cipher.setKey(key.text());
    }
    ~ConfigFilesTest() override { std::filesystem::remove_all(m_root); }

    std::filesystem::path configFile(const char* name) const { return m_root / "config" / name; }

    void writePlain(const char* name, const std::string& bytes) const
    {
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before the test goes on.
        std::ofstream(configFile(name), std::ios::binary) << bytes;
    }
    void writeEnciphered(const char* name, const std::string& plain)
    {
        // ASSERT_EQ in a void helper stops only this helper on failure; the test itself keeps
        // running, so callers may need to check for fatal failures.
        ASSERT_EQ(m_cipher.writeFile(configFile(name).c_str(), plain), 0);
    }
    std::string readPlain(const char* name) const
    {
        std::ifstream in(configFile(name), std::ios::binary);
        // Reads the whole file as bytes; a missing file gives an empty string.
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The plain text of an enciphered file; empty when it does not decipher.
    std::string readEnciphered(const char* name)
    {
        CCipherBuffer plain;
        // A nonzero result means the file did not decipher.
        if (m_cipher.readFile(configFile(name).c_str(), plain) != 0) {
            return {};
        }
        return std::string(reinterpret_cast<const char*>(plain.data()), plain.length());
    }
    // Makes every write under config/ fail: config/ becomes a plain file.
    void breakConfigFolder() const
    {
        // With config a regular file, no path under it can be created or written.
        std::filesystem::remove_all(m_root / "config");
        std::ofstream(m_root / "config") << "not a folder";
    }

    // m_root is declared before m_host, so it is already set when m_host's route is built from it.
    std::filesystem::path m_root;
    CCipherFile m_cipher;
    TestConfigHost m_host{m_root};
};
