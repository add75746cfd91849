// The chat input windows against the local room service: the installed
// configuration copied into a folder of the test's own (so that saves stay
// there), a room channel connected for the signed-in demo user, the chat's
// refusal tips and the frame's calls recorded.
#pragma once

#include <gtest/gtest.h>

#include <glib.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frame/tests/DemoServices.h"
#include "chat/AppChatMessage.h"
#include "chat/ChatFrameInterface.h"
#include "core/AppContext.h"
#include "model/RoomObj.h"
#include "model/UserObj.h"
#include "facade/AppSendMsg.h"
#include "frame/ClientLayers.h"
#include "controls/tests/InstalledFolderCopy.h"
#include "controls/tests/OffscreenClientKit.h"
#include "platform/uikit/UIlib.h"
#include "platform/uikit/tests/TestWindow.h"
#include "platform/win/TextCodec.h"
#include "platform/win/Window.h"

namespace chatinput {

using namespace std::chrono_literals;

// The user the demo services sign in, and the room the tests join.
constexpr int kDemoUser = 10001;
constexpr int kOpenRoom = 8001;
// kWait bounds both connecting and waiting for a request. kQuiet is how long a missing request
// must stay missing to count as none sent.
constexpr auto kWait = 10s;
constexpr auto kQuiet = 300ms;

// Records refusal tips in place of showing them.
class RecordingChat : public CAppChatMessage {
public:
    using CAppChatMessage::CAppChatMessage;
    void showLimitsTip(const std::wstring& text) override { tips.push_back(text); }
    std::vector<std::wstring> tips;
};

class TestLayers : public CClientLayers {
public:
    explicit TestLayers(CAppContext& context) : CClientLayers(context), m_context(context) {}
    // The context asks its layers for the chat message object. This returns a RecordingChat and
    // keeps a pointer to it so tips() can read what it recorded.
    CAppChatMessage* createChatMessage() override { return chat = new RecordingChat(m_context); }
    RecordingChat* chat = nullptr;

private:
    CAppContext& m_context;
};

class RecordingFrame : public IChatFrame {
public:
    // With no hall window the frame offers no private option. target and dense let a test set the
    // rest.
    win::HWND hallWindow() const override { return {}; }
    int chatTargetUserId() const override { return target; }
    bool isSendDense() const override { return dense; }
    void sendRoomChat(int targetUserId, int msgType, const std::wstring& text) override {
        calls.push_back(L"sendRoomChat:" + std::to_wstring(targetUserId) + L":" + std::to_wstring(msgType) + L":" +
                        text);
    }
    // Records the call, then answers 2 through the comma operator.
    int showEditMsg(win::HWND) override { return calls.push_back(L"showEditMsg"), 2; }
    int showAddMsg(win::HWND, int, int) override { return calls.push_back(L"showAddMsg"), 2; }
    void showEmotion(win::HWND, const ui::Rect&) override { calls.push_back(L"showEmotion"); }
    void chooseFont(win::HWND, ui::CRichEditUI*) override { calls.push_back(L"chooseFont"); }
    int showEditBroad(win::HWND) override { return calls.push_back(L"showEditBroad"), 2; }

    int target = 0;
    bool dense = false;
    std::vector<std::wstring> calls;
};

class ChatInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(kittest::SetUpOffscreenClientKit()) << "CORVINA_ROOT is not set";
        // Starts the local room service that the channel connects to.
        running = frametest::StartDemoServices();

