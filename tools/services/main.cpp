#include "CdnPublishCheck.h"
#include "LocalCdn.h"
#include "CommandLine.h"
#include "Services.h"
#include "WebLink.h"
#include "WebService.h"

#include <csignal>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#ifndef CORVINA_SERVICES_WORLD
#define CORVINA_SERVICES_WORLD "demo_world.json"
#endif

int main(int argc, char** argv) {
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
        // Without an outside web service, serve the demo one here and announce it in the greeting.
        std::unique_ptr<webservice::WebService> web;
        std::unique_ptr<cdn::LocalCdn> localCdn;
        if (line.options.webUrl == services::ServicesOptions{}.webUrl) {
            webservice::WebServiceOptions webOptions;
            webOptions.dataFile = CORVINA_WEB_DEMO_FILE;
            webOptions.liveHall = true;
            web = std::make_unique<webservice::WebService>(webOptions);
            web->start();
            // The demo world appends its own paths ("${WEB_URL}/api").
            line.options.webUrl = web->url();
            if (line.options.webUrl.ends_with('/')) line.options.webUrl.pop_back();
            // The CDN that carries the streams; pushes are checked by the web service.
            if (cdn::CdnServer::available()) {
                localCdn = std::make_unique<cdn::LocalCdn>(line.options.webUrl + webservice::kCdnPublishPath);
                web->setVariable("CDN_PUSH_URL", localCdn->server().pushUrl());
                web->setVariable("CDN_PLAY_URL", localCdn->server().playUrl());
            } else {
                std::cerr << "corvina_services: nginx with its RTMP module is missing (scripts/deps.sh): "
                             "no CDN, so no stream goes anywhere\n";
            }
        }
        services::Services running(line.options);
        running.start();
        if (web) services::linkWebService(*web, running);
        std::cout << "login=" << running.loginPort() << " room=" << running.roomPort();
        if (line.options.controlPort) std::cout << " control=" << running.controlPort();
        if (web) std::cout << " web=" << web->port();
        if (localCdn) std::cout << " cdn=" << localCdn->server().port();
        std::cout << std::endl;
        // The demo users on mics publish their streams.
        if (localCdn && line.options.liveDemo)
            localCdn->startDemoStreams(web->cdnKey(), [&running] { return running.demoMicUsers(); });
        int signal = 0;
        sigwait(&stopSignals, &signal);
        // The web service first, since its hall asks the room service.
        if (web) web->stop();
        if (localCdn) localCdn->stop();
        running.stop();
    } catch (const std::exception& error) {
        std::cerr << "corvina_services: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
