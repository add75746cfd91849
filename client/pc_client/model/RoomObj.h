// The room the signed-in user is in: the room's data, its users by id, the
// mic queue and the id sets of vice owners, chat bans, managers and
// temporary managers.
//
// The room channel's thread writes it while the UI thread reads and writes
// it. The users map and the mic queue each have a recursive mutex, so that a
// walk's callback may call the model again on the same thread; the room's
// numbers, texts and id sets share a third lock. Every operation holds one
// lock at a time for its own duration, and users leave the model (and may be
// destroyed) outside any lock.
//
// The mic queue is ordered by each user's mic order at the time he was
// queued, then by user id, so that users with equal mic orders all stay in
// the queue.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>

class CUserObj;
class IRoomObjHost;

class CRoomObj {
public:
    using UserPtr = std::shared_ptr<CUserObj>;
    using UserVisitor = std::function<void(UserPtr&)>;

    CRoomObj();
    virtual ~CRoomObj();
    CRoomObj(const CRoomObj&) = delete;
    CRoomObj& operator=(const CRoomObj&) = delete;

    // Every number to 0, every text to empty, every map and set emptied.
    void reset();

    // The source of the signed-in user, the permission check and the level
    // catalogues; without one, invisible users are hidden and the level
    // roles never hold. The host must outlive the model or be detached.
    void setHost(const IRoomObjHost* host);

    virtual int getOwnerId() const;
    virtual void setOwnerId(int value);
    virtual int getBarsId() const;
    virtual void setBarsId(int value);
    virtual int getNavsId() const;
    virtual void setNavsId(int value);
    virtual int getRoomId() const;
    virtual void setRoomId(int value);
    virtual int getSiteMaleId() const;
    virtual void setSiteMaleId(int value);
    virtual int getSiteFemaleId() const;
    virtual void setSiteFemaleId(int value);
    virtual int getRoomAttr() const;
    virtual void setRoomAttr(int value);
    virtual int getIsReward() const;
    virtual void setIsReward(int value);
    virtual std::wstring getRoomName() const;
    virtual void setRoomName(std::wstring value);
    virtual std::wstring getRoomNote() const;
    virtual void setRoomNote(std::wstring value);
    virtual std::wstring getRoomTheme() const;
    virtual void setRoomTheme(std::wstring value);
    virtual std::wstring getRoomPubs() const;
    virtual void setRoomPubs(std::wstring value);
    virtual std::wstring getRoomImge() const;
    virtual void setRoomImge(std::wstring value);
    virtual std::wstring getRoomPass() const;
    virtual void setRoomPass(std::wstring value);
    virtual int getRoomPort() const;
    virtual void setRoomPort(int value);
    virtual std::wstring getRoomHost() const;
    virtual void setRoomHost(std::wstring value);

    virtual std::set<int> getViceList() const;
    virtual void clearViceList();
    virtual void addVice(int id);
    // The vice owner at that position in ascending id order; 0 past the end.
    virtual int getViceAt0() const;
    virtual int getViceAt1() const;
    virtual int getViceAt2() const;
    virtual int getViceAt3() const;
    virtual int getViceAt4() const;
    virtual int getViceAt5() const;
    virtual int getViceAt6() const;
    virtual int getViceAt7() const;
    virtual bool isVice(int id) const;

    virtual std::set<int> getBanChatList() const;
    virtual void addBanChat(int id);
    virtual void removeBanChat(int id);
    virtual bool isBanChat(int id) const;

    virtual std::set<int> getManagerList() const;
    virtual void addManager(int id);
    virtual void removeManager(int id);
    virtual bool isManager(int id) const;

    virtual std::set<int> getTempManagerList() const;
    virtual void addTempManager(int id);
    virtual void removeTempManager(int id);
    virtual bool isTempManager(int id) const;

    // False only for a user who entered invisibly, unless he is the
    // signed-in user or the signed-in user holds permission 18 over him.
    virtual bool isUserVisible(UserPtr user) const;
    // Roles: 0 pipe level of type 1, 1 owner, 2 vice owner, 3 manager,
    // 4 temporary manager, 5 user level of type 2, 6 pipe level of type 7,
    // 7 pipe level of type 6. False for a user not in the room.
    virtual bool isUserRole(int id, int role) const;

    // Bit N of a room attribute value; the object is untouched.
    virtual int testBit0(int flags) const;
    virtual int setBit0(int flags) const;
    virtual int testBit1(int flags) const;
    virtual int setBit1(int flags) const;
    virtual int testBit2(int flags) const;
    virtual int setBit2(int flags) const;
    virtual int testBit3(int flags) const;
    virtual int setBit3(int flags) const;
    virtual int testBit4(int flags) const;
    virtual int setBit4(int flags) const;
    virtual int testBit5(int flags) const;
    virtual int setBit5(int flags) const;
    virtual int testBit6(int flags) const;
    virtual int setBit6(int flags) const;

    // Stores the user under the id, replacing a user stored there; an empty
    // pointer only removes.
    virtual void addUser(int id, UserPtr user);
    virtual void removeUser(int id);
    virtual UserPtr findUser(int id) const;
    // Calls `visit` for every user in ascending id order, under the users'
    // lock; `visit` must not add or remove users.
    virtual void forEachUser(const UserVisitor& visit) const;

    virtual int getMicQueueCount() const;
    virtual void clearMicQueue();
    // Queues the user (again) at the place of his present mic order; an
    // empty pointer is not queued.
    virtual void addMicQueue(int id, UserPtr user);
    virtual void removeMicQueue(int id);
    virtual UserPtr findMicQueue(int id) const;
    // Calls `visit` for every queued user in queue order, under the queue's
    // lock; `visit` must not add or remove queued users.
    virtual void forEachMicQueue(const UserVisitor& visit) const;

private:
    // Place in the mic queue: the mic order when queued, then the user id.
    using MicKey = std::pair<int, int>;
    using MicQueue = std::map<MicKey, UserPtr>;

    template <typename T>
    T read(const T& field) const {
        std::lock_guard<std::mutex> lock(m_dataMutex);
        return field;
    }
    template <typename T>
    void write(T& field, T value) {
        std::lock_guard<std::mutex> lock(m_dataMutex);
        field = std::move(value);
    }
    void insertId(std::set<int>& ids, int id);
    void eraseId(std::set<int>& ids, int id);
    bool containsId(const std::set<int>& ids, int id) const;
    int viceAt(std::size_t position) const;
    // Takes the user with that id out of the queue; the caller holds the
    // queue's lock.
    UserPtr takeFromMicQueue(int id);

    std::atomic<const IRoomObjHost*> m_host{nullptr};

    mutable std::mutex m_dataMutex;
    int m_roomport{};
    int m_ownerid{};
    int m_barsid{};
    int m_navsid{};
    int m_roomid{};
    int m_roomattr{};
    int m_isreward{};
    int m_sitemaleid{};
    int m_sitefemaleid{};
    std::wstring m_roomhost;
    std::wstring m_roomname;
    std::wstring m_roomnote;
    std::wstring m_roompass;
    std::wstring m_roomtheme;
    std::wstring m_roompubs;
    std::wstring m_roomimge;
    std::set<int> m_banschat;
    std::set<int> m_roommanage;
    std::set<int> m_tempmanage;
    std::set<int> m_roomvice;

    mutable std::recursive_mutex m_userMutex;
    std::map<int, UserPtr> m_users;

    mutable std::recursive_mutex m_micMutex;
    MicQueue m_micQueue;
};
