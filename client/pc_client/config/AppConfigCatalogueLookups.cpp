// Answers from the catalogues: copies of whole lists and of lists by class,
// finds by id, the car lists and the user-list order keys.
#include "config/AppConfig.h"

#include "config/AppConfigHost.h"
#include "model/RoomObj.h"
#include "model/UserObj.h"

#include <algorithm>
#include <iterator>
#include <optional>

namespace {

// A robot's level sort gets kRobotRank added. A person with level sort 20 gets 20, and a robot of
// that level gets 1020.
constexpr int kNoRank = 10000;
constexpr int kRobotRank = 1000;

// Copies matching records in list order. The caller must already hold m_catalogueLock.
template <typename Record, typename Match>
std::vector<Record> CopyIf(const std::vector<Record>& list, Match match) {
    std::vector<Record> out;
    std::copy_if(list.begin(), list.end(), std::back_inserter(out), match);
    return out;
}

// Returns a value-initialized Record when nothing matches, so callers get a default record rather
// than an error. Only the first match is ever returned.
template <typename Record, typename Match>
Record FindFirst(const std::vector<Record>& list, Match match) {
    const auto found = std::find_if(list.begin(), list.end(), match);
    return found == list.end() ? Record{} : *found;
}

}  // namespace

// A missing key yields the data of a default record.
std::wstring CAppConfig::getFlowerData(int key) {
    const std::lock_guard lock(m_catalogueLock);
    return FindFirst(m_flowerList, [key](const _tagFlowerItems& item) { return item.key == key; }).data;
}

std::vector<_tagPropClass> CAppConfig::getPropClassList() {
    const std::lock_guard lock(m_catalogueLock);
    return m_propClassList;
}

std::vector<_tagPropItems> CAppConfig::getPropList(bool trackOnly) {
    const std::lock_guard lock(m_catalogueLock);
    // When trackOnly is false, every gift is copied.
    return CopyIf(m_propList, [trackOnly](const _tagPropItems& gift) { return !trackOnly || gift.nGiftIsTrack == 1; });
}

std::vector<_tagPropItems> CAppConfig::getPropListByClass(int classId) {
    const std::lock_guard lock(m_catalogueLock);
    return CopyIf(m_propList, [classId](const _tagPropItems& gift) { return gift.nClassId == classId; });
}

_tagPropItems CAppConfig::findProp(int giftId) {
    const std::lock_guard lock(m_catalogueLock);
    return FindFirst(m_propList, [giftId](const _tagPropItems& gift) { return gift.nGiftId == giftId; });
}

std::vector<_tagSealClass> CAppConfig::getSealClassList() {
    const std::lock_guard lock(m_catalogueLock);
    return m_sealClassList;
}

std::vector<_tagSealItems> CAppConfig::getSealListByClass(int classId) {
    const std::lock_guard lock(m_catalogueLock);
    return CopyIf(m_sealList, [classId](const _tagSealItems& seal) { return seal.nClassId == classId; });
}

std::vector<_tagHeadGroup> CAppConfig::getHeadList() {
    const std::lock_guard lock(m_catalogueLock);
    return m_headGroupList;
}

std::vector<_tagEmotionClass> CAppConfig::getEmotionClassList() {
    const std::lock_guard lock(m_catalogueLock);
    return m_emotionClassList;
}

std::vector<_tagEmotionItems> CAppConfig::getEmotionListByClass(int classId) {
    const std::lock_guard lock(m_catalogueLock);
    // The class id is compared against nIdx.
    return CopyIf(m_emotionList, [classId](const _tagEmotionItems& emotion) { return emotion.nIdx == classId; });
}

_tagEmotionItems CAppConfig::findEmotion(int emotionId) {
    const std::lock_guard lock(m_catalogueLock);
    return FindFirst(m_emotionList, [emotionId](const _tagEmotionItems& emotion) { return emotion.nId == emotionId; });
}

_tagJoinRoomItems CAppConfig::findJoinRoomUser(int userId) {
    const std::lock_guard lock(m_catalogueLock);
    // Only the first entry for that user id counts.
    return FindFirst(m_joinRoomList, [userId](const _tagJoinRoomItems& entry) { return entry.userid == userId; });
}

void CAppConfig::clearCarMall() {
    const std::lock_guard lock(m_catalogueLock);
    m_carMallList.clear();
}

// The first matching mall car is also marked with status 1, so this lookup changes the list. Later
// duplicates are left alone. The name is empty when no car matches.
std::wstring CAppConfig::findCarMallName(int carId) {
    const std::lock_guard lock(m_catalogueLock);
    for (_tagCarItems& car : m_carMallList) {
        if (car.carid == carId) {
            car.status = 1;
            return car.carname;
        }
    }
    return {};
}

