// Profile files of any content: the reader finds values or the default and
// never returns more than the buffer holds.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/win/ProfileFile.h"
#include "platform/win/TextCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const int fd = memfd_create("profile", 0);
    if (fd < 0) return 0;
    if (ftruncate(fd, 0) != 0 || pwrite(fd, data, size, 0) != static_cast<ssize_t>(size)) return 0;
    static const std::wstring path = L"/proc/self/fd/" + std::to_wstring(fd);

    win::DecodeProfileText(std::string(reinterpret_cast<const char*>(data), size));
    const size_t bufferSize = size % 64;
    for (const wchar_t* key : {L"WELCOME", L"a", L""}) {
        const std::wstring value = win::GetPrivateProfileString(L"CONFIG", key, L"none ", bufferSize, path);
        if (win::WideToUtf16(value).size() + 1 > bufferSize && !value.empty()) std::abort();
    }
    return 0;
}
