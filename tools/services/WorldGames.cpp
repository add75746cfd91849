/*
 * Answers the room games from the demo world. turntableItems and drawTurntable both rebuild the
 * twelve-cell board with boardGifts and weight each cell by its gift's price, so the two agree
 * while world.props is unchanged. A draw spends the account's chances (boxznumber), fills its
 * rucksack and appends a record to world.rotaryWins, which rotaryLog reads back. roomLottery and
 * roomRate only read world.luckyWins.
 */
#include "WorldGames.h"

#include "WorldJson.h"

#include <algorithm>
#include <map>
#include <vector>

namespace services::games {

namespace {

// The gifts of the board, cell by cell: the world's gifts in turn.
std::vector<const Prop*> boardGifts(const DemoWorld& world) {
    // Cycles through world.props until all twelve cells are filled, so one gift may hold several
    // cells: with five gifts, cells 6-10 repeat cells 1-5 and cells 11-12 take the first two
    // again. The pointers point into world.props.
    std::vector<const Prop*> gifts;
    // With no gifts the loop below could never end.
    if (world.props.empty()) return gifts;
    while (static_cast<int>(gifts.size()) < kPrizes)
        for (const auto& [id, prop] : world.props)
            if (static_cast<int>(gifts.size()) < kPrizes) gifts.push_back(&prop);
    return gifts;
}

// Cheaper gifts come up more often: a cell's weight falls with its price.
int weightOf(const Prop& prop) {
    // Price 10 or less weighs 40, up to 100 weighs 20, up to 5000 weighs 6, and anything dearer
    // weighs 1.
    return prop.propprice <= 10 ? 40 : prop.propprice <= 100 ? 20 : prop.propprice <= 5000 ? 6 : 1;
}

// The first room in world.rooms whose present set holds the user; 0 when none does.
int roomOf(const DemoWorld& world, int userid) {
    for (const auto& [roomid, room] : world.rooms)
        if (room.present.count(userid)) return roomid;
    return 0;
}

}  // namespace

Json::Value turntableItems(const DemoWorld& world) {
    Json::Value reply = replyData(0);
    reply["price"] = 0;
    reply["items"] = Json::Value(Json::arrayValue);
    const std::vector<const Prop*> gifts = boardGifts(world);
    int total = 0;
    for (const Prop* gift : gifts) total += weightOf(*gift);
    for (std::size_t cell = 0; cell < gifts.size(); ++cell) {
        Json::Value item(Json::objectValue);
        item["propid"] = gifts[cell]->propid;
        item["propsort"] = static_cast<int>(cell) + 1;
        // Rounded down: twelve gifts of weight 40 give a total of 480 and each cell 40 * 100 / 480
        // = 8, shown as "8%", which makes 96% in all.
        item["proprate"] = std::to_string(weightOf(*gifts[cell]) * 100 / std::max(total, 1)) + "%";
        item["propname"] = gifts[cell]->propname;
        reply["items"].append(item);
    }
    return reply;
}

Draw drawTurntable(DemoWorld& world, int userid, const std::string& token, int number, std::mt19937& random,
                   const std::string& now) {
    Draw draw;
    Account* account = world.findAccount(userid);
    const std::vector<const Prop*> gifts = boardGifts(world);
    // Nothing is spent on a refusal. Code 1 covers an unknown account, another user's token, a
    // number outside 1 to kMaxDraws or an empty board; code 2 below covers too few chances.
    if (!account || world.userOfToken(token) != userid || number < 1 || number > kMaxDraws || gifts.empty()) {
        draw.reply = replyData(1);
        return draw;
    }
    if (account->boxznumber < number) {
        draw.reply = replyData(2);
        return draw;
    }
    std::vector<int> weights;
    for (const Prop* gift : gifts) weights.push_back(weightOf(*gift));
    // One weight per cell, so a gift holding two cells gets twice its odds; the wins are then
    // merged by gift pointer into one item per gift.
    std::discrete_distribution<std::size_t> pick(weights.begin(), weights.end());
    std::vector<std::pair<const Prop*, int>> won;  // in order of first win
    const Prop* last = nullptr;
    for (int i = 0; i < number; ++i) {
        last = gifts[pick(random)];
        auto entry = std::find_if(won.begin(), won.end(), [last](const auto& w) { return w.first == last; });
        if (entry == won.end()) entry = won.insert(won.end(), std::make_pair(last, 0));
        ++entry->second;
        ++account->rucksack[last->propid];
    }
    account->boxznumber -= number;

    Json::Value items(Json::arrayValue);
    std::string lotterydata;
    for (const auto& [gift, count] : won) {
        Json::Value item(Json::objectValue);
        item["propid"] = gift->propid;
        item["number"] = count;
        item["propname"] = gift->propname;
        items.append(item);
        // A gift A won twice and a gift B won once give "Ax2 Bx1".
        lotterydata += (lotterydata.empty() ? "" : " ") + gift->propname + "x" + std::to_string(count);
    }
    world.rotaryWins.push_back({userid, account->userheadid, account->username, now, lotterydata});

    draw.reply = replyData(0);
    draw.reply["userid"] = userid;
    draw.reply["number"] = account->boxznumber;
    // propid is the gift of the last draw only.
    draw.reply["propid"] = last->propid;
    draw.reply["userlevel"] = account->userlevel;
    draw.reply["usermoney"] = Json::Int64(account->usermoney);
    draw.reply["username"] = account->username;
    draw.reply["items"] = items;
    draw.roomid = roomOf(world, userid);
    // The room push copies these members but leaves out usermoney.
    draw.result = replyData(0);
    for (const char* member : {"userid", "number", "propid", "userlevel", "username", "items"})
        draw.result[member] = draw.reply[member];
    return draw;
}

Json::Value rucksack(const DemoWorld& world, int userid) {
    Json::Value reply = replyData(0);
    reply["items"] = Json::Value(Json::arrayValue);
    const auto account = world.accounts.find(userid);
    // An unknown user gets code 1 and no items list; entries with a count of 0 or less are
    // skipped.
    if (account == world.accounts.end()) return replyData(1);
    for (const auto& [propid, count] : account->second.rucksack) {
        if (count <= 0) continue;
        Json::Value item(Json::objectValue);
        item["propid"] = propid;
        item["number"] = count;
        reply["items"].append(item);
    }
    return reply;
}

Json::Value rotaryLog(const DemoWorld& world, int userid) {
    Json::Value reply = replyData(0);
    reply["userid"] = userid;
    reply["items"] = Json::Value(Json::arrayValue);
    // Walking backwards puts the newest record first; userid 0 keeps every record.
    for (auto win = world.rotaryWins.rbegin(); win != world.rotaryWins.rend(); ++win) {
        if (userid != 0 && win->userid != userid) continue;
        Json::Value item(Json::objectValue);
        item["userid"] = win->userid;
        item["headid"] = win->headid;
        item["username"] = win->username;
        item["createtime"] = win->createtime;
        item["lotterydata"] = win->lotterydata;
        reply["items"].append(item);
    }
    return reply;
}

Json::Value roomLottery(const DemoWorld& world, int roomid) {
    struct Figures {
        std::int64_t price = 0;
        int rate10 = 0, rate50 = 0, rate500 = 0;
    };
    std::map<int, Figures> byGift;
    // For each gift, price sums the money of every win in the room, whatever its rate; only rates
    // 10, 50 and kBigRate are counted. The std::map yields items in ascending propid.
    for (const LuckyWin& win : world.luckyWins) {
        if (win.roomid != roomid) continue;
        Figures& figures = byGift[win.propid];
        figures.price += win.money;
        if (win.rate == 10)
            figures.rate10 += win.count;
        else if (win.rate == 50)
            figures.rate50 += win.count;
        else if (win.rate == kBigRate)
            figures.rate500 += win.count;
    }
    Json::Value reply = replyData(0);
    reply["roomid"] = roomid;
    reply["items"] = Json::Value(Json::arrayValue);
    for (const auto& [propid, figures] : byGift) {
        Json::Value item(Json::objectValue);
        item["propid"] = propid;
        item["propprice"] = Json::Int64(figures.price);
        item["proprate10"] = figures.rate10;
        item["proprate50"] = figures.rate50;
        item["proprate500"] = figures.rate500;
        reply["items"].append(item);
    }
    return reply;
}

Json::Value roomRate(const DemoWorld& world, int roomid) {
    Json::Value reply = replyData(0);
    reply["roomid"] = roomid;
    reply["items"] = Json::Value(Json::arrayValue);
    // Takes wins at kBigRate from every room, newest first; roomid is only echoed.
    for (auto win = world.luckyWins.rbegin(); win != world.luckyWins.rend(); ++win) {
        if (win->rate != kBigRate) continue;
        Json::Value item(Json::objectValue);
        item["propid"] = win->propid;
        item["userid"] = win->userid;
        item["proprate"] = win->count;
        item["username"] = win->username;
        item["proptime"] = win->time;
        reply["items"].append(item);
    }
    return reply;
}

}  // namespace services::games
