// The user list of a room of 10,000: each listed user's entry notice (mode
// 1), a quarter of them nobles who get a line, through the chat renderer and
// into the public pane held at the room's cap of 350 blocks. Prints the time
// per listed user of the renderer and of the pane.
#include "chat/AppChatMessage.h"
#include "core/AppContext.h"
#include "model/RoomObj.h"
#include "model/UserObj.h"
#include "platform/win/TextCodec.h"
#include "ChatPaneBench.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kUsers = 10000;
constexpr int kRounds = 3;
// Levels of the installed catalogue: a noble and a VIP level.
constexpr int kNobleLevel = 12;
constexpr int kVipLevel = 2;

}  // namespace

int main() {
    const std::string root = CORVINA_ROOT_DIR;
    CAppContext context;
    OpenBenchRoom(context, root, 8003, 1);
    context.m_spRoom->setHost(&context);
    std::vector<std::shared_ptr<CUserObj>> users;
    for (int i = 0; i < kUsers; ++i)
        users.push_back(
            AddBenchUser(context, 300000 + i, L"听众" + std::to_wstring(i), i % 4 == 0 ? kNobleLevel : kVipLevel));
    LineSink sink;
    CAppChatMessage chat(context);
    chat.setPaneSink(&sink);

    const double render = BestOf(kRounds, [&] {
        sink.lines.clear();
        for (const auto& user : users) chat.showUserEnter(user, 1);
    });
    std::unique_ptr<html::ChatPane> pane = CappedChatPane(root);
    for (int i = 0; i < 350; ++i) pane->append(sink.lines[static_cast<size_t>(i) % sink.lines.size()]);
    const double append = BestOf(kRounds, [&] {
        for (const std::string& line : sink.lines) pane->append(line);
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
