// 1,000 chat pushes as the room service sends them: through the room
// dispatcher (parse, result record), the chat renderer (template, values,
// sanitiser) and into a chat pane held at the room's cap of 350 blocks.
// Prints the time per line of each stage, and the sanitiser against a bare
// gumbo parse of the same content.
#include "channels/ChannelMessages.h"
#include "channels/ChannelRecords.h"
#include "channels/tests/RoomDispatchWorld.h"
#include "chat/AppChatMessage.h"
#include "chat/ChatSanitizer.h"
#include "core/AppContext.h"
#include "files/AppRoute.h"
#include "platform/win/TextCodec.h"
#include "ChatPaneBench.h"

#include <gumbo.h>

#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

namespace {

// Each timed stage handles these 1,000 lines, and every figure printed below is divided by this
// count.
constexpr int kLines = 1000;
// BestOf keeps the shortest thread CPU time of these five rounds.
constexpr int kRounds = 5;
// Pushes cycle over senders 2000 to 2049, the same ids main adds to the room, so every rendered
// line finds its sender.
constexpr int kSenders = 50;

// What the client's chat input writes: the font, the text, an emoticon.
std::string Content(int i) {
    return "<font style=\"font-family:WenQuanYi Micro Hei;font-size:12pt;color:#C00000\"><b>第 " + std::to_string(i) +
           " 条消息 hello everybody</b><img src='{FACE}" + std::to_string(1 + i % 7) + ".gif'/></font>";
}

// Builds the JSON text of push i as the dispatcher receives it, so the dispatch stage times the
// parse as well as the record.
std::string PushText(int i) {
    Json::Value push;
    push["serviceCode"] = 0;
    push["roomid"] = RoomDispatchWorld::kRoomId;
    push["fromid"] = 2000 + i % kSenders;
    push["fromlevel"] = 5;
    push["fromdepot"] = 2;
    push["fromname"] = "用户" + std::to_string(i % kSenders);
    push["toid"] = 0;
    push["msgtype"] = 0;
    push["content"] = Content(i);
    return push.toStyledString();
}

}  // namespace

int main() {
    const std::string root = CORVINA_ROOT_DIR;
    CAppContext context;
    // Using the dispatch world's room and self ids keeps the dispatched records in this room.
    OpenBenchRoom(context, root, RoomDispatchWorld::kRoomId, RoomDispatchWorld::kSelfId);
    for (int id = 2000; id < 2000 + kSenders; ++id) AddBenchUser(context, id, L"用户" + std::to_wstring(id - 2000), 5);
    LineSink sink;
    CAppChatMessage chat(context);
    chat.setPaneSink(&sink);

    std::vector<std::string> pushes;
    for (int i = 0; i < kLines; ++i) pushes.push_back(PushText(i));
    RoomDispatchWorld world;

    std::vector<std::unique_ptr<_tagChatMsgResp>> records;
    // Clearing records each round leaves exactly the last round's 1,000 records, which the render
    // stage and the exit check use.
    const double dispatch = BestOf(kRounds, [&] {
        records.clear();
        for (const std::string& text : pushes) {
            world.feed("_msg_chat_msg_resp", text);
            // Take moves each posted record out, and clearing posted keeps the next push from
            // taking it again.
            for (PostedRoomResult& posted : world.posted) records.push_back(posted.payload.Take<_tagChatMsgResp>());
            world.posted.clear();
        }
    });
    const double render = BestOf(kRounds, [&] {
        // Cleared each round, so the sink ends holding one line per record for the pane stage.
        sink.lines.clear();
        for (const auto& record : records) chat.showChatMessage(*record);
    });
    std::vector<std::string> contents;
    for (int i = 0; i < kLines; ++i) contents.push_back(Content(i));
    // Sizes from both parse stages add into kept, which is printed, so their results stay in use.
    size_t kept = 0;
    const double sanitise = BestOf(kRounds, [&] {
        for (const std::string& content : contents) kept += SanitizeChatHtml(content).size();
    });
    const double bareParse = BestOf(kRounds, [&] {
        for (const std::string& content : contents) {
            GumboOptions options = kGumboDefaultOptions;
            // A body-context fragment parse of the same content, so this stage times parsing alone
            // for the ratio.
            options.fragment_context = GUMBO_TAG_BODY;
            GumboOutput* output = gumbo_parse_with_options(&options, content.data(), content.size());
            kept += output->root->v.element.children.length;
            gumbo_destroy_output(&options, output);
        }
    });
    std::unique_ptr<html::ChatPane> pane = CappedChatPane(root);
    // Fills the pane with 350 rendered lines first, so every timed append meets a pane already at
    // its cap; this needs at least 350 lines in the sink.
    for (int i = 0; i < 350; ++i) pane->append(sink.lines[static_cast<size_t>(i)]);
    const double append = BestOf(kRounds, [&] {
        // Each line laid out as the paint after it does when lines come one a frame.
        for (const std::string& line : sink.lines) {
            pane->append(line);
            pane->layoutView();
        }
    });

    // Converts seconds per 1,000 lines to milliseconds per line: 0.4 s for the run gives 0.4
    // ms/line.
    const double perLine = 1e3 / kLines;
    std::printf("chat pushes: %d lines, best of %d rounds, thread CPU time, pane at its cap of 350 blocks\n", kLines,
                kRounds);
    std::printf("  dispatch (parse, record)       %8.4f ms/line\n", dispatch * perLine);
    std::printf("  render (template, fill, sanit.) %7.4f ms/line\n", render * perLine);
    std::printf("    of which the sanitiser       %8.4f ms/line\n", sanitise * perLine);
    // A difference of two separately measured minima, not a timing of its own.
    std::printf("    fill without the sanitiser   %8.4f ms/line\n", (render - sanitise) * perLine);
    std::printf("  append to the pane             %8.4f ms/line\n", append * perLine);
    std::printf("  total                          %8.4f ms/line  (goal < 1 ms)\n",
                (dispatch + render + append) * perLine);
    std::printf("sanitiser against a bare gumbo parse: %.2fx  (goal <= 2x; %zu)\n", sanitise / bareParse, kept % 10);
    // Exits 0 only when the last dispatch round yielded all 1,000 records and the last render
    // round produced all 1,000 lines.
    return records.size() == static_cast<size_t>(kLines) && sink.lines.size() == static_cast<size_t>(kLines) ? 0 : 1;
}
