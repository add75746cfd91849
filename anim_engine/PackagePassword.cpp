/*
 * Rebuilds the package password on every call, one wide character per byte of the build-supplied
 * masked array, each unmasked with a value that depends on its position.
 */
#include "anim_engine/PackagePassword.h"

#include "anim_engine/PackagePasswordValue.h"

namespace pageant {

std::wstring PackagePassword() {
    static constexpr unsigned char kMasked[] = CORVINA_PACKAGE_PASSWORD_MASKED_BYTES;
    std::wstring password;
    for (unsigned i = 0; i < sizeof kMasked; ++i)
        password += static_cast<wchar_t>(kMasked[i] ^ static_cast<unsigned char>(0x33 + 17 * i));
    return password;
}

}  // namespace pageant
