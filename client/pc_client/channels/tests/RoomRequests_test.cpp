/*
 * Tests for the requests libRoomSocket sends. SendCapturingRoom records each text instead of
 * sending it, so each RequestCase lambda builds one request, and the test parses the single
 * captured text and compares it as JSON with the expected document. The same cases run on a plain,
 * unconnected libRoomSocket, which must return false. Two more tests pin the exact styled text and
 * the cut at a NUL. A loopback test connects to a LoopbackPeer and reads the requests as the peer
 * receives them.
 */
#include "channels/RoomSocket.h"

#include "ChannelTestHost.h"
#include "channels/Envelope.h"

#include <gtest/gtest.h>
#include <json/value.h>

#include <functional>
#include <string>
#include <vector>
#include <ostream>

namespace {

// Keeps what would have been sent instead of sending it.
class SendCapturingRoom : public libRoomSocket {
public:
    using libRoomSocket::libRoomSocket;
    // Always reports success, so every request builder reaches and returns through send.
    bool send(std::string text) override {
        sent.push_back(std::move(text));
        return true;
    }
    std::vector<std::string> sent;
};

// send builds one request on the given channel, and expected is compared by value, not by text.
struct RequestCase {
    const char* name;
    std::function<bool(libRoomSocket&)> send;
    const char* expected;  // the whole document
};

// Listed and reported by its name rather than its bytes.
void PrintTo(const RequestCase& c, std::ostream* os) { *os << c.name; }

// A parse failure fails the test but still returns the value, so the comparison that follows also
// reports.
Json::Value Document(const std::string& text) {
    Json::Value document;
    EXPECT_TRUE(ParseJsonText(text, document)) << text;
    return document;
}

class RoomRequest : public ::testing::TestWithParam<RequestCase> {};

// Compared by value: member types count (true is not 1, null is not []).
TEST_P(RoomRequest, SendsTheExpectedDocument) {
    ChannelTestHost host;
    SendCapturingRoom channel(host);
    EXPECT_TRUE(GetParam().send(channel));
    // Each request must produce exactly one text; a second send or none stops the test here.
    ASSERT_EQ(channel.sent.size(), 1u);
    // On a mismatch, the raw text is printed as well, since the parsed documents alone hide the
    // layout.
    EXPECT_EQ(Document(channel.sent[0]), Document(GetParam().expected)) << channel.sent[0];
}

// The base libRoomSocket has no connection here, so every builder must report failure.
TEST_P(RoomRequest, WithoutAConnectionSendsNothingAndReturnsFalse) {
    ChannelTestHost host;
    libRoomSocket channel(host);
    EXPECT_FALSE(GetParam().send(channel));
}

// Each lambda fills a request struct by position. The expected document shows which member each
// value becomes, and wide strings are expected as their UTF-8 text.
INSTANTIATE_TEST_SUITE_P(
    Requests, RoomRequest,
    ::testing::Values(
        RequestCase{"HeartBeat", [](libRoomSocket& c) { return c.sendRoomHeartBeat(); },
                    R"({"type":"_msg_room_heart_beat_req","data":{"serviceCode":0}})"},
        RequestCase{"JoinRoom",
                    [](libRoomSocket& c) {
                        // Positionally: barsid, navsid, roomid, online, password, userid, token;
                        // the empty password still goes out as "".
                        return c.sendJoinRoom({1, 2, 8001, true, L"", 10001, L"tok"});
                    },
                    R"({"type":"_msg_join_room_req","data":{"barsid":1,"navsid":2,"roomid":8001,"online":true,
                        "roompass":"","userid":10001,"usertoken":"tok"}})"},
        RequestCase{"JoinRoomWithPassword",
                    [](libRoomSocket& c) {
                        // A non-ASCII password and online false, which must stay a boolean rather
                        // than 0.
                        return c.sendJoinRoom({1, 2, 8002, false, L"密室", 10001, L"tok"});
                    },
                    R"({"type":"_msg_join_room_req","data":{"barsid":1,"navsid":2,"roomid":8002,"online":false,
                        "roompass":"密室","userid":10001,"usertoken":"tok"}})"},
        RequestCase{"ExitRoom",
                    [](libRoomSocket& c) {
                        // Exit, user list, track list, siege list and wages share the roomid,
                        // userid, usertoken shape and differ only in the type string.
                        return c.sendExitRoom({8001, 10001, L"tok"});
                    },
                    R"({"type":"_msg_exit_room_req","data":{"roomid":8001,"userid":10001,"usertoken":"tok"}})"},
        RequestCase{"UserList",
                    [](libRoomSocket& c) {
                        return c.sendUserList({8001, 10001, L"tok"});
                    },
                    R"({"type":"_msg_user_list_req","data":{"roomid":8001,"userid":10001,"usertoken":"tok"}})"},
        RequestCase{"TrackList",
                    [](libRoomSocket& c) {
                        return c.sendTrackList({8001, 10001, L"tok"});
                    },
                    R"({"type":"_msg_track_list_req","data":{"roomid":8001,"userid":10001,"usertoken":"tok"}})"},
        RequestCase{"SiegeList",
                    [](libRoomSocket& c) {
                        return c.sendSiegeList({8001, 10001, L"tok"});
                    },
                    R"({"type":"_msg_siege_list_req","data":{"roomid":8001,"userid":10001,"usertoken":"tok"}})"},
        RequestCase{"ChatMsg",
                    [](libRoomSocket& c) {
                        // Chat uses fromid and fromToken instead of userid and usertoken. The
                        // sixth value becomes msgtype, and the markup in the content is sent
                        // unchanged.
                        return c.sendChatMsg({8001, 10001, L"tok", 0, L"大家好 <b>hi</b>", 2});
                    },
                    R"({"type":"_msg_chat_msg_req","data":{"roomid":8001,"fromid":10001,"fromToken":"tok",
                        "toid":0,"content":"大家好 <b>hi</b>","msgtype":2}})"},
        RequestCase{"ThankYou",
                    [](libRoomSocket& c) {
                        // After the sender come toid, propid and propnum.
                        return c.sendThankYou({8001, 10001, L"tok", 20001, 5, 10});
                    },
                    R"({"type":"_msg_thank_you_req","data":{"roomid":8001,"fromid":10001,"fromToken":"tok",
                        "toid":20001,"propid":5,"propnum":10}})"},
        RequestCase{"Forward",
                    [](libRoomSocket& c) {
                        // The receiver goes out as userid, not toid, and the last two values
                        // become content and propmoney.
                        return c.sendForward({8001, 10001, L"tok", 20001, 5, L"转发", 300});
                    },
                    R"({"type":"_msg_forward_req","data":{"roomid":8001,"fromid":10001,"fromToken":"tok",
                        "userid":20001,"propid":5,"content":"转发","propmoney":300}})"},
        RequestCase{"SendProp",
                    [](libRoomSocket& c) {
                        // The final true must be sent as a JSON boolean; since comparison is by
                        // value, 1 would not match.
                        return c.sendSendProp({8001, 10001, L"tok", 20001, 5, 99, 1, true});
                    },
                    R"({"type":"_msg_send_prop_req","data":{"roomid":8001,"fromid":10001,"fromToken":"tok",
                        "toid":20001,"propid":5,"propnum":99,"sendtype":1,"rucksack":true}})"},
        RequestCase{"SendMass",
                    [](libRoomSocket& c) {
                        // Recipients keep the order given, 20003 before 20001, rather than being
                        // sorted.
                        return c.sendSendMass({8001, 10001, L"tok", {20003, 20001, 20002}, 5, 2, 0, false});
                    },
                    R"({"type":"_msg_send_mass_req","data":{"roomid":8001,"fromid":10001,"fromToken":"tok",
                        "useritems":[20003,20001,20002],"propid":5,"propnum":2,"sendtype":0,"rucksack":false}})"},
        RequestCase{"SendMassToNobody",
                    [](libRoomSocket& c) {
                        // An empty recipient list goes out as null, not [], and the by-value
                        // comparison tells the two apart.
                        return c.sendSendMass({8001, 10001, L"tok", {}, 5, 2, 0, false});
                    },
                    R"({"type":"_msg_send_mass_req","data":{"roomid":8001,"fromid":10001,"fromToken":"tok",
                        "useritems":null,"propid":5,"propnum":2,"sendtype":0,"rucksack":false}})"},
        RequestCase{"RoomMic",
                    [](libRoomSocket& c) {
                        // The data carries an integer "type" of 4 next to the envelope's string
                        // "type".
                        return c.sendRoomMic({8001, 10001, L"tok", 0, 4, 0});
                    },
                    R"({"type":"_msg_room_mic_req","data":{"roomid":8001,"fromid":10001,"fromToken":"tok",
                        "toid":0,"type":4,"action":0}})"},
        RequestCase{"RoomPropertySet",
                    [](libRoomSocket& c) {
                        // The vice owners [7,9] come after the owner id; the four texts map to
                        // roomname, roompass, roompubimg and roomtheme in that order.
                        return c.sendRoomPropertySet(
                            {8001, 10001, L"tok", 10001, {7, 9}, 3, L"歌厅", L"密码", L"bg.png", L"今晚唱歌"});
                    },
                    R"({"type":"_msg_room_property_set_req","data":{"roomid":8001,"userid":10001,
                        "usertoken":"tok","ownerid":10001,"roomvice":[7,9],"roomattr":3,"roomname":"歌厅",
                        "roompass":"密码","roompubimg":"bg.png","roomtheme":"今晚唱歌"}})"},
        RequestCase{"RoomPropertySetWithoutViceOwners",
                    [](libRoomSocket& c) {
                        // No vice owners again gives null, while the empty texts stay "".
                        return c.sendRoomPropertySet({8001, 10001, L"tok", 10001, {}, 0, L"", L"", L"", L""});
                    },
                    R"({"type":"_msg_room_property_set_req","data":{"roomid":8001,"userid":10001,
                        "usertoken":"tok","ownerid":10001,"roomvice":null,"roomattr":0,"roomname":"",
                        "roompass":"","roompubimg":"","roomtheme":""}})"},
        RequestCase{"RoomBroadcastSet",
                    [](libRoomSocket& c) {
                        // The image name comes before the notice text.
                        return c.sendRoomBroadcastSet({8001, 10001, L"tok", L"note.png", L"欢迎光临"});
                    },
                    R"({"type":"_msg_room_broadcast_set_req","data":{"roomid":8001,"userid":10001,
                        "usertoken":"tok","roomnoteimgs":"note.png","roomnotetext":"欢迎光临"}})"},
        RequestCase{"AddRoomManager",
                    [](libRoomSocket& c) {
                        // The fourth value is the integer "type" (1 here), followed by toid.
                        return c.sendAddRoomManager({8001, 10001, L"tok", 1, 20002});
                    },
                    R"({"type":"_msg_add_room_manager_req","data":{"roomid":8001,"userid":10001,
                        "usertoken":"tok","type":1,"toid":20002}})"},
        RequestCase{"DelRoomManager",
                    [](libRoomSocket& c) {
                        // Removal has the same shape as adding, with type 0.
                        return c.sendDelRoomManager({8001, 10001, L"tok", 0, 20002});
                    },
                    R"({"type":"_msg_del_room_manager_req","data":{"roomid":8001,"userid":10001,
                        "usertoken":"tok","type":0,"toid":20002}})"},
        RequestCase{"UpdateOnline",
                    [](libRoomSocket& c) {
                        // online is sent as a boolean.
                        return c.sendUpdateOnline({8001, 10001, L"tok", true});
                    },
                    R"({"type":"_msg_update_online_req","data":{"roomid":8001,"userid":10001,
                        "usertoken":"tok","online":true}})"},
        RequestCase{"IsOpenAudioMic",
                    [](libRoomSocket& c) {
                        // The target's audio status false goes out as a boolean.
                        return c.sendIsOpenAudioMic({8001, 10001, L"tok", 20001, false});
                    },
                    R"({"type":"_msg_is_open_audio_mic_req","data":{"roomid":8001,"userid":10001,
                        "usertoken":"tok","toid":20001,"status":false}})"},
        RequestCase{"IsOpenVideoMic",
                    [](libRoomSocket& c) {
                        // toid may equal the sender's own userid.
                        return c.sendIsOpenVideoMic({8001, 10001, L"tok", 10001, true});
                    },
                    R"({"type":"_msg_is_open_video_mic_req","data":{"roomid":8001,"userid":10001,
                        "usertoken":"tok","toid":10001,"status":true}})"},
        RequestCase{"KickOutRoom",
                    [](libRoomSocket& c) {
                        // The reason comes before the duration in the struct, as kickwhys then
                        // kicktime.
                        return c.sendKickOutRoom({8001, 10001, L"tok", 20004, L"刷屏", 3600});
                    },
                    R"({"type":"_msg_kick_out_room_req","data":{"roomid":8001,"userid":10001,
                        "usertoken":"tok","toid":20004,"kickwhys":"刷屏","kicktime":3600}})"},
        RequestCase{"ForbidUser",
                    [](libRoomSocket& c) {
                        // An empty reason and a zero duration are still sent as members.
                        return c.sendForbidUser({8001, 10001, L"tok", 20004, L"", 0});
                    },
                    R"({"type":"_msg_forbid_user_req","data":{"roomid":8001,"userid":10001,
                        "usertoken":"tok","toid":20004,"forbidwhys":"","forbidtime":0}})"},
        RequestCase{"BlackList",
                    [](libRoomSocket& c) {
                        // Only the target is added to the common shape.
                        return c.sendBlackList({8001, 10001, L"tok", 20004});
                    },
                    R"({"type":"_msg_black_list_req","data":{"roomid":8001,"userid":10001,
                        "usertoken":"tok","toid":20004}})"},
        RequestCase{"ForceMicUp",
                    [](libRoomSocket& c) {
                        // Like chat, this uses fromid and fromToken; the values become type 1,
                        // action 0 and micpos 2.
                        return c.sendForceMicUp({8001, 10001, L"tok", 20002, 1, 0, 2});
                    },
                    R"({"type":"_msg_force_mic_up_req","data":{"roomid":8001,"fromid":10001,"fromToken":"tok",
                        "toid":20002,"type":1,"action":0,"micpos":2}})"},
        RequestCase{"UserInfoSetting",
                    [](libRoomSocket& c) {
                        // After the token come photoid 3 and gender 2, then nickname, birthday,
                        // country, province, city and signature.
                        return c.sendUserInfoSetting({8001, 10001, L"tok", 3, 2, L"小红", L"1998-11-02", L"中国",
                                                      L"四川", L"成都", L"唱歌的人"});
                    },
                    R"({"type":"_msg_user_info_setting_req","data":{"roomid":8001,"userid":10001,
                        "usertoken":"tok","photoid":3,"gender":2,"nickname":"小红","birthday":"1998-11-02",
                        "country":"中国","province":"四川","city":"成都","signature":"唱歌的人"}})"},
        RequestCase{"AddBanChat",
                    [](libRoomSocket& c) {
                        // Unlike chat, this pairs fromid with usertoken.
                        return c.sendAddBanChat({8001, 10001, L"tok", 20003, 600});
                    },
                    R"({"type":"_msg_add_ban_chat_req","data":{"roomid":8001,"fromid":10001,
                        "usertoken":"tok","toid":20003,"bantime":600}})"},
        RequestCase{"DelBanChat",
                    [](libRoomSocket& c) {
                        // The same members as adding a ban, without bantime.
                        return c.sendDelBanChat({8001, 10001, L"tok", 20003});
                    },
                    R"({"type":"_msg_del_ban_chat_req","data":{"roomid":8001,"fromid":10001,
                        "usertoken":"tok","toid":20003}})"},
        RequestCase{"RedEnvelope",
                    [](libRoomSocket& c) {
                        // A price of 4294967297 needs more than 32 bits and must arrive whole.
                        return c.sendRedEnvelope({8001, 10001, L"tok", 4294967297LL, 10, 1, 2, L"恭喜发财"});
                    },
                    R"({"type":"_msg_red_envelope_req","data":{"roomid":8001,"userid":10001,
                        "usertoken":"tok","price":4294967297,"number":10,"types":1,"status":2,
                        "sendmsg":"恭喜发财"}})"},
        RequestCase{"RedEnvelopeWithoutGreeting",
                    [](libRoomSocket& c) {
                        // An empty greeting still goes out as "".
                        return c.sendRedEnvelope({8001, 10001, L"tok", 500, 0, 0, 0, L""});
                    },
                    R"({"type":"_msg_red_envelope_req","data":{"roomid":8001,"userid":10001,
                        "usertoken":"tok","price":500,"number":0,"types":0,"status":0,"sendmsg":""}})"},
        RequestCase{"RedEnvelopeGrab",
                    [](libRoomSocket& c) {
                        // respid names the envelope to grab.
                        return c.sendRedEnvelopeGrab({8001, 10001, L"tok", 77});
                    },
                    R"({"type":"_msg_red_envelope_grab_req","data":{"roomid":8001,"userid":10001,
                        "usertoken":"tok","respid":77}})"},
        RequestCase{"UserWages",
                    [](libRoomSocket& c) {
                        // Only the common room, user and token members are sent.
                        return c.sendUserWages({8001, 10001, L"tok"});
                    },
                    R"({"type":"_msg_user_wages_req","data":{"roomid":8001,"userid":10001,"usertoken":"tok"}})"}),
    [](const auto& info) { return std::string(info.param.name); });

