/*
 * Implements the room's gift, red envelope and wages requests. giveGift validates a gift, computes
 * cost and income with overflow checks, and charges the sender from the rucksack, points or money.
 * It then credits one receiver, or the whole room through giveEverybody, pushes the gift and score
 * updates, may add an entry to the room's track, and runs drawLuck for lucky gifts. redEnvelope
 * charges the sender, stores the envelope in the room, and lets a few demo users grab shares
 * through takeShare. redEnvelopeGrab applies the same takeShare to a client's grab. Account
 * balances, room.envelopes, room.track and m_world.luckyWins are changed in place.
 */
#include "RoomService.h"

#include "JsonRead.h"
#include "WebBox.h"
#include "WorldJson.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace services {

namespace {

constexpr int kMaxGiftCount = 9999;
constexpr int kMaxEnvelopeShares = 100;
// How many demo users grab a new envelope at most.
constexpr int kDemoGrabs = 3;
constexpr int kSharesLeftToPeople = 2;
constexpr std::size_t kTrackLength = 10;
// A gift paid with points instead of money.
constexpr int kPaidWithPoints = 8;
// A gift to everybody in the room: its send type and its catalogue kind.
constexpr int kToEverybody = 4;
constexpr int kGiftToEverybody = 4;

}  // namespace

void RoomService::sendProp(const Actor& actor, const Json::Value& data, Outbox& out) {
    giveGift(actor, readInt(data, "toid"), readInt(data, "propid"), readInt(data, "propnum"), readInt(data, "sendtype"),
             readBool(data, "rucksack"), out);
}

void RoomService::sendMass(const Actor& actor, const Json::Value& data, Outbox& out) {
    // Without a useritems array the request is ignored without a reply.
    const Json::Value& receivers = data["useritems"];
    if (!receivers.isArray()) return;
    m_replyType = "_msg_send_prop_resp";
    for (const auto& receiver : receivers) {
        // Non-integer entries are skipped. The first gift giveGift refuses, for example when money
        // runs out, stops the loop, and gifts already given stay paid.
        if (!receiver.isInt()) continue;
        if (!giveGift(actor, receiver.asInt(), readInt(data, "propid"), readInt(data, "propnum"),
                      readInt(data, "sendtype"), readBool(data, "rucksack"), out))
            break;
    }
}

