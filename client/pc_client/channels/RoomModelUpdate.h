// Turns the room service's user objects, room object and role lists into the
// shared room and user model.
//
// Every reader takes the whole JSON value first (a member of the wrong JSON
// type throws the library's error before anything is stored); the model is
// written afterwards, through the room's and the users' own locks.
#pragma once

#include <json/value.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CRoomObj;
class CUserObj;
class IChannelHost;

// The members of one user object ("userinfo", an element of "useritems" or
// "micsitems"). No money, score, box, token or password member is read.
struct RoomUserFields {
    RoomUserFields() = default;
    explicit RoomUserFields(const Json::Value& user);

    // Calls the setters in the order the windows expect them; an expiring
    // object hands its texts over instead of copying them.
    void storeInto(CUserObj& user) const&;
    void storeInto(CUserObj& user) &&;

    int carid = 0;
    int userid = 0;
    int userhost = 0;
    int userseks = 0;
    int micstatus = 0;
    int micorders = 0;
    int userlevel = 0;
    int userdepot = 0;
    int userheadid = 0;
    bool isrobot = false;
    bool carstart = false;
    bool openaudio = false;
    bool openvideo = false;
    bool onlinestatus = false;
    std::wstring city;
    std::wstring carname;
    std::wstring username;
    std::wstring province;
    std::wstring birthday;
    std::wstring signature;
    std::wstring userlabel;
    std::wstring userimages;
    std::wstring occupation;
    std::wstring userheadurl;
};

// The members of the room object ("roominfo").
struct RoomInfoFields {
    RoomInfoFields() = default;
    explicit RoomInfoFields(const Json::Value& room);

    void storeInto(CRoomObj& room) const;

    int sitemaleid = 0;
    int sitefemaleid = 0;
    int ownerid = 0;  // "userid"
    int roomid = 0;
    std::wstring roomname;
    std::wstring roomnote;
    std::wstring roomtheme;
    std::wstring roompass;
    std::wstring roompubs;
    std::wstring roomimge;
    int roomattr = 0;
    int isreward = 0;
};

// Every element of an array of user objects; anything but an array gives
// none.
std::vector<RoomUserFields> ReadRoomUsers(const Json::Value& users);
// The ids of a role list; anything but an array gives none.
std::vector<int> ReadIdList(const Json::Value& ids);

// Writes what was read into the signed-in user and the current room of the
// host. A host without a room or a signed-in user leaves that part alone.
class CRoomModelUpdate {
public:
    using UserPtr = std::shared_ptr<CUserObj>;
    using UserSink = std::function<void(UserPtr&)>;

    explicit CRoomModelUpdate(IChannelHost& host);

    // A new user object for another user, with his room roles as the room's
    // sets hold them and his level's name, colour and sort key from the
    // catalogue; handed to `sink` once.
    void addUserFromJson(RoomUserFields fields, const UserSink& sink) const;
    // The same members into the signed-in user; his room roles start afresh
    // from the room's owner id (the owner is a manager).
    void updateSelfFromJson(const RoomUserFields& fields) const;
    void updateRoomFromJson(const RoomInfoFields& fields) const;

    // Add the ids to the room's sets (a vice owner is also a manager) and
    // flag the signed-in user when he is listed.
    void applyRoomViceList(const std::vector<int>& ids) const;
    void applyBanChatList(const std::vector<int>& ids) const;
    void applyRoomManageList(const std::vector<int>& ids) const;
    void applyTempManageList(const std::vector<int>& ids) const;

private:
    IChannelHost& m_host;
};
