/*
 * Builds the JSON objects that the services' replies share: reply data carrying serviceCode, the
 * room service's user and room objects, and arrays of ids. Each function only reads its arguments
 * and returns a new value.
 */
#include "WorldJson.h"

namespace services {

Json::Value replyData(int serviceCode) {
    Json::Value data(Json::objectValue);
    data["serviceCode"] = serviceCode;
    return data;
}

Json::Value userObject(const Account& account, const Presence& presence) {
    Json::Value user(Json::objectValue);
    user["carid"] = account.carid;
    user["userid"] = account.userid;
    user["userhost"] = account.userhost;
    user["userseks"] = account.userseks;
    user["micstatus"] = presence.micstatus;
    user["micorders"] = presence.micorders;
    user["userlevel"] = account.userlevel;
    user["userdepot"] = account.userdepot;
    user["userheadid"] = account.userheadid;
    user["isrobot"] = false;
    user["carstart"] = account.carstart;
    user["openaudio"] = presence.openaudio;
    user["openvideo"] = presence.openvideo;
    // onlinestatus is filled from presence.invisible.
    user["onlinestatus"] = presence.invisible;
    user["city"] = account.city;
    user["carname"] = account.carname;
    user["username"] = account.username;
    user["province"] = account.province;
    user["birthday"] = account.birthday;
    user["signature"] = account.signature;
    user["userlabel"] = account.userlabel;
    user["userimages"] = account.userimages;
    user["occupation"] = account.occupation;
    user["userheadurl"] = account.userheadurl;
    return user;
}

Json::Value roomObject(const Room& room, int forUser) {
    Json::Value json(Json::objectValue);
    json["sitemaleid"] = room.sitemaleid;
    json["sitefemaleid"] = room.sitefemaleid;
    // The room's owner goes out under the key userid.
    json["userid"] = room.ownerid;
    json["roomid"] = room.roomid;
    json["roomname"] = room.roomname;
    json["roomnote"] = room.roomnote;
    json["roomtheme"] = room.roomtheme;
    // isOwnerOrVice decides for each requesting user, so one room yields different objects for its
    // owner and for a visitor.
    json["roompass"] = room.isOwnerOrVice(forUser) ? room.roompass : std::string();
    json["roompubs"] = room.roompubs;
    json["roomimge"] = room.roomimge;
    json["roomattr"] = room.roomattr;
    json["isreward"] = room.isreward;
    return json;
}

Json::Value idArray(const std::vector<int>& ids) {
    Json::Value array(Json::arrayValue);
    // Keeps the vector's order and its duplicates.
    for (int id : ids) array.append(id);
    return array;
}

// A std::set hands over its ids in ascending order, without duplicates.
Json::Value idArray(const std::set<int>& ids) { return idArray(std::vector<int>(ids.begin(), ids.end())); }

}  // namespace services
