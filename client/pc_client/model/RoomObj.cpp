/*
 * Implements the room model with three locks. The numbers, texts and id sets sit behind one data
 * mutex; the users and the mic queue each sit behind their own recursive mutex. Role and
 * visibility answers come from a host reached through an atomic pointer. Getters copy values out
 * and setters copy them in through read and write, so callers never hold references into the
 * model. A user pointer that leaves the map or the queue is first moved into a local declared
 * before the lock, so the last release of that user runs after the lock is let go.
 */
#include "model/RoomObj.h"

#include <iterator>

#include "model/RoomObjHost.h"
#include "model/UserObj.h"

namespace {

// Shifts right and masks, so the result is always 0 or 1. For flags 5 (binary 101), bit 2 gives 1
// and bit 1 gives 0.
int TestBit(int flags, int bit) { return (flags >> bit) & 1; }

// The OR is done on unsigned values so that a high bit never shifts into a signed int's sign.
// SetBit(4, 0) gives 5.
int SetBit(int flags, int bit) { return static_cast<int>(static_cast<unsigned>(flags) | (1u << bit)); }

// The permission that lets the signed-in user see users who entered
// invisibly.
constexpr int kSeeInvisiblePermission = 18;

}  // namespace

CRoomObj::CRoomObj() { reset(); }

// The destructor also goes through reset, so users and queued users are released after each lock,
// as in any reset.
CRoomObj::~CRoomObj() { reset(); }

// Each container is swapped out under its own lock before the data lock is taken, so this function
// never holds two of the three locks together.
void CRoomObj::reset() {
    // The users leave when these go out of scope, after every lock is let go.
    std::map<int, UserPtr> users;
    MicQueue micQueue;
    {
        std::lock_guard<std::recursive_mutex> lock(m_userMutex);
        users.swap(m_users);
    }
    {
        std::lock_guard<std::recursive_mutex> lock(m_micMutex);
        micQueue.swap(m_micQueue);
    }
    // Held to the end of the function, so no single read sees a text or an id set half cleared.
    std::lock_guard<std::mutex> lock(m_dataMutex);
    m_roomport = 0;
    m_ownerid = 0;
    m_barsid = 0;
    m_navsid = 0;
    m_roomid = 0;
    m_roomattr = 0;
    m_isreward = 0;
    m_sitemaleid = 0;
    m_sitefemaleid = 0;
    m_roomhost.clear();
    m_roomname.clear();
    m_roomnote.clear();
    m_roompass.clear();
    m_roomtheme.clear();
    m_roompubs.clear();
    m_roomimge.clear();
    m_banschat.clear();
    m_roommanage.clear();
    m_tempmanage.clear();
    m_roomvice.clear();
}

// The pointer is atomic, so one thread can load the host while another sets it or detaches it with
// null.
void CRoomObj::setHost(const IRoomObjHost* host) { m_host.store(host); }

