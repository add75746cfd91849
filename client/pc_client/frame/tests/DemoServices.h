// The frame tests' services: the demo world on free loopback ports, the
// greeting's web addresses pointing where nothing answers.
#pragma once

#include <memory>

#include "Services.h"

namespace frametest {

inline std::unique_ptr<services::Services> StartDemoServices() {
    services::ServicesOptions options;
    options.worldFile = DEMO_WORLD_FILE;
    options.webUrl = "http://127.0.0.1:1";
    options.seed = 7;
    auto running = std::make_unique<services::Services>(options);
    running->start();
    return running;
}

}  // namespace frametest
