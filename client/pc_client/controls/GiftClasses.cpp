/*
 * Groups the catalogue's gifts by nClassId in one pass, moving each gift into its class's list, so
 * each list keeps catalogue order.
 */
#include "controls/GiftClasses.h"

#include <utility>

#include "config/AppConfig.h"

namespace giftclasses {

std::unordered_map<int, std::vector<_tagPropItems>> byClass(CAppConfig& config) {
    std::unordered_map<int, std::vector<_tagPropItems>> classes;
    for (_tagPropItems& gift : config.getPropList(false)) classes[gift.nClassId].push_back(std::move(gift));
    return classes;
}

}  // namespace giftclasses
