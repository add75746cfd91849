// The engine's life and its settings.
#include "platform/rtc/CallLog.h"
#include "platform/rtc/EngineState.h"
#include "platform/rtc/ZegoExpress.h"

using namespace rtc;

// Works only before init. Once an engine exists, the call fails and the stored config stays as it
// was. The config lives in State, not in an engine, so it applies to later engines too.
int zego_express_set_engine_config(const zego_engine_config& config) {
    LogCall("zego_express_set_engine_config", config);
    State& state = GetState();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (state.engine) {
        return ZEGO_ERROR_CONFIG_AFTER_INIT;
    }
    state.advancedConfig = config.advanced_config;
    return ZEGO_OK;
}

int zego_express_engine_init_with_profile(const zego_engine_profile& profile, zego_engine** engineOut) {
    LogCall("zego_express_engine_init_with_profile", profile);
    State& state = GetState();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (state.engine) {
        return ZEGO_ERROR_ENGINE_EXISTS;
    }
    // The checks run in order: an existing engine, then a zero app id, then an empty sign. Only
    // the first failure is reported.
    if (profile.app_id == 0) {
        return ZEGO_ERROR_APP_ID;
    }
    if (profile.app_sign.empty()) {
        return ZEGO_ERROR_APP_SIGN;
    }
    // Runs before the default ids are read below, so the new engine's selections reflect the
    // joined devices.
    if (state.systemDevices) {
        JoinSystemDevices(state);
    }
    // The engine is fully set up before it is moved into state. The preview takes its size and
    // rate from the engine's initial video config.
    auto engine = std::make_unique<Engine>();
    engine->profile = profile;
    engine->clock = FrameClock(state.manualClock);
    engine->videoDevice = state.videoDevices.defaultId;
    engine->audioInput = state.audioInputs.defaultId;
    engine->audioOutput = state.audioOutputs.defaultId;
    engine->preview.width = engine->videoConfig.capture_width;
    engine->preview.height = engine->videoConfig.capture_height;
    engine->preview.fps = engine->videoConfig.fps;
    state.engine = std::move(engine);
    // Started only once state.engine is set and the mutex is still held.
    StartFrameThread(state);
    if (engineOut) {
        *engineOut = &state.engine->handle;
    }
    return ZEGO_OK;
}

int zego_express_engine_uninit_async() {
    LogCall("zego_express_engine_uninit_async");
    State& state = GetState();
    std::unique_lock<std::mutex> lock(state.mutex);
    if (!state.engine) {
        return ZEGO_ERROR_NO_ENGINE;
    }
    // Stops the frame thread before anything is torn down, so it cannot touch the engine being
    // destroyed.
    StopFrameThread(state, lock);
    state.engine->ui.dropEvents();
    // A load still opening ends with the engine; its result function runs all the same.
    if (zego_media_player* player = state.engine->mediaPlayer.get(); player && player->loaded) {
        // The callback is moved out of the player before reset destroys it, and the posted closure
        // owns it.
        state.engine->ui.postResult([done = std::move(player->loaded)] { done(ZEGO_ERROR_RESOURCE); });
    }
    state.engine.reset();
    // The state lock is released before the render lock is taken, so the two are never held at
    // once here. Clearing under renderMutex waits for a delivery in progress.
    lock.unlock();
    std::lock_guard<std::mutex> renderLock(state.renderMutex);
    state.renderHandler = nullptr;
    state.playerView = nullptr;
    return ZEGO_OK;
}

int zego_express_set_event_handler(IZegoEventHandler* handler) {
    LogCall("zego_express_set_event_handler", handler != nullptr);
    return WithEngine([&](Engine& engine) {
        engine.eventHandler = handler;
        return ZEGO_OK;
    });
}

int zego_express_set_custom_video_render_handler(IZegoCustomVideoRenderHandler* handler) {
    LogCall("zego_express_set_custom_video_render_handler", handler != nullptr);
    // Only the engine's existence is checked, then the state lock is dropped. The handler is
    // stored in State, not in the engine, and uninit clears it.
    auto [lock, engine] = LockEngine();
    if (!engine) {
        return ZEGO_ERROR_NO_ENGINE;
    }
    lock.unlock();
    // Waits for a frame being delivered to the previous handler.
    State& state = GetState();
    std::lock_guard<std::mutex> renderLock(state.renderMutex);
    state.renderHandler = handler;
    return ZEGO_OK;
}

