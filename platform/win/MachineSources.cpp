/*
 * Answers the machine questions from Linux: the kernel release through uname, the first usable
 * link-layer address through getifaddrs and the root file system id through statvfs.
 * SystemMachineSources puts these three readers into the bundle. ParseOsRelease is kept apart from
 * ReadOsVersion so a release text can be parsed without calling uname.
 */
#include "platform/win/MachineSources.h"

#include <algorithm>
#include <cstring>
#include <ifaddrs.h>
#include <linux/if_packet.h>
#include <net/if.h>
#include <sys/socket.h>
#include <sys/statvfs.h>
#include <sys/utsname.h>

namespace win {
namespace {

// Consumes the leading decimal digits of the view and returns their value. It stops at the first
// non-digit, which stays in the view, and gives 0 when there are no digits.
uint32_t ReadNumber(std::string_view& text) {
    uint32_t value = 0;
    while (!text.empty() && text.front() >= '0' && text.front() <= '9') {
        value = value * 10 + static_cast<uint32_t>(text.front() - '0');
        text.remove_prefix(1);
    }
    return value;
}

}  // namespace

MachineSources SystemMachineSources() {
    return MachineSources{ReadOsVersion, ReadAdapterAddresses, ReadSystemVolumeSerial};
}

OsVersion ParseOsRelease(std::string_view release) {
    OsVersion version;
    version.major = ReadNumber(release);
    // The minor number is read only after a dot: "6.1.0-18" gives 6 then 1, while "6-rc" leaves
    // minor at 0.
    if (!release.empty() && release.front() == '.') {
        release.remove_prefix(1);
        version.minor = ReadNumber(release);
    }
    return version;
}

OsVersion ReadOsVersion() {
    utsname names{};
    if (uname(&names) != 0) return {};
    return ParseOsRelease(names.release);
}

std::vector<HardwareAddress> ReadAdapterAddresses() {
    ifaddrs* interfaces = nullptr;
    if (getifaddrs(&interfaces) != 0) return {};
    std::vector<HardwareAddress> found;
    for (ifaddrs* entry = interfaces; entry && found.empty(); entry = entry->ifa_next) {
        // Only AF_PACKET entries carry a hardware address, and an entry may have no address at
        // all.
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_PACKET) continue;
        if (entry->ifa_flags & IFF_LOOPBACK) continue;
        const auto* link = reinterpret_cast<const sockaddr_ll*>(entry->ifa_addr);
        if (link->sll_halen != 6) continue;
        HardwareAddress address{};
        std::memcpy(address.data(), link->sll_addr, address.size());
        // An all-zero address identifies nothing, so the search goes on to the next interface.
        if (std::any_of(address.begin(), address.end(), [](uint8_t b) { return b != 0; })) found.push_back(address);
    }
    freeifaddrs(interfaces);
    return found;
}

std::optional<uint32_t> ReadSystemVolumeSerial() {
    struct statvfs info {};
    if (statvfs("/", &info) != 0) return std::nullopt;
    return static_cast<uint32_t>(info.f_fsid);
}

}  // namespace win
