// The permission rule: whether a user may use a permission, alone or on
// another user, by the rows of config/Limits.xml. A row's grant value 0
// grants, 1 grants only while the signed-in user manages the room (as a
// manager or a temporary manager), anything else refuses; a permission
// without a row is refused.
#include "config/AppConfig.h"

#include "config/AppConfigHost.h"
#include "model/RoomObj.h"
#include "model/UserObj.h"

#include <algorithm>
#include <optional>

namespace {

constexpr int kGrantAlways = 0;
constexpr int kGrantToManagers = 1;
constexpr int kRoleOwner = 1;
constexpr int kRoleViceOwner = 2;

int FirstNonZero(int first, int second, int third) { return first != 0 ? first : (second != 0 ? second : third); }

}  // namespace

bool CAppConfig::grants(int grantValue) const {
    if (grantValue == kGrantAlways) {
        return true;
    }
    if (grantValue != kGrantToManagers) {
        return false;
    }
    const std::shared_ptr<CUserObj> signedIn = m_host.getCurrentUser();
    return signedIn && (signedIn->isRoomManager() || signedIn->isTempManager());
}

bool CAppConfig::findGroupLimit(int group, int permission) {
    std::optional<int> grant;
    {
        const std::lock_guard lock(m_catalogueLock);
        const auto row = std::find_if(m_groupRoomList.begin(), m_groupRoomList.end(), [&](const _tagLimitsItems& item) {
            return item.levelid == group && item.groupid == permission;
        });
        if (row != m_groupRoomList.end()) {
            grant = row->ismanager;
        }
    }
    return grant && grants(*grant);
}

bool CAppConfig::findManagerLimit(int actingGroup, int targetGroup, int permission) {
    std::optional<int> grant;
    {
        const std::lock_guard lock(m_catalogueLock);
        const auto row =
            std::find_if(m_groupManagerList.begin(), m_groupManagerList.end(), [&](const _tagGroupManagerItems& item) {
                return item.levelid == actingGroup && item.copyid == targetGroup && item.groupid == permission;
            });
        if (row != m_groupManagerList.end()) {
            grant = row->ismanager;
        }
    }
    return grant && grants(*grant);
}

bool CAppConfig::checkUserLimit(int permission, std::shared_ptr<CUserObj> user) {
    if (!user) {
        return false;
    }
    const int group = FirstNonZero(user->getUserHost(), user->getUserDepot(), user->getUserLevel());
    return findGroupLimit(group, permission);
}

// The owner and vice owners act in their host group, even group 0; everyone
// else by depot first. The target is always grouped by depot first.
bool CAppConfig::checkUserLimitOn(int permission, std::shared_ptr<CUserObj> target) {
    const std::shared_ptr<CUserObj> signedIn = m_host.getCurrentUser();
    if (!signedIn || !target) {
        return false;
    }
    const std::shared_ptr<CRoomObj> room = m_host.getCurrentRoom();
    const int signedInId = signedIn->getUserId();
    const bool ownsRoom =
        room && (room->isUserRole(signedInId, kRoleOwner) || room->isUserRole(signedInId, kRoleViceOwner));
    const int actingGroup =
        ownsRoom ? signedIn->getUserHost()
                 : FirstNonZero(signedIn->getUserDepot(), signedIn->getUserHost(), signedIn->getUserLevel());
    const int targetGroup = FirstNonZero(target->getUserDepot(), target->getUserHost(), target->getUserLevel());
    return findManagerLimit(actingGroup, targetGroup, permission);
}