bool RoomService::giveGift(const Actor& actor, int toid, int propid, int propnum, int sendtype, bool rucksack,
                           Outbox& out) {
    m_replyType = "_msg_send_prop_resp";
    Room& room = *actor.room;
    Account& from = *actor.account;
    const Prop* prop = m_world.findProp(propid);
    // A gift goes to everybody only when all of these hold: the prop exists, toid is 0, the send
    // type is 4, and the catalogue kind is 4. Any other toid 0 gift fails the single-receiver
    // check below.
    const bool toEverybody = prop && toid == 0 && sendtype == kToEverybody && prop->attr == kGiftToEverybody;
    Account* to = toEverybody ? nullptr : m_world.findAccount(toid);
    std::vector<Account*> everybody;
    if (toEverybody) {
        // Everybody means the present users other than the sender who have accounts. An otherwise
        // empty room refuses the gift.
        for (const auto& [userid, presence] : room.present)
            if (Account* account = userid != actor.userid ? m_world.findAccount(userid) : nullptr)
                everybody.push_back(account);
    }
    // The count must be between 1 and 9999, and a single receiver must have an account and be
    // present in this room.
    if (!prop || (toEverybody ? everybody.empty() : !to || !room.present.count(toid)) || propnum <= 0 ||
        propnum > kMaxGiftCount) {
        refuse(actor, out);
        return false;
    }
    std::int64_t cost = 0;
    std::int64_t gain = 0;
    // The overflow builtins refuse a product that does not fit in int64, and the sign tests refuse
    // a catalogue with a negative price or income.
    if (__builtin_mul_overflow(prop->propprice, static_cast<std::int64_t>(propnum), &cost) || cost < 0 ||
        __builtin_mul_overflow(prop->income, static_cast<std::int64_t>(propnum), &gain) || gain < 0) {
        refuse(actor, out);
        return false;
    }

    if (rucksack) {
        // operator[] creates a zero count for a prop never held, so the comparison refuses it as
        // NotEnoughMoney.
        int& held = from.rucksack[propid];
        if (held < propnum) {
            refuse(actor, out, NotEnoughMoney);
            return false;
        }
        held -= propnum;
    } else {
        // Send type 8 is paid from userminute and every other send type from usermoney. The charge
        // is taken before anyone is credited.
        std::int64_t& purse = sendtype == kPaidWithPoints ? from.userminute : from.usermoney;
        if (purse < cost) {
            refuse(actor, out, NotEnoughMoney);
            return false;
        }
        purse -= cost;
    }
    if (toEverybody) {
        // Integer division drops the remainder. An income of 100 shared by 3 receivers gives each
        // 33, and 1 goes to nobody.
        giveEverybody(actor, *prop, propnum, gain / static_cast<std::int64_t>(everybody.size()), everybody, out);
        return true;
    }
    // The receiver gains the gift's income, in points or in charm.
    const int sendcharm = sendtype == kPaidWithPoints ? 1 : prop->sendcharm;
    if (sendcharm == 1)
        to->uservalue += gain;
    else
        to->userminute += gain;

    Json::Value gift = replyData(0);
    gift["roomid"] = room.roomid;
    gift["propid"] = propid;
    gift["propnum"] = propnum;
    // propprice is clamped to int's maximum because the push field is an int.
    gift["propprice"] = static_cast<int>(std::min<std::int64_t>(prop->propprice, std::numeric_limits<int>::max()));
    gift["toid"] = toid;
    gift["fromid"] = actor.userid;
    gift["sendtype"] = sendtype;
    gift["rucksack"] = rucksack ? 1 : 0;
    gift["oldsnum"] = Json::Int64(0);
    gift["propname"] = prop->propname;
    gift["propunit"] = prop->propunit;
    gift["propicon"] = prop->propicon;
    sendToRoom(room, "_msg_send_prop_resp", gift, out);

    Json::Value score = replyData(0);
    score["toid"] = toid;
    score["fromid"] = actor.userid;
    score["sendtype"] = sendtype;
    score["sendcharm"] = sendcharm;
    score["usermoney"] = Json::Int64(sendtype == kPaidWithPoints ? from.userminute : from.usermoney);
    score["keynumber"] = Json::Int64(from.boxznumber);
    score["minute"] = Json::Int64(gain);
    // Under the send type of a gift to everybody the receiver's client adds
    // the points to his own.
    score["userminute"] = Json::Int64(sendtype == kToEverybody ? gain : to->userminute);
    score["uservalue"] = Json::Int64(to->uservalue);
    sendToUser(room, actor.userid, "_msg_update_user_score_resp", score, out);
    // A gift to oneself sends the score push only once.
    if (toid != actor.userid) sendToUser(room, toid, "_msg_update_user_score_resp", score, out);

    // The track keeps only the 10 newest gifts whose cost reaches the world's threshold, and the
    // oldest is erased when an eleventh arrives.
    if (cost >= m_world.trackThreshold) {
        room.track.push_back(TrackGift{actor.userid, toid, propid, propnum, sendtype, webservice::localTimeText()});
        if (room.track.size() > kTrackLength) room.track.erase(room.track.begin());
        Json::Value track = replyData(0);
        track["toid"] = toid;
        track["fromid"] = actor.userid;
        track["roomid"] = room.roomid;
        track["propid"] = propid;
        track["propnum"] = propnum;
        track["tolevel"] = to->userlevel;
        track["fromlevel"] = from.userlevel;
        track["sendtype"] = sendtype;
        track["toname"] = to->username;
        track["fromname"] = from.username;
        track["roomname"] = room.roomname;
        track["propicon"] = prop->propicon;
        track["propunit"] = prop->propunit;
        track["propname"] = prop->propname;
        track["sendtime"] = room.track.back().sendtime;
        sendToRoom(room, "_msg_track_list_resp", track, out);
    }
    if (prop->lucky) drawLuck(actor, *prop, propnum, out);
    return true;
}

