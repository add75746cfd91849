// The installation's gift catalogue (config/Prop.xml as the build reads it):
// the gifts the room service sells, so that every gift the client offers is
// one the service knows, at the client's price.
#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "DemoWorld.h"

namespace services {

// The catalogue's gifts by id; throws std::runtime_error for a file that
// cannot be read or a gift without a positive id or listed twice.
std::map<int, Prop> readPropCatalogue(const std::filesystem::path& file);
// The same from the catalogue's XML text.
std::map<int, Prop> parsePropCatalogue(const std::string& text);

}  // namespace services
