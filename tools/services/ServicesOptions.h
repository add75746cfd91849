#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace services {

struct ServicesOptions {
    std::filesystem::path worldFile;  // the demo world; read when worldText is empty
    std::string worldText;            // the demo world as JSON text, for tests
    // The gifts: the installation's catalogue, the one the client offers.
    std::filesystem::path propCatalogue = CORVINA_PROP_CATALOGUE;
    std::string webUrl = "http://127.0.0.1:8080";  // fills ${WEB_URL} in the world
    unsigned short loginPort = 0;                  // 0 takes a free port
    unsigned short roomPort = 0;
    std::optional<unsigned short> controlPort;  // the scripting endpoint; none by default, 0 a free port
    bool liveDemo = false;                      // demo users chat, take mics and send gifts
    std::chrono::milliseconds liveInterval{3000};
    std::uint32_t seed = 0;  // 0 seeds from the system
    bool verbose = false;    // log each message's type and connection, never its data
};

}  // namespace services
