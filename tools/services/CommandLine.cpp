/*
 * Turns the program's arguments into a CommandLine and supplies the usage text. Options are read
 * in order, each value from the argument after it, so a repeated option keeps its last value.
 * Numeric values go through number(), which bounds each to its option's range before the narrowing
 * casts.
 */
#include "CommandLine.h"

#include <charconv>
#include <stdexcept>

namespace services {

namespace {

// Accepts only the whole text as unsigned decimal digits: "80x" fails because parsing stops at
// 'x', "" and a sign fail in from_chars, and "65536" with most 65535 fails the bound.
unsigned long number(const std::string& option, const std::string& text, unsigned long most) {
    unsigned long value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value > most)
        throw std::invalid_argument(option + ": not a number up to " + std::to_string(most) + ": " + text);
    return value;
}

}  // namespace

std::string usage() {
    return "usage: corvina_services [options]\n"
           "  --world FILE         the demo world (JSON)\n"
           "  --props FILE         the gift catalogue (the installation's config/Prop.xml)\n"
           "  --login-port PORT    login service port on 127.0.0.1 (default: a free port)\n"
           "  --room-port PORT     room service port on 127.0.0.1 (default: a free port)\n"
           "  --control-port PORT  scripting endpoint (WebSocket, JSON commands) on 127.0.0.1; 0 a free port\n"
           "  --web-url URL        the web service's base address, put into the greeting\n"
           "                       (default: the demo web service, served here on a free port)\n"
           "  --live-demo          demo users chat, take mics and send gifts\n"
           "  --demo-interval MS   time between two demo actions in a room (default 3000)\n"
           "  --seed N             seed of the demo's random choices\n"
           "  --verbose            log each message's type (never its contents)\n"
           "  --help\n"
           "Prints one line \"login=PORT room=PORT\" (and \" control=PORT\", \" web=PORT\" when served) once the services listen.\n";
}

// The default world is set first so that a later --world replaces it.
CommandLine parseCommandLine(const std::vector<std::string>& arguments, const std::string& defaultWorld) {
    CommandLine line;
    line.options.worldFile = defaultWorld;
    for (std::size_t at = 0; at < arguments.size(); ++at) {
        const std::string& option = arguments[at];
        // Advances the index past the value so that it is not read as an option; an option at the
        // end with no value throws.
        auto value = [&]() -> const std::string& {
            if (at + 1 >= arguments.size()) throw std::invalid_argument(option + ": missing value");
            return arguments[++at];
        };
        if (option == "--world")
            line.options.worldFile = value();
        else if (option == "--props")
            line.options.propCatalogue = value();
        else if (option == "--login-port")
            line.options.loginPort = static_cast<unsigned short>(number(option, value(), 65535));
        else if (option == "--room-port")
            line.options.roomPort = static_cast<unsigned short>(number(option, value(), 65535));
        else if (option == "--control-port")
            line.options.controlPort = static_cast<unsigned short>(number(option, value(), 65535));
        else if (option == "--web-url")
            line.options.webUrl = value();
        else if (option == "--live-demo")
            line.options.liveDemo = true;
        else if (option == "--demo-interval")
            line.options.liveInterval = std::chrono::milliseconds(number(option, value(), 3600000));
        else if (option == "--seed")
            line.options.seed = static_cast<std::uint32_t>(number(option, value(), 0xFFFFFFFFul));
        else if (option == "--verbose")
            line.options.verbose = true;
        else if (option == "--help" || option == "-h")
            line.help = true;
        else
            throw std::invalid_argument("unknown option: " + option);
    }
    // Checked after the loop, so a zero interval is refused wherever it appears among the
    // arguments.
    if (line.options.liveInterval.count() == 0) throw std::invalid_argument("--demo-interval: must be at least 1");
    return line;
}

}  // namespace services
