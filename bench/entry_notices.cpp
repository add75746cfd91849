// The user list of a room of 10,000: each listed user's entry notice (mode
// 1), a quarter of them nobles who get a line, through the chat renderer and
// into the public pane held at the room's cap of 350 blocks. Prints the time
// per listed user of the renderer and of the pane.
#include "chat/AppChatMessage.h"
#include "chat/ChatPages.h"
#include "core/AppContext.h"
#include "core/RoomObj.h"
#include "core/UserObj.h"
#include "platform/html/ChatPane.h"
#include "platform/win/TextCodec.h"
#include "ThreadCpuTime.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kUsers = 10000;
constexpr int kRounds = 3;
// Levels of the installed catalogue: a noble and a VIP level.
constexpr int kNobleLevel = 12;
constexpr int kVipLevel = 2;

double Best(const std::function<void()>& run) {
    double best = 1e9;
    for (int round = 0; round < kRounds; ++round) {
        const double start = ThreadSeconds();
        run();
        best = std::min(best, ThreadSeconds() - start);
    }
    return best;
}

class PaneSink : public IChatPaneSink {
public:
    void appendChatHtml(const std::wstring&, const std::wstring& html) override {
        if (pane)
            pane->append(win::WideToUtf8(html));
        else
            lines.push_back(win::WideToUtf8(html));
    }
    void flashChatWindow() override {}
    void sendAutoReply(int) override {}
    html::ChatPane* pane = nullptr;
    std::vector<std::string> lines;
};

}  // namespace

int main() {
    const std::string root = CORVINA_ROOT_DIR;
    CAppContext context;
    context.init(win::Utf8ToWide(root + "/"));
    context.m_spRoom = std::make_shared<CRoomObj>();
    context.m_spRoom->setHost(&context);
    context.m_spRoom->setRoomId(8003);
    context.m_spUser->setUserId(1);
    std::vector<std::shared_ptr<CUserObj>> users;
    for (int i = 0; i < kUsers; ++i) {
        auto user = std::make_shared<CUserObj>();
        user->setUserId(300000 + i);
        user->setUserName(L"听众" + std::to_wstring(i));
        user->setUserLevel(i % 4 == 0 ? kNobleLevel : kVipLevel);
        context.m_spRoom->addUser(user->getUserId(), user);
        users.push_back(user);
    }
    PaneSink sink;
    CAppChatMessage chat(context);
    chat.setPaneSink(&sink);

    const double render = Best([&] {
        sink.lines.clear();
        for (const auto& user : users) chat.showUserEnter(user, 1);
    });
    html::ChatPane::Options options;
    options.allowedRoot = root;
    html::ChatPane pane(options);
    pane.setViewport(420, 300);
    pane.setPage(win::WideToUtf8(ChatPageFor(L"ie_pubChat", win::Utf8ToWide(root + "/html/"))));
    pane.setMaxBlockCount(350);
    pane.setAutoScroll(true);
    for (int i = 0; i < 350; ++i) pane.append(sink.lines[static_cast<size_t>(i) % sink.lines.size()]);
    const double append = Best([&] {
        for (const std::string& line : sink.lines) pane.append(line);
    });

    const double perUser = 1e3 / kUsers;
    std::printf("entry notices: %d listed users, %zu lines, best of %d rounds, thread CPU time, pane at its cap\n",
                kUsers, sink.lines.size(), kRounds);
    std::printf("  render (level, effect, template, fill) %8.4f ms/user\n", render * perUser);
    std::printf("  append to the pane                     %8.4f ms/user\n", append * perUser);
    std::printf("  total                                  %8.4f ms/user  (goal < 0.2 ms)\n",
                (render + append) * perUser);
    return sink.lines.size() == static_cast<size_t>(kUsers / 4) ? 0 : 1;
}
