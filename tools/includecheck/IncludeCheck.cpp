/*
 * Reports includes that point up the module order. sourceFiles walks each checked folder under the
 * root for C and C++ sources and sorts them. checkTree then reads each line, takes any quoted
 * include path, maps the file and the include to modules through the rules, and reports each
 * include the rules refuse. Each finding goes to out through explain, and one summary line closes
 * the report; the count of findings is returned.
 */
#include "tools/includecheck/IncludeCheck.h"

#include "tools/includecheck/IncludeRules.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace includecheck {
namespace {

bool isSourceFile(const std::filesystem::path& path) {
    const std::string ext = path.extension().string();
    // extension() keeps the dot and is compared case-sensitively, so ".H" or ".inl" files are not
    // read.
    return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".cc" || ext == ".c";
}

std::vector<std::filesystem::path> sourceFiles(const std::filesystem::path& root) {
    std::vector<std::filesystem::path> files;
    for (const char* folder : kCheckedFolders) {
        const auto top = root / folder;
        // A checked folder missing from the tree is skipped, so a partial tree can still be
        // checked.
        if (!std::filesystem::is_directory(top)) {
            continue;
        }
        for (const auto& entry : std::filesystem::recursive_directory_iterator(top)) {
            if (entry.is_regular_file() && isSourceFile(entry.path())) {
                // Paths are kept relative to the root so that reports and moduleOfFile see the
                // "client/pc_client/..." form. Sorting makes the report order the same on every
                // filesystem.
                files.push_back(entry.path().lexically_relative(root));
            }
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

void explain(std::ostream& out, const std::string& file, int line, const std::string& include, const std::string& from,
             const std::string& to) {
    out << file << ":" << line << ": includes \"" << include << "\": ";
    // An empty module means the include's first folder is not one moduleOfInclude knows, as with
    // "somewhere/Thing.h".
    if (to.empty()) {
        out << "it names no module; include a module's header by its folder (\"core/...\", "
               "\"platform/...\")\n";
        return;
    }
    out << from << " may not include " << to << ", which is not below it. What " << from << " needs of " << to
        << " reaches it through an interface that " << from << " declares and " << to << " implements.\n";
}

}  // namespace

int checkTree(const std::filesystem::path& sourceRoot, std::ostream& out) {
    // Matches only quoted includes at the start of a line, allowing spaces before and after '#';
    // group 1 is the path. Angle-bracket includes never match.
    static const std::regex includeLine(R"(^\s*#\s*include\s*"([^"]+)\")");
    const auto files = sourceFiles(sourceRoot);
    int upward = 0;
    for (const auto& relative : files) {
        const std::string file = relative.generic_string();
        const std::string from = moduleOfFile(file);
        std::ifstream in(sourceRoot / relative);
        std::string text;
        int line = 0;
        // Lines count from 1 to fit the "file:line:" form.
        while (std::getline(in, text)) {
            ++line;
            std::smatch match;
            if (!std::regex_search(text, match, includeLine)) {
                continue;
            }
            const std::string include = match[1];
            // A path without '/' is a header beside the including file, such as "Local.h". It
            // names no module and is not judged.
            if (include.find('/') == std::string::npos) {
                continue;
            }
            const std::string to = moduleOfInclude(include);
            if (to.empty() || !mayInclude(from, to, include)) {
                explain(out, file, line, include, from, to);
                ++upward;
            }
        }
    }
    if (upward == 0) {
        out << "include check: " << files.size() << " files, every include points down\n";
    } else {
        out << "include check: " << upward << " include(s) point up or name no module\n";
    }
    return upward;
}

}  // namespace includecheck
