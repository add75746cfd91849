// skincheck <installation root> [window element list [code folder]]
// Fails when a skin layout of the installation does not load or a picture
// it or the code names is missing. The list file names, one a line, the
// elements that the client's windows create themselves; the code folder
// holds the client's sources.
#include <cstdio>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "platform/win/TextCodec.h"
#include "tools/skincheck/SkinCheck.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 4) {
        std::fprintf(stderr, "usage: skincheck <installation root> [window element list [code folder]]\n");
        return 2;
    }
    std::set<std::wstring> windowElements;
    if (argc >= 3) {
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
    int checked = SkinCheck(argv[1], windowElements, argc == 4 ? argv[3] : "").checkAll(problems);
    for (const std::string& problem : problems) std::fprintf(stderr, "skincheck: %s\n", problem.c_str());
    std::printf("skincheck: %d layout(s) checked, %zu broken\n", checked, problems.size());
    return problems.empty() ? 0 : 1;
}
