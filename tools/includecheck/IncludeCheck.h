// Walks the checked folders of a source tree and reports every include that
// points up the module order.
#pragma once

#include <filesystem>
#include <ostream>

namespace includecheck {

// Prints each upward include as "<file>:<line>: ..." and a closing line;
// returns the number found (0: the tree passes).
int checkTree(const std::filesystem::path& sourceRoot, std::ostream& out);

}  // namespace includecheck
