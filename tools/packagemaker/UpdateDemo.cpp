// updatedemo: the package server of `make run UPDATE_DEMO=1`. Packs a folder
// into an update package, serves it slowly on the local file route, and
// writes a copy of the demo world whose greeting announces client version 2
// with that package's address, size and SHA-256 digest. Prints
// "update=<address> size=<bytes>" once it serves, then serves until SIGTERM
// or SIGINT.
#include "FileService.h"
#include "PackageDigest.h"
#include "PackageMaker.h"

#include <json/reader.h>
#include <json/value.h>
#include <json/writer.h>

#include <signal.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>

namespace {

int Usage() {
    std::cerr << "usage: updatedemo --world FILE --package-folder DIR --world-out FILE [--seconds N]\n";
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::map<std::string, std::string> options{{"--seconds", "8"}};
    for (int i = 1; i + 1 < argc; i += 2) options[argv[i]] = argv[i + 1];
    if (argc % 2 == 0 || !options.count("--world") || !options.count("--package-folder") ||
        !options.count("--world-out"))
        return Usage();
    try {
        sigset_t stopSignals;
        sigemptyset(&stopSignals);
        sigaddset(&stopSignals, SIGTERM);
        sigaddset(&stopSignals, SIGINT);
        pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

        const std::string package =
            packagemaker::MakePackage(packagemaker::EntriesOfFolder(options["--package-folder"]));
        webservice::FileService service;
        service.start();
        webservice::FileRoute route;
        route.body = package;
        route.etag = "\"client-2\"";
        route.bytesPerSecond = std::max<std::size_t>(1, package.size() / std::stoul(options["--seconds"]));
        service.route("/update/client-2.zip", route);
        const std::string url = service.origin() + "/update/client-2.zip";

        Json::Value world;
        std::ifstream in(options["--world"]);
        Json::CharReaderBuilder reader;
        std::string errors;
        if (!Json::parseFromStream(reader, in, &world, &errors))
            throw std::runtime_error("cannot read the world: " + errors);
        Json::Value& greeting = world["greeting"];
        greeting["updateWinVersion"] = "2";
        greeting["update_url"] = url;
        greeting["update_data"] = "登录窗口显示新版本,更新包的大小与SHA-256摘要经过校验";
        greeting["update_size"] = std::to_string(package.size());
        greeting["update_sha256"] = Sha256Hex(package);
        Json::StreamWriterBuilder writer;
        writer["emitUTF8"] = true;
        std::ofstream out(options["--world-out"], std::ios::trunc);
        out << Json::writeString(writer, world) << '\n';
        out.close();
        if (!out) throw std::runtime_error("cannot write " + options["--world-out"]);

        std::cout << "update=" << url << " size=" << package.size() << std::endl;
        int received = 0;
        sigwait(&stopSignals, &received);
        service.stop();
    } catch (const std::exception& error) {
        std::cerr << "updatedemo: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
