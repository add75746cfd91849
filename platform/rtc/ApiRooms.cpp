// Rooms and the media player.
#include "platform/rtc/CallLog.h"
#include "platform/rtc/EngineState.h"
#include "platform/rtc/ZegoExpress.h"

#include <glib.h>

using namespace rtc;

namespace {

// A result function, after the call has returned, on the UI thread.
void PostRoomResult(Engine* engine, const char* what, const std::string& roomId, int error,
                    zego_room_result_callback callback) {
    // Everything is captured by value, so the closure outlives the call. The callback gets the
    // error and an empty string, and the log line is written when it runs.
    auto work = [what, roomId, error, callback = std::move(callback)] {
        LogCall(what, roomId, error);
        if (callback) {
            callback(error, std::string());
        }
    };
    if (engine) {
        engine->ui.postResult(std::move(work));
    } else {
        // Without an engine, the result goes through UiQueue::PostToCallingThread instead of an
        // engine's queue.
        UiQueue::PostToCallingThread(std::move(work));
    }
}

void PostRoomState(Engine& engine, const std::string& roomId, zego_room_state roomState) {
    PostEvent(engine, [roomId, roomState](IZegoEventHandler& handler) {
        LogCall("onRoomStateUpdate", roomId, roomState, 0);
        // The error code passed is 0 and the extra info empty, for both connect and disconnect.
        handler.onRoomStateUpdate(roomId, roomState, 0, std::string());
    });
}

// Checks run in order: engine, room id, user id, busy. Any joined room makes a new login busy,
// even one with the same id.
int LoginError(const Engine* engine, const std::string& roomId, const zego_user& user) {
    if (!engine) {
        return ZEGO_ERROR_NO_ENGINE;
    }
    if (!IsValidRoomId(roomId)) {
        return ZEGO_ERROR_ROOM_ID;
    }
    if (!IsValidUserId(user.user_id)) {
        return ZEGO_ERROR_USER_ID;
    }
    if (!engine->room.empty()) {
        return ZEGO_ERROR_ROOM_BUSY;
    }
    return ZEGO_OK;
}

}  // namespace

int zego_express_login_room_with_callback(const std::string& roomId, const zego_user& user,
                                          const zego_room_config* config, zego_room_result_callback callback) {
    LogCall("zego_express_login_room_with_callback", roomId, user, config);
    auto [lock, engine] = LockEngine();
    const int error = LoginError(engine, roomId, user);
    // The room state event is posted only on success, while the result callback is posted in every
    // case. The callback gets the same code that is returned.
    if (error == ZEGO_OK) {
        engine->room = roomId;
        engine->user = user;
        PostRoomState(*engine, roomId, ZEGO_ROOM_STATE_CONNECTED);
    }
    PostRoomResult(engine, "login_room result", roomId, error, std::move(callback));
    return error;
}

int zego_express_logout_room_with_callback(const std::string& roomId, zego_room_result_callback callback) {
    LogCall("zego_express_logout_room_with_callback", roomId);
    auto [lock, engine] = LockEngine();
    int error = ZEGO_OK;
    // Logging out of a room other than the joined one, or with no room joined, returns OK and
    // changes nothing.
    if (!engine) {
        error = ZEGO_ERROR_NO_ENGINE;
    } else if (!IsValidRoomId(roomId)) {
        error = ZEGO_ERROR_ROOM_ID;
    } else if (roomId == engine->room) {
        StopPublishing(*engine);
        // The loop ends only because StopPlaying removes the entry it is given from plays.
        while (!engine->plays.empty()) {
            StopPlaying(*engine, engine->plays.begin()->first);
        }
        engine->room.clear();
        engine->user = {};
        PostRoomState(*engine, roomId, ZEGO_ROOM_STATE_DISCONNECTED);
    }
    PostRoomResult(engine, "logout_room result", roomId, error, std::move(callback));
    return error;
}

int zego_express_create_media_player(zego_media_player** player) {
    LogCall("zego_express_create_media_player");
    return WithEngine([&](Engine& engine) {
        if (!player) {
            return ZEGO_ERROR_ARGUMENT;
        }
        // Only one player per engine; a second create fails until the engine is gone.
        if (engine.mediaPlayer) {
            return ZEGO_ERROR_MEDIA_PLAYER;
        }
        engine.mediaPlayer = std::make_unique<zego_media_player>();
        *player = engine.mediaPlayer.get();
        return ZEGO_OK;
    });
}

int zego_express_media_player_set_player_canvas(const zego_canvas* canvas, zego_media_player* player) {
    LogCall("zego_express_media_player_set_player_canvas", canvas);
    State& state = GetState();
    const int error = WithEngine([&](Engine& engine) {
        if (!player || player != engine.mediaPlayer.get()) {
            return ZEGO_ERROR_MEDIA_PLAYER;
        }
        // A null canvas resets the player's canvas to a default one.
        player->canvas = canvas ? *canvas : zego_canvas{};
        return ZEGO_OK;
    });
    if (error == ZEGO_OK) {
        // Waits for a picture being shown on the view it replaces.
        std::lock_guard<std::mutex> lock(state.renderMutex);
        // Set only after the engine check succeeded and the state lock was released, so the two
        // locks are not held together.
        state.playerView = static_cast<IZegoMediaPlayerView*>(canvas ? canvas->view : nullptr);
    }
    return error;
}

int zego_express_media_player_load_resource(const std::string& path, zego_media_player_load_callback callback,
                                            zego_media_player* player) {
    LogCall("zego_express_media_player_load_resource", path);
    auto [lock, engine] = LockEngine();
    int error = ZEGO_OK;
    // Checks run in order: engine, player, then that the path names a regular file.
    if (!engine) {
        error = ZEGO_ERROR_NO_ENGINE;
    } else if (!player || player != engine->mediaPlayer.get()) {
        error = ZEGO_ERROR_MEDIA_PLAYER;
    } else if (!g_file_test(path.c_str(), G_FILE_TEST_IS_REGULAR)) {
        error = ZEGO_ERROR_RESOURCE;
    }
    // Builds the closure that logs the result and calls the load callback with one code.
    auto report = [path](zego_media_player_load_callback done, int code) {
        return [path, code, done = std::move(done)] {
            LogCall("media_player_load_resource result", path, code);
            if (done) {
                done(code);
            }
        };
    };
    if (error == ZEGO_OK) {
        // The frame thread opens the file and reports; a load it replaces
        // reports that it was stopped.
        if (player->loaded) {
            engine->ui.postResult(report(std::move(player->loaded), ZEGO_ERROR_RESOURCE));
        }
        player->resource = path;
        // Counted on every accepted load.
        ++player->loads;
        player->loaded = std::move(callback);
        NotifyChange(*engine);
    } else if (engine) {
        // A failed load still reports through its callback, after the call returns, with the same
        // code the call returns.
        engine->ui.postResult(report(std::move(callback), error));
    } else {
        UiQueue::PostToCallingThread(report(std::move(callback), error));
    }
    return error;
}
