// skincheck <installation root> [window element list]
// Fails when a skin layout of the installation does not load. The list file
// names, one a line, the elements that the client's windows create
// themselves.
#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/win/TextCodec.h"
#include "tools/skincheck/SkinCheck.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: skincheck <installation root> [window element list]\n");
        return 2;
    }
    std::set<std::wstring> windowElements;
    if (argc == 3) {
        std::ifstream list(argv[2]);
        if (!list) {
            std::fprintf(stderr, "skincheck: cannot read %s\n", argv[2]);
            return 2;
        }
        for (std::string line; std::getline(list, line);) {
            if (!line.empty() && line[0] != '#') windowElements.insert(win::Utf8ToWide(line));
        }
    }
    std::vector<std::string> problems;
    int checked = SkinCheck(argv[1], windowElements).checkAll(problems);
    for (const std::string& problem : problems) std::fprintf(stderr, "skincheck: %s\n", problem.c_str());
    std::printf("skincheck: %d layout(s) checked, %zu broken\n", checked, problems.size());
    return problems.empty() ? 0 : 1;
}
