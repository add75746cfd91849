// Times the client's start-up to its login window, with the installed demo
// catalogues and the local services running: each round forks a fresh
// process that runs the client program (application context, configuration
// and catalogues, main frame, login window), notes when the login window is
// shown and when its login form is ready (the login service has greeted),
// then closes it. Process creation and program loading are not counted.
//
// Needs a display: `xvfb-run -a -s "-screen 0 1600x1000x24" build/bin/bench_startup`.
// Without one it says so and does nothing. The installation is $CORVINA_ROOT,
// else the build's root/.
#include "ClientHarness.h"
#include "ServicesProcess.h"

#include "frame/WndLogin.h"
#include "platform/uikit/TabLayoutUI.h"
#include "platform/uikit/WindowImplBase.h"
#include "platform/uikit/WindowMessages.h"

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

constexpr int kRounds = 15;
constexpr double kGoalMs = 300.0;

double SinceProgramStart() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - ProgramStart()).count();
}

// Processor time of the whole process so far (all its threads): on a busy
// machine a fairer figure than the wall clock.
double ProcessorTime() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

std::string Figures() { return std::to_string(SinceProgramStart()) + " " + std::to_string(ProcessorTime()); }

std::vector<Step> MeasuringSteps() {
    return {
        [] {
            if (!LoginWindow()) return false;
            Report("shown " + Figures());
            return true;
        },
        [] {
            ui::WindowImplBase* login = LoginWindow();
            auto* pages = login
                              ? dynamic_cast<ui::CTabLayoutUI*>(login->GetPaintManager().FindControl(L"tab_login_page"))
                              : nullptr;
            if (!pages || pages->GetCurSel() != CWndLogin::PageLogin) return false;
            Report("form " + Figures());
            login->PostMessage(ui::WM_SYSCOMMAND, ui::SC_CLOSE, 0);
            return true;
        },
    };
}

struct Times {
    double wall = -1;
    double processor = -1;
};

// The two figures after `prefix` in the report; negative when missing.
Times Figure(const ChildResult& result, const std::string& prefix) {
    Times times;
    for (const std::string& line : result.report) {
        if (line.rfind(prefix, 0) == 0)
            std::sscanf(line.c_str() + prefix.size(), "%lf %lf", &times.wall, &times.processor);
    }
    return times;
}

void Print(const char* what, std::vector<double> times) {
    std::sort(times.begin(), times.end());
    std::printf("%-34s min %7.1f ms  median %7.1f ms  max %7.1f ms  (goal < %.0f ms)\n", what, times.front(),
                times[times.size() / 2], times.back(), kGoalMs);
}

}  // namespace

int main() {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (!(x11 && *x11) && !(wayland && *wayland)) {
        std::printf("bench_startup: no display; run it under xvfb-run -a -s \"-screen 0 1600x1000x24\"\n");
        return 0;
    }
    const std::filesystem::path builtRoot =
        BuiltRoot().empty() ? std::filesystem::path(CORVINA_INSTALLED_ROOT) : BuiltRoot();
    if (!std::filesystem::exists(builtRoot / "config" / "Prop.xml")) {
        std::fprintf(stderr, "bench_startup: no installed catalogues under %s\n", builtRoot.c_str());
        return 1;
    }

    ServicesProcess services;
    if (!services.start(CORVINA_SERVICES_PROGRAM)) {
        std::fprintf(stderr, "bench_startup: the local services did not start\n");
        return 1;
    }
    InstallationCopy installation(builtRoot);
    installation.pointAtLoginService(services.loginPort());

    std::vector<double> shown;
    std::vector<double> shownProcessor;
    std::vector<double> form;
    // The first round fills the file and font caches and is not counted.
    for (int round = 0; round <= kRounds; ++round) {
        ClientChild child(installation.modulePath(), MeasuringSteps(), 1ms);
        child.release();
        const ChildResult result = child.wait(30s);
        const Times shownAt = Figure(result, "shown ");
        const Times formAt = Figure(result, "form ");
        if (!result.exited || result.exitCode != 0 || shownAt.wall < 0 || formAt.wall < 0) {
            std::fprintf(stderr, "bench_startup: round %d failed (exit %d)\n", round, result.exitCode);
            return 1;
        }
        if (round == 0) continue;
        shown.push_back(shownAt.wall);
        shownProcessor.push_back(shownAt.processor);
        form.push_back(formAt.wall);
    }
    Print("login window shown", shown);
    Print("  processor time until then", shownProcessor);
    Print("login form ready (greeting in)", form);
    return 0;
}
