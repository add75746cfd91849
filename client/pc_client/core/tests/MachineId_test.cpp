/*
 * Tests building a 16-byte machine id from an OS version, network adapter addresses and a volume
 * serial, plus its 32-digit upper-case hex form. FakeMachine supplies the three sources as lambdas
 * over its own fields, so each test sets the inputs and can count adapter reads. The cache test
 * shows the id is computed once, and the last test reads the real machine.
 */
#include "core/MachineId.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

struct FakeMachine {
    win::OsVersion version{6, 2};
    std::vector<win::HardwareAddress> adapters;
    std::optional<uint32_t> serial = 0x12345678u;
    int adapterReads = 0;

    // The lambdas capture this, so the FakeMachine must outlive the sources and any cache built
    // from them; field changes show on the next call.
    win::MachineSources sources() {
        return {[this] { return version; },
                [this] {
                    ++adapterReads;
                    return adapters;
                },
                [this] { return serial; }};
    }
};

const win::HardwareAddress kFirst = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};
const win::HardwareAddress kSecond = {0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF};

TEST(MachineId, LaysOutVersionAdapterAndSerial) {
    FakeMachine machine;
    machine.adapters = {kFirst};
    _tagMachineId id{};
    ReadMachineId(id, machine.sources());
    // Version 6.2 as two 16-bit little-endian values, then the six adapter bytes, two zero bytes,
    // and serial 0x12345678 stored low byte first.
    const uint8_t expected[16] = {0x06, 0x00, 0x02, 0x00, 0x00, 0x1A, 0x2B, 0x3C,
                                  0x4D, 0x5E, 0x00, 0x00, 0x78, 0x56, 0x34, 0x12};
    EXPECT_EQ(std::vector<uint8_t>(id.bytes, id.bytes + 16), std::vector<uint8_t>(expected, expected + 16));
    EXPECT_EQ(FormatMachineId(machine.sources()), L"06000200001A2B3C4D5E000078563412");
}

TEST(MachineId, FillsTheAreaFromTheAdapters) {
    struct Case {
        const char* name;
        std::vector<win::HardwareAddress> adapters;
        std::optional<uint32_t> serial;
        std::wstring text;
    };
    const win::HardwareAddress endsInZeros = {0x11, 0x22, 0x33, 0x44, 0x00, 0x00};
    // The serial lands at byte 12 after a full six-byte address, at byte 8 when the address ends
    // in two zero bytes, and at byte 4 with no address. An unreadable serial leaves zeros.
    const std::vector<Case> cases = {
        {"two adapters keep the second", {kFirst, kSecond}, 0x12345678u, L"06000200AABBCCDDEEFF000078563412"},
        {"three adapters stop after two", {kFirst, kSecond, kFirst}, 0x12345678u, L"06000200AABBCCDDEEFF000078563412"},
        {"no adapter puts the serial first", {}, 0x12345678u, L"06000200785634120000000000000000"},
        {"zero tail moves the serial forward", {endsInZeros}, 0xCAFEBABEu, L"0600020011223344BEBAFECA00000000"},
        {"unreadable volume leaves zeros", {kFirst}, std::nullopt, L"06000200001A2B3C4D5E000000000000"},
    };
    for (const auto& c : cases) {
        FakeMachine machine;
        machine.adapters = c.adapters;
        machine.serial = c.serial;
        EXPECT_EQ(FormatMachineId(machine.sources()), c.text) << c.name;
    }
}

TEST(MachineId, CutsVersionNumbersTo16Bits) {
    FakeMachine machine;
    machine.version = {0x12345, 0xABCDE};
    machine.serial = std::nullopt;
    // Only the low 16 bits survive: 0x12345 gives 0x2345, written 45 23, and 0xABCDE gives 0xBCDE,
    // written DE BC.
    EXPECT_EQ(FormatMachineId(machine.sources()).substr(0, 8), L"4523DEBC");
}

TEST(MachineId, ReadAdapterAddressCountsUpToTwelve) {
    FakeMachine machine;
    uint8_t area[12] = {};
    // Returns the number of bytes filled, at most 12; with three adapters the area starts with the
    // second address.
    EXPECT_EQ(ReadAdapterAddress(area, machine.sources()), 0);
    machine.adapters = {kFirst};
    EXPECT_EQ(ReadAdapterAddress(area, machine.sources()), 6);
    machine.adapters = {kFirst, kSecond, kFirst};
    EXPECT_EQ(ReadAdapterAddress(area, machine.sources()), 12);
    EXPECT_EQ(area[0], 0xAA);
    EXPECT_EQ(area[6], 0x00);
}

TEST(MachineId, CacheComputesOnce) {
    FakeMachine machine;
    machine.adapters = {kFirst};
    CMachineIdCache cache(machine.sources());
    EXPECT_EQ(cache.get(), L"06000200001A2B3C4D5E000078563412");
    machine.adapters = {kSecond};
    EXPECT_EQ(cache.get(), L"06000200001A2B3C4D5E000078563412");
    // Changing the adapters after the first get has no effect, and the adapter source was read
    // only once.
    EXPECT_EQ(machine.adapterReads, 1);
}

TEST(MachineId, ThisMachinesIdIsThirtyTwoUpperHexDigits) {
    std::wstring id = GetMachineId();
    ASSERT_EQ(id.size(), 32u);
    for (wchar_t c : id) EXPECT_TRUE((c >= L'0' && c <= L'9') || (c >= L'A' && c <= L'F')) << char(c);
    // Repeated calls give the same id.
    EXPECT_EQ(GetMachineId(), id);
}

}  // namespace
