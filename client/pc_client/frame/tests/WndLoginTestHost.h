// What the login and exit window tests share: the kit set up over the built
// installation (its skins), offscreen windows, and an application context
// over a scratch copy of the installation's configuration whose request
// facade only records the sign-in requests.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "controls/ClientKit.h"
#include "core/AppContext.h"
#include "core/AppLayers.h"
#include "config/LoginUserList.h"
#include "facade/AppSendMsg.h"
#include "facade/tests/FacadeTestHost.h"
#include "platform/uikit/WindowWnd.h"
#include "controls/tests/OffscreenClientKit.h"
#include "controls/tests/InstalledFolderCopy.h"

// The arguments of one sendUserLogin call, with the strings copied.
struct SentLogin {
    int userid;
    std::wstring password;
    std::wstring useruuid;
    int loginstatus;
    int logintype;
};

// Made before the facade, which keeps references to it.
struct FacadeHostHolder {
    FacadeTestHost m_host;
};

// Bases are built in the order listed, so the private holder's host exists before the facade base
// receives references to it.
class LoginRecordingSendMsg : private FacadeHostHolder, public CAppSendMsg {
public:
    LoginRecordingSendMsg() : CAppSendMsg(m_host, m_host) {}
    // Counts the call and reports success, without connecting.
    bool connectLogin() override { return ++connects, true; }
    bool sendWechatCode() override { return ++wechatCodes, true; }
    // Records the arguments and reports success; no request is sent.
    bool sendUserLogin(int userid, const wchar_t* password, const wchar_t* useruuid, int loginstatus,
                       int logintype) override {
        logins.push_back({userid, password, useruuid, loginstatus, logintype});
        return true;
    }
    // Each close is logged by name, so tests can check which closes happened and in what order.
    void closeRoom() override { closed.push_back("room"); }
    void closeLogin() override { closed.push_back("login"); }

    int connects = 0;
    int wechatCodes = 0;
    std::vector<SentLogin> logins;
    std::vector<std::string> closed;
};

// Only the request facade exists among the layers above the core.
class LoginRecordingLayers : public IAppLayers {
public:
    CAppVideo* createVideo() override { return nullptr; }
    CAppItems* createItems() override { return nullptr; }
    // Keeps the pointer so tests can read the recordings; destroySendMsg deletes the same object.
    CAppSendMsg* createSendMsg() override { return sendMsg = new LoginRecordingSendMsg(); }
    CAppPopupMgr* createPopupMgr() override { return nullptr; }
    CAppChatMessage* createChatMessage() override { return nullptr; }
    std::shared_ptr<CAppAvModel> createAvModel() override { return nullptr; }
    void stopThreads() override {}
    void initAvEngine(CAppAvModel&, const std::string&, const std::string&, const std::string&, const std::string&,
                      const std::string&) override {}
    void uninitAvEngine(CAppAvModel&) override {}
    void destroyVideo(CAppVideo*) override {}
    void destroyItems(CAppItems*) override {}
    void destroySendMsg(CAppSendMsg* doomed) override { delete doomed; }
    void destroyPopupMgr(CAppPopupMgr*) override {}
    void destroyChatMessage(CAppChatMessage*) override {}
    void setPublicChatAutoScroll(bool) override {}
    void setPrivateChatAutoScroll(bool) override {}
    void setPublicChatBackground(const std::wstring&, bool) override {}
    std::wstring getExeFileName() const override { return L"corvina_client"; }

    LoginRecordingSendMsg* sendMsg = nullptr;
};

class LoginWindowTest : public ::testing::Test {
protected:
    static std::filesystem::path InstalledRoot() { return kittest::InstalledRoot(); }

    // Each test gets its own scratch folder, named by process id and test name. Leftovers are
    // removed, the configuration is copied without User.xml so there are no saved logins, and
    // skins are linked rather than copied.
    void SetUp() override {
        ASSERT_TRUE(kittest::SetUpOffscreenClientKit()) << "CORVINA_ROOT is not set";
        m_install =
            std::filesystem::temp_directory_path() / ("login_test_" + std::to_string(::getpid()) + "_" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(m_install);
        std::filesystem::create_directories(m_install);
        kittest::CopyInstalledFolder(InstalledRoot() / "config", m_install / "config");
        std::filesystem::remove(m_install / "config" / "User.xml");
        std::filesystem::create_directory_symlink(InstalledRoot() / "skin", m_install / "skin");
        m_context = std::make_unique<CAppContext>();
        m_context->init(m_install.wstring() + L"/", &m_layers);
        // The context must have asked the layers for the request facade during init.
        ASSERT_NE(m_layers.sendMsg, nullptr);
    }

    // The context goes first, while the scratch folder it was given still exists.
    void TearDown() override {
        m_context.reset();
        std::filesystem::remove_all(m_install);
    }

    // Adds a saved login at the end of the list.
    void addSavedLogin(int userid, const std::wstring& name, const std::wstring& password) {
        auto item = std::make_unique<_tagLoginUserItems>();
        item->userid = userid;
        // A fixed face number for each saved login.
        item->headid = 3;
        item->username = name;
        // A login with a password is saved in mode 1, and one without a password in mode 0.
        item->loginmodel = password.empty() ? 0 : 1;
        item->userpasswd = password;
        m_context->getLoginUsers().append(std::move(item));
    }

    std::filesystem::path m_install;
    // Declared before the context, so the layers outlive it even without TearDown's reset.
    LoginRecordingLayers m_layers;
    std::unique_ptr<CAppContext> m_context;
};
