// Windows fed lists of 100,000 rows by the local web service (each reply
// under the web client's 8 MiB cap): the red-envelope log, today's lucky
// records, the turntable's prizes and records, and the gift panel over a catalogue of 100,000 gifts with a
// backpack of 100,000 entries. For each, the UI thread's CPU time from the request to the
// window laid out and painted, the resident memory before, while the list
// shows and once the window closed. Goals: under 300 ms, under +100 MB while
// shown, back within 10 MB of before after closing.
#include <glib.h>
#include <json/value.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "ResidentMemory.h"
#include "OffscreenClient.h"
#include "ThreadCpuTime.h"
#include "WebService.h"
#include "config/AppConfig.h"
#include "controls/ClientKit.h"
#include "controls/ViewPropUI.h"
#include "core/AppContext.h"
#include "dialogs/RedPagerHost.h"
#include "dialogs/WndGameRotary.h"
#include "dialogs/WndRedPager.h"
#include "dialogs/WndShowRecord.h"
#include "facade/AppSendMsg.h"
#include "frame/ContextHost.h"
#include "model/RoomObj.h"
#include "model/UserObj.h"
#include "platform/uikit/OffscreenSurface.h"
#include "platform/uikit/UIlib.h"
#include "platform/win/Memory.h"
#include "platform/win/TextCodec.h"

namespace {

constexpr int kRows = 100000;
constexpr int kRoom = 8001;
constexpr int kFirstGift = 100000;
constexpr int kGiftClasses = 1000;

// A window that takes the gift panel, as the room page does.
class PanelWindow : public ui::WindowImplBase {
public:
    std::wstring GetWindowClassName() const override { return L"_BenchLongPanel"; }
    std::wstring GetSkinFolder() override { return L"skin/"; }
    std::wstring GetSkinFile() override { return L"<Window size=\"300,260\"><VerticalLayout name=\"root\"/></Window>"; }
};

class QuietHost : public IRedPagerHost {
public:
    int showToolTip(win::HWND, const std::wstring&) override { return 1; }
    void showLimitsTip(const std::wstring&) override {}
};

void Pump() {
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
}

// Runs `ask` from within the loop, as the windows ask for their lists, so
// that its web transfer runs aside as it does in the client.
void AskFromTheLoop(const std::function<void()>& ask) {
    bool done = false;
    std::function<void()> run = [&] {
        ask();
        done = true;
    };
    g_idle_add(
        [](gpointer data) -> gboolean {
            (*static_cast<std::function<void()>*>(data))();
            return G_SOURCE_REMOVE;
        },
        &run);
    while (!done) g_main_context_iteration(nullptr, TRUE);
}

double Mb(long kb) { return static_cast<double>(kb) / 1024.0; }

// Opens a window with `open`, asks its list with `ask`, paints it, closes
// it, and prints the figures; twice, as the second time shows what the
// window keeps once the one-time loads (skin, pictures, fonts) are done.
void Measure(const char* name, const std::function<ui::WindowImplBase*()>& open,
             const std::function<void(ui::WindowImplBase&)>& ask, const std::function<void()>& close) {
    for (const char* round : {"first", "again"}) {
        Pump();
        win::ReleaseFreeMemory();
        const long before = RssKb();
        ui::WindowImplBase* window = open();
        Pump();
        const double start = ThreadSeconds();
        AskFromTheLoop([&] { ask(*window); });
        window->GetPaintManager().UpdateLayout();
        if (auto* surface = dynamic_cast<ui::OffscreenSurface*>(window->GetSurface())) surface->Render();
        const double busy = (ThreadSeconds() - start) * 1000;
        const long shown = RssKb();
        close();
        Pump();
        win::ReleaseFreeMemory();
        const long after = RssKb();
        std::printf(
            "%s (%s), %d rows: UI thread %.0f ms (goal < 300); memory %.1f MB before, +%.1f MB shown (goal < 100), "
            "%+.1f MB after closing (goal within 10)\n",
            name, round, kRows, busy, Mb(before), Mb(shown - before), Mb(after - before));
    }
}

// The web service in a process of its own, so that its copies of the
// replies stay out of the figures; returns its port (0 on failure).
unsigned short StartWebService(pid_t& child) {
    int ports[2];
    if (pipe(ports) != 0) return 0;
    child = fork();
    if (child == 0) {
        close(ports[0]);
        webservice::WebService web(webservice::WebServiceOptions{CORVINA_WEB_DEMO_FILE, {}, 0, false});
        Json::Value log;
        log["haspage"] = 1;
        Json::Value records;
        records["roomid"] = kRoom;
        for (int i = 0; i < kRows; ++i) {
            Json::Value entry;
            entry["respid"] = i + 1;
            entry["userid"] = 20001;
            entry["robprice"] = 1;
            log["items"].append(entry);
            Json::Value record;
            record["propid"] = 5;
            records["items"].append(record);
        }
        web.script("_msg_red_receive_log_req", webservice::ScriptedReply::withData(log));
        web.script("_msg_room_lottery_req", webservice::ScriptedReply::withData(records));
        Json::Value backpack;
        for (int i = 0; i < kRows; ++i) {
            Json::Value entry;
            entry["propid"] = kFirstGift + i;
            entry["number"] = 2;
            backpack["items"].append(entry);
        }
        web.script("_msg_user_rucksack_req", webservice::ScriptedReply::withData(backpack));
        Json::Value prizes;
        Json::Value wins;
        for (int i = 0; i < kRows; ++i) {
            Json::Value prize;
            prize["propid"] = kFirstGift + i;
            prize["propname"] = "玫瑰";
            prizes["items"].append(prize);
            Json::Value win;
            win["userid"] = 20001;
            win["username"] = "小红";
            win["lotterydata"] = "玫瑰x1";
            wins["items"].append(win);
        }
        web.script("_msg_turntable_items_req", webservice::ScriptedReply::withData(prizes));
        web.script("_msg_rotary_log_all_req", webservice::ScriptedReply::withData(wins));
        web.start();
        const unsigned short port = web.port();
        if (write(ports[1], &port, sizeof port) != sizeof port) _exit(1);
        close(ports[1]);
        pause();
        _exit(0);
    }
    close(ports[1]);
    unsigned short port = 0;
    if (read(ports[0], &port, sizeof port) != sizeof port) port = 0;
    close(ports[0]);
    return port;
}

}  // namespace