        namespace fs = std::filesystem;
        const fs::path installed = kittest::InstalledRoot();
        // A folder named after the process id and the test name, so saves of concurrent runs and
        // separate tests stay apart.
        root = fs::temp_directory_path() / ("chat_input_" + std::to_string(getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root);
        // The configuration is copied, so saves land in the test's folder. The emotion and html
        // folders are only linked, since they are shared.
        kittest::CopyInstalledFolder(installed / "config", root / "config");
        for (const char* shared : {"emotion", "html"}) fs::create_directory_symlink(installed / shared, root / shared);

        context = std::make_unique<CAppContext>();
        layers = std::make_unique<TestLayers>(*context);
        // The context is given the recording layers, so chat tips are captured from the start.
        context->init(win::Utf8ToWide(root.string() + "/"), layers.get());
        // The token is issued by the running service for the demo user, so the room service
        // accepts this user's requests.
        token = running->issueToken(kDemoUser);
        context->getCurrentUser()->setUserId(kDemoUser);
        context->getCurrentUser()->setUserToken(win::Utf8ToWide(token));
        context->getCurrentRoom()->setRoomId(kOpenRoom);
        ASSERT_TRUE(context->m_pSendMsg->connectRoom("127.0.0.1", running->roomPort()));
        const auto deadline = std::chrono::steady_clock::now() + kWait;
        // The heartbeat fails until the channel is up. Each failed try turns the GLib main context
        // once so the connection can progress, sleeps 1 ms, and the test fails once kWait has
        // passed.
        while (!context->m_pSendMsg->sendRoomHeartBeat()) {
            ASSERT_LT(std::chrono::steady_clock::now(), deadline) << "the room channel never connected";
            g_main_context_iteration(nullptr, FALSE);
            g_usleep(1000);
        }
    }

    void TearDown() override {
        // The context was given a pointer to the layers in init, so the context goes first.
        context.reset();
        layers.reset();
        if (running) running->stop();
        std::filesystem::remove_all(root);
    }

    // The next chat request that reached the room service, by value.
    std::optional<Json::Value> nextChat(std::chrono::milliseconds wait = kWait) {
        // Searches only from m_from, which moves past each request found, so successive calls see
        // each chat request once and in order.
        const auto request = running->journal().waitForRequest("_msg_chat_msg_req", wait, m_from);
        if (!request) return std::nullopt;
        m_from = request->sequence + 1;
        return request->data;
    }
    // Waits only kQuiet, so a check that nothing was sent stays short.
    bool noChatSent() { return !nextChat(kQuiet); }

    // A chat request of the signed-in user to everyone in the room.
    Json::Value roomLine(int msgtype, const std::string& content) const {
        Json::Value data;
        data["roomid"] = kOpenRoom;
        data["fromid"] = kDemoUser;
        data["fromToken"] = token;
        data["toid"] = 0;
        data["content"] = content;
        data["msgtype"] = msgtype;
        return data;
    }

    // Valid once the context has asked the layers for its chat message object.
    std::vector<std::wstring>& tips() { return layers->chat->tips; }

    std::unique_ptr<services::Services> running;
    std::filesystem::path root;
    std::unique_ptr<CAppContext> context;
    std::unique_ptr<TestLayers> layers;
    std::string token;
    RecordingFrame frame;

private:
    // The journal sequence number from which the next search starts.
    std::size_t m_from = 0;
};

// A window of the chat input kit, opened as a popup by the test.
template <class Window>
class ChatInputWindowTest : public ChatInputTest {
protected:
    void TearDown() override {
        // The window is closed before the base tears down the context it uses.
        closeWindow();
        ChatInputTest::TearDown();
    }

    // Creates `made` as a popup and lets it lay out.
    void openWindow(std::unique_ptr<Window> made) {
        window = std::move(made);
        // Made with no owner, as a popup. Pumping lets its layout run.
        ASSERT_TRUE(window->Create(ui::HWND(), L"", ui::WS_POPUP, 0));
        uitest::Pump();
    }
    void closeWindow() {
        // Pumping after Close lets the window finish closing before it is destroyed.
        if (window) window->Close();
        uitest::Pump();
        window.reset();
    }

    std::unique_ptr<Window> window;
};

// Sends a notification of `type` from the named control of a window.
inline void Notify(ui::WindowImplBase& window, const wchar_t* name, const wchar_t* type = L"click") {
    // A missing name fails the test and returns. Otherwise the notification goes out through the
    // paint manager as if the control had sent it.
    ui::CControlUI* control = window.GetPaintManager().FindControl(name);
    ASSERT_TRUE(control) << win::WideToUtf8(name);
    window.GetPaintManager().SendNotify(control, type);
}

template <class Control>
Control* Find(ui::WindowImplBase& window, const wchar_t* name) {
    // Casts without checking the type. A name that is not in the layout gives null.
    return static_cast<Control*>(window.GetPaintManager().FindControl(name));
}

}  // namespace chatinput
