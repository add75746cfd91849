// The catalogue's gifts by class, for the views that show a page per class:
// one pass over the catalogue instead of one per class.
#pragma once

#include <unordered_map>
#include <vector>

#include "config/CatalogueItems.h"

class CAppConfig;

namespace giftclasses {

// Each class id's gifts in catalogue order (as getPropListByClass gives
// them).
std::unordered_map<int, std::vector<_tagPropItems>> byClass(CAppConfig& config);

}  // namespace giftclasses