// A gift to everybody: the room shares its income equally, in points, which
// each receiver's client adds to his own.
void RoomService::giveEverybody(const Actor& actor, const Prop& prop, int propnum, std::int64_t share,
                                const std::vector<Account*>& everybody, Outbox& out) {
    Room& room = *actor.room;
    for (Account* receiver : everybody) receiver->userminute += share;

    Json::Value gift = replyData(0);
    gift["roomid"] = room.roomid;
    gift["propid"] = prop.propid;
    gift["propnum"] = propnum;
    // The gift push reports the per-receiver share in its price field.
    gift["propprice"] = static_cast<int>(std::min<std::int64_t>(share, std::numeric_limits<int>::max()));
    gift["toid"] = 0;
    gift["fromid"] = actor.userid;
    gift["sendtype"] = kToEverybody;
    gift["rucksack"] = 0;
    gift["oldsnum"] = Json::Int64(0);
    gift["propname"] = prop.propname;
    gift["propunit"] = prop.propunit;
    gift["propicon"] = prop.propicon;
    sendToRoom(room, "_msg_send_prop_resp", gift, out);

    Json::Value score = replyData(0);
    score["fromid"] = actor.userid;
    score["sendtype"] = kToEverybody;
    score["sendcharm"] = 0;
    score["usermoney"] = Json::Int64(actor.account->usermoney);
    score["keynumber"] = Json::Int64(actor.account->boxznumber);
    score["minute"] = Json::Int64(share);
    score["userminute"] = Json::Int64(share);
    score["toid"] = 0;
    sendToUser(room, actor.userid, "_msg_update_user_score_resp", score, out);
    // The same score object is reused, and only toid and uservalue are overwritten for each
    // receiver.
    for (Account* receiver : everybody) {
        score["toid"] = receiver->userid;
        score["uservalue"] = Json::Int64(receiver->uservalue);
        sendToUser(room, receiver->userid, "_msg_update_user_score_resp", score, out);
    }
}

void RoomService::drawLuck(const Actor& actor, const Prop& prop, int propnum, Outbox& out) {
    struct Win {
        int rate = 0;
        int count = 0;
        std::int64_t money = 0;
    };
    std::vector<Win> wins;  // one per rate, in order of first appearance
    std::int64_t total = 0;
    // Out of a thousand gifts: 2 win 500 times, 4 win 250 times, 14 win 50
    // times and 100 win 10 times their price; clients count no other rate.
    std::uniform_int_distribution<int> draw(0, 999);
    for (int gift = 0; gift < propnum; ++gift) {
        const int roll = draw(m_random);
        // Each gift rolls 0–999 independently. A roll of 0–1 pays 500 times the price, 2–5 pays
        // 250, 6–19 pays 50, 20–119 pays 10, and the rest pays nothing. Per gift the expected
        // return is (1000+1000+700+1000)/1000 = 3.7 times the price.
        const int rate = roll < 2 ? 500 : roll < 6 ? 250 : roll < 20 ? 50 : roll < 120 ? 10 : 0;
        if (!rate) continue;
        const std::int64_t money = prop.propprice * rate;
        auto win = std::find_if(wins.begin(), wins.end(), [rate](const Win& w) { return w.rate == rate; });
        // Wins are grouped by rate in order of first appearance, so nine gifts with two 10x wins
        // produce one item with count 2.
        if (win == wins.end()) win = wins.insert(wins.end(), Win{rate, 0, 0});
        ++win->count;
        win->money += money;
        total += money;
    }
    // With no win there is no push and no entry in luckyWins.
    if (total == 0) return;
    // Winnings go to usermoney even when the gift was paid with points or from the rucksack.
    actor.account->usermoney += total;
    Json::Value luck = replyData(0);
    luck["roomid"] = actor.room->roomid;
    luck["fromid"] = actor.userid;
    luck["propid"] = prop.propid;
    luck["usermoney"] = Json::Int64(total);
    luck["propname"] = prop.propname;
    luck["propunit"] = prop.propunit;
    luck["propicon"] = prop.propicon;
    luck["items"] = Json::Value(Json::arrayValue);
    for (const Win& win : wins) {
        m_world.luckyWins.push_back({actor.room->roomid, prop.propid, actor.userid, win.rate, win.count, win.money,
                                     actor.account->username, webservice::localTimeText()});
        Json::Value item(Json::objectValue);
        item["rate"] = win.rate;
        item["count"] = win.count;
        item["money"] = Json::Int64(win.money);
        luck["items"].append(item);
    }
    sendToRoom(*actor.room, "_msg_lucky_prop_resp", luck, out);
}