void CAppConfig::addCarMall(_tagCarItems car) {
    const std::lock_guard lock(m_catalogueLock);
    m_carMallList.push_back(std::move(car));
}

std::vector<_tagCarItems> CAppConfig::getCarMallList() {
    const std::lock_guard lock(m_catalogueLock);
    return m_carMallList;
}

void CAppConfig::clearMyCars() {
    const std::lock_guard lock(m_catalogueLock);
    m_myCarList.clear();
}

// Every garage car is touched. With cars 7, 9, 7 and carId 7, the statuses become 0, 1, 0 and the
// name comes from the third car. With no match, all cars become 1 and the name is empty.
std::wstring CAppConfig::findMyCarName(int carId) {
    const std::lock_guard lock(m_catalogueLock);
    std::wstring name;
    for (_tagCarItems& car : m_myCarList) {
        car.status = car.carid == carId ? 0 : 1;
        if (car.carid == carId) {
            name = car.carname;
        }
    }
    return name;
}

// Every duplicate gets the value. The name comes from the last match, and is empty when none
// matches.
std::wstring CAppConfig::setMyCarValue(int carId, int value) {
    const std::lock_guard lock(m_catalogueLock);
    std::wstring name;
    for (_tagCarItems& car : m_myCarList) {
        if (car.carid == carId) {
            car.caroil = value;
            name = car.carname;
        }
    }
    return name;
}

void CAppConfig::addMyCar(_tagCarItems car) {
    const std::lock_guard lock(m_catalogueLock);
    m_myCarList.push_back(std::move(car));
}

std::vector<_tagCarItems> CAppConfig::getMyCarList() {
    const std::lock_guard lock(m_catalogueLock);
    return m_myCarList;
}

_tagLevelItems CAppConfig::findUserLevel(int levelId) {
    const std::lock_guard lock(m_catalogueLock);
    return FindFirst(m_userLevelList, [levelId](const _tagLevelItems& level) { return level.id == levelId; });
}

_tagPipeLevelItems CAppConfig::findPipeLevel(int id) {
    const std::lock_guard lock(m_catalogueLock);
    return FindFirst(m_pipeLevelList, [id](const _tagPipeLevelItems& level) { return level.id == id; });
}

// Castle lord, castle lady and owner first, then by level; robots after the
// people of their level. A level missing from the catalogue sorts last,
// whatever the user's role.
int CAppConfig::getUserSortRank(std::shared_ptr<CUserObj> user) {
    if (!user) {
        return kNoRank;
    }
    const int levelId = user->getUserLevel();
    std::optional<int> levelSort;
    {
        const std::lock_guard lock(m_catalogueLock);
        const auto level = std::find_if(m_userLevelList.begin(), m_userLevelList.end(),
                                        [levelId](const _tagLevelItems& item) { return item.id == levelId; });
        if (level != m_userLevelList.end()) {
            levelSort = level->sort;
        }
    }
    if (!levelSort) {
        return kNoRank;
    }
    const int userId = user->getUserId();
    // Without a current room, the role checks are skipped and the level key decides.
    if (const std::shared_ptr<CRoomObj> room = m_host.getCurrentRoom()) {
        if (userId == room->getSiteMaleId()) {
            return 1;
        }
        if (userId == room->getSiteFemaleId()) {
            return 2;
        }
        // Role 1 gives rank 3 only after the lord and lady ids are checked, so a lord who also has
        // role 1 still gets 1.
        if (room->isUserRole(userId, 1)) {
            return 3;
        }
    }
    return *levelSort + (user->isRobot() ? kRobotRank : 0);
}

// Looks in the pipe level list, not the user level list, using the user's level id as the key.
int CAppConfig::getUserLevelSort(std::shared_ptr<CUserObj> user) {
    if (!user) {
        return kNoRank;
    }
    const int levelId = user->getUserLevel();
    const std::lock_guard lock(m_catalogueLock);
    const auto level = std::find_if(m_pipeLevelList.begin(), m_pipeLevelList.end(),
                                    [levelId](const _tagPipeLevelItems& item) { return item.id == levelId; });
    return level == m_pipeLevelList.end() ? kNoRank : level->sort;
}

int CAppConfig::getUserRoleRank(std::shared_ptr<CUserObj> user) {
    // The room is fetched before the null check on the user, but either one missing gives kNoRank.
    const std::shared_ptr<CRoomObj> room = m_host.getCurrentRoom();
    if (!user || !room) {
        return kNoRank;
    }
    // Role 3 is checked first, so a user holding both roles 3 and 4 gets rank 1.
    if (room->isUserRole(user->getUserId(), 3)) {
        return 1;
    }
    if (room->isUserRole(user->getUserId(), 4)) {
        return 2;
    }
    return kNoRank;
}
