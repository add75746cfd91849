#include "webapi/WebsSockt.h"

#include "channels/Envelope.h"
#include "channels/StyledJson.h"
#include "platform/win/TextCodec.h"
#include "platform/win/WaitAside.h"
#include "webapi/WebsContext.h"

namespace {

// Request bodies carry passwords; nothing of them stays in freed memory.
void wipe(std::string& text) {
    volatile char* bytes = text.data();
    for (size_t i = 0; i < text.size(); ++i) bytes[i] = 0;
}

}  // namespace

libWebsSockt::libWebsSockt(IWebsContext& context) : m_context(context) {}

bool libWebsSockt::setWindow(win::HWND window) {
    m_window = window;
    return true;
}

void libWebsSockt::setTransferLimits(webs::TransferLimits limits) { m_limits = limits; }

void libWebsSockt::post(std::string url, std::string body, ReplyHandler handler) {
    std::string reply = transfer(url, body);
    wipe(body);
    // The reply is read once: its texts are UTF-8, which is also the ANSI
    // code page the texts are handled in.
    Json::Value envelope;
    if (!ParseJsonText(reply, envelope) || !envelope.isObject()) return;
    Json::Value data;
    data.swap(envelope["data"]);
    if (!data.isObject() && !data.isNull()) return;
    handler(std::move(data));
}

// The transfer runs aside: a slow service never holds the windows still,
// and the reply is read, and its callback run, before the request returns.
std::string libWebsSockt::transfer(const std::string& url, const std::string& body) {
    std::string reply;
    win::RunAside([&] { reply = webs::PostJson(url, body, m_limits); });
    return reply;
}

void libWebsSockt::exchange(const char* type, const Json::Value& data, const Reader& read) {
    const std::string url = ansi(m_context.getAppUrl());
    if (url.empty()) return;
    Json::Value document(Json::objectValue);
    document["type"] = type;
    document["data"] = data;
    postDocument(url, document, read);
}

void libWebsSockt::postDocument(const std::string& url, const Json::Value& document, const Reader& read) {
    Completion completion;
    post(url, WriteStyledJson(document), [&](Json::Value reply) {
        try {
            completion = read(reply);
        } catch (const webs::ReplyError&) {
            completion = nullptr;
        } catch (const Json::Exception&) {
            completion = nullptr;
        }
    });
    // Effects and the callback run once the reply has been read whole, so a
    // reply that fails half-way changes nothing.
    if (completion) completion();
}

std::string libWebsSockt::ansi(const std::wstring& text) { return win::WideToAnsi(text); }

std::string libWebsSockt::utf8(const std::wstring& text) { return win::WideToUtf8(text); }

void libWebsSockt::requestServiceCode(const char* type, const Json::Value& data, CodeCallback callback) {
    exchange(type, data, [&callback](const Json::Value& reply) -> Completion {
        const int code = webs::readServiceCode(reply);
        return [code, &callback] {
            int handed = code;
            callback(handed);
        };
    });
}