// The peer reads the styled form: three-space indent, members sorted by
// name, a line feed at the end; the integer "type" in "data" stands beside
// the envelope's string "type".
TEST(RoomRequestText, IsWrittenInTheStyledForm) {
    // A byte-exact check of one request, where the by-value tests ignore layout and key order.
    ChannelTestHost host;
    SendCapturingRoom channel(host);
    channel.sendRoomMic({8001, 10001, L"tok", 0, 4, 1});
    ASSERT_EQ(channel.sent.size(), 1u);
    // Keys are sorted, so "data" is written before "type", and "fromToken" sorts before "fromid".
    EXPECT_EQ(channel.sent[0],
              "{\n"
              "   \"data\" : {\n"
              "      \"action\" : 1,\n"
              "      \"fromToken\" : \"tok\",\n"
              "      \"fromid\" : 10001,\n"
              "      \"roomid\" : 8001,\n"
              "      \"toid\" : 0,\n"
              "      \"type\" : 4\n"
              "   },\n"
              "   \"type\" : \"_msg_room_mic_req\"\n"
              "}\n");
}

// A text with a NUL character goes out up to it.
TEST(RoomRequestText, TextStopsAtItsFirstNulCharacter) {
    // The token and the content go through the same conversion, so both are cut.
    ChannelTestHost host;
    SendCapturingRoom channel(host);
    // Passing the lengths 10 and 8 keeps the NUL and the text after it inside each wstring, yet
    // only "tok" and "hi" reach the document.
    channel.sendChatMsg({8001, 10001, std::wstring(L"tok\0hidden", 10), 0, std::wstring(L"hi\0there", 8), 0});
    ASSERT_EQ(channel.sent.size(), 1u);
    const Json::Value data = Document(channel.sent[0])["data"];
    EXPECT_EQ(data["fromToken"].asString(), "tok");
    EXPECT_EQ(data["content"].asString(), "hi");
}

}  // namespace

