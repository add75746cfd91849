// Account settings and password recovery.
#include "webapi/WebsSockt.h"

#include "model/UserObj.h"
#include "webapi/WebsContext.h"

#include <memory>

namespace {

// A password that the client holds for the user. Replies never supply one:
// after a successful change the client keeps what the user typed.
using StorePassword = void (CUserObj::*)(std::wstring);

}  // namespace

// Texts the user types go in UTF-8 and the token and birthday in the ANSI code page. On success
// the signed-in user takes the reply's values, not the ones sent, and the callback gets the
// reply's userid, which on that path equals the signed-in user's id. A non-zero serviceCode or a
// user-id mismatch means no callback.
void libWebsSockt::requestUserInfoSetting(int roomid, int userid, std::wstring usertoken, int photoid, int gender,
                                          std::wstring nickname, std::wstring birthday, std::wstring country,
                                          std::wstring province, std::wstring city, std::wstring signature,
                                          CodeCallback callback) {
    Json::Value data(Json::objectValue);
    data["roomid"] = roomid;
    data["userid"] = userid;
    data["gender"] = gender;
    data["photoid"] = photoid;
    data["usertoken"] = ansi(usertoken);
    // Signature, nickname, province, country and city are the free texts the service reads as
    // UTF-8.
    data["signature"] = utf8(signature);
    data["nickname"] = utf8(nickname);
    data["birthday"] = ansi(birthday);
    data["province"] = utf8(province);
    data["country"] = utf8(country);
    data["city"] = utf8(city);
    exchange("_msg_user_info_setting_req", data, [this, &callback](const Json::Value& reply) -> Completion {
        if (webs::readServiceCode(reply) != 0) return {};
        // A userid that is not a number throws here, and readReply turns that into no completion,
        // so nothing changes.
        const int replyUserId = webs::readInt(reply, "userid");
        // Read everything first, so that a reply that fails half-way changes
        // nothing; a member left out reads as 0 or empty.
        struct Change {
            int seks, headId;
            std::wstring city, name, province, birthday, signature;
        };
        const Change change{webs::readInt(reply, "userseks"),  webs::readInt(reply, "userheadid"),
                            webs::readText(reply, "city"),     webs::readText(reply, "username"),
                            webs::readText(reply, "province"), webs::readText(reply, "birthday"),
                            webs::readText(reply, "signature")};
        // The completion runs on the calling thread before exchange returns, so referring to
        // `callback` here is valid and the user object is touched only on that thread.
        return [this, change, replyUserId, &callback] {
            // A reply for another user changes nothing.
            std::shared_ptr<CUserObj> user = m_context.getCurrentUser();
            // For example, a reply that leaves userid out reads as 0, so a user signed in as 42 is
            // left as is and no callback runs.
            if (replyUserId != user->getUserId()) return;
            user->setUserSeks(change.seks);
            user->setUserHeadId(change.headId);
            user->setCity(change.city);
            user->setUserName(change.name);
            user->setProvince(change.province);
            user->setBirthday(change.birthday);
            user->setSignature(change.signature);
            // The callback takes int&, so the id is copied into a local first.
            int code = replyUserId;
            callback(code);
        };
    });
}

namespace {

// The reply of a password change: the code whatever its value; on success the
// typed password becomes the user's.
libWebsSockt::Reader passwordReader(IWebsContext& context, StorePassword store, std::wstring typed,
                                    libWebsSockt::CodeCallback& callback) {
    // The context must outlive this object and the callback outlives the exchange, so both are
    // captured by reference; the typed password is captured by value.
    return
        [&context, store, typed = std::move(typed), &callback](const Json::Value& reply) -> libWebsSockt::Completion {
            const int code = webs::readServiceCode(reply);
            // If this member is not a number, the reply fails: the password is not stored and no
            // callback runs.
            if (code == 0) webs::readInt(reply, "userid");  // not used, but must be a number
            return [&context, store, typed, code, &callback] {
                // `store` is setUserPass or setUserBoxPass, and `typed` is the password that was
                // sent.
                if (code == 0) (context.getCurrentUser().get()->*store)(typed);
                int handed = code;
                callback(handed);
            };
        };
}

}  // namespace

// `data` already holds a converted copy of newpwd, so moving newpwd into the reader afterwards
// leaves the body as it is.
void libWebsSockt::requestUserPassSetting(int userid, std::wstring usertoken, std::wstring oldpwd, std::wstring newpwd,
                                          CodeCallback callback) {
    Json::Value data(Json::objectValue);
    data["userid"] = userid;
    data["oldpwd"] = ansi(oldpwd);
    data["newpwd"] = ansi(newpwd);
    data["usertoken"] = ansi(usertoken);
    exchange("_msg_user_pass_setting_req", data,
             passwordReader(m_context, &CUserObj::setUserPass, std::move(newpwd), callback));
}

void libWebsSockt::requestBoxPassSetting(int userid, std::wstring usertoken, std::wstring newpwd,
                                         CodeCallback callback) {
    Json::Value data(Json::objectValue);
    data["userid"] = userid;
    data["newpwd"] = ansi(newpwd);
    data["usertoken"] = ansi(usertoken);
    exchange("_msg_box_pass_setting_req", data,
             passwordReader(m_context, &CUserObj::setUserBoxPass, std::move(newpwd), callback));
}

// This needs no token, and the code is handed back whatever its value. Unlike the two password
// changes, nothing is stored on success.
void libWebsSockt::requestUserPasswdFind(int userid, std::wstring iphone, std::wstring newpwd, CodeCallback callback) {
    Json::Value data(Json::objectValue);
    data["userid"] = userid;
    data["iphone"] = ansi(iphone);
    data["newpwd"] = ansi(newpwd);
    requestServiceCode("_msg_user_passwd_find_req", data, std::move(callback));
}