void RoomService::redEnvelope(const Actor& actor, const Json::Value& data, Outbox& out) {
    Room& room = *actor.room;
    const std::int64_t price = readInt64(data, "price");
    const int number = readInt(data, "number");
    // Requiring price ≥ number guarantees that each share can receive at least 1. For example, 5
    // shares need a price of at least 5, and number must be 1–100.
    if (number <= 0 || number > kMaxEnvelopeShares || price < number) return refuse(actor, out);
    if (actor.account->usermoney < price) return refuse(actor, out, NotEnoughMoney);
    // The sender is charged before the envelope exists, so grabs can only pay out money already
    // taken.
    actor.account->usermoney -= price;

    RedEnvelope envelope;
    envelope.respid = m_world.nextEnvelopeId++;
    envelope.fromid = actor.userid;
    envelope.sharesLeft = number;
    envelope.number = number;
    envelope.price = price;
    envelope.moneyLeft = price;
    envelope.types = readInt(data, "types");
    envelope.status = readInt(data, "status");
    envelope.createtime = webservice::localTimeText();
    // kept refers to the stored copy, so the demo grabs below update the envelope that later
    // client grabs will find.
    RedEnvelope& kept = room.envelopes[envelope.respid] = envelope;

    Json::Value sent = replyData(0);
    // The push's status field carries the envelope's types value.
    sent["status"] = envelope.types;
    sent["roomid"] = room.roomid;
    sent["respid"] = envelope.respid;
    sent["userid"] = actor.userid;
    sent["sendmsg"] = readText(data, "sendmsg");
    sendToRoom(room, "_msg_red_envelope_resp", sent, out);
    // The sender's balance drops at once: the money push carries the change.
    Json::Value charged = replyData(0);
    charged["userid"] = actor.userid;
    charged["payprice"] = Json::Int64(0);
    // The push carries the change, minus the price, and not the new balance.
    charged["usermoney"] = Json::Int64(-price);
    reply(actor, "_msg_update_user_money_resp", charged, out);
    grabByDemoUsers(room, kept, out);
}

// The room's demo users are quick: a few of them grab at once, always
// leaving two shares for the people with clients.
void RoomService::grabByDemoUsers(Room& room, RedEnvelope& envelope, Outbox& out) {
    // At most three demo users grab, and two shares are always left for clients. With 4 shares,
    // min(3, 2) = 2 grab, and with 1 or 2 shares the limit is 0 or less, so the loop breaks at
    // once.
    const int grabs = std::min(kDemoGrabs, envelope.number - kSharesLeftToPeople);
    int grabbed = 0;
    for (const auto& [userid, presence] : room.present) {
        if (grabbed >= grabs) break;
        Account* account = m_world.findAccount(userid);
        // Only present robot accounts without a connection grab, each at most once per envelope.
        if (presence.connection != 0 || !account || !account->robot || envelope.grabbedBy.count(userid)) continue;
        sendToRoom(room, "_msg_red_envelope_grab_resp", takeShare(room, envelope, *account), out);
        ++grabbed;
    }
}