#include "HangGuard.h"
#include "LoopbackPeer.h"

namespace {

// Unlike the capturing tests, this goes through a real connection to a local peer and reads what
// the peer receives.
TEST(RoomRequestOverLoopback, ReachesTheRoomServiceAsOneTextMessage) {
    LoopbackPeer peer;
    ChannelTestHost host;
    libRoomSocket channel(host);
    // The connection must open before the peer can hand out its session.
    ASSERT_TRUE(channel.connect("127.0.0.1", peer.port()));
    // The session stands for the connection the peer accepted; without one there is nothing to
    // read from.
    auto session = peer.nextSession();
    ASSERT_TRUE(session);
    // Requests are not queued: the first heart beat that goes out is the
    // first one sent after the connection opened.
    ASSERT_TRUE(PollWithGuard([&] { return channel.sendRoomHeartBeat(); }));
    // The chat is sent after the heart beat has gone out, so the peer must receive them in that
    // order.
    ASSERT_TRUE(channel.sendChatMsg({8001, 10001, L"tok", 20001, L"你好", 1}));

    // The first message received must be the heart beat, matching the order in which they were
    // sent.
    const auto beat = session->receive();
    ASSERT_TRUE(beat);
    EXPECT_EQ(Document(beat->text), Document(R"({"type":"_msg_room_heart_beat_req","data":{"serviceCode":0}})"));
    const auto chat = session->receive();
    ASSERT_TRUE(chat);
    // Requests go out as text messages, not binary.
    EXPECT_FALSE(chat->binary);
    // The chat is first compared by value, then byte for byte below.
    EXPECT_EQ(Document(chat->text), Document(R"({"type":"_msg_chat_msg_req","data":{"roomid":8001,"fromid":10001,
        "fromToken":"tok","toid":20001,"content":"你好","msgtype":1}})"));
    // To the byte: the styled layout, Chinese text as its UTF-8 bytes.
    EXPECT_EQ(chat->text,
              "{\n"
              "   \"data\" : {\n"
              "      \"content\" : \"\xE4\xBD\xA0\xE5\xA5\xBD\",\n"
              "      \"fromToken\" : \"tok\",\n"
              "      \"fromid\" : 10001,\n"
              "      \"msgtype\" : 1,\n"
              "      \"roomid\" : 8001,\n"
              "      \"toid\" : 20001\n"
              "   },\n"
              "   \"type\" : \"_msg_chat_msg_req\"\n"
              "}\n");
}

}  // namespace
