// Received messages as the peer may send them: envelope split, dispatch by
// type and member reads of every JSON type must drop bad input quietly.
#include "channels/Envelope.h"
#include "channels/SocketChannel.h"

#include <json/writer.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace {

class FuzzChannel : public CSocketChannel {
public:
    FuzzChannel() {
        m_dispatcher.add("_msg_a_resp", [](const Json::Value& data) {
            volatile int code = data["serviceCode"].asInt();
            volatile long long money = data["usermoney"].asInt64();
            const std::string name = data["username"].asString();
            volatile bool flag = data["flag"].asBool();
            const Json::Value& items = data["items"];
            for (Json::ArrayIndex i = 0; items.isArray() && i < items.size(); ++i)
                code = code + items[i]["userid"].asInt();
            (void)code;
            (void)money;
            (void)flag;
        });
        m_dispatcher.add("_msg_b_resp", [](const Json::Value& data) {
            Json::Value again;
            ParseJsonText(Json::FastWriter().write(data["items"]), again);
        });
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    static FuzzChannel channel;
    const std::string text(reinterpret_cast<const char*>(bytes), size);
    channel.onMessage(text);
    return 0;
}

// The address sanitizer keeps every distinct allocation and free stack for
// the whole run. The JSON reader recurses once per nesting level, so nested
// input in ever new shapes makes ever new stacks and the run grows without
// bound; stacks of two frames keep that record small.
extern "C" const char* __asan_default_options() { return "malloc_context_size=2"; }
