#include "GlibQuarkBlock.h"

#if defined(__SANITIZE_ADDRESS__)
#define CLIENT_TESTS_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CLIENT_TESTS_ASAN 1
#endif
#endif

#ifdef CLIENT_TESTS_ASAN
#include <glib.h>
#include <link.h>
#include <sanitizer/allocator_interface.h>
#include <sanitizer/lsan_interface.h>

#include <cstdint>
#include <cstring>
#endif

namespace clienttest {

#ifdef CLIENT_TESTS_ASAN
namespace {

constexpr std::size_t kQuarkBlockNames = 2048;

// Looks through glib's writable data for the pointer to a live heap block
// of the first table's size whose second slot holds the first quark's name.
int FindQuarkBlock(dl_phdr_info* info, std::size_t, void* data) {
    if (!info->dlpi_name || !std::strstr(info->dlpi_name, "libglib-2.0.so")) return 0;
    const char* firstName = static_cast<const char*>(data);
    for (int i = 0; i < info->dlpi_phnum; ++i) {
        const ElfW(Phdr)& segment = info->dlpi_phdr[i];
        if (segment.p_type != PT_LOAD || !(segment.p_flags & PF_W)) continue;
        const auto* words = reinterpret_cast<void* const*>(info->dlpi_addr + segment.p_vaddr);
        for (std::size_t w = 0; w < segment.p_memsz / sizeof(void*); ++w) {
            void* block = words[w];
            if (!__sanitizer_get_ownership(block) ||
                __sanitizer_get_allocated_size(block) != kQuarkBlockNames * sizeof(char*))
                continue;
            if (static_cast<char**>(block)[1] == firstName) {
                __lsan_ignore_object(block);
                return 1;
            }
        }
    }
    return 1;
}

}  // namespace

void KeepGlibQuarkBlockOutOfLeakChecks() {
    // Past 2,048 names the first block is already dropped and cannot be found.
    if (g_quark_to_string(static_cast<GQuark>(kQuarkBlockNames))) return;
    const char* firstName = g_quark_to_string(1);
    if (firstName) dl_iterate_phdr(FindQuarkBlock, const_cast<char*>(firstName));
}
#else
void KeepGlibQuarkBlockOutOfLeakChecks() {}
#endif

}  // namespace clienttest
