#include "channels/SocketChannel.h"

#include "HangGuard.h"
#include "LoopbackPeer.h"
#include "RecordingSink.h"
#include "channels/Request.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>
#include <ostream>

namespace websocket = boost::beast::websocket;

namespace {

// Holds the values the handler read from one reply's data. The zero and empty defaults are also
// what the tables expect when members are missing.
struct Probe {
    int serviceCode = 0;
    std::string name;
    long long amount = 0;
};

// A channel with one reply type whose handler reads three members.
class ProbeChannel : public CSocketChannel {
public:
    ProbeChannel() {
        // Reads serviceCode as int, name as string and amount as 64-bit. Per the table, missing
        // members come out as zero or empty, and members of the wrong kind, such as a text
        // serviceCode, mean no Probe is recorded.
        m_dispatcher.add("_msg_probe_resp", [this](const Json::Value& data) {
            Probe probe{data["serviceCode"].asInt(), data["name"].asString(), data["amount"].asInt64()};
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_probes.push_back(probe);
            }
            // Notifies only after the lock is released, so waitForProbes wakes and rechecks the
            // count.
            m_changed.notify_all();
        });
    }
    // Closes any connection in the derived destructor, before m_mutex, m_changed and m_probes are
    // destroyed, so no handler can reach them after that.
    ~ProbeChannel() override { onClose(false); }

    // Returns a copy taken under the lock, so callers can index it without holding the mutex.
    std::vector<Probe> probes() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_probes;
    }

    // Waits until at least count probes have been recorded. The tests require the result to be
    // true.
    bool waitForProbes(std::size_t count) {
        std::unique_lock<std::mutex> lock(m_mutex);
        return WaitWithGuard(m_changed, lock, [&] { return m_probes.size() >= count; });
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Probe> m_probes;
};

// One envelope case: a name for reports, the raw text, whether the handler should run, and what it
// should read.
struct DispatchCase {
    const char* name;
    std::string text;
    bool handled;
    Probe expected;
};

// Listed and reported by its name rather than its bytes.
void PrintTo(const DispatchCase& c, std::ostream* os) { *os << c.name; }

}  // namespace

class ChannelDispatch : public testing::TestWithParam<DispatchCase> {};

// Calls onMessage directly with no connection, and reads probes() straight afterwards with no
// wait.
TEST_P(ChannelDispatch, HandlesGoodEnvelopesAndDropsTheRest) {
    const DispatchCase& c = GetParam();
    ProbeChannel channel;
    channel.onMessage(c.text);
    const std::vector<Probe> probes = channel.probes();
    // Expects exactly one probe when the case is handled and none otherwise.
    ASSERT_EQ(probes.size(), c.handled ? 1u : 0u);
    if (c.handled) {
        EXPECT_EQ(probes[0].serviceCode, c.expected.serviceCode);
        EXPECT_EQ(probes[0].name, c.expected.name);
        EXPECT_EQ(probes[0].amount, c.expected.amount);
    }
}

