// The "data" that most requests open with: the signed-in user's id and token.
#pragma once

#include <json/value.h>

#include <string>

namespace webs {

inline Json::Value userRequest(int userid, const std::string& usertoken) {
    Json::Value data(Json::objectValue);
    data["userid"] = userid;
    data["usertoken"] = usertoken;
    return data;
}

}  // namespace webs
