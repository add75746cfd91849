// Devices, capture switches, capture volume and the local mutes.
#include "platform/rtc/CallLog.h"
#include "platform/rtc/EngineState.h"
#include "platform/rtc/ZegoExpress.h"

using namespace rtc;

namespace {

// Copies the list into a new[] array that the caller owns and must release with the matching free
// function. A null list or count returns an argument error before anything is allocated. An empty
// list still yields an allocated zero-length array with a count of 0.
int CopyList(const DeviceList& source, zego_device_info** list, int* count) {
    if (!list || !count) {
        return ZEGO_ERROR_ARGUMENT;
    }
    *count = static_cast<int>(source.devices.size());
    *list = new zego_device_info[source.devices.size()];
    for (size_t i = 0; i < source.devices.size(); ++i) {
        (*list)[i] = source.devices[i];
    }
    return ZEGO_OK;
}

// Only input and output are accepted; any other value is rejected before Devices is called with
// it.
bool IsDeviceType(zego_audio_device_type type) {
    return type == ZEGO_AUDIO_DEVICE_TYPE_INPUT || type == ZEGO_AUDIO_DEVICE_TYPE_OUTPUT;
}

}  // namespace

int zego_express_get_video_device_list(zego_device_info** list, int* count) {
    LogCall("zego_express_get_video_device_list");
    return WithEngine([&](Engine&) { return CopyList(GetState().videoDevices, list, count); });
}

int zego_express_free_video_device_list(zego_device_info* list) {
    LogCall("zego_express_free_video_device_list");
    // delete[] pairs with CopyList's new[]. A null list is a no-op, and no engine is needed, so
    // lists remain freeable after uninit.
    delete[] list;
    return ZEGO_OK;
}

int zego_express_get_default_video_device_id(std::string* deviceId) {
    LogCall("zego_express_get_default_video_device_id");
    return WithEngine([&](Engine&) {
        if (!deviceId) {
            return ZEGO_ERROR_ARGUMENT;
        }
        *deviceId = GetState().videoDevices.defaultId;
        return ZEGO_OK;
    });
}

int zego_express_get_audio_device_list(zego_audio_device_type type, zego_device_info** list, int* count) {
    LogCall("zego_express_get_audio_device_list", type);
    return WithEngine([&](Engine&) -> int {
        // The type is checked before Devices is asked for a list of that type.
        if (!IsDeviceType(type)) {
            return ZEGO_ERROR_ARGUMENT;
        }
        return CopyList(Devices(GetState(), type), list, count);
    });
}

int zego_express_free_audio_device_list(zego_device_info* list) {
    LogCall("zego_express_free_audio_device_list");
    delete[] list;
    return ZEGO_OK;
}

int zego_express_get_default_audio_device_id(zego_audio_device_type type, std::string* deviceId) {
    LogCall("zego_express_get_default_audio_device_id", type);
    return WithEngine([&](Engine&) {
        if (!deviceId || !IsDeviceType(type)) {
            return ZEGO_ERROR_ARGUMENT;
        }
        *deviceId = Devices(GetState(), type).defaultId;
        return ZEGO_OK;
    });
}

int zego_express_use_video_device(const std::string& deviceId, zego_publish_channel channel) {
    LogCall("zego_express_use_video_device", deviceId, channel);
    return WithMainChannel(channel, [&](Engine& engine) {
        // An id missing from the known list returns a device error and leaves the current
        // selection unchanged.
        if (!FindDevice(GetState().videoDevices, deviceId)) {
            return ZEGO_ERROR_DEVICE;
        }
        engine.videoDevice = deviceId;
        return ZEGO_OK;
    });
}

int zego_express_use_audio_device(zego_audio_device_type type, const std::string& deviceId) {
    LogCall("zego_express_use_audio_device", type, deviceId);
    return WithEngine([&](Engine& engine) {
        if (!IsDeviceType(type)) {
            return ZEGO_ERROR_ARGUMENT;
        }
        if (!FindDevice(Devices(GetState(), type), deviceId)) {
            return ZEGO_ERROR_DEVICE;
        }
        (type == ZEGO_AUDIO_DEVICE_TYPE_INPUT ? engine.audioInput : engine.audioOutput) = deviceId;
        return ZEGO_OK;
    });
}

int zego_express_set_video_source(zego_video_source_type source, unsigned int index, zego_publish_channel channel) {
    LogCall("zego_express_set_video_source", source, index, channel);
    return WithMainChannel(channel, [&](Engine& engine) {
        // Only none and camera are accepted. A change is followed by NotifyChange, as with
        // enable_camera.
        if (source != ZEGO_VIDEO_SOURCE_NONE && source != ZEGO_VIDEO_SOURCE_CAMERA) {
            return ZEGO_ERROR_ARGUMENT;
        }
        engine.videoSource = source;
        NotifyChange(engine);
        return ZEGO_OK;
    });
}

int zego_express_set_audio_source(zego_audio_source_type source, zego_publish_channel channel) {
    LogCall("zego_express_set_audio_source", source, channel);
    return WithMainChannel(channel, [&](Engine& engine) {
        // Only none and microphone are accepted; unlike the video source, no change notification
        // is made.
        if (source != ZEGO_AUDIO_SOURCE_NONE && source != ZEGO_AUDIO_SOURCE_MICROPHONE) {
            return ZEGO_ERROR_ARGUMENT;
        }
        engine.audioSource = source;
        return ZEGO_OK;
    });
}

int zego_express_enable_camera(bool enable, zego_publish_channel channel) {
    LogCall("zego_express_enable_camera", enable, channel);
    return WithMainChannel(channel, [&](Engine& engine) {
        engine.camera = enable;
        NotifyChange(engine);
        return ZEGO_OK;
    });
}

int zego_express_enable_audio_capture_device(bool enable) {
    LogCall("zego_express_enable_audio_capture_device", enable);
    return WithEngine([&](Engine& engine) {
        engine.audioCapture = enable;
        return ZEGO_OK;
    });
}

int zego_express_set_capture_volume(int volume) {
    LogCall("zego_express_set_capture_volume", volume);
    return WithEngine([&](Engine& engine) {
        // The value is stored after ClampVolume, not as given.
        engine.captureVolume = ClampVolume(volume);
        return ZEGO_OK;
    });
}

int zego_express_mute_microphone(bool mute) {
    LogCall("zego_express_mute_microphone", mute);
    return WithEngine([&](Engine& engine) {
        // Both mutes are only stored as flags here.
        engine.microphoneMuted = mute;
        return ZEGO_OK;
    });
}

int zego_express_mute_speaker(bool mute) {
    LogCall("zego_express_mute_speaker", mute);
    return WithEngine([&](Engine& engine) {
        engine.speakerMuted = mute;
        return ZEGO_OK;
    });
}
