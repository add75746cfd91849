// Dispatches chat lines, gift results and a room's user list through the room
// dispatcher (parse, model update, result record, post) and parses the same
// data texts with JsonCpp alone, and prints the time of each and their ratio.
#include "channels/Envelope.h"
#include "channels/tests/RoomDispatchWorld.h"

#include <json/value.h>

#include <algorithm>
#include <ctime>
#include <cstdio>
#include <functional>
#include <string>

namespace {

// Both sides keep their best of nine timed runs.
constexpr int kRounds = 9;

// fromid cycles through 50 senders (2000 to 2049); the name and content carry i, so no two of the
// 2000 texts are equal.
std::string ChatText(int i) {
    return R"({"serviceCode":0,"roomid":888,"fromid":)" + std::to_string(2000 + i % 50) +
           R"(,"fromlevel":5,"fromdepot":2,"fromname":"user name )" + std::to_string(i) +
           R"(","toid":0,"tolevel":0,"todepot":0,"toname":"","msgtype":1,"content":"<font color=\"#ff0000\">hello everybody in the room, message )" +
           std::to_string(i) + R"(</font>"})";
}

// oldsnum is beyond the 32-bit int range.
std::string GiftText(int i) {
    return R"({"serviceCode":0,"roomid":888,"propid":)" + std::to_string(i % 40) +
           R"(,"propnum":99,"propprice":10,"toid":2002,"fromid":1001,"sendtype":1,"rucksack":0,"oldsnum":9000000000,"propname":"Rose","propunit":"pc","propicon":"prop/rose.png"})";
}

// One object with users entries, ids 1 to users, written with JsonCpp's indented styled form.
std::string UserListText(int users) {
    Json::Value list;
    list["serviceCode"] = 0;
    list["roomid"] = 888;
    for (int id = 1; id <= users; ++id) {
        Json::Value user;
        user["userid"] = id;
        user["username"] = "user " + std::to_string(id);
        user["userlevel"] = id % 2 ? 5 : 9;
        user["userdepot"] = id % 3;
        user["micorders"] = id;
        user["city"] = "City";
        user["province"] = "Province";
        user["signature"] = "A signature of some length";
        user["userheadurl"] = "http://example.invalid/head.png";
        user["openaudio"] = true;
        list["useritems"].append(user);
    }
    return list.toStyledString();
}

// CPU time of this thread: on a shared, loaded machine, time spent waiting
// for a core would otherwise land on whichever side happened to wait.
double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double Seconds(const std::function<void()>& run) {
    const double start = ThreadSeconds();
    run();
    return ThreadSeconds() - start;
}

// world is kept across all rounds, so repeated feeds meet a model already holding earlier data.
// parsed sums the top-level member count of each parsed text, and both totals accumulate over
// every round.
void Compare(const char* name, const char* type, const std::vector<std::string>& texts, int repeat) {
    RoomDispatchWorld world;
    std::size_t parsed = 0;
    std::size_t posted = 0;
    const auto parseAll = [&] {
        for (int r = 0; r < repeat; ++r) {
            for (const std::string& text : texts) {
                Json::Value value;
                // A text that fails to parse adds nothing.
                parsed += ParseJsonText(text, value) ? value.size() : 0;
            }
        }
    };
    const auto dispatchAll = [&] {
        for (int r = 0; r < repeat; ++r) {
            for (const std::string& text : texts) {
                world.feed(type, text);
                posted += world.posted.size();
                // Emptying posted after each text keeps it from growing across the 20000 feeds of
                // a run.
                world.posted.clear();
            }
        }
    };
    // Rounds alternate, so that both sides see the same machine.
    double bare = 1e9;
    double dispatch = 1e9;
    for (int round = 0; round < kRounds; ++round) {
        bare = std::min(bare, Seconds(parseAll));
        dispatch = std::min(dispatch, Seconds(dispatchAll));
    }
    // Chat: 2000 texts x 10 = 20000 messages a run; rates divide that by the best time, and a
    // ratio above 1 means dispatching is slower than parsing alone.
    const double messages = static_cast<double>(texts.size()) * repeat;
    std::printf("%-10s %9.0f msg/s dispatched  %9.0f msg/s bare parse  ratio %.2f  (%zu posted, %zu members)\n", name,
                messages / dispatch, messages / bare, dispatch / bare, posted, parsed);
}

}  // namespace

int main() {
    std::vector<std::string> chats, gifts;
    for (int i = 0; i < 2000; ++i) {
        chats.push_back(ChatText(i));
        gifts.push_back(GiftText(i));
    }
    std::printf(
        "room dispatcher against a bare JsonCpp parse of the same data (best of %d alternating rounds, thread CPU time; goal: ratio <= 1.5)\n",
        kRounds);
    Compare("chat", "_msg_chat_msg_resp", chats, 10);
    Compare("gift", "_msg_send_prop_resp", gifts, 10);
    // The user list is a single text, so it is repeated 20 times to get a timeable run.
    Compare("user list", "_msg_user_list_resp", {UserListText(1000)}, 20);
    return 0;
}
