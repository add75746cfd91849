#include "webapi/WebsSockt.h"

#include "channels/Envelope.h"
#include "channels/StyledJson.h"
#include "platform/win/Memory.h"
#include "platform/win/TextCodec.h"
#include "platform/win/WaitAside.h"
#include "webapi/WebsContext.h"

namespace {

// From this length on, the memory a reply took is given back once it is read.
constexpr size_t kLongReplyBytes = 1024 * 1024;

// Request bodies carry passwords; nothing of them stays in freed memory.
void wipe(std::string& text) {
    volatile char* bytes = text.data();
    for (size_t i = 0; i < text.size(); ++i) bytes[i] = 0;
}

// The reply is read once: its texts are UTF-8, which is also the ANSI code
// page the texts are handled in.
libWebsSockt::Completion readReply(const std::string& reply, const libWebsSockt::Reader& read) {
    Json::Value envelope;
    if (!ParseJsonText(reply, envelope) || !envelope.isObject()) return {};
    Json::Value data;
    data.swap(envelope["data"]);
    if (!data.isObject() && !data.isNull()) return {};
    try {
        return read(data);
    } catch (const webs::ReplyError&) {
        return {};
    } catch (const Json::Exception&) {
        return {};
    }
}

}  // namespace

libWebsSockt::libWebsSockt(IWebsContext& context) : m_context(context) {}

bool libWebsSockt::setWindow(win::HWND window) {
    m_window = window;
    return true;
}

void libWebsSockt::setTransferLimits(webs::TransferLimits limits) { m_limits = limits; }

std::string libWebsSockt::transfer(const std::string& url, const std::string& body) {
    return webs::PostJson(url, body, m_limits);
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
    std::string body = WriteStyledJson(document);
    Completion completion;
    // The transfer and the reading of its reply run aside: neither a slow
    // service nor a long reply holds the windows still.
    win::RunAside([&] {
        size_t replyBytes = 0;
        {
            const std::string reply = transfer(url, body);
            wipe(body);
            replyBytes = reply.size();
            completion = readReply(reply, read);
        }
        // A long reply's parsed tree, freed on this thread, would otherwise
        // stay with its heap while the list it made is shown.
        if (replyBytes > kLongReplyBytes) win::ReleaseFreeMemory();
    });
    // Effects and the callback run here, once the reply has been read whole,
    // so a reply that fails half-way changes nothing.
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
