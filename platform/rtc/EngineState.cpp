/*
 * Holds the process-wide State, filled with the test device lists, and the helpers that API calls
 * use on it while holding its mutex. The helpers post handler events, end a publish or a play with
 * its state event, wake the frame thread, look up devices and check IDs and volumes. Events go on
 * the engine's UI queue and find their handler only when they run, so no handler is called under
 * the mutex. JoinSystemDevices merges the machine's devices into the lists, and the testing
 * functions reset the lists or add devices with their makers.
 */
#include "platform/rtc/EngineState.h"

#include "platform/rtc/CallLog.h"
#include "platform/rtc/RtcTesting.h"

#include <algorithm>

namespace rtc {

namespace {

DeviceList TestVideoDevices() { return {{{"camera-test-0", "测试摄像头"}}, "camera-test-0"}; }

DeviceList TestAudioInputs() {
    return {{{"input-test-0", "麦克风 (测试输入)"}, {"input-test-1", "立体声混音 (测试输入)"}}, "input-test-0"};
}

DeviceList TestAudioOutputs() { return {{{"output-test-0", "扬声器 (测试输出)"}}, "output-test-0"}; }

}  // namespace

State& GetState() {
    static State state;
    // A function-local static is initialised once and thread-safely, so the lists are filled only
    // on the first call. resetDevices later restores the same lists.
    static const bool filled = [] {
        state.videoDevices = TestVideoDevices();
        state.audioInputs = TestAudioInputs();
        state.audioOutputs = TestAudioOutputs();
        return true;
    }();
    static_cast<void>(filled);
    return state;
}

void PostEvent(Engine& engine, std::function<void(IZegoEventHandler&)> event) {
    // The handler is read under the mutex when the event runs, not when it is posted, and is
    // called after the lock is released. That lets a handler call API functions that lock again.
    // If no engine exists by then, the event is dropped.
    engine.ui.postEvent([event = std::move(event)] {
        State& state = GetState();
        IZegoEventHandler* handler = nullptr;
        {
            std::lock_guard<std::mutex> lock(state.mutex);
            handler = state.engine ? state.engine->eventHandler : nullptr;
        }
        if (handler) {
            event(*handler);
        }
    });
}

void StopPublishing(Engine& engine) {
    if (engine.publishing.empty()) {
        return;
    }
    // A moved-from string is not guaranteed to be empty, and an empty string is what means "not
    // publishing", so the field is cleared explicitly.
    const std::string streamId = std::move(engine.publishing);
    engine.publishing.clear();
    NotifyChange(engine);
    PostEvent(engine, [streamId](IZegoEventHandler& handler) {
        LogCall("onPublisherStateUpdate", streamId, ZEGO_PUBLISHER_STATE_NO_PUBLISH, 0);
        handler.onPublisherStateUpdate(streamId, ZEGO_PUBLISHER_STATE_NO_PUBLISH, 0);
    });
}

void StopPlaying(Engine& engine, std::string streamId) {
    // erase returns the number of entries removed, so an ID that is not playing posts no event and
    // does not wake the frame thread.
    if (engine.plays.erase(streamId) == 0) {
        return;
    }
    PostEvent(engine, [streamId](IZegoEventHandler& handler) {
        LogCall("onPlayerStateUpdate", streamId, ZEGO_PLAYER_STATE_NO_PLAY, 0);
        handler.onPlayerStateUpdate(streamId, ZEGO_PLAYER_STATE_NO_PLAY, 0);
    });
    NotifyChange(engine);
}

void NotifyChange(Engine& engine) {
    // The frame thread waits until changeSeq differs from the value it last saw. Incrementing it
    // under the held mutex before notifying means the wakeup cannot be lost.
    ++engine.changeSeq;
    GetState().changed.notify_all();
}

DeviceList& Devices(State& state, zego_audio_device_type type) {
    // Any type other than output selects the inputs.
    return type == ZEGO_AUDIO_DEVICE_TYPE_OUTPUT ? state.audioOutputs : state.audioInputs;
}

// The returned pointer points into the vector, so a later push_back into the same list can
// invalidate it.
const zego_device_info* FindDevice(const DeviceList& list, const std::string& deviceId) {
    for (const zego_device_info& device : list.devices) {
        if (device.device_id == deviceId) {
            return &device;
        }
    }
    return nullptr;
}

LockedEngine LockEngine() {
    State& state = GetState();
    // The lock is moved into the result, so the mutex stays held until the caller's LockedEngine
    // goes out of scope.
    std::unique_lock<std::mutex> lock(state.mutex);
    Engine* engine = state.engine.get();
    return {std::move(lock), engine};
}

namespace {

bool IsPrintableText(const std::string& text, size_t maxLength) {
    if (text.empty() || text.size() > maxLength) {
        return false;
    }
    // The length is counted in bytes. "room 1" passes because a space is 0x20. A tab, a newline or
    // any byte of a multibyte UTF-8 character fails.
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c <= 0x7e; });
}

}  // namespace

