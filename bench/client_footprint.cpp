// The whole client's footprint while it idles: resident memory and the
// processor time its process spends per second of wall time, at the login
// window, in the hall, in room 8001 (three mic users with video), after
// leaving it, in room 8003 (10,000 users) and after leaving that, against
// the local services with the live demo (as `make run` has them). Beside
// the client's share, the X server's share over the same seconds.
//
// Processor time per wall second, not the wall clock: the figures hold on a
// machine other work keeps busy. Each phase settles first (lists, pictures,
// first frames), then idles for idleSeconds.
//
// Needs a display: `xvfb-run -a -s "-screen 0 1600x1000x24" build/bin/bench_client_footprint`.
// Arguments: the number of sessions (default 1) and the idle seconds of a
// phase (default 15). Each phase's measured seconds go to stderr with the
// client's process id and their CLOCK_MONOTONIC times, to cut a profile
// (`perf record -k CLOCK_MONOTONIC -p PID`) to them.
#include "ClientHarness.h"
#include "ClientSteps.h"
#include "ResidentMemory.h"
#include "ServicesProcess.h"

#include "controls/VListUI.h"
#include "frame/WndHall.h"
#include "platform/uikit/WindowImplBase.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using namespace clienttest;
using namespace std::chrono_literals;

constexpr double kSettleSeconds = 8;
double idleSeconds = 15;
// Room 8003 of the demo world holds 10,000 users, 326 of them invisible and
// so never listed: the crowd has arrived once the list holds this many and
// stays so for kCrowdStillSeconds.
constexpr int kCrowdListed = 9600;
constexpr double kCrowdStillSeconds = 3;
constexpr double kCrowdWaitSeconds = 60;

struct Goal {
    const char* phase;
    const char* memory;
    const char* processor;
};
const Goal kGoals[] = {
    {"login", "", ""},
    {"hall", "<= 90 MB", "<= 1%"},
    {"8001", "", "<= 10%"},
    {"left 8001", "within 10 MB of the hall", ""},
    {"8003", "hall + 50 MB", ""},
    {"left 8003", "within 10 MB of the hall", ""},
};

double Seconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Waits kSettleSeconds, then measures over idleSeconds and reports
// "phase NAME|rssKb processorSeconds wallSeconds monotonicEnd"; "start
// NAME|pid monotonicStart" marks the start of the measured seconds.
Step Measure(std::string phase) {
    struct State {
        double settleFrom = -1;
        double wallFrom = -1;
        double processorFrom = 0;
    };
    auto state = std::make_shared<State>();
    return [phase, state] {
        const double wall = Seconds(CLOCK_MONOTONIC);
        if (state->settleFrom < 0) state->settleFrom = wall;
        if (state->wallFrom < 0) {
            if (wall - state->settleFrom < kSettleSeconds) return false;
            state->wallFrom = wall;
            state->processorFrom = Seconds(CLOCK_PROCESS_CPUTIME_ID);
            Report("start " + phase + "|" + std::to_string(getpid()) + " " + std::to_string(wall));
            return false;
        }
        if (wall - state->wallFrom < idleSeconds) return false;
        std::ostringstream line;
        line << std::fixed << "phase " << phase << "|" << RssKb() << " "
             << Seconds(CLOCK_PROCESS_CPUTIME_ID) - state->processorFrom << " " << wall - state->wallFrom << " "
             << wall;
        Report(line.str());
        return true;
    };
}

Step EnterRoom(int room) {
    return [room] {
        CWndHall* hall = Hall();
        if (!hall || !hall->IsWindowVisible()) return false;
        hall->enterRoom(room, false);
        return true;
    };
}

Step WaitForRoomPage(int room) {
    return [room] {
        CWndHall* hall = Hall();
        ui::CControlUI* id = hall ? hall->GetPaintManager().FindControl(L"label_room_id") : nullptr;
        return hall && hall->isRoomPageShown() && id && id->GetText() == L"ID:" + std::to_wstring(room);
    };
}

// Waits for the crowd's list, up to kCrowdWaitSeconds (a loaded machine
// may take longer to list it), and reports how many users it lists.
Step WaitForCrowd() {
    struct Watch {
        double since = -1;
        double changed = -1;
        int listed = -1;
    };
    auto watch = std::make_shared<Watch>();
    return [watch] {
        const double now = Seconds(CLOCK_MONOTONIC);
        if (watch->since < 0) watch->since = now;
        CWndHall* hall = Hall();
        auto* list =
            hall ? dynamic_cast<CVBaseListUI*>(hall->GetPaintManager().FindControl(L"room_user_list")) : nullptr;
        const int listed = list ? list->getItemCount() : 0;
        if (listed != watch->listed) {
            watch->listed = listed;
            watch->changed = now;
        }
        const bool arrived = listed >= kCrowdListed && now - watch->changed >= kCrowdStillSeconds;
        if (!arrived && now - watch->since < kCrowdWaitSeconds) return false;
        Report("listed " + std::to_string(listed));
        return true;
    };
}

Step LeaveRoom() {
    return [] {
        CWndHall* hall = Hall();
        if (!hall) return false;
        hall->exitRoom();
        return true;
    };
}

Step WaitForHallView() {
    return [] {
        CWndHall* hall = Hall();
        return hall && !hall->isRoomPageShown();
    };
}