// A 2^33 amount (8589934592) only fits through asInt64. A serviceCode of 99999999999 exceeds int,
// so that message is dropped. A numeric name reads as text ("12"). An invalid byte in name is
// replaced rather than dropped. A non-string type or non-object data drops the envelope.
INSTANTIATE_TEST_SUITE_P(
    Envelopes, ChannelDispatch,
    testing::Values(
        DispatchCase{"good",
                     R"({"type":"_msg_probe_resp","data":{"serviceCode":3,"name":"ann","amount":5}})",
                     true,
                     {3, "ann", 5}},
        DispatchCase{"chinese_and_64bit",
                     "{\"type\":\"_msg_probe_resp\",\"data\":{\"name\":\"\xE4\xB8\xAD\",\"amount\":8589934592}}",
                     true,
                     {0, "\xE4\xB8\xAD", 8589934592LL}},
        DispatchCase{"missing_members_read_as_zero", R"({"type":"_msg_probe_resp","data":{}})", true, {}},
        DispatchCase{"missing_data", R"({"type":"_msg_probe_resp"})", true, {}},
        DispatchCase{"number_as_text", R"({"type":"_msg_probe_resp","data":{"name":12}})", true, {0, "12", 0}},
        DispatchCase{"missing_type", R"({"data":{"serviceCode":0}})", false, {}},
        DispatchCase{"type_null", R"({"type":null,"data":{"serviceCode":0}})", false, {}},
        DispatchCase{"type_number", R"({"type":7,"data":{"serviceCode":0}})", false, {}},
        DispatchCase{"type_true", R"({"type":true,"data":{"serviceCode":0}})", false, {}},
        DispatchCase{"type_in_array", R"({"type":["_msg_probe_resp"],"data":{"serviceCode":0}})", false, {}},
        DispatchCase{"type_in_object", R"({"type":{"_msg_probe_resp":1},"data":{"serviceCode":0}})", false, {}},
        DispatchCase{"unknown_type", R"({"type":"_msg_other_resp","data":{}})", false, {}},
        DispatchCase{"data_array", R"({"type":"_msg_probe_resp","data":[1]})", false, {}},
        DispatchCase{"data_number", R"({"type":"_msg_probe_resp","data":5})", false, {}},
        DispatchCase{"data_text", R"({"type":"_msg_probe_resp","data":"x"})", false, {}},
        DispatchCase{"malformed", R"({"type":"_msg_probe_resp","data":{"serviceCode":)", false, {}},
        DispatchCase{"not_json", "<html>", false, {}},
        DispatchCase{"code_as_text", R"({"type":"_msg_probe_resp","data":{"serviceCode":"abc"}})", false, {}},
        DispatchCase{"name_as_object", R"({"type":"_msg_probe_resp","data":{"name":{}}})", false, {}},
        DispatchCase{"amount_as_array", R"({"type":"_msg_probe_resp","data":{"amount":[1]}})", false, {}},
        DispatchCase{
            "code_out_of_range", R"({"type":"_msg_probe_resp","data":{"serviceCode":99999999999}})", false, {}},
        DispatchCase{"invalid_utf8_kept_readable",
                     "{\"type\":\"_msg_probe_resp\",\"data\":{\"name\":\"a\xFF\"}}",
                     true,
                     {0, "a\xEF\xBF\xBD", 0}}),
    [](const testing::TestParamInfo<DispatchCase>& info) { return std::string(info.param.name); });

struct UrlCase {
    const char* host;
    unsigned short port;
    std::string url;
};

// Listed and reported by its name rather than its bytes.
void PrintTo(const UrlCase& c, std::ostream* os) { *os << c.url; }

class ChannelUrl : public testing::TestWithParam<UrlCase> {};

TEST_P(ChannelUrl, PutsHostAndDecimalPortAfterScheme) {
    ProbeChannel channel;
    EXPECT_EQ(channel.buildUrl(GetParam().host, GetParam().port), GetParam().url);
}

INSTANTIATE_TEST_SUITE_P(Addresses, ChannelUrl,
                         testing::Values(UrlCase{"127.0.0.1", 40000, "ws://127.0.0.1:40000"},
                                         UrlCase{"room.example.org", 80, "ws://room.example.org:80"},
                                         UrlCase{"host", 0, "ws://host:0"}, UrlCase{"", 65535, "ws://:65535"},
                                         UrlCase{nullptr, 7, "ws://:7"}));

// With no client, send fails, and repeated onClose calls with either flag change nothing for later
// sends.
TEST(Channel, WithoutClientSendFailsAndDisconnectDoesNothing) {
    ProbeChannel channel;
    EXPECT_FALSE(channel.send("{}"));
    channel.onClose(false);
    channel.onClose(false);
    channel.onClose(true);
    EXPECT_FALSE(channel.send("{}"));
}

