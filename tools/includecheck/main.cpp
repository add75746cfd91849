// includecheck <source root>: fails when an include points up the module order.
#include "tools/includecheck/IncludeCheck.h"

#include <iostream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: includecheck <source root>\n";
        return 2;
    }
    return includecheck::checkTree(argv[1], std::cout) == 0 ? 0 : 1;
}
