// One user: the signed-in user, or a user of the current room.
//
// Shared by pointer between the room model and the windows. The channel
// threads write it while the UI thread reads it, so every field is read and
// written under the object's own lock; strings are copied out, never handed
// out by reference. The two passwords are wiped from memory when they are
// replaced or reset.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>

// Held through std::shared_ptr by the room model and the windows; the virtual destructor lets an
// object of a derived type be released through a CUserObj pointer.
class CUserObj {
public:
    CUserObj();
    virtual ~CUserObj();
    // No copy or assignment: std::mutex has neither, and a copy would have its own lock and drift
    // apart from the object the other threads keep updating, so the user is shared by pointer
    // instead.
    CUserObj(const CUserObj&) = delete;
    CUserObj& operator=(const CUserObj&) = delete;

    // Every number and flag to 0, every text to empty.
    void reset();

    // Every getter returns by value, so no caller can hold a reference into a field that another
    // thread may change a moment later.
    virtual int getSort() const;
    virtual void setSort(int value);
    virtual int getCarId() const;
    virtual void setCarId(int value);
    virtual int getUserId() const;
    virtual void setUserId(int value);
    virtual int getUserSeks() const;
    virtual void setUserSeks(int value);
    // CRoomObj's role check passes this level to the host's user-level type table, and role 5 asks
    // for type 2; level 9 mapped to type 2 qualifies, and level 1 mapped to type 0 does not.
    virtual int getUserLevel() const;
    virtual void setUserLevel(int value);
    virtual int getUserHost() const;
    virtual void setUserHost(int value);
    // CRoomObj's role check passes this value to the host's pipe-level type table: type 1 gives
    // role 0, type 7 gives role 6 and type 6 gives role 7.
    virtual int getUserDepot() const;
    virtual void setUserDepot(int value);
    virtual int getUserHeadId() const;
    virtual void setUserHeadId(int value);
    virtual int getMicStatus() const;
    virtual void setMicStatus(int value);
    // CRoomObj's mic queue places a user by this value when the user is queued, smaller first,
    // with equal values ordered by user id; changing the value while queued does not move the
    // user.
    virtual int getMicOrders() const;
    virtual void setMicOrders(int value);
    virtual bool isOpenAudio() const;
    virtual void setOpenAudio(bool value);
    virtual bool isOpenVideo() const;
    virtual void setOpenVideo(bool value);
    virtual bool isRoomAdmin() const;
    virtual void setRoomAdmin(bool value);
    virtual int64_t getBoxsMoney() const;
    virtual void setBoxsMoney(int64_t value);
    virtual int64_t getBoxsValue() const;
    virtual void setBoxsValue(int64_t value);
    virtual int64_t getBoxsMinute() const;
    virtual void setBoxsMinute(int64_t value);
    virtual int64_t getUserMoney() const;
    virtual void setUserMoney(int64_t value);
    virtual int64_t getUserValue() const;
    virtual void setUserValue(int64_t value);
    virtual int64_t getUserMinute() const;
    virtual void setUserMinute(int64_t value);
    virtual int getBoxzNumber() const;
    virtual void setBoxzNumber(int value);
    virtual int getLoginType() const;
    virtual void setLoginType(int value);
    virtual std::wstring getLevelColor() const;
    // Text setters take their argument by value, so a caller that passes a temporary or
    // std::move's a string hands it over without a copy at the call.
    virtual void setLevelColor(std::wstring value);
    virtual std::wstring getCarName() const;
    virtual void setCarName(std::wstring value);
    virtual std::wstring getUserName() const;
    virtual void setUserName(std::wstring value);
    virtual std::wstring getLevelName() const;
    virtual void setLevelName(std::wstring value);
    virtual std::wstring getDepotName() const;
    virtual void setDepotName(std::wstring value);
    virtual std::wstring getUserToken() const;
    virtual void setUserToken(std::wstring value);
    // Returns a copy of the secret; the caller's copy is a separate string and is not wiped when
    // the field is later replaced or reset.
    virtual std::wstring getUserBoxPass() const;
    virtual void setUserBoxPass(std::wstring value);
    virtual std::wstring getUserPass() const;
    // The lowercase hex MD5 of the text's UTF-8 bytes; with flag 0 the text
    // itself, which is what the service's web pages expect for login type 0.
    virtual std::wstring md5Hex(std::wstring text, int flag) const;
    virtual void setUserPass(std::wstring value);
    virtual std::wstring getUserMobile() const;
    virtual void setUserMobile(std::wstring value);
    virtual std::wstring getUserHeadUrl() const;
    virtual void setUserHeadUrl(std::wstring value);
    virtual std::wstring getUserImages() const;
    virtual void setUserImages(std::wstring value);
    virtual std::wstring getUserLabel() const;
    virtual void setUserLabel(std::wstring value);
    virtual std::wstring getCity() const;
    virtual void setCity(std::wstring value);
    virtual std::wstring getProvince() const;
    virtual void setProvince(std::wstring value);
    virtual std::wstring getBirthday() const;
    virtual void setBirthday(std::wstring value);
    virtual std::wstring getSignature() const;
    virtual void setSignature(std::wstring value);
    virtual std::wstring getOccupation() const;
    virtual void setOccupation(std::wstring value);
    virtual bool isRobot() const;
    virtual void setRobot(bool value);
    virtual bool isBanChat() const;
    virtual void setBanChat(bool value);
    // Answer chat addressed to the user with the saved automatic reply.
    virtual bool isAutoReply() const;
    virtual void setAutoReply(bool value);
    virtual bool isCarStart() const;
    virtual void setCarStart(bool value);
    // CRoomObj's role check reads this flag for role 2; setting it on the user is enough, without
    // the id being in the room's vice set.
    virtual bool isRoomVice() const;
    virtual void setRoomVice(bool value);
    // Role 3 comes from this flag alone; a user with only the temporary-manager flag is not role
    // 3.
    virtual bool isRoomManager() const;
    virtual void setRoomManager(bool value);
    virtual bool isTempManager() const;
    virtual void setTempManager(bool value);
    // The room tests store true here to mark a user invisible; CRoomObj then hides that user
    // except from the user himself or a holder of permission 18.
    virtual bool getOnlineStatus() const;
    virtual void setOnlineStatus(bool value);
    virtual int getUserAttr() const;
    virtual void setUserAttr(int value);