int zego_express_enable_hardware_decoder(bool enable) {
    LogCall("zego_express_enable_hardware_decoder", enable);
    return WithEngine([&](Engine& engine) {
        engine.hardwareDecoder = enable;
        return ZEGO_OK;
    });
}

int zego_express_enable_hardware_encoder(bool enable) {
    LogCall("zego_express_enable_hardware_encoder", enable);
    return WithEngine([&](Engine& engine) {
        engine.hardwareEncoder = enable;
        return ZEGO_OK;
    });
}

int zego_express_enable_custom_video_render(bool enable, const zego_custom_video_render_config* config) {
    LogCall("zego_express_enable_custom_video_render", enable, config);
    return WithEngine([&](Engine& engine) {
        // Enabling needs a config. Disabling with a null config keeps the previous renderConfig.
        if (enable && !config) {
            return ZEGO_ERROR_ARGUMENT;
        }
        engine.customRender = enable;
        if (config) {
            engine.renderConfig = *config;
        }
        NotifyChange(engine);
        return ZEGO_OK;
    });
}

int zego_express_set_video_config(const zego_video_config& config, zego_publish_channel channel) {
    LogCall("zego_express_set_video_config", config, channel);
    return WithMainChannel(channel, [&](Engine& engine) {
        // The fps must be 1 to 60, and every size and the bitrate must be positive; a rejected
        // config changes nothing.
        if (config.capture_width <= 0 || config.capture_height <= 0 || config.encode_width <= 0 ||
            config.encode_height <= 0 || config.fps <= 0 || config.fps > 60 || config.bitrate <= 0) {
            return ZEGO_ERROR_ARGUMENT;
        }
        engine.videoConfig = config;
        engine.preview.width = config.capture_width;
        engine.preview.height = config.capture_height;
        engine.preview.fps = config.fps;
        // The preview takes the new capture size and rate and is marked inactive.
        engine.preview.active = false;
        NotifyChange(engine);
        return ZEGO_OK;
    });
}

int zego_express_set_audio_config_by_channel(const zego_audio_config& config, zego_publish_channel channel) {
    LogCall("zego_express_set_audio_config_by_channel", config, channel);
    return WithMainChannel(channel, [&](Engine& engine) {
        // Only one or two audio channels are accepted.
        if (config.bitrate <= 0 || config.channel < 1 || config.channel > 2) {
            return ZEGO_ERROR_ARGUMENT;
        }
        engine.audioConfig = config;
        return ZEGO_OK;
    });
}

int zego_express_enable_aec(bool enable) {
    LogCall("zego_express_enable_aec", enable);
    return WithEngine([&](Engine& engine) {
        engine.aec = enable;
        return ZEGO_OK;
    });
}

int zego_express_enable_ans(bool enable) {
    LogCall("zego_express_enable_ans", enable);
    return WithEngine([&](Engine& engine) {
        engine.ans = enable;
        return ZEGO_OK;
    });
}

int zego_express_enable_agc(bool enable) {
    LogCall("zego_express_enable_agc", enable);
    return WithEngine([&](Engine& engine) {
        engine.agc = enable;
        return ZEGO_OK;
    });
}

int zego_express_set_audio_capture_stereo_mode(int mode) {
    LogCall("zego_express_set_audio_capture_stereo_mode", mode);
    return WithEngine([&](Engine& engine) {
        // Modes 0, 1 and 2 are accepted.
        if (mode < 0 || mode > 2) {
            return ZEGO_ERROR_ARGUMENT;
        }
        engine.stereoMode = mode;
        return ZEGO_OK;
    });
}

int zego_express_start_audio_spectrum_monitor(unsigned int intervalMs) {
    LogCall("zego_express_start_audio_spectrum_monitor", intervalMs);
    return WithEngine([&](Engine& engine) {
        // The interval must be at least 10 ms. A restart resets the count and takes a new start
        // time from the engine clock.
        if (intervalMs < 10) {
            return ZEGO_ERROR_ARGUMENT;
        }
        engine.spectrumMonitor = true;
        engine.spectrumIntervalMs = intervalMs;
        engine.spectrumStartMs = engine.clock.now();
        engine.spectra = 0;
        NotifyChange(engine);
        return ZEGO_OK;
    });
}

int zego_express_stop_audio_spectrum_monitor() {
    LogCall("zego_express_stop_audio_spectrum_monitor");
    return WithEngine([&](Engine& engine) {
        // Stopping keeps the last interval.
        engine.spectrumMonitor = false;
        NotifyChange(engine);
        return ZEGO_OK;
    });
}
