// How long a page navigation holds the window when the server is slow: the
// page browser's navigate() against a loopback server that holds its answer
// back. The fetch runs on its own thread, so the call returns at once and
// the window answers keys meanwhile; the goal is well under 50 ms.
#include <benchmark/benchmark.h>
#include <glib.h>

#include <string>

#include "platform/html/WebPage.h"
#include "platform/html/tests/LoopbackServer.h"

namespace {

void NavigateToASlowPage(benchmark::State& state) {
    LoopbackServer server("<html><body>slow</body></html>");
    server.hold();
    html::WebPage::Options options;
    options.fetchInBackground = true;
    html::WebPage page(options);
    const std::string url = server.url("/slow");
    for (auto _ : state) benchmark::DoNotOptimize(page.navigate(url));
    server.release();
    while (page.loading()) g_main_context_iteration(nullptr, TRUE);
}

}  // namespace

// Each navigation drops the one before, whose thread waits on the held server: a
// few are enough.
BENCHMARK(NavigateToASlowPage)->Unit(benchmark::kMillisecond)->Iterations(10);

BENCHMARK_MAIN();
