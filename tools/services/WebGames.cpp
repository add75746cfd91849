/*
 * Registers the web service's turntable, backpack, rotary-log, room-lottery and room-rate
 * handlers, each answered by a games:: function run against the demo world on the service thread
 * through Services::withWorld. fromWorld wraps such a function as a WebHandler and turns a
 * std::runtime_error into nullopt. The draw handler differs: it runs drawTurntable inside
 * withWorld, keeps the Draw it produces, and pushes the result to the player's room afterwards,
 * outside the world call, before returning the reply.
 */
#include "WebGames.h"

#include "JsonRead.h"
#include "WebBox.h"
#include "Services.h"
#include "WebService.h"
#include "WorldGames.h"
#include "WorldJson.h"

#include <memory>
#include <random>
#include <stdexcept>

namespace services {

namespace {

// A handler answering from the world; a service thread that does not answer
// in time leaves the request to the demo's fixed reply.
webservice::WebHandler fromWorld(Services& services,
                                 std::function<Json::Value(DemoWorld&, const Json::Value&)> answer) {
    // Services is captured by reference, so it must outlive every call of the handler; `answer` is
    // moved in and owned by the closure.
    return [&services, answer = std::move(answer)](const Json::Value& request) -> std::optional<Json::Value> {
        try {
            // withWorld hands back the work's result, so capturing `request` by reference is valid
            // for the whole call.
            return services.withWorld([&](DemoWorld& world) { return answer(world, request); });
        } catch (const std::runtime_error&) {
            return std::nullopt;
        }
    };
}

}  // namespace

void installGameHandlers(webservice::WebService& web, Services& services) {
    web.setHandler("_msg_turntable_items_req", fromWorld(services, [](DemoWorld& world, const Json::Value&) {
                       return games::turntableItems(world);
                   }));
    web.setHandler("_msg_user_rucksack_req", fromWorld(services, [](DemoWorld& world, const Json::Value& request) {
                       return games::rucksack(world, readInt(request, "userid"));
                   }));
    web.setHandler("_msg_rotary_log_all_req", fromWorld(services, [](DemoWorld& world, const Json::Value&) {
                       // Passes 0 where the personal log below passes the request's userid.
                       return games::rotaryLog(world, 0);
                   }));
    web.setHandler("_msg_rotary_log_mys_req", fromWorld(services, [](DemoWorld& world, const Json::Value& request) {
                       return games::rotaryLog(world, readInt(request, "userid"));
                   }));
    web.setHandler("_msg_room_lottery_req", fromWorld(services, [](DemoWorld& world, const Json::Value& request) {
                       return games::roomLottery(world, readInt(request, "roomid"));
                   }));
    web.setHandler("_msg_room_rate_req", fromWorld(services, [](DemoWorld& world, const Json::Value& request) {
                       return games::roomRate(world, readInt(request, "roomid"));
                   }));
    // The draw's result goes to the player's room as its reply leaves.
    auto random = std::make_shared<std::mt19937>(std::random_device{}());
    // The engine is owned through a shared_ptr captured by copy, so it lives as long as the
    // handler; it is used only inside the withWorld work, which runs on the service thread.
    web.setHandler(
        "_msg_start_rotary_req", [&services, random](const Json::Value& request) -> std::optional<Json::Value> {
            games::Draw draw;
            try {
                // The work stores its Draw through the reference and returns an empty value, which
                // is discarded.
                services.withWorld([&](DemoWorld& world) {
                    draw = games::drawTurntable(world, readInt(request, "userid"), readText(request, "usertoken"),
                                                readInt(request, "number"), *random, webservice::localTimeText());
                    return Json::Value();
                });
                // The push happens after withWorld returns, because Services members may not be
                // called from the service thread. A roomid of 0 pushes nothing. A runtime_error
                // from the push also yields nullopt instead of draw.reply.
                if (draw.roomid) services.pushToRoom(draw.roomid, "_msg_start_rotary_resp", draw.result);
            } catch (const std::runtime_error&) {
                return std::nullopt;
            }
            return draw.reply;
        });
}

}  // namespace services
