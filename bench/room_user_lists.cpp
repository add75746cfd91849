// The room's user lists with 10,000 users on an offscreen window of the
// room column's size: the list from the user list's data text to the painted
// list (the channel's parse and model update, then the lists filled and
// painted), beside a bare JsonCpp parse of the same text; one scroll step by
// line, wheel and page; one join and one exit; a search keystroke. Prints
// the best of several rounds in thread CPU time and the row controls the
// list holds. Last, the whole entry as the client runs it: the user list's
// window message (12134) through the main frame to the painted hall, the
// room model already filled by the channel. Goals: list < 100 ms, scroll < 4 ms with no row built, join
// and exit < 2 ms, keystroke < 30 ms.
#include <glib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <json/value.h>

#include "channels/Envelope.h"
#include "channels/tests/RoomDispatchWorld.h"
#include "controls/ClientKit.h"
#include "controls/VListViewUI.h"
#include "controls/VirtualItemsUI.h"
#include "core/AppContext.h"
#include "model/RoomObj.h"
#include "model/UserObj.h"
#include "channels/ChannelMessages.h"
#include "frame/AppItems.h"
#include "frame/ClientLayers.h"
#include "frame/MainFrm.h"
#include "frame/WndHall.h"
#include "platform/uikit/OffscreenSurface.h"
#include "platform/uikit/UIlib.h"
#include "platform/win/TextCodec.h"
#include "platform/win/Window.h"
#include "ThreadCpuTime.h"

namespace {

constexpr int kUsers = 10000;
constexpr int kRounds = 7;
const char* const kNames[] = {"张伟", "王芳", "李娜", "赵敏", "刘静", "陈丽", "杨强", "黄磊", "alice", "Bob"};

class ListsWindow : public ui::WindowImplBase {
public:
    std::wstring GetWindowClassName() const override { return L"_BenchLists"; }
    std::wstring GetSkinFolder() override { return L"skin/"; }
    std::wstring GetSkinFile() override {
        return L"<Window size=\"260,760\"><VerticalLayout name=\"root\"/></Window>";
    }
};

// Best of the rounds, in milliseconds; `prepare` runs untimed before each.
double BestMs(const std::function<void()>& run, const std::function<void()>& prepare = {}) {
    double best = 1e9;
    for (int round = 0; round < kRounds; ++round) {
        if (prepare) prepare();
        const double start = ThreadSeconds();
        run();
        best = std::min(best, ThreadSeconds() - start);
    }
    return best * 1000;
}

std::string UserListText(int users) {
    Json::Value list;
    list["serviceCode"] = 0;
    list["roomid"] = RoomDispatchWorld::kRoomId;
    for (int i = 0; i < users; ++i) {
        Json::Value user;
        user["userid"] = 300000 + i;
        user["username"] = std::string(kNames[i % 10]) + std::to_string(i);
        user["userlevel"] = 1 + i % 30;
        user["userheadid"] = 1 + i % 36;
        user["userdepot"] = i % 20 == 0 ? 101 + i % 7 : 0;
        user["micstatus"] = 0;
        user["onlinestatus"] = false;
        list["useritems"].append(user);
    }
    return list.toStyledString();
}

}  // namespace

