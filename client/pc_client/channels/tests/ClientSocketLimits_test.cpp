// What the client takes from a peer and how it lets go of a busy connection:
// the message size limit, and destruction while messages flow both ways.
#include "channels/ClientSocket.h"

#include "Envelope.h"
#include "ConnectedClient.h"
#include "HangGuard.h"
#include "LoopbackPeer.h"
#include "RecordingSink.h"
#include "WorldJson.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace websocket = boost::beast::websocket;
using Kind = SinkEvent::Kind;

namespace {

// A room's user list as the room service writes it, with every text member
// of every user filled as a busy room's users fill theirs.
std::string TenThousandUserList() {
    // One account is reused for every user; only userid and the two image URLs change, so every
    // text member stays filled.
    services::Account account;
    account.username = "夜空中最亮的星星12345";
    account.userseks = 1;
    account.userlevel = 23;
    account.userdepot = 5;
    account.userheadid = 17;
    account.city = "广州市";
    account.province = "广东省";
    account.birthday = "1995-08-17";
    account.signature = "每天都要开开心心的，欢迎来到我的直播间一起聊天唱歌";
    account.userlabel = "歌手,主播";
    account.occupation = "自由职业";
    account.carid = 12;
    account.carname = "兰博基尼";
    account.carstart = true;
    Json::Value data = services::replyData(0);
    data["roomid"] = 8001;
    data["useritems"] = Json::Value(Json::arrayValue);
    for (int i = 0; i < 10000; ++i) {
        account.userid = 10000000 + i;
        account.userimages = "http://img.example.com/photo/2024/" + std::to_string(account.userid) + "/big.jpg";
        account.userheadurl = "http://img.example.com/head/" + std::to_string(account.userid) + "_3.png";
        data["useritems"].append(services::userObject(account, services::Presence{}));
    }
    data["micsitems"] = Json::Value(Json::arrayValue);
    return services::writeEnvelope("_msg_user_list_resp", data);
}

}  // namespace

TEST(ClientSocketLimits, TenThousandUserListArrivesWhole) {
    const std::string list = TenThousandUserList();
    RecordProperty("ten_thousand_user_list_bytes", static_cast<int>(list.size()));
    // The list must fit in the limit twice over, leaving room beyond this size.
    EXPECT_LT(list.size() * 2, CClientSocket::kMaxMessageBytes);

    LoopbackPeer peer;
    Connected c(peer);
    ASSERT_TRUE(c.session);
    c.session->sendText(list);
    auto event = c.sink.next();
    ASSERT_TRUE(event);
    EXPECT_EQ(event->kind, Kind::Message);
    EXPECT_EQ(event->text.size(), list.size());
}

TEST(ClientSocketLimits, LongerMessageEndsTheConnectionAsAPeerClose) {
    LoopbackPeer peer;
    Connected c(peer);
    ASSERT_TRUE(c.session);
    // One byte over the limit, followed by a small message that must never surface as a Message
    // event.
    c.session->sendText(std::string(CClientSocket::kMaxMessageBytes + 1, 'x'));
    c.session->sendText("after");

    auto event = c.sink.next();
    ASSERT_TRUE(event);
    EXPECT_EQ(event->kind, Kind::Close);
    // Reported like a close from the peer, with keepClient set.
    EXPECT_TRUE(event->keepClient);
    EXPECT_FALSE(c.client->isOpen());
    EXPECT_FALSE(c.session->receive());
    // The client ends the connection with the too_big close code.
    EXPECT_EQ(c.session->closeReason().code, websocket::close_code::too_big);
    c.client.reset();
    // After the client is destroyed no further event is recorded.
    EXPECT_TRUE(c.sink.pending().empty());
}

// The destructor closes the connection that the loop thread is busy with.
TEST(ClientSocketLimits, DestroyedWhileMessagesFlowBothWays) {
    LoopbackPeer peer;
    // Twenty connect-destroy rounds against one peer, each destroying the client while both sides
    // are sending.
    for (int round = 0; round < 20; ++round) {
        Connected c(peer);
        ASSERT_TRUE(c.session) << "round " << round;
        std::atomic<bool> stop{false};
        std::thread pusher([&] {
            // Stops early once the client is gone, so the peer does not push all 2000 into a dead
            // connection.
            for (int i = 0; i < 2000 && !stop.load(); ++i) c.session->sendText("push " + std::to_string(i));
        });
        // Waiting for the first push ensures the loop thread is busy reading when the client is
        // destroyed.
        auto first = c.sink.next();
        ASSERT_TRUE(first && first->kind == Kind::Message);
        for (int i = 0; i < 50; ++i) c.client->send("request " + std::to_string(i));
        c.client.reset();
        stop = true;
        pusher.join();
        // Each round's destructor must end its loop thread before the next round starts.
        EXPECT_EQ(CountClientLoopThreads(), 0);
    }
}
