// What the account window tests share: the kit offscreen over the built
// skins, an application context over the test installation whose request
// facade talks to the local web service with its demo replies, and a frame
// that records the boxes and tips the windows show.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "account/AccountFrame.h"
#include "channels/ChannelHost.h"
#include "config/AppConfig.h"
#include "controls/tests/InstalledFolderCopy.h"
#include "controls/tests/OffscreenClientKit.h"
#include "core/AppContext.h"
#include "facade/AppSendMsg.h"
#include "model/RoomObj.h"
#include "model/UserObj.h"
#include "platform/uikit/ControlUI.h"
#include "platform/uikit/EditUI.h"
#include "platform/uikit/PaintManagerUI.h"
#include "platform/uikit/WindowImplBase.h"
#include "platform/uikit/tests/TestWindow.h"
#include "webapi/WebsContext.h"
#include "webapi/WebsRecords.h"

#include "WebService.h"

namespace accounttest {

// Each byte becomes one wchar_t, so only ASCII text, such as the service URL, comes out right.
inline std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

// The channels' and web client's view of a context.
class ContextWebHost : public IChannelHost, public IWebsContext {
public:
    // Config, user, room and URLs are forwarded to the context. Level names are always empty, and
    // the port, host and car setters do nothing.
    explicit ContextWebHost(CAppContext& context) : m_context(context) {}
    CAppConfig& getConfig() override { return *m_context.m_pConfig; }
    std::shared_ptr<CUserObj> getCurrentUser() override { return m_context.getCurrentUser(); }
    std::shared_ptr<CRoomObj> getCurrentRoom() override { return m_context.getCurrentRoom(); }
    std::wstring findUserLevelName(int) override { return L""; }
    std::wstring findPipeLevelName(int) override { return L""; }
    std::wstring getAppUrl() override { return m_context.m_pConfig->getAppUrl(); }
    std::wstring getAppPayUrl() override { return m_context.m_pConfig->getAppPayUrl(); }
    // This dereferences the current room without a check; SetUp gives it an id.
    int getRoomId() override { return m_context.getCurrentRoom()->getRoomId(); }
    void setRoomId(int roomid) override { m_context.getCurrentRoom()->setRoomId(roomid); }
    void setRoomPort(int) override {}
    void setRoomHost(std::wstring) override {}
    void setCarMall(std::vector<_tagCarItems>) override {}
    void setMyCars(std::vector<_tagCarItems>) override {}

private:
    CAppContext& m_context;
};

class RecordingFrame : public IAccountFrame, public ILoginAccount {
public:
    // Every tip is recorded with its owner window, in order, and always answers 1.
    int showToolTip(win::HWND owner, const std::wstring& text) override {
        boxes.push_back(text);
        boxOwners.push_back(owner);
        return 1;
    }
    win::HWND hallWindow() const override { return hall; }
    bool isRoomPageShown() const override { return inRoom; }
    void showLimitsTip(const std::wstring& text) override { tips.push_back(text); }
    void floatMoney(std::int64_t amount) override { floated.push_back(L"money " + std::to_wstring(amount)); }
    void floatMinute(std::int64_t amount) override { floated.push_back(L"minute " + std::to_wstring(amount)); }
    void showExchangeTip(const _msg_money_exchange_resp& reply) override {
        tips.push_back(L"exchange " + std::to_wstring(reply.amount));
    }
    void openUserPage() override { opened.push_back(L"userPage"); }
    // The call is recorded before onPersonal runs, so a test sees the opening even if its hook
    // fails.
    void showPersonal(win::HWND, int page) override {
        opened.push_back(L"personal " + std::to_wstring(page));
        if (onPersonal) onPersonal();
    }
    void showUserPay(win::HWND) override { opened.push_back(L"userPay"); }
    void showExchange(win::HWND) override { opened.push_back(L"exchange"); }
    void fillAccount(int userid, const std::wstring& password) override {
        filledId = userid;
        filledPassword = password;
    }

    std::vector<std::wstring> boxes;
    std::vector<win::HWND> boxOwners;
    std::vector<std::wstring> tips;
    std::vector<std::wstring> floated;
    std::vector<std::wstring> opened;
    // Runs while the personal data "shows", as the user's binding would.
    std::function<void()> onPersonal;
    win::HWND hall{};
    bool inRoom = false;
    int filledId = 0;
    std::wstring filledPassword;
};

class AccountWindowTest : public ::testing::Test {
protected:
    // The kit comes first; ASSERT_TRUE ends SetUp if CORVINA_ROOT is missing. The web service
    // starts before the URLs are set from it. The facade is installed last, once the user and room
    // are set.
    void SetUp() override {
        ASSERT_TRUE(kittest::SetUpOffscreenClientKit()) << "CORVINA_ROOT is not set";
        web.start();
        context.init(contextRoot());
        context.m_pConfig->setAppUrl(Wide(web.url()));
        context.m_pConfig->setAppPayUrl(Wide(web.url()) + L"pay");
        user = context.getCurrentUser();
        user->setUserId(10002);
        user->setUserToken(L"token-10002");
        context.getCurrentRoom()->setRoomId(8001);
        context.m_pSendMsg = &sendMsg;
    }
    void TearDown() override {
        // The context holds a pointer to the fixture's facade, so it is cleared before the service
        // stops.
        context.m_pSendMsg = nullptr;
        web.stop();
    }

