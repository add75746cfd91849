// A client socket connected to the loopback peer, with the peer's end of the
// connection.
#pragma once

#include "channels/ClientSocket.h"

#include "LoopbackPeer.h"
#include "RecordingSink.h"

#include <gtest/gtest.h>

#include <memory>

struct Connected {
    RecordingSink sink;
    std::unique_ptr<CClientSocket> client{CreateClientSocket()};
    std::shared_ptr<PeerSession> session;

    explicit Connected(LoopbackPeer& peer) {
        client->setSink(&sink);
        EXPECT_TRUE(client->connect(peer.url()));
        auto opened = sink.next();
        EXPECT_TRUE(opened && opened->kind == SinkEvent::Kind::Open);
        session = peer.nextSession();
        EXPECT_TRUE(session);
    }
};
