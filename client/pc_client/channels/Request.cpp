/*
 * Turns program text into ANSI or UTF-8 JSON text members and wraps a type with its data into
 * request text.
 */
#include "channels/Request.h"

#include "channels/StyledJson.h"
#include "platform/win/TextCodec.h"

Json::Value AnsiText(std::wstring_view text) {
    const std::string ansi = win::WideToAnsi(text);
    return Json::Value(std::string(ansi.c_str()));
}

Json::Value Utf8Text(std::wstring_view text) {
    // Going through AnsiText applies its cut at the first NUL before the text is encoded as UTF-8.
    const std::string ansi = AnsiText(text).asString();
    return Json::Value(win::WideToUtf8(win::AnsiToWide(ansi)));
}

std::string WriteRequest(const std::string& type, const Json::Value& data) {
    Json::Value root;
    root["type"] = type;
    root["data"] = data;
    return WriteStyledJson(root);
}
