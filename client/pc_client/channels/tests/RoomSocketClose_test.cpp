// The room channel tells the main frame when the room service ends the
// connection, and only then: the client's own closes stay quiet.
#include "HangGuard.h"
#include "LoopbackPeer.h"
#include "PostedResults.h"
#include "RoomDispatchWorld.h"
#include "channels/ChannelMessages.h"
#include "channels/RoomSocket.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace websocket = boost::beast::websocket;

namespace {

// True when any posted result is the room-service-dropped message. All other results are ignored.
bool Dropped(const std::vector<PostedResult>& results) {
    return std::any_of(results.begin(), results.end(),
                       [](const PostedResult& r) { return r.message == WM_ROOM_SERVICE_DROPPED; });
}

// First the peer closes with going_away, and the test polls until the drop notice appears. After
// reconnecting, the client's own onClose(false) must post no drop notice.
TEST(RoomSocketClose, APeerCloseIsReportedAndTheClientsOwnCloseIsNot) {
    RoomDispatchWorld world;
    PostedResults window([](win::Payload&) { return std::string(); });
    LoopbackPeer peer;
    libRoomSocket channel(world);
    channel.setWindow(window.window());

    ASSERT_TRUE(channel.connect("127.0.0.1", peer.port()));
    auto session = peer.nextSession();
    ASSERT_TRUE(session);
    session->close(websocket::close_code::going_away);
    std::vector<PostedResult> seen;
    EXPECT_TRUE(PollWithGuard([&] {
        for (PostedResult& result : window.drain()) seen.push_back(result);
        return Dropped(seen);
    }));

    // Cleared so that the second half judges only what is posted after the reconnect.
    seen.clear();
    ASSERT_TRUE(channel.connect("127.0.0.1", peer.port()));
    ASSERT_TRUE(peer.nextSession());
    channel.onClose(false);
    // Drained once without polling, so only results already posted when onClose returns are
    // checked.
    for (PostedResult& result : window.drain()) seen.push_back(result);
    EXPECT_FALSE(Dropped(seen));
}

}  // namespace
