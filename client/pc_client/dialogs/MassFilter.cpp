/*
 * Maps the mass-gift window's filter index to a test on a user's mic status, his manager flags or
 * the type of his level in the level catalogue.
 */
#include "dialogs/MassFilter.h"

#include "config/AppConfig.h"
#include "model/UserObj.h"

namespace {

// The user's level type from the level catalogue; -1 when the catalogue
// does not know the level.
int LevelType(const CUserObj& user, CAppConfig& config) {
    const int level = user.getUserLevel();
    const _tagLevelItems entry = config.findUserLevel(level);
    // The lookup counts as unknown when its id differs from the level, or for level 0 when its
    // name is empty. The -1 then matches none of filters 6-8.
    if (entry.id != level || (level == 0 && entry.name.empty())) return -1;
    return entry.type;
}

}  // namespace

bool PassesMassFilter(int filter, const CUserObj& user, CAppConfig& config) {
    const int mic = user.getMicStatus();
    switch (filter) {
        case 0:
            return true;
        case 1:
            return mic == 4;
        case 2:
            return mic == 1 || mic == 7;
        case 3:
            return mic == 2;
        case 4:
            return mic == 3;
        case 5:
            return user.isRoomManager() || user.isTempManager();
        case 6:
        case 7:
        case 8:
            return LevelType(user, config) == filter - 6;
        default:
            return false;
    }
}
