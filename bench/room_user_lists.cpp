// The room's user lists with 10,000 users on an offscreen window of the
// room column's size: the list from the user list's data text to the painted
// list (the channel's parse and model update, then the lists filled and
// painted), beside a bare JsonCpp parse of the same text; one scroll step by
// line, wheel and page; one join and one exit; a search keystroke. Prints
// the best of several rounds in thread CPU time and the row controls the
// list holds. Then the whole entry as the client runs it: the user list's
// window message (12134) through the main frame with the client's own chat,
// video and list layers to the painted hall, the room model already filled
// by the channel. Last, hostile lists: 200,000 users with full profiles (or
// the count given as the first argument), and the most users a list under
// the channel's 16 MiB message cap can name, from the channel to the painted
// hall. Goals: list < 100 ms, scroll < 4 ms with no row built, join and exit
// < 2 ms, keystroke < 30 ms, message 12134 < 100 ms.
#include <glib.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <json/value.h>
#include <json/writer.h>

#include "channels/Envelope.h"
#include "channels/tests/RoomDispatchWorld.h"
#include "controls/ClientKit.h"
#include "controls/VListViewUI.h"
#include "controls/VirtualItemsUI.h"
#include "core/AppContext.h"
#include "model/RoomObj.h"
#include "model/UserObj.h"
#include "channels/ChannelMessages.h"
#include "channels/ClientSocket.h"
#include "controls/HtmlContainerUI.h"
#include "frame/AppItems.h"
#include "frame/ClientLayers.h"
#include "frame/MainFrm.h"
#include "frame/WndHall.h"
#include "platform/uikit/OffscreenSurface.h"
#include "platform/uikit/UIlib.h"
#include "platform/win/TextCodec.h"
#include "platform/win/Window.h"
#include "OffscreenClient.h"
#include "ThreadCpuTime.h"

