/*
 * Builds the symbolic stack trace for a report in a process other than the crashed one.
 * AppendCrashStackTrace reads the whole report. Section cuts out the return-address and memory-map
 * blocks, and Addresses parses the hex values. ModulesOf reports the mapped files to libdwfl from
 * the map text rather than from a live process. Frame then names each address's function, source
 * line and module, with SourceLine falling back to a unit-by-unit search, and all lines are
 * appended to the report together at the end.
 */
#include "platform/win/CrashTrace.h"

#include <cxxabi.h>
#include <elfutils/libdw.h>
#include <elfutils/libdwfl.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <vector>

namespace win {
namespace {

// The text between `heading` and the next blank line (or the end).
std::string Section(const std::string& report, const std::string& heading) {
    const size_t start = report.find("\n" + heading + "\n");
    if (start == std::string::npos) return {};
    // Example: in "...\nMemory map:\nA\nB\n\n..." the body starts after the heading's newline and
    // is "A\nB\n", keeping the last line's newline.
    const size_t body = start + heading.size() + 2;
    const size_t end = report.find("\n\n", body);
    return report.substr(body, end == std::string::npos ? std::string::npos : end + 1 - body);
}

std::vector<uint64_t> Addresses(const std::string& section) {
    std::vector<uint64_t> addresses;
    std::istringstream lines(section);
    std::string line;
    while (std::getline(lines, line)) {
        char* end = nullptr;
        // strtoull skips leading spaces and accepts a 0x prefix, so "  0x00000000004011a0" gives
        // 0x4011a0; lines with no number or a zero value are skipped.
        const uint64_t address = std::strtoull(line.c_str(), &end, 16);
        if (end != line.c_str() && address != 0) addresses.push_back(address);
    }
    return addresses;
}

std::string Demangled(const char* name) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> plain(abi::__cxa_demangle(name, nullptr, nullptr, &status), &std::free);
    // Falls back to the raw name when it is not a mangled C++ name or demangling fails.
    return status == 0 && plain ? plain.get() : name;
}

struct DwflDeleter {
    void operator()(Dwfl* dwfl) const { dwfl_end(dwfl); }
};

// The crashed process's modules, at the addresses its memory map gives them.
std::unique_ptr<Dwfl, DwflDeleter> ModulesOf(std::string memoryMap) {
    static const Dwfl_Callbacks callbacks = {
        .find_elf = dwfl_linux_proc_find_elf,
        .find_debuginfo = dwfl_standard_find_debuginfo,
        .section_address = nullptr,
        .debuginfo_path = nullptr,
    };
    std::unique_ptr<Dwfl, DwflDeleter> dwfl(dwfl_begin(&callbacks));
    if (!dwfl) return nullptr;
    // The map is taken by value so that fmemopen gets a writable buffer that lives until fclose.
    FILE* map = fmemopen(memoryMap.data(), memoryMap.size(), "r");
    if (map == nullptr) return nullptr;
    dwfl_report_begin(dwfl.get());
    dwfl_linux_proc_maps_report(dwfl.get(), map);
    dwfl_report_end(dwfl.get(), nullptr, nullptr);
    fclose(map);
    return dwfl;
}

// The source line of `address`. libdw finds the compilation unit through the
// address range tables, which clang leaves out unless asked; without them the
// units are searched one by one.
const char* SourceLine(Dwfl_Module* module, uint64_t address, int* line) {
    Dwfl_Line* source = dwfl_module_getsrc(module, address);
    if (source != nullptr) return dwfl_lineinfo(source, nullptr, line, nullptr, nullptr, nullptr);
    Dwarf_Addr bias = 0;
    for (Dwarf_Die* unit = nullptr; (unit = dwfl_module_nextcu(module, unit, &bias)) != nullptr;) {
        // Unit ranges are in the module's own addresses, so the load bias comes off; a result of 0
        // or an error moves on to the next unit.
        if (dwarf_haspc(unit, address - bias) <= 0) continue;
        Dwarf_Line* unitLine = dwarf_getsrc_die(unit, address - bias);
        // The first unit that covers the address decides: if it has no line for that address, no
        // later unit is tried.
        if (unitLine == nullptr || dwarf_lineno(unitLine, line) != 0) return nullptr;
        return dwarf_linesrc(unitLine, nullptr, nullptr);
    }
    return nullptr;
}

// One frame's line. The first address is where the crash happened; the others
// are return addresses, looked up one byte back so that the call itself, not
// the statement after it, is named.
std::string Frame(Dwfl* dwfl, size_t index, uint64_t address) {
    // Example: a return address 0x401005 is looked up at 0x401004, inside the call instruction.
    const uint64_t lookup = index == 0 ? address : address - 1;
    char number[48];
    std::snprintf(number, sizeof number, "#%zu  0x%016" PRIx64, index, address);
    std::string text = number;
    Dwfl_Module* module = dwfl != nullptr ? dwfl_addrmodule(dwfl, lookup) : nullptr;
    const char* function = nullptr;
    const char* file = nullptr;
    int line = 0;
    const char* moduleName = nullptr;
    if (module != nullptr) {
        GElf_Off offset = 0;
        GElf_Sym symbol;
        function = dwfl_module_addrinfo(module, lookup, &offset, &symbol, nullptr, nullptr, nullptr);
        file = SourceLine(module, lookup, &line);
        moduleName = dwfl_module_info(module, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    }
    text += " in " + (function != nullptr ? Demangled(function) : std::string("??"));
    text += " at " + (file != nullptr ? std::string(file) + ":" + std::to_string(line) : std::string("??"));
    text += " (" + std::string(moduleName != nullptr ? moduleName : "??") + ")\n";
    return text;
}

}  // namespace

bool AppendCrashStackTrace(const std::string& reportPath) {
    std::ifstream in(reportPath, std::ios::binary);
    if (!in) return false;
    const std::string report{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    const std::vector<uint64_t> addresses = Addresses(Section(report, "Return addresses:"));
    // Without addresses nothing is appended, and the crash handler writes "not available" instead.
    if (addresses.empty()) return false;

    const auto dwfl = ModulesOf(Section(report, "Memory map:"));
    std::string trace;
    for (size_t index = 0; index < addresses.size(); ++index) trace += Frame(dwfl.get(), index, addresses[index]);
    std::ofstream out(reportPath, std::ios::binary | std::ios::app);
    out << trace;
    // True only when the flush succeeds, so a failed append makes the trace count as missing.
    return static_cast<bool>(out.flush());
}

}  // namespace win