Json::Value RoomService::takeShare(Room& room, RedEnvelope& envelope, Account& grabber) {
    std::int64_t share = envelope.moneyLeft;
    // The last share takes whatever money is left, so the shares add up exactly to the price.
    if (envelope.sharesLeft > 1) {
        const std::int64_t fair = envelope.moneyLeft / envelope.sharesLeft;
        if (envelope.types == 1) {
            // Luck: anything from 1 up to twice the fair share, leaving 1 for each share after this one.
            const std::int64_t most = std::min(fair * 2, envelope.moneyLeft - (envelope.sharesLeft - 1));
            share = std::uniform_int_distribution<std::int64_t>(1, std::max<std::int64_t>(1, most))(m_random);
        } else {
            // Even shares use integer division and the last share gets the rest: 100 over 3 shares
            // pays 33, 33, then 34.
            share = fair;
        }
    }
    envelope.moneyLeft -= share;
    --envelope.sharesLeft;
    envelope.grabbedBy.insert(grabber.userid);
    envelope.grabs.push_back({grabber.userid, share, webservice::localTimeText()});
    grabber.usermoney += share;

    const Account* sender = m_world.findAccount(envelope.fromid);
    Json::Value result = replyData(0);
    result["roomid"] = room.roomid;
    result["respid"] = envelope.respid;
    result["errorid"] = 0;
    result["userid"] = grabber.userid;
    result["fromid"] = envelope.fromid;
    // usermoney carries the share just taken, and userminute carries the grabber's new balance.
    result["usermoney"] = Json::Int64(share);
    result["userminute"] = Json::Int64(grabber.usermoney);
    result["fromname"] = sender ? sender->username : std::string();
    return result;
}

void RoomService::redEnvelopeGrab(const Actor& actor, const Json::Value& data, Outbox& out) {
    Room& room = *actor.room;
    const int respid = readInt(data, "respid");
    auto found = room.envelopes.find(respid);
    int error = 0;
    // A missing envelope and an emptied one both report EnvelopeEmpty. A repeat grab by the same
    // user reports AlreadyGrabbed.
    if (found == room.envelopes.end() || found->second.sharesLeft <= 0)
        error = EnvelopeEmpty;
    else if (found->second.grabbedBy.count(actor.userid))
        error = AlreadyGrabbed;
    if (error) {
        Json::Value result = replyData(0);
        result["roomid"] = room.roomid;
        result["respid"] = respid;
        result["errorid"] = error;
        // A failed grab is answered only to the grabber, while a successful one is pushed to the
        // whole room.
        return reply(actor, "_msg_red_envelope_grab_resp", result, out);
    }
    sendToRoom(room, "_msg_red_envelope_grab_resp", takeShare(room, found->second, *actor.account), out);
}

void RoomService::userWages(const Actor& actor, const Json::Value&, Outbox& out) {
    const Wages& wages = m_world.wages;
    Json::Value data = replyData(0);
    data["pastwages"] = Json::Int64(wages.pastwages);
    data["canswages"] = Json::Int64(wages.canswages);
    data["todaywages"] = Json::Int64(wages.todaywages);
    // Collected this run: the web service paid them into the account.
    const bool collected = actor.account && actor.account->collectedPayouts.count("wages") > 0;
    // A wages payout collected through the web service forces is_status to 1, and otherwise the
    // world's stored status is used.
    data["is_status"] = collected ? 1 : wages.is_status;
    data["onlinetime"] = wages.onlinetime;
    data["todaystime"] = wages.todaystime;
    data["moneywages"] = wages.moneywages;
    data["onlinedate"] = wages.onlinedate;
    reply(actor, "_msg_user_wages_resp", data, out);
}

}  // namespace services
