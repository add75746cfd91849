// A burst of lines, as a room's user list brings them: each pane gets only
// the lines it still shows at the burst's end, in their order, and only
// those are rendered.
#include "NoticeTestContext.h"

#include <gmock/gmock.h>

#include <map>

namespace {

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;

constexpr int kNobleLevel = 1;
constexpr int kPrivateMic = 2;

// Counts the templates the renderer asks for: one per rendered line.
class CountingConfig : public NoticeConfig {
public:
    using NoticeConfig::NoticeConfig;
    std::wstring getChatTemplate(const std::wstring& key) override {
        ++reads;
        return NoticeConfig::getChatTemplate(key);
    }
    int reads = 0;
};

class CountingContext : public CAppContext {
protected:
    CAppConfig* createConfig() override { return new CountingConfig(*this); }
};

// Panes that keep only the last `keep` lines of a burst.
class KeepingSink : public RecordingSink {
public:
    int prepareAppends(const std::wstring& paneName, int count) override {
        asked.push_back(paneName + L" " + std::to_wstring(count));
        return std::min(count, keep);
    }
    int keep = 1 << 30;
    std::vector<std::wstring> asked;
};

class BurstTest : public ChatRoomTest<CountingContext> {
protected:
    static constexpr int kCrowd = 12;

    BurstTest() : ChatRoomTest("chat_burst_") {
        config().levels = {{kNobleLevel, {kNobleLevel, 0, 0, L"伯爵", L""}}};
        for (int i = 0; i < kCrowd; ++i) {
            const auto user = addUser(1000 + i, L"听众" + std::to_wstring(i), false);
            user->setUserLevel(kNobleLevel);
            user->setMicStatus(kPrivateMic);
            m_crowd.push_back(user);
        }
        m_chat.setPaneSink(&m_sink);
    }
    ~BurstTest() override { m_chat.setPaneSink(nullptr); }

    CountingConfig& config() { return *static_cast<CountingConfig*>(m_context.m_pConfig); }
    // Each listed user's notices, as the main frame writes them for a user list.
    void showCrowd() {
        for (const auto& user : m_crowd) {
            m_chat.showMicQueueTip(user);
            m_chat.showUserEnter(user, 1);
        }
    }
    // The template key a line of the echoing templates starts with.
    static std::wstring key(const RecordedLine& line) { return line.html.substr(0, line.html.find(L'|')); }
    std::vector<std::wstring> shown() const {
        std::vector<std::wstring> out;
        for (const RecordedLine& line : m_sink.lines) out.push_back(line.pane + L"|" + line.html);
        return out;
    }

    std::vector<std::shared_ptr<CUserObj>> m_crowd;
    KeepingSink m_sink;
    CAppChatMessage m_chat{m_context, fixedTime(3)};
};

TEST_F(BurstTest, EachPaneGetsOnlyTheLinesItKeepsInTheirOrder) {
    showCrowd();
    const std::vector<std::wstring> every = shown();
    ASSERT_EQ(every.size(), 2u * kCrowd);
    EXPECT_THAT(m_sink.asked, IsEmpty());
    // The last three of each pane, where they stood among the others.
    std::vector<std::wstring> expected;
    std::map<std::wstring, int> seen;
    for (const RecordedLine& line : m_sink.lines) {
        if (++seen[line.pane] > kCrowd - 3) expected.push_back(line.pane + L"|" + line.html);
    }

    m_sink.lines.clear();
    m_sink.keep = 3;
    config().reads = 0;
    m_chat.beginBurst();
    showCrowd();
    EXPECT_THAT(m_sink.lines, IsEmpty());
    m_chat.endBurst();

    EXPECT_THAT(shown(), ElementsAreArray(expected));
    EXPECT_EQ(config().reads, 6);
    EXPECT_THAT(m_sink.asked, ElementsAreArray({L"ie_pubChat 12", L"ie_priChat 12"}));
}

TEST_F(BurstTest, PrivateLinesShownInThePublicPaneCountThere) {
    self()->setUserAttr(4);
    ASSERT_TRUE(self()->testBit2(self()->getUserAttr()));
    m_sink.keep = 5;
    m_chat.beginBurst();
    showCrowd();
    m_chat.endBurst();
    EXPECT_THAT(m_sink.asked, ElementsAreArray({L"ie_pubChat 24"}));
    ASSERT_EQ(m_sink.lines.size(), 5u);
    // The last five of 24 alternating lines, the mic notices first.
    EXPECT_EQ(key(m_sink.lines.front()), L"USER_EXIST_ROOM_NOBLE_TIP");
    EXPECT_EQ(key(m_sink.lines[1]), L"MIC_TO_ON_PRI_MIC");
    EXPECT_EQ(key(m_sink.lines.back()), L"USER_EXIST_ROOM_NOBLE_TIP");
}

TEST_F(BurstTest, LinesAppendedDirectlyDuringABurstKeepTheirPlace) {
    m_chat.beginBurst();
    m_chat.showUserEnter(m_crowd[0], 1);
    m_chat.appendHtml(L"<b>tip</b>", CHAT_PANE_PUBLIC);
    m_chat.showUserEnter(m_crowd[1], 1);
    m_chat.endBurst();
    ASSERT_EQ(m_sink.lines.size(), 3u);
    EXPECT_EQ(m_sink.lines[1].html, L"<b>tip</b>");
    EXPECT_THAT(m_sink.lines[2].html, ::testing::HasSubstr(L"from=1001:听众1|"));

    // After the burst, lines go out at once again.
    m_chat.showUserEnter(m_crowd[2], 1);
    EXPECT_EQ(m_sink.lines.size(), 4u);
}

}  // namespace
