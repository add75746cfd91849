// Times the client's start-up load: CAppContext::init over the installed
// tree (every service created, the settings files, the saved logins and all
// catalogues read and deciphered, the login server probed), and the teardown
// after it. The installation root is $CORVINA_ROOT, else the build's root/.
// Prints the fastest, median and slowest of the rounds and the catalogue
// sizes, so that a figure can be checked against what was loaded.
#include "core/AppConfig.h"
#include "core/AppContext.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kRounds = 30;

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}

void Report(const char* what, std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    std::printf("%-10s min %7.2f ms  median %7.2f ms  max %7.2f ms\n", what, times.front(),
                times[times.size() / 2], times.back());
}

} // namespace

int main()
{
    const char* fromEnvironment = std::getenv("CORVINA_ROOT");
    const std::filesystem::path root = fromEnvironment ? fromEnvironment : CORVINA_INSTALLED_ROOT;
    const std::wstring installPath = root.wstring() + L"/";
    if (!std::filesystem::exists(root / "config" / "Prop.xml")) {
        std::fprintf(stderr, "no installed catalogues under %s\n", root.c_str());
        return 1;
    }

    std::vector<double> initTimes;
    std::vector<double> teardownTimes;
    size_t gifts = 0;
    int levelOne = 0;
    for (int round = 0; round < kRounds; ++round) {
        auto context = std::make_unique<CAppContext>();
        const Clock::time_point start = Clock::now();
        context->init(installPath);
        const Clock::time_point loaded = Clock::now();
        gifts = context->m_pConfig->getPropList(false).size();
        levelOne = context->m_pConfig->findUserLevel(1).id;
        const Clock::time_point teardownStart = Clock::now();
        context.reset();
        const Clock::time_point end = Clock::now();
        initTimes.push_back(Milliseconds(loaded - start));
        teardownTimes.push_back(Milliseconds(end - teardownStart));
    }
    std::printf("start-up over %s: %zu gifts, level 1 %s, %d rounds\n", root.c_str(), gifts,
                levelOne == 1 ? "found" : "missing", kRounds);
    Report("init", initTimes);
    Report("teardown", teardownTimes);
    return gifts > 0 ? 0 : 1;
}