    // Display-option bits of a flags value (userattr); the object is untouched.
    virtual int testBit0(int flags) const;
    virtual int setBit0(int flags) const;
    virtual int clearBit0(int flags) const;
    virtual int testBit1(int flags) const;
    virtual int setBit1(int flags) const;
    virtual int clearBit1(int flags) const;
    virtual int testBit2(int flags) const;
    virtual int setBit2(int flags) const;
    virtual int clearBit2(int flags) const;
    virtual int testBit3(int flags) const;
    virtual int setBit3(int flags) const;
    virtual int clearBit3(int flags) const;
    virtual int testBit4(int flags) const;
    virtual int setBit4(int flags) const;
    virtual int clearBit4(int flags) const;
    virtual int testBit5(int flags) const;
    virtual int setBit5(int flags) const;
    virtual int clearBit5(int flags) const;
    virtual int testBit6(int flags) const;
    virtual int setBit6(int flags) const;
    virtual int clearBit6(int flags) const;
    virtual int testBit7(int flags) const;
    virtual int setBit7(int flags) const;
    virtual int clearBit7(int flags) const;
    virtual int testBit8(int flags) const;
    virtual int setBit8(int flags) const;
    virtual int clearBit8(int flags) const;
    virtual int testBit9(int flags) const;
    virtual int setBit9(int flags) const;
    virtual int clearBit9(int flags) const;
    virtual int testBit10(int flags) const;
    virtual int setBit10(int flags) const;
    virtual int clearBit10(int flags) const;
    virtual int testBit11(int flags) const;
    virtual int setBit11(int flags) const;
    virtual int clearBit11(int flags) const;

private:
    // Locks for one field per call and returns a copy, so the value handed out is whole even if
    // another thread writes it right after; two separate calls may still see fields from different
    // updates.
    template <typename T>
    T read(const T& field) const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return field;
    }
    // Moves the value into the field while the lock is held, so a string's buffer changes hands
    // inside the locked region and a reader never sees a half-done assignment.
    template <typename T>
    void write(T& field, T value) {
        std::lock_guard<std::mutex> lock(m_mutex);
        field = std::move(value);
    }
    void replaceSecret(std::wstring& field, std::wstring value);

    // Mutable so the const getters can lock it. It is a plain std::mutex, so code already holding
    // it must not call read or write again, since that would lock it twice.
    mutable std::mutex m_mutex;
    int m_sort{};
    int m_carid{};
    int m_userid{};
    int m_userseks{};
    int m_userhost{};
    int m_micstatus{};
    int m_micorders{};
    int m_userlevel{};
    int m_userdepot{};
    int m_userheadid{};
    int m_boxznumber{};
    int m_logintype{};
    int64_t m_boxsmoney{};
    int64_t m_usermoney{};
    int64_t m_boxsvalue{};
    int64_t m_uservalue{};
    int64_t m_boxsminute{};
    int64_t m_userminute{};
    std::wstring m_carname;
    std::wstring m_username;
    std::wstring m_levelname;
    std::wstring m_depotname;
    std::wstring m_usertoken;
    std::wstring m_userlabel;
    std::wstring m_userboxpass;
    std::wstring m_userimages;
    std::wstring m_userpass;
    std::wstring m_usermobile;
    std::wstring m_userheadurl;
    std::wstring m_city;
    std::wstring m_levelcolor;
    std::wstring m_province;
    std::wstring m_birthday;
    std::wstring m_signature;
    std::wstring m_occupation;
    bool m_isrobot{};
    bool m_banchat{};
    bool m_autoreply{};
    bool m_roomvice{};
    bool m_carstart{};
    bool m_openaudio{};
    bool m_openvideo{};
    bool m_roomadmin{};
    bool m_roommanager{};
    bool m_tempmanager{};
    bool m_onlinestatus{};
    int m_userattr{};
};
