/*
 * Reads and writes the resume record as a short text file. It holds a fixed header line, then url,
 * size, validator and done lines in that order, each a name, one space and a value. Loading
 * refuses anything that is not a regular file of at most 1 MiB or that breaks this shape, so
 * damage yields nothing rather than a partial state. Saving writes a sibling ".new" file and
 * renames it over the old one.
 */
#include "platform/download/ResumeFile.h"

#include <fstream>
#include <sstream>
#include <system_error>

namespace download {

namespace {

constexpr const char* kHeader = "corvina-resume 1";
// 1 << 20 bytes, 1 MiB; a larger file is refused before it is opened.
constexpr std::uintmax_t kLargestFile = 1 << 20;

// rfind(name + ' ', 0) is a prefix test. The value is the rest of the line and may be empty; an
// empty "done" value parses as an empty set.
bool Field(std::istream& in, const std::string& name, std::string& value) {
    std::string line;
    if (!std::getline(in, line) || line.rfind(name + ' ', 0) != 0) return false;
    value = line.substr(name.size() + 1);
    return true;
}

}  // namespace

std::optional<ResumeState> LoadResumeFile(const std::filesystem::path& path) {
    std::error_code error;
    // file_size with an error code returns (uintmax_t)-1 on failure, which is above the limit, so
    // that case is refused too.
    if (!std::filesystem::is_regular_file(path, error) || std::filesystem::file_size(path, error) > kLargestFile)
        return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    if (!std::getline(in, line) || line != kHeader) return std::nullopt;
    ResumeState state;
    std::string size;
    std::string done;
    // Size must be 1 to 18 decimal digits, so it fits in 64 bits and the stoull below cannot
    // throw; "-1" fails the digit test.
    if (!Field(in, "url", state.url) || !Field(in, "size", size) || !Field(in, "validator", state.validator) ||
        !Field(in, "done", done) || size.empty() || size.find_first_not_of("0123456789") != std::string::npos ||
        size.size() > 18 || !state.done.fromText(done))
        return std::nullopt;
    state.size = std::stoull(size);
    // A done range ending past the size makes the record inconsistent: size 10 with done "0-11" is
    // refused.
    for (const auto& range : state.done.ranges())
        if (range.second > state.size) return std::nullopt;
    return state;
}

bool SaveResumeFile(const std::filesystem::path& path, const ResumeState& state) {
    const std::filesystem::path temporary = path.string() + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << kHeader << '\n'
            << "url " << state.url << '\n'
            << "size " << state.size << '\n'
            << "validator " << state.validator << '\n'
            << "done " << state.done.toText() << '\n';
        // The stream is checked after flushing and before the rename, so a failed write never
        // takes the place of the old file.
        out.flush();
        if (!out) return false;
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    // A failed rename leaves `path` as it was, and the temporary copy is deleted.
    if (error) std::filesystem::remove(temporary, error);
    return !error;
}

}  // namespace download
