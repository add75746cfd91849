/*
 * ReadMachineId fills the 16 bytes from the sources: the version first, then adapter bytes, then
 * the volume serial. FormatMachineId turns them into hex text. CMachineIdCache computes that text
 * once, under a mutex. GetMachineId keeps one cache over the system's sources for the life of the
 * program.
 */
#include "core/MachineId.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/win/TextCodec.h"

namespace {

void WriteLittleEndian(uint32_t value, uint8_t* bytes) {
    // Byte 0 takes the lowest 8 bits.
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<uint8_t>(value >> (8 * i));
}

}  // namespace

int ReadAdapterAddress(uint8_t* area, const win::MachineSources& sources) {
    constexpr int kAreaSize = 12;
    int counted = 0;
    for (const win::HardwareAddress& address : sources.adapterAddresses()) {
        if (counted >= kAreaSize) break;
        // With two 6-byte addresses, counted goes 6 and then 12, and any third adapter is never
        // read.
        int copied = std::min<int>(static_cast<int>(address.size()), kAreaSize - counted);
        std::memcpy(area, address.data(), static_cast<size_t>(copied));
        counted += copied;
    }
    return counted;
}

void ReadMachineId(_tagMachineId& id, const win::MachineSources& sources) {
    win::OsVersion version = sources.osVersion();
    // For example, version 10.0 gives 0x0000000A, stored as 0A 00 00 00.
    WriteLittleEndian(((version.minor & 0xffffu) << 16) | (version.major & 0xffffu), id.bytes);

    uint8_t* area = id.bytes + 4;
    // Zeroed first, so the dwords that the adapter bytes do not reach count as empty.
    std::memset(area, 0, 12);
    ReadAdapterAddress(area, sources);

    // Only the first all-zero dword gets the serial. The loop stops there even when no serial is
    // available.
    for (int dword = 0; dword < 3; ++dword) {
        uint8_t* slot = area + 4 * dword;
        if (std::all_of(slot, slot + 4, [](uint8_t b) { return b == 0; })) {
            if (std::optional<uint32_t> serial = sources.systemVolumeSerial()) WriteLittleEndian(*serial, slot);
            break;
        }
    }
}

std::wstring FormatMachineId(const win::MachineSources& sources) {
    _tagMachineId id{};
    ReadMachineId(id, sources);
    char text[33] = {};
    // Each call writes two digits and a terminator, which the next call overwrites; text[32] stays
    // zero from its initialiser.
    for (int i = 0; i < 16; ++i) std::snprintf(text + 2 * i, 3, "%02X", id.bytes[i]);
    return win::AnsiToWide(text);
}

CMachineIdCache::CMachineIdCache(win::MachineSources sources) : m_sources(std::move(sources)) {}

std::wstring CMachineIdCache::get() {
    std::lock_guard<std::mutex> lock(m_mutex);
    // An empty m_text means not yet computed.
    if (m_text.empty()) m_text = FormatMachineId(m_sources);
    return m_text;
}

std::wstring GetMachineId() {
    // The static is built on the first call; after that, the cache's mutex serialises get.
    static CMachineIdCache cache(win::SystemMachineSources());
    return cache.get();
}