    // The installation the context reads its configuration and pictures from.
    virtual std::wstring contextRoot() { return kittest::InstalledRoot().wstring() + L"/"; }

    static ui::CControlUI* find(ui::WindowImplBase& window, const wchar_t* name) {
        return window.GetPaintManager().FindControl(name);
    }
    static void click(ui::WindowImplBase& window, const wchar_t* name) {
        ui::CControlUI* control = find(window, name);
        // An ASSERT inside a void helper only leaves the helper; the calling test goes on unless
        // it checks for a fatal failure.
        ASSERT_NE(control, nullptr) << "no control named " << std::string(name, name + wcslen(name));
        window.GetPaintManager().SendNotify(control, L"click");
    }
    // Types `text` into an edit, one "textchanged" per character as the
    // user's typing gives.
    static void type(ui::WindowImplBase& window, const wchar_t* name, const std::wstring& text) {
        auto* edit = dynamic_cast<ui::CEditUI*>(find(window, name));
        ASSERT_NE(edit, nullptr);
        edit->SetText(L"");
        for (wchar_t ch : text) {
            // Appending one character at a time makes every notify see the text as it grows, for
            // example "1", "12", "123".
            edit->SetText(edit->GetText() + ch);
            window.GetPaintManager().SendNotify(edit, L"textchanged");
        }
    }
    // Whether the window closed itself (its close message handled).
    static bool closed(ui::WindowImplBase& window) {
        uitest::Pump();
        // Messages are pumped first, so a pending close is handled before the handle's window is
        // compared with this one.
        return ui::CWindowWnd::FromHandle(window.GetHWND()) != &window;
    }
    static std::wstring text(ui::WindowImplBase& window, const wchar_t* name) {
        ui::CControlUI* control = find(window, name);
        return control ? control->GetText() : L"<none>";
    }
    static bool enabled(ui::WindowImplBase& window, const wchar_t* name) {
        ui::CControlUI* control = find(window, name);
        return control && control->IsEnabled();
    }
    // One tick of the code countdown, as the window's timer gives it.
    static void tick(ui::WindowImplBase& window, int times = 1) {
        for (int i = 0; i < times; ++i) {
            bool handled = false;
            // The window's handler is called directly with WM_TIMER, so no real timer has to fire.
            window.HandleCustomMessage(ui::WM_TIMER, 1009, 0, handled);
        }
    }
    std::vector<std::string> requestTypes() const {
        std::vector<std::string> types;
        // Types are listed in the order the service received them.
        for (const webservice::WebRequest& request : web.requests()) types.push_back(request.type);
        return types;
    }
    int requestsOf(const std::string& type) const {
        int count = 0;
        for (const std::string& sent : requestTypes()) count += sent == type ? 1 : 0;
        return count;
    }
    webservice::WebRequest lastRequest() const {
        const auto requests = web.requests();
        // With no requests yet, a default-constructed request is returned.
        return requests.empty() ? webservice::WebRequest{} : requests.back();
    }
    void script(const std::string& type, const std::string& json) {
        // The demo JSON is parsed into a scripted data reply for requests of this type.
        web.script(type, webservice::ScriptedReply::withData(webservice::WebReplies::parseDemo(json)));
    }

    webservice::WebService web{webservice::WebServiceOptions{CORVINA_WEB_DEMO_FILE, {}, 0}};
    CAppContext context;
    ContextWebHost host{context};
    // Members are built in declaration order: context before host, which refers to it, and host
    // before sendMsg, which takes it twice.
    CAppSendMsg sendMsg{host, host};
    RecordingFrame frame;
    std::shared_ptr<CUserObj> user;
};

// A fixture whose context reads a copy of the installed configuration of its
// own, so that what its windows save stays there.
class OwnConfigTest : public AccountWindowTest {
protected:
    std::wstring contextRoot() override {
        namespace fs = std::filesystem;
        const fs::path installed = kittest::InstalledRoot();
        // The folder name joins the process id and the test name. remove_all first clears what a
        // previous run with the same name left.
        m_root = fs::temp_directory_path() / ("account_" + std::to_string(getpid()) + "_" +
                                              ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_root);
        fs::create_directories(m_root);
        kittest::CopyInstalledFolder(installed / "config", m_root / "config");
        // photo and skin are shared through symlinks, and only config is copied.
        fs::create_directory_symlink(installed / "photo", m_root / "photo");
        fs::create_directory_symlink(installed / "skin", m_root / "skin");
        return m_root.wstring() + L"/";
    }
    void TearDown() override {
        // The base TearDown runs first, stopping the service before the folder goes. remove_all
        // deletes the symlinks, not the installed folders they point to.
        AccountWindowTest::TearDown();
        std::filesystem::remove_all(m_root);
    }

private:
    std::filesystem::path m_root;
};

}  // namespace accounttest
