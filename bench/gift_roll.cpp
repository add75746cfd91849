// The rolling gift display at its largest step: 200 gifts of 50 units in a
// room that rolls up to 50 units a step, each step one line of 50 gift
// pictures from the installed templates and catalogue, appended to a chat
// pane held at the room's cap of 350 blocks. Prints the time per step, split
// into the renderer and the append. Then the largest gift a record can carry
// in a room that rolls one unit a step: how many lines it writes.
#include "channels/ChannelRecords.h"
#include "chat/AppChatMessage.h"
#include "core/AppContext.h"
#include "model/RoomObj.h"
#include "model/UserObj.h"
#include "platform/win/TextCodec.h"
#include "ChatPaneBench.h"

#include <climits>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kSteps = 200;
constexpr int kRounds = 5;
constexpr int kRollFifty = 64;
constexpr int kRollOne = 16;
constexpr int kGift = 116;

}  // namespace

int main() {
    const std::string root = CORVINA_ROOT_DIR;
    CAppContext context;
    OpenBenchRoom(context, root, 8001, 100);
    context.m_spRoom->setRoomAttr(kRollFifty);
    for (int id : {200, 300}) AddBenchUser(context, id, L"用户" + std::to_wstring(id), 5);
    LineSink sink;
    CAppChatMessage chat(context);
    chat.setPaneSink(&sink);

    _tagSendPropResp gift;
    gift.roomid = 8001;
    gift.fromid = 200;
    gift.toid = 300;
    gift.propid = kGift;
    gift.propnum = 50;
    gift.oldsnum = 1000;
    gift.propunit = L"个";
    gift.propname = L"金色么么哒";
    gift.propicon = L"prop_116.png";

    const double render = BestOf(kRounds, [&] {
        sink.lines.clear();
        for (int i = 0; i < kSteps; ++i) chat.showGift(gift);
        for (int i = 0; i < 2 * kSteps; ++i) chat.showNextGift();
    });

    std::unique_ptr<html::ChatPane> pane = CappedChatPane(root);
    for (int i = 0; i < 350; ++i) pane->append(sink.lines[static_cast<size_t>(i % kSteps)]);
    const double append = BestOf(kRounds, [&] {
        // Each line laid out as the paint after it does when lines come one a frame.
        for (const std::string& line : sink.lines) {
            pane->append(line);
            pane->layoutView();
        }
    });

    const double perStep = 1e3 / kSteps;
    std::printf("rolling gift display: %d steps of 50 pictures, best of %d rounds, thread CPU time,\n", kSteps,
                kRounds);
    std::printf("pane at its cap of 350 blocks\n");
    std::printf("  render (queue, template, pictures) %8.4f ms/step\n", render * perStep);
    std::printf("  append to the pane                 %8.4f ms/step\n", append * perStep);
    std::printf("  total                              %8.4f ms/step  (goal < 5 ms)\n", (render + append) * perStep);
    const bool rolled = sink.lines.size() == static_cast<size_t>(kSteps);

    // The largest gift a record can carry, in a room that rolls one unit a step.
    context.m_spRoom->setRoomAttr(kRollOne);
    gift.propnum = INT_MAX;
    sink.lines.clear();
    chat.showGift(gift);
    int ticks = 0;
    while (chat.giftQueueCount() > 0 && ticks < 1000) {
        chat.showNextGift();
        ++ticks;
    }
    std::printf("a gift of %d units rolling one a step: %zu lines, done after %d ticks of 50 ms  (goal: a few)\n",
                INT_MAX, sink.lines.size(), ticks);
    const bool ended = chat.giftQueueCount() == 0;
    chat.releaseAll();
    return rolled && ended ? 0 : 1;
}
