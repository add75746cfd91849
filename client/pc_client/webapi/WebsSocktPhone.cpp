// Changing and binding the signed-in user's phone number.
#include "webapi/WebsSockt.h"

#include "model/UserObj.h"
#include "webapi/UserRequest.h"
#include "webapi/WebsContext.h"

#include <optional>

namespace {

// The number that the reply names becomes the user's only when the service
// took it: a refused change leaves the number he has.
libWebsSockt::Reader phoneReader(IWebsContext& context, libWebsSockt::CodeCallback& callback) {
    return [&context, &callback](const Json::Value& reply) -> libWebsSockt::Completion {
        const int code = webs::readServiceCode(reply);
        std::optional<std::wstring> phone;
        if (webs::hasMember(reply, "newphone")) phone = webs::readText(reply, "newphone");
        return [&context, &callback, code, phone] {
            if (code == 0 && phone) context.getCurrentUser()->setUserMobile(*phone);
            int handed = code;
            callback(handed);
        };
    };
}

Json::Value phoneRequest(int userid, const std::string& usertoken, const std::string& newphone) {
    Json::Value data = webs::userRequest(userid, usertoken);
    data["newphone"] = newphone;
    return data;
}

}  // namespace

void libWebsSockt::requestUserPhoneSetting(int userid, std::wstring usertoken, std::wstring newphone,
                                           CodeCallback callback) {
    exchange("_msg_user_phone_setting_req", phoneRequest(userid, ansi(usertoken), ansi(newphone)),
             phoneReader(m_context, callback));
}

void libWebsSockt::requestUserPhoneBinding(int userid, std::wstring usertoken, std::wstring newphone,
                                           CodeCallback callback) {
    exchange("_msg_user_phone_binding_req", phoneRequest(userid, ansi(usertoken), ansi(newphone)),
             phoneReader(m_context, callback));
}