// Each getter returns a copy taken under the data lock, and each setter replaces its field under
// that lock.
int CRoomObj::getOwnerId() const { return read(m_ownerid); }
void CRoomObj::setOwnerId(int value) { write(m_ownerid, value); }
int CRoomObj::getBarsId() const { return read(m_barsid); }
void CRoomObj::setBarsId(int value) { write(m_barsid, value); }
int CRoomObj::getNavsId() const { return read(m_navsid); }
void CRoomObj::setNavsId(int value) { write(m_navsid, value); }
int CRoomObj::getRoomId() const { return read(m_roomid); }
void CRoomObj::setRoomId(int value) { write(m_roomid, value); }
int CRoomObj::getSiteMaleId() const { return read(m_sitemaleid); }
void CRoomObj::setSiteMaleId(int value) { write(m_sitemaleid, value); }
int CRoomObj::getSiteFemaleId() const { return read(m_sitefemaleid); }
void CRoomObj::setSiteFemaleId(int value) { write(m_sitefemaleid, value); }
int CRoomObj::getRoomAttr() const { return read(m_roomattr); }
void CRoomObj::setRoomAttr(int value) { write(m_roomattr, value); }
int CRoomObj::getIsReward() const { return read(m_isreward); }
void CRoomObj::setIsReward(int value) { write(m_isreward, value); }
std::wstring CRoomObj::getRoomName() const { return read(m_roomname); }
void CRoomObj::setRoomName(std::wstring value) { write(m_roomname, std::move(value)); }
std::wstring CRoomObj::getRoomNote() const { return read(m_roomnote); }
void CRoomObj::setRoomNote(std::wstring value) { write(m_roomnote, std::move(value)); }
std::wstring CRoomObj::getRoomTheme() const { return read(m_roomtheme); }
void CRoomObj::setRoomTheme(std::wstring value) { write(m_roomtheme, std::move(value)); }
std::wstring CRoomObj::getRoomPubs() const { return read(m_roompubs); }
void CRoomObj::setRoomPubs(std::wstring value) { write(m_roompubs, std::move(value)); }
std::wstring CRoomObj::getRoomImge() const { return read(m_roomimge); }
void CRoomObj::setRoomImge(std::wstring value) { write(m_roomimge, std::move(value)); }
std::wstring CRoomObj::getRoomPass() const { return read(m_roompass); }
void CRoomObj::setRoomPass(std::wstring value) { write(m_roompass, std::move(value)); }
int CRoomObj::getRoomPort() const { return read(m_roomport); }
void CRoomObj::setRoomPort(int value) { write(m_roomport, value); }
std::wstring CRoomObj::getRoomHost() const { return read(m_roomhost); }
void CRoomObj::setRoomHost(std::wstring value) { write(m_roomhost, std::move(value)); }

// The id set helpers take the data lock themselves. std::mutex is not recursive, so they must not
// be called while that lock is held.
void CRoomObj::insertId(std::set<int>& ids, int id) {
    std::lock_guard<std::mutex> lock(m_dataMutex);
    ids.insert(id);
}

void CRoomObj::eraseId(std::set<int>& ids, int id) {
    std::lock_guard<std::mutex> lock(m_dataMutex);
    ids.erase(id);
}

bool CRoomObj::containsId(const std::set<int>& ids, int id) const {
    std::lock_guard<std::mutex> lock(m_dataMutex);
    return ids.count(id) != 0;
}

std::set<int> CRoomObj::getViceList() const { return read(m_roomvice); }
void CRoomObj::clearViceList() { write(m_roomvice, std::set<int>()); }
void CRoomObj::addVice(int id) { insertId(m_roomvice, id); }
bool CRoomObj::isVice(int id) const { return containsId(m_roomvice, id); }

// std::set keeps its ids in ascending order, so the position counts from the smallest id. For {7,
// 12, 30}, viceAt(1) is 12 and viceAt(3) is 0.
int CRoomObj::viceAt(std::size_t position) const {
    std::lock_guard<std::mutex> lock(m_dataMutex);
    if (position >= m_roomvice.size()) return 0;
    return *std::next(m_roomvice.begin(), static_cast<std::ptrdiff_t>(position));
}

int CRoomObj::getViceAt0() const { return viceAt(0); }
int CRoomObj::getViceAt1() const { return viceAt(1); }
int CRoomObj::getViceAt2() const { return viceAt(2); }
int CRoomObj::getViceAt3() const { return viceAt(3); }
int CRoomObj::getViceAt4() const { return viceAt(4); }
int CRoomObj::getViceAt5() const { return viceAt(5); }
int CRoomObj::getViceAt6() const { return viceAt(6); }
int CRoomObj::getViceAt7() const { return viceAt(7); }

std::set<int> CRoomObj::getBanChatList() const { return read(m_banschat); }
void CRoomObj::addBanChat(int id) { insertId(m_banschat, id); }
void CRoomObj::removeBanChat(int id) { eraseId(m_banschat, id); }
bool CRoomObj::isBanChat(int id) const { return containsId(m_banschat, id); }

