// Account settings and password recovery.
#include "webapi/WebsSockt.h"

#include "core/UserObj.h"
#include "webapi/WebsContext.h"

#include <memory>

namespace {

// A password that the client holds for the user. Replies never supply one:
// after a successful change the client keeps what the user typed.
using StorePassword = void (CUserObj::*)(std::wstring);

}  // namespace

void libWebsSockt::requestUserInfoSetting(int roomid, int userid, std::wstring usertoken, int photoid, int gender,
                                          std::wstring nickname, std::wstring birthday, std::wstring country,
                                          std::wstring province, std::wstring city, std::wstring signature,
                                          CodeCallback callback)
{
    Json::Value data(Json::objectValue);
    data["roomid"] = roomid;
    data["userid"] = userid;
    data["gender"] = gender;
    data["photoid"] = photoid;
    data["usertoken"] = ansi(usertoken);
    data["signature"] = utf8(signature);
    data["nickname"] = utf8(nickname);
    data["birthday"] = ansi(birthday);
    data["province"] = utf8(province);
    data["country"] = utf8(country);
    data["city"] = utf8(city);
    exchange("_msg_user_info_setting_req", data, [this, &callback](const Json::Value& reply) -> Completion {
        if (webs::readServiceCode(reply) != 0)
            return {};
        const int replyUserId = webs::readInt(reply, "userid");
        std::shared_ptr<CUserObj> user = m_context.getCurrentUser();
        if (replyUserId != user->getUserId())
            return {};
        // Read everything first; then set only what the reply carries.
        struct Change {
            std::optional<int> seks, headId;
            std::optional<std::wstring> city, name, province, birthday, signature;
        } change;
        auto number = [&reply](const char* name) -> std::optional<int> {
            return webs::hasMember(reply, name) ? std::optional<int>(webs::readInt(reply, name)) : std::nullopt;
        };
        auto text = [&reply](const char* name) -> std::optional<std::wstring> {
            return webs::hasMember(reply, name) ? std::optional<std::wstring>(webs::readText(reply, name))
                                                : std::nullopt;
        };
        change.seks = number("userseks");
        change.headId = number("userheadid");
        change.city = text("city");
        change.name = text("username");
        change.province = text("province");
        change.birthday = text("birthday");
        change.signature = text("signature");
        return [user, change, replyUserId, &callback] {
            if (change.seks)
                user->setUserSeks(*change.seks);
            if (change.headId)
                user->setUserHeadId(*change.headId);
            if (change.city)
                user->setCity(*change.city);
            if (change.name)
                user->setUserName(*change.name);
            if (change.province)
                user->setProvince(*change.province);
            if (change.birthday)
                user->setBirthday(*change.birthday);
            if (change.signature)
                user->setSignature(*change.signature);
            int code = replyUserId;
            callback(code);
        };
    });
}

namespace {

// The reply of a password change: the code whatever its value; on success the
// typed password becomes the user's.
libWebsSockt::Reader passwordReader(IWebsContext& context, StorePassword store, std::wstring typed,
                                    libWebsSockt::CodeCallback& callback)
{
    return [&context, store, typed = std::move(typed), &callback](const Json::Value& reply) -> libWebsSockt::Completion {
        const int code = webs::readServiceCode(reply);
        if (code == 0)
            webs::readInt(reply, "userid");  // not used, but must be a number
        return [&context, store, typed, code, &callback] {
            if (code == 0)
                (context.getCurrentUser().get()->*store)(typed);
            int handed = code;
            callback(handed);
        };
    };
}

}  // namespace

void libWebsSockt::requestUserPassSetting(int userid, std::wstring usertoken, std::wstring oldpwd,
                                          std::wstring newpwd, CodeCallback callback)
{
    Json::Value data(Json::objectValue);
    data["userid"] = userid;
    data["oldpwd"] = ansi(oldpwd);
    data["newpwd"] = ansi(newpwd);
    data["usertoken"] = ansi(usertoken);
    exchange("_msg_user_pass_setting_req", data,
             passwordReader(m_context, &CUserObj::setUserPass, std::move(newpwd), callback));
}

void libWebsSockt::requestBoxPassSetting(int userid, std::wstring usertoken, std::wstring newpwd,
                                         CodeCallback callback)
{
    Json::Value data(Json::objectValue);
    data["userid"] = userid;
    data["newpwd"] = ansi(newpwd);
    data["usertoken"] = ansi(usertoken);
    exchange("_msg_box_pass_setting_req", data,
             passwordReader(m_context, &CUserObj::setUserBoxPass, std::move(newpwd), callback));
}

void libWebsSockt::requestUserPasswdFind(int userid, std::wstring iphone, std::wstring newpwd, CodeCallback callback)
{
    Json::Value data(Json::objectValue);
    data["userid"] = userid;
    data["iphone"] = ansi(iphone);
    data["newpwd"] = ansi(newpwd);
    requestServiceCode("_msg_user_passwd_find_req", data, std::move(callback));
}