int main() {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("bench-user-lists-" + std::to_string(::getpid()));
    ::setenv("XDG_DATA_HOME", data.c_str(), 1);
    ui::CWindowWnd::SetHostKind(ui::HostKind::Offscreen);
    ui::ClientKit::setUp(win::Utf8ToWide(CORVINA_INSTALLED_ROOT "/Bin/corvina_client"));
    CAppContext context;
    context.init(win::Utf8ToWide(CORVINA_INSTALLED_ROOT "/"));
    std::shared_ptr<CRoomObj> room = context.getCurrentRoom();
    context.getCurrentUser()->setUserId(10001);

    ListsWindow window;
    if (!window.Create({}, L"bench")) return 1;
    auto* root = static_cast<ui::CContainerUI*>(window.GetPaintManager().FindControl(L"root"));
    auto* caption = new ui::CButtonUI;
    caption->SetName(L"btn_user_items");
    caption->SetFixedHeight(24);
    root->Add(caption);
    auto* list = new CVirtualItemsUI(context);
    list->SetName(L"room_user_list");
    list->SetAttribute(L"vscrollbar", L"true");
    root->Add(list);
    window.ShowWindow();
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    auto* surface = dynamic_cast<ui::OffscreenSurface*>(window.GetSurface());
    auto paint = [&] {
        window.GetPaintManager().UpdateLayout();
        if (surface) surface->Render();
    };
    CAppItems items(context, [&window](const std::wstring& name) { return window.GetPaintManager().FindControl(name); });

    const std::string text = UserListText(kUsers);
    const double bare = BestMs([&] {
        Json::Value value;
        ParseJsonText(text, value);
    });
    RoomDispatchWorld channel;
    const double dispatch = BestMs([&] { channel.feed("_msg_user_list_resp", text); });
    std::vector<std::shared_ptr<CUserObj>> users;
    channel.room->forEachUser([&users](std::shared_ptr<CUserObj>& user) { users.push_back(user); });
    const double fill = BestMs(
        [&] {
            for (const auto& user : users) {
                room->addUser(user->getUserId(), user);
                items.addUser(user);
            }
            items.refreshViews(true);
            paint();
        },
        [&] {
            items.clear();
            room->reset();
        });
    std::printf("user list of %d users: %.1f ms to the painted list (channel %.1f ms + lists and paint %.1f ms); "
                "bare JsonCpp parse %.1f ms (goal: lists and paint < 100 ms)\n",
                kUsers, dispatch + fill, dispatch, fill, bare);

    CVListViewUI& body = *list->getBody();
    auto rows = [&body] { return body.realisedCount() + body.pooledCount(); };
    const int before = rows();
    const double line = BestMs([&] {
        list->LineDown();
        paint();
    });
    ui::TEventUI wheel;
    wheel.Type = ui::UIEVENT_SCROLLWHEEL;
    wheel.wParam = static_cast<uintptr_t>(-120);
    const double wheelStep = BestMs([&] {
        list->DoEvent(wheel);
        paint();
    });
    const double page = BestMs([&] {
        list->PageDown();
        paint();
    });
    list->EndDown();
    paint();
    std::printf("scroll step: line %.2f ms, wheel %.2f ms, page %.2f ms (goal < 4 ms); row controls %d before, %d "
                "after scrolling to the end, %d realised\n",
                line, wheelStep, page, before, rows(), body.realisedCount());

    int next = 900000;
    std::shared_ptr<CUserObj> joined;
    const double join = BestMs(
        [&] {
            room->addUser(joined->getUserId(), joined);
            items.addUser(joined);
            items.refreshViews(true);
            paint();
        },
        [&] {
            joined = std::make_shared<CUserObj>();
            joined->setUserId(next++);
            joined->setUserName(L"新来的");
            joined->setUserLevel(7);
        });
    int leaving = 300000;
    const double exit = BestMs(
        [&] {
            items.removeUser(leaving);
            room->removeUser(leaving);
            paint();
        },
        [&] { leaving += 37; });
    std::printf("join %.2f ms, exit %.2f ms (goal < 2 ms each)\n", join, exit);

    const double keystroke = BestMs(
        [&] {
            items.search(L"z", CAppItems::kAllUsers);
            paint();
        },
        [&] { items.search(L"", CAppItems::kAllUsers); });
    const double second = BestMs(
        [&] {
            items.search(L"zw", CAppItems::kAllUsers);
            paint();
        },
        [&] { items.search(L"z", CAppItems::kAllUsers); });
    std::printf("search keystroke: \"z\" %.2f ms, then \"zw\" %.2f ms, %d rows for \"zw\" (goal < 30 ms)\n",
                keystroke, second, list->getItemCount());

    auto entered = std::make_unique<CAppContext>();
    // The layers outlive the context, which destroys its parts through them.
    CClientLayers& layers = *new CClientLayers(*entered);
    entered->init(win::Utf8ToWide(CORVINA_INSTALLED_ROOT "/"), &layers);
    entered->getCurrentUser()->setUserId(10001);
    const std::shared_ptr<CRoomObj> enteredRoom = entered->getCurrentRoom();
    enteredRoom->setRoomId(RoomDispatchWorld::kRoomId);
    for (const auto& user : users) enteredRoom->addUser(user->getUserId(), user);
    auto frame = std::make_unique<CWndMainFrm>(*entered);
    if (!frame->Create({}, L"Main", ui::WS_OVERLAPPEDWINDOW, 0, 0, 0, 0, 0)) return 1;
    g_pMainFrm = frame.get();
    frame->createHall();
    CWndHall* hall = frame->getHall();
    if (!hall || !entered->m_pItems) return 1;
    hall->switchView(true);
    auto* hallList = dynamic_cast<CVBaseListUI*>(hall->GetPaintManager().FindControl(L"room_user_list"));
    auto* hallSurface = dynamic_cast<ui::OffscreenSurface*>(hall->GetSurface());
    const double message = BestMs(
        [&] {
            win::SendMessage(frame->GetHWND(), WM_USER_LIST, 0, 0);
            hall->GetPaintManager().UpdateLayout();
            if (hallSurface) hallSurface->Render();
        },
        [&] {
            entered->m_pItems->clear();
            entered->m_pItems->updateTabTitles();
        });
    std::printf("user list message 12134 to the painted hall, %d users: %.1f ms on the UI thread, %d listed, "
                "room page %s, %d rows realised (goal: < 100 ms)\n",
                kUsers, message, entered->m_pItems->count(CAppItems::kAllUsers),
                hall->isRoomPageShown() ? "shown" : "hidden",
                hallList ? hallList->getBody()->realisedCount() : 0);
    frame.reset();
    g_pMainFrm = nullptr;
    entered.reset();
    delete &layers;
    std::filesystem::remove_all(data);
    return 0;
}
