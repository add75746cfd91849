// Facts about the computer that identify it: the system's version numbers,
// a network adapter's hardware address and the system volume's serial.
//
// MachineSources bundles them as functions so that code built on them can be
// given fixed answers in tests.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace win {

struct OsVersion {
    uint32_t major = 0;
    uint32_t minor = 0;
};

using HardwareAddress = std::array<uint8_t, 6>;

struct MachineSources {
    std::function<OsVersion()> osVersion;
    // The network adapters' hardware addresses in adapter order; empty when
    // there is none or they cannot be read.
    std::function<std::vector<HardwareAddress>()> adapterAddresses;
    // The serial number of the system volume; nothing when it cannot be read.
    std::function<std::optional<uint32_t>()> systemVolumeSerial;
};

// The running system's answers: ReadOsVersion, ReadAdapterAddresses and
// ReadSystemVolumeSerial.
MachineSources SystemMachineSources();

// The kernel's release numbers (uname): "6.1.0-18-amd64" gives 6 and 1.
OsVersion ReadOsVersion();

// The leading "major.minor" numbers of a release text; missing numbers are 0.
OsVersion ParseOsRelease(std::string_view release);

// The hardware address of the first interface that is not a loopback and has
// a non-zero six-byte address (getifaddrs); the list holds at most that one.
std::vector<HardwareAddress> ReadAdapterAddresses();

// The low 32 bits of the root file system's id (statvfs f_fsid).
std::optional<uint32_t> ReadSystemVolumeSerial();

}  // namespace win
