/*
 * Tests CClientSocket against the loopback peer: the offered subprotocol, text both ways up to a
 * megabyte, the cut at a NUL byte, binary frames, and exceptions thrown by the sink. Further tests
 * cover peer and owner closes, deletion from inside a sink callback, failed and rejected connects,
 * and peers that stay silent during the handshake or never answer a close. Events arrive through
 * RecordingSink, whose next() waits for the following one. CountClientLoopThreads shows whether
 * each client's loop thread has ended.
 */
#include "channels/ClientSocket.h"

#include "ConnectedClient.h"
#include "HangGuard.h"
#include "LoopbackPeer.h"
#include "RecordingSink.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace websocket = boost::beast::websocket;
using Kind = SinkEvent::Kind;

namespace {

// Polled under a guard because after a failure or peer close the loop thread ends on its own, some
// time after the event.
bool NoLoopThreadLeft() {
    return PollWithGuard([] { return CountClientLoopThreads() == 0; });
}

}  // namespace

TEST(ClientSocket, ConnectOffersSubprotocolAndExchangesText) {
    LoopbackPeer peer;
    Connected c(peer);
    ASSERT_TRUE(c.session);
    // The client offers the subprotocol named "subprotocol" in its handshake.
    EXPECT_EQ(c.session->offeredSubprotocols(), "subprotocol");
    EXPECT_TRUE(c.client->isOpen());

    EXPECT_TRUE(c.client->send("hello"));
    auto received = c.session->receive();
    ASSERT_TRUE(received);
    EXPECT_EQ(received->text, "hello");
    // Client sends go out as text frames.
    EXPECT_FALSE(received->binary);

    c.session->sendText("world");
    auto event = c.sink.next();
    ASSERT_TRUE(event);
    EXPECT_EQ(event->kind, Kind::Message);
    EXPECT_EQ(event->text, "world");
}

TEST(ClientSocket, OneMegabyteMessagesBothWays) {
    LoopbackPeer peer;
    Connected c(peer);
    ASSERT_TRUE(c.session);
    std::string big(1024 * 1024, 'x');
    // 1024 * 1024 bytes framed by braces.
    big.front() = '{';
    big.back() = '}';

    EXPECT_TRUE(c.client->send(big));
    auto received = c.session->receive();
    ASSERT_TRUE(received);
    EXPECT_EQ(received->text, big);

    c.session->sendText(big);
    auto event = c.sink.next();
    ASSERT_TRUE(event);
    EXPECT_EQ(event->kind, Kind::Message);
    EXPECT_EQ(event->text, big);
}

TEST(ClientSocket, NulByteCutsTextAndBinaryArrivesAsText) {
    LoopbackPeer peer;
    Connected c(peer);
    ASSERT_TRUE(c.session);

    // Five bytes with a NUL in the middle reach the sink as "ab". A binary frame is delivered as a
    // Message with its bytes as text.
    c.session->sendText(std::string("ab\0cd", 5));
    c.session->sendBinary("xyz");
    auto cut = c.sink.next();
    auto binary = c.sink.next();
    ASSERT_TRUE(cut && binary);
    EXPECT_EQ(cut->text, "ab");
    EXPECT_EQ(binary->kind, Kind::Message);
    EXPECT_EQ(binary->text, "xyz");

    // Outgoing text is cut at the NUL as well: the peer receives "ab".
    EXPECT_TRUE(c.client->send(std::string("ab\0cd", 5)));
    auto received = c.session->receive();
    ASSERT_TRUE(received);
    EXPECT_EQ(received->text, "ab");
}

TEST(ClientSocket, ExceptionInSinkLosesOnlyThatMessage) {
    LoopbackPeer peer;
    Connected c(peer);
    ASSERT_TRUE(c.session);
    // Throws only for "bad"; the first event seen afterwards is "good", and the connection still
    // sends.
    c.sink.react = [](const SinkEvent& event) {
        if (event.text == "bad") throw std::runtime_error("owner failed on this message");
    };

    c.session->sendText("bad");
    c.session->sendText("good");
    auto event = c.sink.next();
    ASSERT_TRUE(event);
    EXPECT_EQ(event->text, "good");
    EXPECT_TRUE(c.client->send("still open"));
    auto received = c.session->receive();
    ASSERT_TRUE(received);
    EXPECT_EQ(received->text, "still open");
}

