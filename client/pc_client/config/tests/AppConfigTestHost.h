// A temporary installation and the application side that the configuration
// talks to, for the configuration's tests.
#pragma once

#include "config/AppConfigHost.h"
#include "files/AppRoute.h"
#include "config/LoginUserList.h"
#include "model/UserObj.h"

#include "files/tests/ScratchInstallation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class TestConfigHost : public IAppConfigHost {
public:
    explicit TestConfigHost(const std::filesystem::path& root) : m_route(root.wstring() + L"/") {}
    // Tests hold hosts of derived kinds through this class.
    virtual ~TestConfigHost() = default;

    const CAppRoute& getRoute() const override { return m_route; }
    CLoginUserList& getLoginUsers() override { return m_users; }
    std::shared_ptr<CUserObj> getCurrentUser() const override { return m_currentUser; }
    std::wstring getCurrentRoomPicture() const override { return m_roomPicture; }
    std::wstring getExeFileName() const override { return L"corvina_client"; }
    void setPublicChatAutoScroll(bool on) override {
        m_calls.push_back(std::wstring(L"public scroll ") + (on ? L"on" : L"off"));
    }
    void setPrivateChatAutoScroll(bool on) override {
        m_calls.push_back(std::wstring(L"private scroll ") + (on ? L"on" : L"off"));
    }
    void setPublicChatBackground(const std::wstring& picture, bool fixed) override {
        m_calls.push_back(L"background '" + picture + (fixed ? L"' fixed" : L"'"));
    }

    CAppRoute m_route;
    CLoginUserList m_users;
    std::shared_ptr<CUserObj> m_currentUser;
    std::wstring m_roomPicture;
    std::vector<std::wstring> m_calls;
};

// Each test gets an empty installation root with a config/ folder and a host.
class ConfigFilesTest : public ScratchInstallationTest {
protected:
    TestConfigHost m_host{m_root};
};
