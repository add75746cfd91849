#include "platform/win/ErrorText.h"

#include <cstring>

#include "platform/win/TextCodec.h"

namespace win {

std::wstring SystemErrorText(int error) {
    char buffer[256];
    // The GNU strerror_r returns the text, which may or may not be in buffer.
    return Utf8ToWide(strerror_r(error, buffer, sizeof buffer));
}

}  // namespace win