// True ends the connection with a going_away close frame; false drops it without one.
class PeerEndsConnection : public testing::TestWithParam<bool> {};

TEST_P(PeerEndsConnection, ReportedOnceAndLoopEnds) {
    const bool withCloseFrame = GetParam();
    LoopbackPeer peer;
    Connected c(peer);
    ASSERT_TRUE(c.session);

    if (withCloseFrame)
        c.session->close(websocket::close_code::going_away);
    else
        c.session->drop();
    auto event = c.sink.next();
    ASSERT_TRUE(event);
    EXPECT_EQ(event->kind, Kind::Close);
    // Both ways of ending are reported as one Close event with keepClient set.
    EXPECT_TRUE(event->keepClient);

    EXPECT_FALSE(c.client->isOpen());
    EXPECT_FALSE(c.client->send("lost"));
    // The loop ends by itself; the closed client is still there.
    EXPECT_TRUE(NoLoopThreadLeft());
    // Closing after the peer has closed is allowed, and destruction adds no event.
    c.client->close();
    c.client.reset();
    EXPECT_TRUE(c.sink.pending().empty());
}

INSTANTIATE_TEST_SUITE_P(CloseFrameOrDrop, PeerEndsConnection, testing::Bool());

TEST(ClientSocket, OwnerCloseSendsNormalClosureAndSilencesEvents) {
    LoopbackPeer peer;
    Connected c(peer);
    ASSERT_TRUE(c.session);

    c.client->close();
    EXPECT_FALSE(c.client->isOpen());
    EXPECT_FALSE(c.client->send("after close"));
    c.client->close();  // a second close does nothing

    EXPECT_FALSE(c.session->receive());
    // Owner close uses the normal code with an empty reason.
    EXPECT_EQ(c.session->closeReason().code, websocket::close_code::normal);
    EXPECT_EQ(c.session->closeReason().reason, "");
    c.client.reset();
    EXPECT_TRUE(c.sink.pending().empty());
    EXPECT_EQ(CountClientLoopThreads(), 0);
}

TEST(ClientSocket, NewClientConnectsAfterPeerClose) {
    LoopbackPeer peer;
    {
        Connected first(peer);
        ASSERT_TRUE(first.session);
        first.session->close(websocket::close_code::normal);
        auto event = first.sink.next();
        ASSERT_TRUE(event);
        EXPECT_EQ(event->kind, Kind::Close);
        // The first client is closed and then destroyed at the end of this scope, before a second
        // client connects to the same peer.
        first.client->close();
    }
    Connected second(peer);
    ASSERT_TRUE(second.session);
    EXPECT_TRUE(second.client->send("again"));
    auto received = second.session->receive();
    ASSERT_TRUE(received);
    EXPECT_EQ(received->text, "again");
}

TEST(ClientSocket, CloseAndDeleteFromInsideSinkCallback) {
    LoopbackPeer peer;
    RecordingSink sink;
    // A raw pointer, because the sink callback deletes the client itself.
    CClientSocket* client = CreateClientSocket();
    sink.react = [&client](const SinkEvent& event) {
        if (event.kind == Kind::Message && event.text == "bye") {
            // Runs inside the sink callback. The client is closed and deleted while its own
            // callback is still running, and its loop thread must then end by itself.
            client->close();
            delete client;
            client = nullptr;
        }
    };
    client->setSink(&sink);
    ASSERT_TRUE(client->connect(peer.url()));
    auto session = peer.nextSession();
    ASSERT_TRUE(session);
    auto opened = sink.next();
    ASSERT_TRUE(opened && opened->kind == Kind::Open);

    session->sendText("bye");
    auto event = sink.next();
    ASSERT_TRUE(event);
    EXPECT_EQ(event->text, "bye");
    // The callback ran and deleted the client before next() returned the "bye" event.
    EXPECT_EQ(client, nullptr);

    EXPECT_FALSE(session->receive());
    // Deletion from inside the callback still sends a normal closure to the peer.
    EXPECT_EQ(session->closeReason().code, websocket::close_code::normal);
    EXPECT_TRUE(NoLoopThreadLeft());
    EXPECT_TRUE(sink.pending().empty());
}

