// The 16-byte identifier of this computer that every sign-in carries, and
// its text form of 32 upper-case hex digits.
//
// Bytes 0-3: little-endian (minor << 16) | major of the system version, each
// cut to 16 bits. Bytes 4-15, the adapter area: a network adapter's hardware
// address at its start, then the system volume's serial in the first of its
// three dwords that is still zero.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>

#include "platform/win/MachineSources.h"

struct _tagMachineId {
    uint8_t bytes[16];
};

// Fills `id` from the sources.
void ReadMachineId(_tagMachineId& id, const win::MachineSources& sources);

// Copies adapter addresses to the start of the 12-byte `area`, one adapter
// after the other, each over the previous one, until 12 bytes are counted;
// returns the count. With two or more adapters the second one's address
// stays.
int ReadAdapterAddress(uint8_t* area, const win::MachineSources& sources);

// The text form, freshly computed.
std::wstring FormatMachineId(const win::MachineSources& sources);

// Computes the text form once and hands out copies afterwards.
class CMachineIdCache {
public:
    explicit CMachineIdCache(win::MachineSources sources);
    std::wstring get();

private:
    std::mutex m_mutex;
    win::MachineSources m_sources;
    std::wstring m_text;
};

// This computer's identifier, computed on the first call.
std::wstring GetMachineId();