std::set<int> CRoomObj::getManagerList() const { return read(m_roommanage); }
void CRoomObj::addManager(int id) { insertId(m_roommanage, id); }
void CRoomObj::removeManager(int id) { eraseId(m_roommanage, id); }
bool CRoomObj::isManager(int id) const { return containsId(m_roommanage, id); }

std::set<int> CRoomObj::getTempManagerList() const { return read(m_tempmanage); }
void CRoomObj::addTempManager(int id) { insertId(m_tempmanage, id); }
void CRoomObj::removeTempManager(int id) { eraseId(m_tempmanage, id); }
bool CRoomObj::isTempManager(int id) const { return containsId(m_tempmanage, id); }

// A null user is never visible, and a user whose online status is false is always visible. The
// remaining users need the host: without one they are hidden. The signed-in user sees himself,
// matched by id. Anyone else is visible when checkUserLimitOn grants kSeeInvisiblePermission over
// him.
bool CRoomObj::isUserVisible(UserPtr user) const {
    if (!user) return false;
    if (!user->getOnlineStatus()) return true;
    const IRoomObjHost* host = m_host.load();
    if (!host) return false;
    UserPtr self = host->getCurrentUser();
    if (self && self->getUserId() == user->getUserId()) return true;
    return host->checkUserLimitOn(kSeeInvisiblePermission, user);
}

// findUser takes and releases the users' lock before any check. The host is loaded once, so every
// role test in one call uses the same host.
bool CRoomObj::isUserRole(int id, int role) const {
    UserPtr user = findUser(id);
    if (!user) return false;
    const IRoomObjHost* host = m_host.load();
    // A depot of 0 never matches, so a user with no pipe level fails roles 0, 6 and 7 without the
    // host being asked.
    auto pipeLevelIs = [&](int type) {
        int depot = user->getUserDepot();
        return host && depot != 0 && host->getPipeLevelType(depot) == type;
    };
    switch (role) {
        case 0:
            return pipeLevelIs(1);
        case 1:
            return id == getOwnerId();
        case 2:
            // Roles 2 to 4 read the user's own flags, not the room's vice, manager and temporary
            // manager id sets.
            return user->isRoomVice();
        case 3:
            return user->isRoomManager();
        case 4:
            return user->isTempManager();
        case 5:
            return host && host->getUserLevelType(user->getUserLevel()) == 2;
        case 6:
            return pipeLevelIs(7);
        case 7:
            return pipeLevelIs(6);
        default:
            return false;
    }
}

// These work only on the passed value: setBit6(0) is 64 and testBit6(64) is 1.
int CRoomObj::testBit0(int flags) const { return TestBit(flags, 0); }
int CRoomObj::setBit0(int flags) const { return SetBit(flags, 0); }
int CRoomObj::testBit1(int flags) const { return TestBit(flags, 1); }
int CRoomObj::setBit1(int flags) const { return SetBit(flags, 1); }
int CRoomObj::testBit2(int flags) const { return TestBit(flags, 2); }
int CRoomObj::setBit2(int flags) const { return SetBit(flags, 2); }
int CRoomObj::testBit3(int flags) const { return TestBit(flags, 3); }
int CRoomObj::setBit3(int flags) const { return SetBit(flags, 3); }
int CRoomObj::testBit4(int flags) const { return TestBit(flags, 4); }
int CRoomObj::setBit4(int flags) const { return SetBit(flags, 4); }
int CRoomObj::testBit5(int flags) const { return TestBit(flags, 5); }
int CRoomObj::setBit5(int flags) const { return SetBit(flags, 5); }
int CRoomObj::testBit6(int flags) const { return TestBit(flags, 6); }
int CRoomObj::setBit6(int flags) const { return SetBit(flags, 6); }

