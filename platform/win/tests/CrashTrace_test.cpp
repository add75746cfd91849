/*
 * Tests AppendCrashStackTrace on hand-made report files. Each test writes a report with its return
 * addresses and memory map sections, ending in the stack trace header, runs the function, and
 * reads back what it appended. The fixture names one file per process and removes it after each
 * test.
 */
#include "platform/win/CrashTrace.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace win {
namespace {

namespace fs = std::filesystem;

[[gnu::noinline]] int TracedFunction(int value) { return value * 3 + 1; }

class CrashTraceTest : public ::testing::Test {
protected:
    void SetUp() override { report_ = fs::temp_directory_path() / ("crash_trace_" + std::to_string(::getpid())); }
    void TearDown() override { fs::remove(report_); }

    void Write(const std::string& text) const { std::ofstream(report_, std::ios::binary) << text; }
    std::string Read() const {
        std::stringstream text;
        text << std::ifstream(report_, std::ios::binary).rdbuf();
        return text.str();
    }
    static std::string Hex(uintptr_t value) {
        char text[32];
        std::snprintf(text, sizeof text, "0x%016llx", static_cast<unsigned long long>(value));
        return text;
    }
    static std::string OwnMemoryMap() {
        std::stringstream text;
        text << std::ifstream("/proc/self/maps").rdbuf();
        return text.str();
    }

    fs::path report_;
};

TEST_F(CrashTraceTest, NamesFunctionSourceAndModuleOfEachAddress) {
    // One byte past the entry still lies inside the function, as does the next byte, so both
    // addresses resolve to TracedFunction.
    const auto address = reinterpret_cast<uintptr_t>(&TracedFunction) + 1;
    // Using this process's own /proc/self/maps lets the addresses map to this executable; the
    // written head must stay a byte-for-byte prefix.
    const std::string head = "Crash report\n\nReturn addresses:\n  " + Hex(address) + "\n  " + Hex(address + 1) +
                             "\n\nMemory map:\n" + OwnMemoryMap() + "\nStack trace:\n";
    Write(head);
    ASSERT_TRUE(AppendCrashStackTrace(report_.string()));

    const std::string report = Read();
    ASSERT_EQ(report.substr(0, head.size()), head);
    std::istringstream frames(report.substr(head.size()));
    std::string first, second, extra;
    ASSERT_TRUE(std::getline(frames, first));
    ASSERT_TRUE(std::getline(frames, second));
    // Exactly two frames are expected, one per listed address.
    EXPECT_FALSE(std::getline(frames, extra)) << extra;
    EXPECT_TRUE(first.starts_with("#0  " + Hex(address) + " in win::(anonymous namespace)::TracedFunction(int) at "))
        << first;
    EXPECT_NE(first.find("CrashTrace_test.cpp:"), std::string::npos) << first;
    EXPECT_NE(first.find(fs::read_symlink("/proc/self/exe").string()), std::string::npos) << first;
    EXPECT_TRUE(second.starts_with("#1  " + Hex(address + 1) + " in win::(anonymous namespace)::TracedFunction"))
        << second;
}

TEST_F(CrashTraceTest, AddressOutsideEveryModuleIsUnknown) {
    Write("Crash report\n\nReturn addresses:\n  0x0000000000001000\n\nMemory map:\n\nStack trace:\n");
    ASSERT_TRUE(AppendCrashStackTrace(report_.string()));
    EXPECT_NE(Read().find("#0  0x0000000000001000 in ?\? at ?\? (?\?)\n"), std::string::npos) << Read();
}

// A report without a return addresses section is refused, and so is a missing file.
TEST_F(CrashTraceTest, ReportWithoutAddressesOrFileIsRefused) {
    Write("Crash report\n\nMemory map:\n\nStack trace:\n");
    EXPECT_FALSE(AppendCrashStackTrace(report_.string()));
    fs::remove(report_);
    EXPECT_FALSE(AppendCrashStackTrace(report_.string()));
}

}  // namespace
}  // namespace win
