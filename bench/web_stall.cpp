// A web request made from within the message loop while the local web
// service holds its reply back (as a stalled service does): the request's
// duration, and the longest time the loop's 16 ms timer went without a tick
// meanwhile, which is how long the windows would stand still (no painting,
// no animation). Goal: the gap stays near the timer's period whatever the
// stall; the request still takes the stall and its callback runs before it
// returns.
//
// Arguments: the stall in milliseconds (default 2000) and the rounds
// (default 3).
#include "WebService.h"
#include "model/UserObj.h"
#include "platform/win/MessageLoop.h"
#include "platform/win/Timer.h"
#include "platform/win/Window.h"
#include "webapi/WebsContext.h"
#include "webapi/WebsSockt.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

constexpr unsigned kTickMs = 16;

class BenchContext : public IWebsContext {
public:
    std::wstring getAppUrl() override { return url; }
    std::wstring getAppPayUrl() override { return url + L"pay"; }
    std::shared_ptr<CUserObj> getCurrentUser() override { return user; }
    int getRoomId() override { return 0; }
    void setRoomId(int) override {}
    void setRoomPort(int) override {}
    void setRoomHost(std::wstring) override {}
    void setCarMall(std::vector<_tagCarItems>) override {}
    void setMyCars(std::vector<_tagCarItems>) override {}

    std::wstring url;
    std::shared_ptr<CUserObj> user = std::make_shared<CUserObj>();
};

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

}  // namespace

int main(int argc, char** argv) {
    const int stallMs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2000;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    webservice::WebServiceOptions options;
    options.dataFile = CORVINA_WEB_DEMO_FILE;
    webservice::WebService service(options);
    service.start();
    BenchContext context;
    const std::string url = service.url();
    context.url = std::wstring(url.begin(), url.end());
    libWebsSockt client(context);

    constexpr win::UINT kAsk = win::WM_USER + 1;
    for (int round = 0; round < rounds; ++round) {
        service.script("_msg_init_res_conf_req",
                       webservice::ScriptedReply::delayedBy(std::chrono::milliseconds(stallMs)));
        Clock::time_point lastTick{};
        double longestGap = 0;
        double requestMs = 0;
        bool callbackBeforeReturn = false;
        win::HWND window;
        window = win::CreateWindow([&](win::Message& m) -> win::LRESULT {
            if (m.message == win::WM_TIMER) {
                const Clock::time_point now = Clock::now();
                if (lastTick != Clock::time_point{}) longestGap = std::max(longestGap, Ms(now - lastTick));
                lastTick = now;
            } else if (m.message == kAsk) {
                bool called = false;
                const Clock::time_point start = Clock::now();
                lastTick = start;
                client.requestInitResConf(7, L"tok", [&](_msg_init_res_conf_resp*& record) {
                    libWebsSockt::adopt(record);
                    called = true;
                });
                const Clock::time_point end = Clock::now();
                longestGap = std::max(longestGap, Ms(end - lastTick));
                requestMs = Ms(end - start);
                callbackBeforeReturn = called;
                win::PostQuitMessage(0);
            }
            return 0;
        });
        win::SetTimer(window, 1, kTickMs);
        win::PostMessage(window, kAsk);
        win::RunMessageLoop();
        win::DestroyWindow(window);
        std::printf(
            "stall %5d ms: request %7.1f ms, callback before return %s, longest loop gap %7.1f ms "
            "(goal: near %u ms)\n",
            stallMs, requestMs, callbackBeforeReturn ? "yes" : "NO", longestGap, kTickMs);
    }
    return 0;
}