TEST(ClientSocket, ConnectToClosedPortReportsFailureAndLoopEnds) {
    RecordingSink sink;
    std::unique_ptr<CClientSocket> client(CreateClientSocket());
    client->setSink(&sink);
    // connect only starts the attempt and returns true; the refused port shows up later as a Fail
    // event.
    ASSERT_TRUE(client->connect("ws://127.0.0.1:" + std::to_string(ClosedLoopbackPort())));

    auto event = sink.next();
    ASSERT_TRUE(event);
    EXPECT_EQ(event->kind, Kind::Fail);
    EXPECT_FALSE(client->send("nobody"));
    // The thread ends without the owner's help.
    EXPECT_TRUE(NoLoopThreadLeft());
    client->close();
}

TEST(ClientSocket, SendDuringHandshakeIsLostAndCloseEndsTheAttempt) {
    // The silent peer never completes the handshake, so the client is never open.
    LoopbackPeer silentPeer(LoopbackPeer::Mode::Silent);
    RecordingSink sink;
    std::unique_ptr<CClientSocket> client(CreateClientSocket());
    client->setSink(&sink);
    ASSERT_TRUE(client->connect(silentPeer.url()));

    EXPECT_FALSE(client->send("too early"));
    client->close();
    EXPECT_TRUE(NoLoopThreadLeft());
    client.reset();
    EXPECT_TRUE(sink.pending().empty());
}

TEST(ClientSocket, RejectedAddressOrSecondConnectStartsNothing) {
    RecordingSink sink;
    std::unique_ptr<CClientSocket> rejected(CreateClientSocket());
    rejected->setSink(&sink);
    // An unparsable address is refused at once without starting a loop thread.
    EXPECT_FALSE(rejected->connect("not an address"));
    EXPECT_EQ(CountClientLoopThreads(), 0);

    std::unique_ptr<CClientSocket> withoutSink(CreateClientSocket());
    // connect is refused while no sink is set.
    EXPECT_FALSE(withoutSink->connect("ws://127.0.0.1:1"));

    LoopbackPeer peer;
    Connected c(peer);
    // A second connect on an open client is refused, and only its one loop thread exists.
    EXPECT_FALSE(c.client->connect(peer.url()));
    EXPECT_EQ(CountClientLoopThreads(), 1);
}

TEST(ClientSocket, ManyConnectCloseRoundsLeaveNoThread) {
    LoopbackPeer peer;
    for (int round = 0; round < 200; ++round) {
        Connected c(peer);
        ASSERT_TRUE(c.session) << "round " << round;
        if (round % 2 == 0) c.client->close();  // odd rounds leave the close to the destructor
        c.client.reset();
    }
    EXPECT_EQ(CountClientLoopThreads(), 0);
}

TEST(ClientSocket, ForwardsItsOwnSinkCallsAndCloseBeforeConnectDoesNothing) {
    RecordingSink sink;
    std::unique_ptr<CClientSocket> client(CreateClientSocket());
    client->setSink(&sink);
    // Calls made directly on the client's own sink methods are forwarded to the attached sink
    // unchanged.
    client->onMessage("direct");
    client->onClose(true);
    auto message = sink.next();
    auto closed = sink.next();
    ASSERT_TRUE(message && closed);
    EXPECT_EQ(message->text, "direct");
    EXPECT_EQ(closed->kind, Kind::Close);
    EXPECT_TRUE(closed->keepClient);

    // close before any connect does nothing, and the client can still connect afterwards.
    client->close();
    LoopbackPeer peer;
    ASSERT_TRUE(client->connect(peer.url()));
    auto opened = sink.next();
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->kind, Kind::Open);
}

TEST(ClientSocket, PeerThatNeverAnswersTheCloseStillLetsTheClientGo) {
    // The deaf peer never answers the close handshake, so destruction only returns after it times
    // out.
    LoopbackPeer deafPeer(LoopbackPeer::Mode::Deaf);
    Connected c(deafPeer);
    ASSERT_TRUE(c.session);
    c.client->close();
    c.client.reset();  // waits for the close handshake to time out
    EXPECT_EQ(CountClientLoopThreads(), 0);
    EXPECT_TRUE(c.sink.pending().empty());
}
