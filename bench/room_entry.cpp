// Times entering the crowded room 8003 the way a user does, against the
// local services with the live demo (as `make run` has them): each round
// signs 10001 in, clicks the room's card in the hall and notes when the room
// page shows, when the all-users list holds the whole crowd and when the
// hall has painted it; then leaves the program. Figures count from the
// click, in wall time and in the client's processor time.
//
// Needs a display: `xvfb-run -a -s "-screen 0 1600x1000x24" build/bin/bench_room_entry`.
// Argument: the rounds (default 5). Goal: the painted list within 1 s of the
// click on a quiet machine.
#include "ClientHarness.h"
#include "ClientSteps.h"
#include "ServicesProcess.h"

#include "controls/VListUI.h"
#include "frame/WndHall.h"
#include "platform/uikit/ControlUI.h"
#include "platform/uikit/PaintManagerUI.h"
#include "platform/uikit/WindowImplBase.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace clienttest;
using namespace std::chrono_literals;

constexpr int kRoom = 8003;
constexpr int kCrowd = 10000;
constexpr double kGoalMs = 1000.0;

std::chrono::steady_clock::time_point g_clicked;
double g_clickedProcessor = 0;

double ProcessorTime() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

// "<what> <wall ms> <processor ms>", both since the click.
void ReportSinceClick(const std::string& what) {
    const double wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - g_clicked).count();
    Report(what + " " + std::to_string(wall) + " " + std::to_string(ProcessorTime() - g_clickedProcessor));
}

Step ClickCard() {
    const Step click = ClickRoomCard(kRoom);
    return [click] {
        g_clicked = std::chrono::steady_clock::now();
        g_clickedProcessor = ProcessorTime();
        return click();
    };
}

Step WaitForRoomPage() {
    return [] {
        CWndHall* hall = Hall();
        ui::CControlUI* id = HallControl(L"label_room_id");
        if (!hall || !hall->isRoomPageShown() || !id || id->GetText() != L"ID:" + std::to_wstring(kRoom)) return false;
        ReportSinceClick("page");
        return true;
    };
}

Step WaitForFilledList() {
    return [] {
        auto* list = dynamic_cast<CVBaseListUI*>(HallControl(L"room_user_list"));
        if (!list || list->getItemCount() < kCrowd) return false;
        ReportSinceClick("filled");
        return true;
    };
}

// The driver's ticks run after the window's pending paint: the tick after
// the fill sees the list painted.
Step AfterPaint() {
    return [] {
        ReportSinceClick("painted");
        return true;
    };
}

struct Times {
    double wall = -1;
    double processor = -1;
};

Times Figure(const ChildResult& result, const std::string& prefix) {
    Times times;
    for (const std::string& line : result.report) {
        if (line.rfind(prefix, 0) == 0)
            std::sscanf(line.c_str() + prefix.size(), "%lf %lf", &times.wall, &times.processor);
    }
    return times;
}

void Print(const char* what, std::vector<double> times, bool goal) {
    std::sort(times.begin(), times.end());
    std::printf("%-34s min %7.1f ms  median %7.1f ms  max %7.1f ms", what, times.front(), times[times.size() / 2],
                times.back());
    if (goal) std::printf("  (goal < %.0f ms)", kGoalMs);
    std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
    if (!DisplayAvailable()) {
        std::printf("bench_room_entry: no display; run it under xvfb-run -a -s \"-screen 0 1600x1000x24\"\n");
        return 0;
    }
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const std::filesystem::path builtRoot =
        BuiltRoot().empty() ? std::filesystem::path(CORVINA_INSTALLED_ROOT) : BuiltRoot();
    ServicesProcess services;
    if (!services.start(CORVINA_SERVICES_PROGRAM, {"--live-demo"})) {
        std::fprintf(stderr, "bench_room_entry: the local services did not start\n");
        return 1;
    }
    InstallationCopy installation(builtRoot);
    installation.pointAtLoginService(services.loginPort());

    std::vector<double> page, filled, painted, processor;
    for (int round = 0; round < rounds; ++round) {
        ClientChild child(
            installation.modulePath(),
            HallSession(L"10001", L"demo123", {ClickCard(), WaitForRoomPage(), WaitForFilledList(), AfterPaint()}),
            5ms);
        child.release();
        const ChildResult result = child.wait(120s);
        const Times pageAt = Figure(result, "page ");
        const Times filledAt = Figure(result, "filled ");
        const Times paintedAt = Figure(result, "painted ");
        if (!result.exited || paintedAt.wall < 0) {
            std::fprintf(stderr, "bench_room_entry: round %d failed:\n%s\n", round, Shown(result).c_str());
            return 1;
        }
        page.push_back(pageAt.wall);
        filled.push_back(filledAt.wall);
        painted.push_back(paintedAt.wall);
        processor.push_back(paintedAt.processor);
    }
    Print("room page shown", page, false);
    Print("list holds the crowd", filled, false);
    Print("list painted", painted, true);
    Print("  client processor time until then", processor, false);
    return 0;
}
