// The password of the gift packages, from the build setting
// CORVINA_PACKAGE_PASSWORD. Never log it.
#pragma once

#include <string>

namespace pageant {

std::wstring PackagePassword();

}  // namespace pageant
