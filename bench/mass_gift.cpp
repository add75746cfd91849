// The mass-gift window listing a room of 5,000 users (the count given as the
// first argument) on an offscreen window: the rows made, filled (level
// picture, name, role badge) and ordered by rank and id, then the list laid
// out and painted; and choosing them all. Prints the best of several rounds
// in thread CPU time. Goal: listing < 300 ms.
#include <glib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "controls/ClientKit.h"
#include "core/AppContext.h"
#include "dialogs/GiftWindowsHost.h"
#include "dialogs/WndShowMass.h"
#include "model/RoomObj.h"
#include "model/UserObj.h"
#include "platform/uikit/OffscreenSurface.h"
#include "platform/uikit/UIlib.h"
#include "platform/win/TextCodec.h"
#include "OffscreenClient.h"
#include "ThreadCpuTime.h"

namespace {

constexpr int kRounds = 5;
const wchar_t* const kNames[] = {L"张伟", L"王芳", L"李娜", L"赵敏",  L"刘静",
                                 L"陈丽", L"杨强", L"黄磊", L"alice", L"Bob"};

class QuietHost : public IGiftWindowsHost {
public:
    void setGiftTargetEnabled(bool) override {}
    void sendGift(int) override {}
    void chooseGiftPeer(int) override {}
    void showBigProp(int) override {}
};

double BestMs(const std::function<void()>& run) {
    double best = 1e9;
    for (int round = 0; round < kRounds; ++round) {
        const double start = ThreadSeconds();
        run();
        best = std::min(best, ThreadSeconds() - start);
    }
    return best * 1000;
}

}  // namespace

int main(int argc, char** argv) {
    const int users = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5000;
    const std::filesystem::path data = SetUpOffscreenClient("bench-mass-gift");
    CAppContext context;
    context.init(win::Utf8ToWide(CORVINA_INSTALLED_ROOT "/"));
    context.getCurrentUser()->setUserId(10001);
    std::shared_ptr<CRoomObj> room = context.getCurrentRoom();
    for (int i = 0; i < users; ++i) {
        auto user = std::make_shared<CUserObj>();
        user->setUserId(30000 + i);
        user->setUserName(kNames[i % 10] + std::to_wstring(i));
        user->setUserLevel(1 + i % 30);
        user->setMicStatus(i % 50 == 0 ? 4 : 0);
        room->addUser(user->getUserId(), user);
    }

    QuietHost host;
    CWndShowMass window(context, host);
    if (!window.createHidden({})) return 1;
    window.ShowWindow(true, false);
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    auto* surface = dynamic_cast<ui::OffscreenSurface*>(window.GetSurface());
    const double listing = BestMs([&] {
        window.refreshUsers();
        window.GetPaintManager().UpdateLayout();
        if (surface) surface->Render();
    });
    const double chooseAll = BestMs([&] { window.chooseAll(true); });
    std::printf("mass gift window, %d users: listed and painted %.1f ms (goal < 300), all chosen %.1f ms, %zu rows\n",
                users, listing, chooseAll, window.listedUsers().size());
    window.Close();
    std::filesystem::remove_all(data);
    return 0;
}
