// A context over a scratch installation with the echoing Chat.xml, a room of
// four users, the signed-in user among them, and a pane sink that records.
#pragma once

#include "chat/AppChatMessage.h"
#include "config/AppConfig.h"
#include "core/AppContext.h"
#include "model/RoomObj.h"
#include "model/UserObj.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>
#include <unistd.h>

struct RecordedLine {
    std::wstring pane;
    std::wstring html;
};

class RecordingSink : public IChatPaneSink {
public:
    void appendChatHtml(const std::wstring& paneName, const std::wstring& html) override {
        lines.push_back({paneName, html});
        events.push_back(L"append " + paneName);
    }
    void flashChatWindow() override { events.push_back(L"flash"); }
    void sendAutoReply(int userId) override { events.push_back(L"reply " + std::to_wstring(userId)); }

    std::vector<RecordedLine> lines;
    std::vector<std::wstring> events;
};

// Flower phrases 1 to 17 as "flower N", and one with markup.
class FlowerConfig : public CAppConfig {
public:
    using CAppConfig::CAppConfig;
    std::wstring getFlowerData(int key) override {
        if (key == 18) return L"<b onclick='x()'>rose</b><script>s()</script>";
        return key >= 1 && key <= 17 ? L"flower " + std::to_wstring(key) : L"";
    }
};

class ChatContext : public CAppContext {
protected:
    CAppConfig* createConfig() override { return new FlowerConfig(*this); }
};

// A scratch installation with the echoing Chat.xml and a room of four over
// the given context, the signed-in user among them; the fixture's renderer
// records to m_sink.
template <class Context>
class ChatRoomTest : public ::testing::Test {
protected:
    static constexpr int kSelf = 100;
    static constexpr int kAnn = 200;
    static constexpr int kBob = 300;
    static constexpr int kGhost = 400;  // invisible to the signed-in user

    explicit ChatRoomTest(const std::string& scratchPrefix) {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        m_root = std::filesystem::temp_directory_path() /
                 (scratchPrefix + std::to_string(::getpid()) + "_" + test->test_suite_name() + "_" + test->name());
        std::filesystem::remove_all(m_root);
        std::filesystem::create_directories(m_root / "config");
        std::filesystem::copy_file(std::filesystem::path(TEST_DATA_DIR) / "Chat.xml", m_root / "config" / "Chat.xml");
        m_context.init(m_root.wstring() + L"/");
        m_context.m_spRoom = std::make_shared<CRoomObj>();
        m_context.m_spRoom->setHost(&m_context);
        m_context.m_spUser = addUser(kSelf, L"Me", false);
        addUser(kAnn, L"Ann<b>", false);
        addUser(kBob, L"Bob", false);
        addUser(kGhost, L"Ghost", true);
    }
    ~ChatRoomTest() override { std::filesystem::remove_all(m_root); }

    std::shared_ptr<CUserObj> addUser(int id, const std::wstring& name, bool hidden) {
        auto user = std::make_shared<CUserObj>();
        user->setUserId(id);
        user->setUserName(name);
        user->setOnlineStatus(hidden);
        m_context.m_spRoom->addUser(id, user);
        return user;
    }
    std::shared_ptr<CUserObj> self() const { return m_context.m_spUser; }
    // A clock that always says 09:05 and `second` seconds.
    static CAppChatMessage::LocalTime fixedTime(int second) {
        return [second] {
            std::tm t{};
            t.tm_hour = 9;
            t.tm_min = 5;
            t.tm_sec = second;
            return t;
        };
    }

    std::filesystem::path m_root;
    Context m_context;
    RecordingSink m_sink;
};

class ChatRendererTest : public ChatRoomTest<ChatContext> {
protected:
    ChatRendererTest() : ChatRoomTest("chat_renderer_") { m_chat.setPaneSink(&m_sink); }
    ~ChatRendererTest() override { m_chat.setPaneSink(nullptr); }

    int64_t m_ticks = 0;
    CAppChatMessage m_chat{m_context, fixedTime(7), [this] { return m_ticks; }};
};