bool IsValidRoomId(const std::string& roomId) { return IsPrintableText(roomId, 128); }

bool IsValidUserId(const std::string& userId) { return IsPrintableText(userId, 64); }

bool IsValidStreamId(const std::string& streamId) {
    if (streamId.empty() || streamId.size() > 256) {
        return false;
    }
    return std::all_of(streamId.begin(), streamId.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-' || c == '_';
    });
}

// Volumes are held to 0..200: 300 becomes 200, and -1 becomes 0.
int ClampVolume(int volume) { return std::clamp(volume, 0, 200); }

namespace {

void AddMissing(DeviceList& list, const zego_device_info& device) {
    // A duplicate ID keeps the entry already listed, with its name.
    if (!FindDevice(list, device.device_id)) {
        list.devices.push_back(device);
    }
}

}  // namespace

void JoinSystemDevices(State& state) {
    const SystemDevices& found = ProbeSystemDevices();
    // The machine's own devices come first as defaults: the test devices
    // stand in only where it has none.
    auto join = [](DeviceList& list, std::map<std::string, CaptureSourceMaker>& makers,
                   const std::vector<SystemDevice>& devices) {
        for (const SystemDevice& device : devices) {
            AddMissing(list, device.info);
            // The maker is assigned even when the ID was already listed, so the machine's element
            // replaces an earlier maker for that ID.
            makers[device.info.device_id] = device.makeElement;
        }
        // The default moves only when the machine found devices and the current default has no
        // maker. "camera-test-0" has none, so the first system camera becomes the default; a test
        // device added with a maker stays the default.
        if (!devices.empty() && !makers.count(list.defaultId)) {
            list.defaultId = devices.front().info.device_id;
        }
    };
    join(state.videoDevices, state.captureSources, found.cameras);
    join(state.audioInputs, state.audioSources, found.inputs);
    join(state.audioOutputs, state.audioSinks, found.outputs);
}

namespace testing {

void resetDevices() {
    State& state = GetState();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.videoDevices = TestVideoDevices();
    state.audioInputs = TestAudioInputs();
    state.audioOutputs = TestAudioOutputs();
    // The makers are cleared too, so the restored test devices draw the test pattern again. The
    // systemDevices flag is left as it is.
    state.captureSources.clear();
    state.audioSources.clear();
    state.audioSinks.clear();
}

void useSystemDevices(bool use) {
    State& state = GetState();
    std::lock_guard<std::mutex> lock(state.mutex);
    state.systemDevices = use;
}

void addCaptureDevice(const std::string& deviceId, const std::string& name, const std::string& description) {
    State& state = GetState();
    std::lock_guard<std::mutex> lock(state.mutex);
    AddMissing(state.videoDevices, {deviceId, name});
    // If the ID is already listed, its name stays, but its maker is replaced.
    state.captureSources[deviceId] = SourceFromDescription(description);
}

void addCaptureSource(const std::string& deviceId, const std::string& name, CaptureSourceMaker makeSource) {
    State& state = GetState();
    std::lock_guard<std::mutex> lock(state.mutex);
    AddMissing(state.videoDevices, {deviceId, name});
    state.captureSources[deviceId] = std::move(makeSource);
}

void addAudioCaptureDevice(const std::string& deviceId, const std::string& name, const std::string& description) {
    State& state = GetState();
    std::lock_guard<std::mutex> lock(state.mutex);
    AddMissing(state.audioInputs, {deviceId, name});
    state.audioSources[deviceId] = SourceFromDescription(description);
}

void addAudioOutput(const std::string& deviceId, const std::string& name, CaptureSourceMaker makeSink) {
    State& state = GetState();
    std::lock_guard<std::mutex> lock(state.mutex);
    AddMissing(state.audioOutputs, {deviceId, name});
    state.audioSinks[deviceId] = std::move(makeSink);
}

}  // namespace testing

}  // namespace rtc
