// The controls tests have over the stand-in.
#include "platform/rtc/CallLog.h"
#include "platform/rtc/EngineState.h"
#include "platform/rtc/RtcTesting.h"

#include <glib.h>

namespace rtc::testing {

// Replaces the list and its default together under the state mutex, so no reader sees a new list
// with the old default.
void setVideoDevices(const std::vector<zego_device_info>& devices, const std::string& defaultId) {
    State& state = GetState();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.videoDevices = {devices, defaultId};
}

void setAudioDevices(zego_audio_device_type type, const std::vector<zego_device_info>& devices,
                     const std::string& defaultId) {
    State& state = GetState();
    std::lock_guard<std::mutex> lock(state.mutex);
    // Devices picks the input or the output slot by `type`; each type keeps its own list and
    // default.
    Devices(state, type) = {devices, defaultId};
}

void useManualClock(bool manual) {
    State& state = GetState();
    std::lock_guard<std::mutex> lock(state.mutex);
    // Only records the choice in the shared state under its mutex.
    state.manualClock = manual;
}

// Waits until the engine has caught up, steps the clock, then waits again until that step has been
// handled, so work due within the step is done before the test looks. With no engine, or one whose
// clock is not manual, only the pending events run.
void advanceClock(int64_t ms) {
    {
        LockedEngine locked = LockEngine();
        std::unique_lock<std::mutex>& lock = locked.lock;
        Engine* engine = locked.engine;
        if (engine && engine->clock.isManual()) {
            // Changes made before now take effect now, not after the step.
            const uint64_t pending = engine->changeSeq;
            // The first wait covers changes made before the step. If changeSeq is 5 and doneSeq is
            // 3, the clock does not move until doneSeq reaches 5. The wait releases the engine
            // lock while it waits, and `stopping` ends it so that an engine being torn down cannot
            // hang the test.
            GetState().changed.wait(lock, [&] { return engine->stopping || engine->doneSeq >= pending; });
            engine->clock.advance(ms);
            NotifyChange(*engine);
            // Read after NotifyChange, so the target includes the change that the step itself
            // recorded.
            const uint64_t target = engine->changeSeq;
            GetState().changed.wait(lock, [&] { return engine->stopping || engine->doneSeq >= target; });
        }
    }
    // Runs after the block has released the engine lock, so that handlers run by the events can
    // take that lock again.
    runPendingEvents();
}

void runPendingEvents() {
    // Only dispatches when this thread can own the context. If another thread owns it, nothing
    // runs and the reference is still released.
    GMainContext* context = g_main_context_ref_thread_default();
    if (g_main_context_acquire(context)) {
        // Non-blocking iterations repeat until one dispatches nothing, so events that post further
        // events are run in the same call.
        while (g_main_context_iteration(context, FALSE)) {
        }
        g_main_context_release(context);
    }
    g_main_context_unref(context);
}

void setPlayedStreamFormat(int width, int height, int fps) {
    State& state = GetState();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.playWidth = width;
    state.playHeight = height;
    state.playFps = fps;
}

// The missing set changes even without an engine. Clearing it leaves a play that is already marked
// missing as it is. Only the first marking of a stream that is being played posts the NO_PLAY
// event, so a repeated call posts nothing.
void setStreamMissing(const std::string& streamId, bool missing) {
    auto [lock, engine] = LockEngine();
    State& state = GetState();
    if (missing) {
        state.missingStreams.insert(streamId);
    } else {
        state.missingStreams.erase(streamId);
    }
    if (!engine || !missing) {
        return;
    }
    auto it = engine->plays.find(streamId);
    if (it == engine->plays.end() || it->second.missing) {
        return;
    }
    it->second.missing = true;
    // streamId is captured by value because the event runs later, on the UI thread. The call is
    // logged before the handler sees it.
    PostEvent(*engine, [streamId](IZegoEventHandler& handler) {
        LogCall("onPlayerStateUpdate", streamId, ZEGO_PLAYER_STATE_NO_PLAY, ZEGO_ERROR_STREAM_NOT_FOUND);
        handler.onPlayerStateUpdate(streamId, ZEGO_PLAYER_STATE_NO_PLAY, ZEGO_ERROR_STREAM_NOT_FOUND);
    });
    NotifyChange(*engine);
}

// Ends a played stream once, as a room update that deletes it. The play stays in `plays`, so
// isPlaying still reports it.
void endStream(const std::string& streamId) {
    auto [lock, engine] = LockEngine();
    if (!engine) {
        return;
    }
    auto it = engine->plays.find(streamId);
    if (it == engine->plays.end() || it->second.ended) {
        return;
    }
    it->second.ended = true;
    // The room is captured as it is now, so the event names it even if the room changes before the
    // event runs.
    PostEvent(*engine, [roomId = engine->room, streamId](IZegoEventHandler& handler) {
        LogCall("onRoomStreamUpdate", roomId, ZEGO_STREAM_UPDATE_DELETE, streamId);
        handler.onRoomStreamUpdate(roomId, ZEGO_STREAM_UPDATE_DELETE, {streamId});
    });
    NotifyChange(*engine);
}

// Each query takes the engine lock and, with no engine, returns an empty string, 0 or -1 instead
// of failing.
std::string currentRoom() {
    auto [lock, engine] = LockEngine();
    return engine ? engine->room : std::string();
}

std::string publishingStream() {
    auto [lock, engine] = LockEngine();
    return engine ? engine->publishing : std::string();
}

std::string publishEchoProbe() {
    auto [lock, engine] = LockEngine();
    return engine ? engine->publishEchoProbe : std::string();
}

std::string cdnAddress() {
    auto [lock, engine] = LockEngine();
    return engine ? engine->cdnAddress : std::string();
}

size_t frameBuffersHeld() {
    auto [lock, engine] = LockEngine();
    return engine ? engine->frameBuffers.size() : 0;
}

bool isPlaying(const std::string& streamId) {
    auto [lock, engine] = LockEngine();
    return engine && engine->plays.count(streamId) != 0;
}

// -1 means no engine or no such play. Volumes are clamped to 0..200, so -1 cannot be mistaken for
// a real volume.
int playVolume(const std::string& streamId) {
    auto [lock, engine] = LockEngine();
    if (!engine) {
        return -1;
    }
    auto it = engine->plays.find(streamId);
    return it == engine->plays.end() ? -1 : it->second.volume;
}

int captureVolume() {
    auto [lock, engine] = LockEngine();
    return engine ? engine->captureVolume : -1;
}

std::string videoDevice() {
    auto [lock, engine] = LockEngine();
    return engine ? engine->videoDevice : std::string();
}

std::string audioDevice(zego_audio_device_type type) {
    auto [lock, engine] = LockEngine();
    if (!engine) {
        return std::string();
    }
    // Any type other than OUTPUT gives the input device.
    return type == ZEGO_AUDIO_DEVICE_TYPE_OUTPUT ? engine->audioOutput : engine->audioInput;
}

}  // namespace rtc::testing
