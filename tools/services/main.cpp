#include "CommandLine.h"
#include "Services.h"

#include <csignal>
#include <iostream>
#include <stdexcept>

#ifndef CORVINA_SERVICES_WORLD
#define CORVINA_SERVICES_WORLD "demo_world.json"
#endif

int main(int argc, char** argv)
{
    services::CommandLine line;
    try {
        line = services::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc), CORVINA_SERVICES_WORLD);
    } catch (const std::invalid_argument& error) {
        std::cerr << "corvina_services: " << error.what() << '\n' << services::usage();
        return 2;
    }
    if (line.help) {
        std::cout << services::usage();
        return 0;
    }

    // Block the stop signals before any thread starts, then wait for one here.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    try {
        services::Services running(line.options);
        running.start();
        std::cout << "login=" << running.loginPort() << " room=" << running.roomPort();
        if (line.options.controlPort)
            std::cout << " control=" << running.controlPort();
        std::cout << std::endl;
        int signal = 0;
        sigwait(&stopSignals, &signal);
        running.stop();
    } catch (const std::exception& error) {
        std::cerr << "corvina_services: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
