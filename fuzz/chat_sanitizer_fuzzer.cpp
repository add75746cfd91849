// Chat content from peers through the sanitiser, as a chat line and as a
// horn: what comes out parses back to itself, and every tag in it is one of
// those the client writes itself.
#include "chat/ChatSanitizer.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

bool OnlyKeptTags(std::string_view html, EChatMarkup kind) {
    static constexpr std::string_view kKept[] = {"<b>",
                                                 "</b>",
                                                 "<i>",
                                                 "</i>",
                                                 "<u>",
                                                 "</u>",
                                                 "<font style=\"",
                                                 "</font>",
                                                 "<img src='{FACE}",
                                                 "<img src='{EMOTION_PATH}"};
    for (size_t at = html.find('<'); at != std::string_view::npos; at = html.find('<', at + 1)) {
        std::string_view rest = html.substr(at);
        bool kept = false;
        for (std::string_view tag : kKept) kept = kept || rest.starts_with(tag);
        if (kind == EChatMarkup::Horn)
            kept = kept || rest.starts_with("<a href=\"tryroom://") || rest.starts_with("</a>");
        if (!kept) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    for (EChatMarkup kind : {EChatMarkup::Chat, EChatMarkup::Horn}) {
        const std::string once = SanitizeChatHtml(input, kind);
        if (SanitizeChatHtml(once, kind) != once || !OnlyKeptTags(once, kind)) std::abort();
    }
    return 0;
}
