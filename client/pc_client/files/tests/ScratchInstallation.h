// An empty installation root with a config/ folder for each test, and the
// plain and enciphered file helpers the file and configuration tests share.
#pragma once

#include "files/CipherFile.h"
#include "files/FileKey.h"

#include "TestFolderName.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

class ScratchInstallationTest : public ::testing::Test {
protected:
    ScratchInstallationTest()
        : m_root(std::filesystem::temp_directory_path() /
                 ("app_config_test." + std::to_string(::getpid()) + "." + TestFolderName())) {
        std::filesystem::remove_all(m_root);
        std::filesystem::create_directories(m_root / "config");
        const CFileKey key;
        m_cipher.setKey(key.text());
    }
    ~ScratchInstallationTest() override { std::filesystem::remove_all(m_root); }

    std::filesystem::path configFile(const char* name) const { return m_root / "config" / name; }

    void writePlain(const char* name, const std::string& bytes) const {
        std::ofstream(configFile(name), std::ios::binary) << bytes;
    }
    void writeEnciphered(const char* name, const std::string& plain) {
        ASSERT_EQ(m_cipher.writeFile(configFile(name).c_str(), plain), 0);
    }
    std::string readPlain(const char* name) const {
        std::ifstream in(configFile(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The plain text of an enciphered file; empty when it does not decipher.
    std::string readEnciphered(const char* name) {
        CCipherBuffer plain;
        if (m_cipher.readFile(configFile(name).c_str(), plain) != 0) {
            return {};
        }
        return std::string(reinterpret_cast<const char*>(plain.data()), plain.length());
    }
    // Makes every write under config/ fail: config/ becomes a plain file.
    void breakConfigFolder() const {
        std::filesystem::remove_all(m_root / "config");
        std::ofstream(m_root / "config") << "not a folder";
    }

    std::filesystem::path m_root;
    CCipherFile m_cipher;
};
