#pragma once

#include "DemoWorld.h"
#include "Envelope.h"
#include "Outbox.h"

#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace services {

// The room service: joining, lists, chat, gifts, mics, room settings, roles,
// discipline, red envelopes and wages. Every request but the heart beat and the
// join must come from a connection that joined as the user it names, with his
// token, for the room it names.
class RoomService {
public:
    // Reply codes this service uses besides 0.
    enum Code {
        Refused = 1,  // not allowed, unknown target or malformed request
        NeedsPassword = 2,
        RoomClosed = 3,
        NotEnoughMoney = 4,
        Kicked = 5,
        Blacklisted = 6,
        Frozen = 7,
        ChatBarred = 9,
    };
    // Chat message types that are horns.
    enum HornType { kBigHorn = 4, kSmallHorn = 5 };
    // Red envelope grab errors.
    enum GrabError { EnvelopeEmpty = 8, AlreadyGrabbed = 9 };
    // "exittype" of a leave.
    enum ExitType { ExitAsked = 0, ExitDisconnected = 1, ExitSignedInElsewhere = 2 };

    RoomService(DemoWorld& world, std::uint32_t seed);

    void opened(ConnectionId connection, Outbox& out);
    void closed(ConnectionId connection, Outbox& out);
    void handle(ConnectionId connection, const Envelope& request, Outbox& out);
    // The account signed in again somewhere else: his room connection is put out.
    void signedInElsewhere(int userid, Outbox& out);

    // A request made by a user present in a room without checks of connection
    // or token: the demo users act through this.
    void actAs(int userid, int roomid, const Envelope& request, Outbox& out);

    // A demo user without a connection leaves the room or comes into it,
    // and the room's connections are told as of any user.
    void demoLeave(Room& room, int userid, Outbox& out);
    void demoArrive(Room& room, int userid, Outbox& out);

    // Sends to every connection in the room (except `except`, when not 0).
    void sendToRoom(Room& room, const std::string& type, const Json::Value& data, Outbox& out, int except = 0);
    // The room's owner puts `toid` out for `seconds`, as a manager's kick
    // does; false when the room or the user in it is unknown.
    bool kickByOwner(int roomid, int toid, int seconds, Outbox& out);

    std::mt19937& random() { return m_random; }

private:
    struct Session {
        int userid = 0;
        int roomid = 0;
        std::string token;
    };
    struct Actor {
        int userid = 0;
        Room* room = nullptr;
        Account* account = nullptr;
        ConnectionId connection = 0;
    };
    using Handler = void (RoomService::*)(const Actor&, const Json::Value&, Outbox&);

    static const std::map<std::string, Handler>& handlers();
    static std::string replyType(const std::string& requestType);

    void perform(const Actor& actor, const Envelope& request, Outbox& out);
    void reply(const Actor& actor, const std::string& type, const Json::Value& data, Outbox& out);
    // Answers the request being handled with a failure code, to its sender only.
    void refuse(const Actor& actor, Outbox& out, int code = Refused);
    void sendToUser(Room& room, int userid, const std::string& type, const Json::Value& data, Outbox& out);
    void removeFromRoom(Room& room, int userid);
    void leaveRoom(ConnectionId connection, int exittype, bool tellLeaver, Outbox& out);
    Json::Value userOf(const Room& room, int userid);
    Json::Value queueItems(const Room& room);
    void renumberQueue(Room& room);

    // Joining, lists and chat.
    void join(ConnectionId connection, const Json::Value& data, Outbox& out);
    void exitRoom(const Actor&, const Json::Value&, Outbox&);
    void userList(const Actor&, const Json::Value&, Outbox&);
    void trackList(const Actor&, const Json::Value&, Outbox&);
    void siegeList(const Actor&, const Json::Value&, Outbox&);
    void chat(const Actor&, const Json::Value&, Outbox&);
    // A paid horn (message type 4 big, 5 small): heard in every room, with the
    // sender's room id; its price is the greeting's.
    void horn(const Actor& actor, const Json::Value& data, Outbox& out);
    void thankYou(const Actor&, const Json::Value&, Outbox&);
    void forward(const Actor&, const Json::Value&, Outbox&);

    // Gifts, red envelopes, wages.
    void sendProp(const Actor&, const Json::Value&, Outbox&);
    void sendMass(const Actor&, const Json::Value&, Outbox&);
    bool giveGift(const Actor& actor, int toid, int propid, int propnum, int sendtype, bool rucksack, Outbox& out);
    void giveEverybody(const Actor& actor, const Prop& prop, int propnum, std::int64_t share,
                       const std::vector<Account*>& everybody, Outbox& out);
    void drawLuck(const Actor& actor, const Prop& prop, int propnum, Outbox& out);
    void redEnvelope(const Actor&, const Json::Value&, Outbox&);
    void redEnvelopeGrab(const Actor&, const Json::Value&, Outbox&);
    void grabByDemoUsers(Room& room, RedEnvelope& envelope, Outbox& out);
    // Gives `grabber` his share of the envelope; the room's grab message.
    Json::Value takeShare(Room& room, RedEnvelope& envelope, Account& grabber);
    void userWages(const Actor&, const Json::Value&, Outbox&);

    // Mics.
    void roomMic(const Actor&, const Json::Value&, Outbox&);
    void forceMicUp(const Actor&, const Json::Value&, Outbox&);
    void openAudio(const Actor&, const Json::Value&, Outbox&);
    void openVideo(const Actor&, const Json::Value&, Outbox&);
    void switchMedia(const Actor& actor, const Json::Value& data, bool audio, Outbox& out);
    Json::Value micChange(const Room& room, int toid, int fromid, int action, int micstatus, int micorders);
    void promoteFromQueue(Room& room, Outbox& out);

    // Room settings, roles, discipline, profile.
    void propertySet(const Actor&, const Json::Value&, Outbox&);
    void broadcastSet(const Actor&, const Json::Value&, Outbox&);
    void addManager(const Actor&, const Json::Value&, Outbox&);
    void delManager(const Actor&, const Json::Value&, Outbox&);
    void changeManager(const Actor& actor, const Json::Value& data, bool add, Outbox& out);
    void updateOnline(const Actor&, const Json::Value&, Outbox&);
    void kickOut(const Actor&, const Json::Value&, Outbox&);
    void forbidUser(const Actor&, const Json::Value&, Outbox&);
    void blackList(const Actor&, const Json::Value&, Outbox&);
    void addBanChat(const Actor&, const Json::Value&, Outbox&);
    void delBanChat(const Actor&, const Json::Value&, Outbox&);
    void changeBanChat(const Actor& actor, const Json::Value& data, bool add, Outbox& out);
    void userInfoSetting(const Actor&, const Json::Value&, Outbox&);
    bool outranks(const Room& room, int actor, int target, int atLeast) const;

    DemoWorld& m_world;
    std::map<ConnectionId, Session> m_sessions;
    std::mt19937 m_random;
    std::string m_replyType;  // the reply type of the request being handled
};

}  // namespace services