namespace {

constexpr int kUsers = 10000;
constexpr int kRounds = 7;
const char* const kNames[] = {"张伟", "王芳", "李娜", "赵敏", "刘静", "陈丽", "杨强", "黄磊", "alice", "Bob"};

class ListsWindow : public ui::WindowImplBase {
public:
    std::wstring GetWindowClassName() const override { return L"_BenchLists"; }
    std::wstring GetSkinFolder() override { return L"skin/"; }
    std::wstring GetSkinFile() override { return L"<Window size=\"260,760\"><VerticalLayout name=\"root\"/></Window>"; }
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

// A user list in the wire's compact form: full profiles, or only the ids.
std::string HostileListText(int users, bool fullProfiles) {
    Json::Value list;
    list["serviceCode"] = 0;
    list["roomid"] = RoomDispatchWorld::kRoomId;
    Json::Value& items = list["useritems"];
    items = Json::Value(Json::arrayValue);
    for (int i = 0; i < users; ++i) {
        Json::Value user;
        user["userid"] = 1000000 + i;
        if (fullProfiles) {
            user["username"] = std::string(kNames[i % 10]) + std::to_string(i);
            user["userlevel"] = 1 + i % 30;
            user["userheadid"] = 1 + i % 36;
            user["userdepot"] = i % 7;
            user["userhost"] = i % 3;
            user["userseks"] = i % 2;
            user["micstatus"] = 0;
            user["micorders"] = 0;
            user["carid"] = 1 + i % 5;
            user["carstart"] = i % 4 == 0;
            user["carname"] = "小跑车";
            user["isrobot"] = false;
            user["openaudio"] = false;
            user["openvideo"] = false;
            user["onlinestatus"] = false;
            user["city"] = "杭州";
            user["province"] = "浙江";
            user["birthday"] = "1990-01-01";
            user["signature"] = "今天也要开心";
            user["userlabel"] = "音乐";
            user["occupation"] = "学生";
            user["userimages"] = "a.jpg";
            user["userheadurl"] = "http://example.invalid/h/" + std::to_string(i) + ".png";
        }
        items.append(std::move(user));
    }
    Json::StreamWriterBuilder compact;
    compact["indentation"] = "";
    return Json::writeString(compact, list);
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path data = SetUpOffscreenClient("bench-user-lists");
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
    CAppItems items(context,
                    [&window](const std::wstring& name) { return window.GetPaintManager().FindControl(name); });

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
    std::printf(
        "user list of %d users: %.1f ms to the painted list (channel %.1f ms + lists and paint %.1f ms); "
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
    std::printf(
        "scroll step: line %.2f ms, wheel %.2f ms, page %.2f ms (goal < 4 ms); row controls %d before, %d "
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
    std::printf("search keystroke: \"z\" %.2f ms, then \"zw\" %.2f ms, %d rows for \"zw\" (goal < 30 ms)\n", keystroke,
                second, list->getItemCount());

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
    // The panes take their pages from the loop: the entry lines need them.
    auto* pubChat = dynamic_cast<ui::CHtmlContainerUI*>(hall->GetPaintManager().FindControl(L"ie_pubChat"));
    while (pubChat && !pubChat->isPageReady() && g_main_context_iteration(nullptr, FALSE)) {
    }
    auto listMessage = [&] {
        win::SendMessage(frame->GetHWND(), WM_USER_LIST, 0, 0);
        hall->GetPaintManager().UpdateLayout();
        if (hallSurface) hallSurface->Render();
    };
    auto emptyLists = [&] {
        entered->m_pItems->clear();
        entered->m_pItems->updateTabTitles();
    };
    const double message = BestMs(listMessage, emptyLists);
    std::printf(
        "user list message 12134 to the painted hall, %d users: %.1f ms on the UI thread, %d listed, "
        "room page %s, %d rows realised, public pane %d blocks (goal: < 100 ms)\n",
        kUsers, message, entered->m_pItems->count(CAppItems::kAllUsers), hall->isRoomPageShown() ? "shown" : "hidden",
        hallList ? hallList->getBody()->realisedCount() : 0, pubChat ? pubChat->getBlockCount() : -1);

    // Hostile lists, from the channel's parse to the painted hall: the
    // channel's share runs on its own thread in the client.
    auto hostileEntry = [&](const char* what, int count, bool fullProfiles) {
        const std::string listText = HostileListText(count, fullProfiles);
        RoomDispatchWorld hostileChannel;
        const double channelStart = ThreadSeconds();
        hostileChannel.feed("_msg_user_list_resp", listText);
        const double channelMs = (ThreadSeconds() - channelStart) * 1000;
        emptyLists();
        enteredRoom->reset();
        enteredRoom->setRoomId(RoomDispatchWorld::kRoomId);
        hostileChannel.room->forEachUser(
            [&](std::shared_ptr<CUserObj>& user) { enteredRoom->addUser(user->getUserId(), user); });
        const double uiStart = ThreadSeconds();
        listMessage();
        const double uiMs = (ThreadSeconds() - uiStart) * 1000;
        std::printf(
            "hostile list, %s: %d users, %.1f MiB%s: channel %.0f ms, message 12134 %.0f ms on the UI "
            "thread, %d listed, public pane %d blocks\n",
            what, count, static_cast<double>(listText.size()) / (1 << 20),
            listText.size() > CClientSocket::kMaxMessageBytes ? " (beyond the message cap)" : "", channelMs, uiMs,
            entered->m_pItems->count(CAppItems::kAllUsers), pubChat ? pubChat->getBlockCount() : -1);
    };
    hostileEntry("full profiles", argc > 1 ? std::atoi(argv[1]) : 200000, true);
    // {"userid":1234567}, and a comma: 19 bytes a user.
    hostileEntry("ids only, the most the message cap lets through",
                 argc > 2 ? std::atoi(argv[2]) : static_cast<int>((CClientSocket::kMaxMessageBytes - 64) / 19), false);
    frame.reset();
    g_pMainFrm = nullptr;
    entered.reset();
    delete &layers;
    std::filesystem::remove_all(data);
    return 0;
}