std::vector<Step> Session() {
    std::vector<Step> steps{WaitForLoginForm(), Measure("login")};
    for (Step& step : SignInSteps(L"10002", L"demo456")) steps.push_back(std::move(step));
    for (Step step :
         {WaitForLoginClosed(), WaitForHall(), Measure("hall"), EnterRoom(8001), WaitForRoomPage(8001), Measure("8001"),
          LeaveRoom(), WaitForHallView(), Measure("left 8001"), EnterRoom(8003), WaitForRoomPage(8003), WaitForCrowd(),
          Measure("8003"), LeaveRoom(), WaitForHallView(), Measure("left 8003"), SystemCloseOf(kHallClass)})
        steps.push_back(std::move(step));
    return steps;
}

// The X server of $DISPLAY (Xvfb or Xorg given ":N"), or empty.
std::string XServerPid() {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) return {};
    std::string name = display;
    name = name.substr(0, name.find('.'));
    DIR* proc = opendir("/proc");
    if (!proc) return {};
    std::string found;
    while (dirent* entry = readdir(proc)) {
        const std::string pid = entry->d_name;
        if (pid.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream file("/proc/" + pid + "/cmdline");
        std::vector<std::string> argv;
        for (std::string arg; std::getline(file, arg, '\0');) argv.push_back(arg);
        if (argv.empty()) continue;
        const std::string program = std::filesystem::path(argv[0]).filename();
        if (program != "Xvfb" && program != "Xorg" && program != "X") continue;
        for (const std::string& arg : argv)
            if (arg == name) found = pid;
    }
    closedir(proc);
    return found;
}

// User and system time of a process in seconds; negative when unreadable.
double ProcessSeconds(const std::string& pid) {
    std::ifstream stat("/proc/" + pid + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const std::size_t close = text.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(text.substr(close + 2));
    std::string field;
    double ticks = 0;
    for (int i = 3; fields >> field; ++i) {
        if (i == 14 || i == 15) ticks += std::stod(field);
        if (i == 15) break;
    }
    return ticks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

struct Figures {
    double rssMb = -1;
    double clientShare = -1;
    double xShare = -1;
};

// One session of the client; false when it did not get through.
bool RunSession(const std::filesystem::path& builtRoot, const std::string& xServer, std::vector<Figures>& figures) {
    ServicesProcess services;
    if (!services.start(CORVINA_SERVICES_PROGRAM, {"--live-demo"})) {
        std::fprintf(stderr, "bench_client_footprint: the local services did not start\n");
        return false;
    }
    InstallationCopy installation(builtRoot);
    installation.pointAtLoginService(services.loginPort());
    ClientChild child(installation.modulePath(), Session(), 100ms);
    child.release();
    for (const Goal& goal : kGoals) {
        const std::string phase = goal.phase;
        const std::optional<std::string> start = child.waitForLine("start " + phase + "|", 180s);
        if (!start) {
            std::fprintf(stderr, "bench_client_footprint: no phase %s; the client said:\n%s", goal.phase,
                         Shown(child.wait(0s)).c_str());
            return false;
        }
        const double xFrom = xServer.empty() ? -1 : ProcessSeconds(xServer);
        const std::optional<std::string> line = child.waitForLine("phase " + phase + "|", 120s);
        const double xTo = xServer.empty() ? -1 : ProcessSeconds(xServer);
        if (!line) {
            std::fprintf(stderr, "bench_client_footprint: phase %s did not end\n", goal.phase);
            return false;
        }
        long rssKb = 0;
        double processor = 0;
        double wall = 1;
        double to = 0;
        std::sscanf(line->c_str() + line->find('|') + 1, "%ld %lf %lf %lf", &rssKb, &processor, &wall, &to);
        long pid = 0;
        double from = 0;
        std::sscanf(start->c_str() + start->find('|') + 1, "%ld %lf", &pid, &from);
        std::fprintf(stderr, "phase %s pid %ld monotonic %.3f %.3f\n", goal.phase, pid, from, to);
        Figures measured;
        measured.rssMb = static_cast<double>(rssKb) / 1024.0;
        measured.clientShare = 100.0 * processor / wall;
        if (xFrom >= 0 && xTo >= 0) measured.xShare = 100.0 * (xTo - xFrom) / wall;
        figures.push_back(measured);
    }
    if (const std::optional<std::string> listed = child.waitForLine("listed ", 0s))
        std::printf("8003 lists %s users\n", listed->c_str() + 7);
    const ChildResult result = child.wait(60s);
    if (!result.exited || result.exitCode != 0)
        std::fprintf(stderr, "bench_client_footprint: the client ended with %d\n", result.exitCode);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (!(x11 && *x11) && !(wayland && *wayland)) {
        std::printf("bench_client_footprint: no display; run it under xvfb-run -a -s \"-screen 0 1600x1000x24\"\n");
        return 0;
    }
    const std::filesystem::path builtRoot =
        BuiltRoot().empty() ? std::filesystem::path(CORVINA_INSTALLED_ROOT) : BuiltRoot();
    const std::string xServer = XServerPid();
    const int sessions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
    if (argc > 2) idleSeconds = std::max(1.0, std::atof(argv[2]));
    std::printf("%-10s %9s %12s %9s   %s\n", "phase", "RSS MB", "client CPU%", "X CPU%", "goal");
    for (int session = 0; session < sessions; ++session) {
        std::vector<Figures> figures;
        if (!RunSession(builtRoot, xServer, figures)) return 1;
        for (std::size_t i = 0; i < figures.size(); ++i) {
            const Goal& goal = kGoals[i];
            std::string x = figures[i].xShare < 0 ? std::string("n/a") : std::to_string(figures[i].xShare);
            std::printf("%-10s %9.1f %12.2f %9.2f   %s%s%s\n", goal.phase, figures[i].rssMb, figures[i].clientShare,
                        figures[i].xShare, goal.memory, *goal.memory && *goal.processor ? ", " : "", goal.processor);
        }
        std::fflush(stdout);
    }
    return 0;
}