// An empty pointer takes the removal path, so the map never holds a null user.
void CRoomObj::addUser(int id, UserPtr user) {
    if (!user) {
        removeUser(id);
        return;
    }
    std::lock_guard<std::recursive_mutex> lock(m_userMutex);
    // The swap leaves any previous user in the parameter. That user is released when the function
    // returns, after the lock_guard is gone.
    m_users[id].swap(user);
}

void CRoomObj::removeUser(int id) {
    // Declared before the lock, so it is destroyed after the lock is released. The swap moves the
    // map's reference here.
    UserPtr leaving;
    std::lock_guard<std::recursive_mutex> lock(m_userMutex);
    auto found = m_users.find(id);
    if (found == m_users.end()) return;
    leaving.swap(found->second);
    m_users.erase(found);
}

CRoomObj::UserPtr CRoomObj::findUser(int id) const {
    std::lock_guard<std::recursive_mutex> lock(m_userMutex);
    auto found = m_users.find(id);
    // Returns a shared copy, so the user stays alive for the caller even if it is removed from the
    // map next.
    return found == m_users.end() ? UserPtr() : found->second;
}

void CRoomObj::forEachUser(const UserVisitor& visit) const {
    std::lock_guard<std::recursive_mutex> lock(m_userMutex);
    for (const auto& entry : m_users) {
        // The visitor gets a local copy of the pointer, so resetting it cannot change the map. The
        // recursive lock lets the visitor call findUser on the same thread.
        UserPtr user = entry.second;
        visit(user);
    }
}

int CRoomObj::getMicQueueCount() const {
    std::lock_guard<std::recursive_mutex> lock(m_micMutex);
    return static_cast<int>(m_micQueue.size());
}

void CRoomObj::clearMicQueue() {
    // As in removeUser, the swapped-out queue is destroyed only after the lock is released.
    MicQueue leaving;
    std::lock_guard<std::recursive_mutex> lock(m_micMutex);
    leaving.swap(m_micQueue);
}

// Searches by user id, because the key holds the mic order from queueing time, which may differ
// from the user's present one. Dereferencing entry->second relies on addMicQueue never storing a
// null user.
CRoomObj::UserPtr CRoomObj::takeFromMicQueue(int id) {
    for (auto entry = m_micQueue.begin(); entry != m_micQueue.end(); ++entry) {
        if (entry->second->getUserId() == id) {
            UserPtr user = std::move(entry->second);
            m_micQueue.erase(entry);
            return user;
        }
    }
    return UserPtr();
}

void CRoomObj::addMicQueue(int id, UserPtr user) {
    if (!user) return;
    UserPtr replaced;
    // The key is built from the present mic order. Suppose user 5 was queued at (3, 5) and his mic
    // order is now 1: he is taken out and stored at (1, 5), ahead of (2, 9).
    MicKey key(user->getMicOrders(), id);
    std::lock_guard<std::recursive_mutex> lock(m_micMutex);
    // Taking the user out first keeps one entry per user. replaced holds the old pointer until the
    // lock is let go.
    replaced = takeFromMicQueue(id);
    m_micQueue[key] = std::move(user);
}

void CRoomObj::removeMicQueue(int id) {
    UserPtr leaving;
    std::lock_guard<std::recursive_mutex> lock(m_micMutex);
    leaving = takeFromMicQueue(id);
}

CRoomObj::UserPtr CRoomObj::findMicQueue(int id) const {
    std::lock_guard<std::recursive_mutex> lock(m_micMutex);
    for (const auto& entry : m_micQueue) {
        if (entry.second->getUserId() == id) return entry.second;
    }
    return UserPtr();
}

void CRoomObj::forEachMicQueue(const UserVisitor& visit) const {
    std::lock_guard<std::recursive_mutex> lock(m_micMutex);
    for (const auto& entry : m_micQueue) {
        // The walk follows key order: lowest mic order first, then lowest user id.
        UserPtr user = entry.second;
        visit(user);
    }
}