int main() {
    pid_t child = -1;
    const unsigned short port = StartWebService(child);
    if (port == 0) {
        std::fprintf(stderr, "the web service did not start\n");
        return 1;
    }
    win::KeepLargeBlocksApart();
    const std::filesystem::path data = SetUpOffscreenClient("bench-long-lists");
    CAppContext context;
    context.init(win::Utf8ToWide(CORVINA_INSTALLED_ROOT "/"));
    context.getCurrentUser()->setUserId(10001);
    context.getCurrentRoom()->setRoomId(kRoom);
    context.m_pConfig->setAppUrl(L"http://127.0.0.1:" + std::to_wstring(port) + L"/");
    CContextHost contextHost(context);
    CAppSendMsg sendMsg(contextHost, contextHost);
    contextHost.setRoomId(kRoom);
    context.m_pSendMsg = &sendMsg;

    QuietHost host;
    std::unique_ptr<CWndRedPager> pager;
    Measure(
        "red-envelope log",
        [&]() -> ui::WindowImplBase* {
            pager = std::make_unique<CWndRedPager>(context, host);
            pager->createHidden({});
            pager->ShowWindow(true, false);
            return pager.get();
        },
        [&](ui::WindowImplBase&) { pager->showLog(CWndRedPager::LogReceived); },
        [&] {
            pager->Close();
            Pump();
            pager.reset();
        });
    std::unique_ptr<CWndShowRecord> lucky;
    Measure(
        "lucky records",
        [&]() -> ui::WindowImplBase* {
            lucky = std::make_unique<CWndShowRecord>(context);
            lucky->createHidden({});
            lucky->ShowWindow(true, false);
            return lucky.get();
        },
        [&](ui::WindowImplBase&) { lucky->requestRecords(); },
        [&] {
            lucky->Close();
            Pump();
            lucky.reset();
        });
    std::unique_ptr<CWndGameRotary> turntable;
    Measure(
        "turntable prizes and records",
        [&]() -> ui::WindowImplBase* {
            turntable = std::make_unique<CWndGameRotary>(context);
            turntable->create();
            return turntable.get();
        },
        [&](ui::WindowImplBase&) { turntable->loadUserInfo(); },
        [&] {
            turntable->Close();
            Pump();
            turntable.reset();
        });
    context.m_pSendMsg = nullptr;

    // The gift panel over a catalogue of 100,000 gifts in 1,000 classes and
    // a backpack of 100,000 entries, in a context of its own.
    const std::filesystem::path root = data / "root";
    std::filesystem::create_directories(root / "config");
    CAppContext shop;
    shop.init(win::Utf8ToWide(root.string()) + L"/");
    shop.m_pConfig->setAppUrl(L"http://127.0.0.1:" + std::to_wstring(port) + L"/");
    shop.getCurrentUser()->setUserId(10001);
    {
        _msg_prop_data_resp catalogue;
        for (int c = 1; c <= kGiftClasses; ++c) catalogue.classitems.push_back({c, L"类" + std::to_wstring(c)});
        for (int i = 0; i < kRows; ++i) {
            _tagPropItems gift;
            gift.nGiftId = kFirstGift + i;
            gift.nClassId = 1 + i % kGiftClasses;
            gift.nGiftName = L"礼物" + std::to_wstring(i);
            gift.nGiftUnit = L"朵";
            gift.nGiftIcon = std::to_wstring(i) + L".png";
            catalogue.childitems.push_back(gift);
        }
        shop.m_pConfig->savePropXml(catalogue, 1);
    }
    CContextHost shopHost(shop);
    CAppSendMsg shopSendMsg(shopHost, shopHost);
    shop.m_pSendMsg = &shopSendMsg;
    std::unique_ptr<PanelWindow> panelWindow;
    Measure(
        "gift panel and backpack",
        [&]() -> ui::WindowImplBase* {
            panelWindow = std::make_unique<PanelWindow>();
            panelWindow->Create(ui::HWND(), L"bench", ui::WS_VISIBLE, 0);
            return panelWindow.get();
        },
        [&](ui::WindowImplBase& window) {
            CViewPropUI::buildLayout(shop, nullptr);
            auto* panel = new CViewPropUI(window.GetPaintManager(), shop);
            static_cast<ui::CContainerUI*>(window.GetPaintManager().FindControl(L"root"))->Add(panel);
            panel->loadLayout();
        },
        [&] {
            panelWindow->Close();
            Pump();
            panelWindow.reset();
        });
    shop.m_pSendMsg = nullptr;
    kill(child, SIGTERM);
    waitpid(child, nullptr, 0);
    std::filesystem::remove_all(data);
    return 0;
}
