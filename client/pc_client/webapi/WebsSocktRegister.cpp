// The SMS verification code and the registration of a new account.
#include "webapi/WebsSockt.h"

#include <algorithm>

namespace {

// Pairs each reply member name with the _msg_phone_code_resp field it fills; recordReader reads
// the reply through this table.
const webs::Fields<_msg_phone_code_resp> kPhoneCode = {
    {"seconds", &_msg_phone_code_resp::seconds},
    {"smscode", &_msg_phone_code_resp::smscode},
    {"codetoken", &_msg_phone_code_resp::codetoken},
};

}  // namespace

// Only the phone id goes out; seconds, smscode and codetoken come back in the record handed to the
// callback.
void libWebsSockt::requestPhoneCode(std::wstring phoneid, RecordCallback<_msg_phone_code_resp> callback) {
    Json::Value data(Json::objectValue);
    data["phoneid"] = ansi(phoneid);
    exchange("_msg_phone_code_req", data, recordReader(kPhoneCode, std::move(callback)));
}

void libWebsSockt::requestUserRegister(int seks, int code, std::wstring phoneid, std::wstring passwd,
                                       std::wstring codetoken, RegisterCallback callback) {
    Json::Value data(Json::objectValue);
    data["seks"] = seks;
    data["code"] = code;
    data["passwd"] = ansi(passwd);
    data["phoneid"] = ansi(phoneid);
    data["codetoken"] = ansi(codetoken);
    // The reader reduces the reply to a code and an id and returns a Completion, so the callback
    // runs from that Completion rather than while the reply is parsed.
    exchange("_msg_user_register_req", data, [&passwd, &callback](const Json::Value& reply) -> Completion {
        int serviceCode = webs::readServiceCode(reply);
        int userid = 0;
        if (serviceCode == 0) {
            userid = webs::readInt(reply, "userid");
            // A zero code with a userid of 0 or less becomes kRegisterWithoutAccount:
            // {"serviceCode":0,"userid":0} reaches the callback as that code with id 0, never as a
            // success.
            if (userid <= 0) serviceCode = kRegisterWithoutAccount;
        }
        // The reply's own "passwd" is not taken: the account's password is
        // the one the user chose and sent.
        return [serviceCode, userid, &passwd, &callback] {
            // On any nonzero code, kRegisterWithoutAccount included, the callback gets an empty
            // password and id 0 beside the code.
            std::wstring password = serviceCode == 0 ? passwd : std::wstring();
            int handedId = serviceCode == 0 ? userid : 0;
            int handedCode = serviceCode;
            callback(password, handedId, handedCode);
            // The copy given to the callback is zeroed once the callback returns, so the password
            // does not linger in this buffer.
            std::fill(password.begin(), password.end(), L'\0');
        };
    });
}