// Checks that the peer sees the offered subprotocol, that a reply reaches the handler, and that a
// WriteRequest envelope arrives unchanged. Then onClose(false) must close with the normal code,
// make send fail, and leave no client loop thread.
TEST(Channel, ExchangesEnvelopesOverLoopback) {
    LoopbackPeer peer;
    ProbeChannel channel;
    ASSERT_TRUE(channel.connect("127.0.0.1", peer.port()));
    auto session = peer.nextSession();
    ASSERT_TRUE(session);
    EXPECT_EQ(session->offeredSubprotocols(), "subprotocol");

    session->sendText(R"({"type":"_msg_probe_resp","data":{"serviceCode":0,"name":"greeting"}})");
    ASSERT_TRUE(channel.waitForProbes(1));
    EXPECT_EQ(channel.probes()[0].name, "greeting");

    const std::string request = WriteRequest("_msg_probe_req", Json::Value());
    EXPECT_TRUE(channel.send(request));
    auto received = session->receive();
    ASSERT_TRUE(received);
    EXPECT_EQ(received->text, request);

    channel.onClose(false);
    EXPECT_FALSE(session->receive());
    EXPECT_EQ(session->closeReason().code, websocket::close_code::normal);
    EXPECT_FALSE(channel.send(request));
    EXPECT_EQ(CountClientLoopThreads(), 0);
}

// A second connect must close the first connection with a normal close and leave exactly one
// client loop thread, serving the new connection.
TEST(Channel, ConnectReplacesTheClientAndClosesTheOldConnection) {
    LoopbackPeer peer;
    ProbeChannel channel;
    ASSERT_TRUE(channel.connect("127.0.0.1", peer.port()));
    auto first = peer.nextSession();
    ASSERT_TRUE(first);
    first->sendText(R"({"type":"_msg_probe_resp","data":{"name":"first"}})");
    ASSERT_TRUE(channel.waitForProbes(1));

    ASSERT_TRUE(channel.connect("127.0.0.1", peer.port()));
    EXPECT_FALSE(first->receive());
    EXPECT_EQ(first->closeReason().code, websocket::close_code::normal);

    auto second = peer.nextSession();
    ASSERT_TRUE(second);
    second->sendText(R"({"type":"_msg_probe_resp","data":{"name":"second"}})");
    ASSERT_TRUE(channel.waitForProbes(2));
    EXPECT_EQ(channel.probes()[1].name, "second");
    EXPECT_TRUE(channel.send("{}"));
    EXPECT_EQ(CountClientLoopThreads(), 1);
}

// A going_away close from the peer ends the client loop by itself. The onClose calls afterwards
// must do no harm.
TEST(Channel, PeerCloseClosesTheClient) {
    LoopbackPeer peer;
    ProbeChannel channel;
    ASSERT_TRUE(channel.connect("127.0.0.1", peer.port()));
    auto session = peer.nextSession();
    ASSERT_TRUE(session);
    session->sendText(R"({"type":"_msg_probe_resp","data":{}})");
    ASSERT_TRUE(channel.waitForProbes(1));
    EXPECT_TRUE(channel.send("{}"));
    ASSERT_TRUE(session->receive());

    session->close(websocket::close_code::going_away);
    // Polled rather than checked once, because the client notices the peer's close on its own
    // thread.
    EXPECT_TRUE(PollWithGuard([] { return CountClientLoopThreads() == 0; }));
    EXPECT_FALSE(channel.send("{}"));
    channel.onClose(false);
    channel.onClose(false);
}

// connect still returns true for a closed port. The failure shows only as the loop thread ending
// and send failing.
TEST(Channel, ConnectToClosedPortSendsNothing) {
    ProbeChannel channel;
    EXPECT_TRUE(channel.connect("127.0.0.1", ClosedLoopbackPort()));
    EXPECT_TRUE(PollWithGuard([] { return CountClientLoopThreads() == 0; }));
    EXPECT_FALSE(channel.send("{}"));
}
