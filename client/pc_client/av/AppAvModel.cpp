/*
 * Wraps one ZEGO Express engine for capture, CDN publishing, CDN playback, rooms, a media player,
 * and the spectra and raw video frames the engine reports. initEngine must succeed first: without
 * an engine, most calls return ZEGO_ERROR_NO_ENGINE, and the calls that take a callback also post
 * that error to it on the calling thread. Streams and rooms are named by AvIdText of a user or
 * room id, and incoming frames and spectra are mapped back to user ids through UserIdFromStreamId,
 * dropping streams that name none. The video sinks are shared with engine callbacks under
 * m_videoSinkMutex. Publishing uses a signed address built from the push URL, the app key, the
 * user id and the signing time given at construction.
 */
#include "av/AppAvModel.h"

#include "av/StreamIds.h"
#include "platform/rtc/UiQueue.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>

namespace {

// "appid": decimal digits only, within 32 bits.
std::optional<unsigned int> ParseAppId(const std::string& text) {
    // The digit check rejects empty text, signs and spaces before from_chars sees them.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    uint32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [next, error] = std::from_chars(text.data(), end, value);
    // Out-of-range values fail here: "4294967295" parses, "4294967296" gives nullopt.
    if (error != std::errc() || next != end) {
        return std::nullopt;
    }
    return value;
}

// Device ids and names are copied so that the caller can free the engine's list right after.
std::vector<_tagDeviceInfo> ToDeviceInfos(const zego_device_info* list, int count) {
    std::vector<_tagDeviceInfo> devices;
    for (int i = 0; i < count; ++i) {
        devices.push_back({list[i].device_id, list[i].device_name});
    }
    return devices;
}

}  // namespace

// The signing time is kept for every CDN push address this model builds.
CAppAvModel::CAppAvModel(std::string signingTime) : m_signingTime(std::move(signingTime)) {}

// uninitEngine returns at once when no engine is held, so destruction is fine after a failed or
// repeated init.
CAppAvModel::~CAppAvModel() { uninitEngine(); }

int CAppAvModel::initEngine(const std::string& appId, const std::string& appKey, const std::string& appSign,
                            const std::string& pushUrl, const std::string& playUrl) {
    // A second init is refused while an engine is held; call uninitEngine first.
    if (m_engine) {
        return ZEGO_ERROR_ENGINE_EXISTS;
    }
    m_appKey = appKey;
    m_pushUrl = pushUrl;
    m_playUrl = playUrl;
    const std::optional<unsigned int> id = ParseAppId(appId);
    if (!id) {
        return ZEGO_ERROR_APP_ID;
    }

    // The engine config is set before the engine is created.
    zego_engine_config config;
    config.advanced_config = {{"freq_log_spectrum", "true"}, {"prep_high_pass_filter", "false"}};
    zego_express_set_engine_config(config);

    zego_engine_profile profile;
    profile.app_id = *id;
    profile.app_sign = appSign;
    profile.scenario = 5;
    zego_engine* engine = nullptr;
    const int result = zego_express_engine_init_with_profile(profile, &engine);
    // A result of OK with no engine is reported as ZEGO_ERROR_NO_ENGINE, so success always means
    // m_engine is set.
    if (result != ZEGO_OK || !engine) {
        return result != ZEGO_OK ? result : ZEGO_ERROR_NO_ENGINE;
    }
    m_engine = engine;
    // This object becomes the event handler, which delivers the spectrum callbacks below.
    zego_express_set_event_handler(this);

    zego_express_enable_hardware_decoder(false);
    zego_express_enable_hardware_encoder(false);

    // The engine hands raw RGB frames to this object's raw-data callbacks and does not render them
    // itself.
    zego_custom_video_render_config render;
    render.buffer_type = ZEGO_VIDEO_BUFFER_TYPE_RAW_DATA;
    render.frame_format_series = ZEGO_VIDEO_FRAME_FORMAT_SERIES_RGB;
    render.enable_engine_render = false;
    zego_express_enable_custom_video_render(true, &render);
    zego_express_set_custom_video_render_handler(this);

    // Capture and encoding both run at 320x240, 15 fps and a 300 kbps bitrate on the main channel.
    zego_video_config video;
    video.capture_width = 320;
    video.capture_height = 240;
    video.encode_width = 320;
    video.encode_height = 240;
    video.fps = 15;
    video.bitrate = 300;
    video.codec_id = 0;
    video.key_frame_interval = 2;
    zego_express_set_video_config(video, ZEGO_PUBLISH_CHANNEL_MAIN);

    zego_audio_config audio;
    audio.bitrate = 56;
    audio.channel = 2;
    audio.codec_id = 1;
    zego_express_set_audio_config_by_channel(audio, ZEGO_PUBLISH_CHANNEL_MAIN);

    zego_express_enable_aec(true);
    zego_express_enable_ans(true);
    zego_express_enable_agc(false);
    zego_express_set_audio_capture_stereo_mode(1);
    // Spectrum updates are requested every 100 ms and arrive through the handler.
    zego_express_start_audio_spectrum_monitor(100);
    zego_express_create_media_player(&m_mediaPlayer);
    // The engine plays other users' streams from the CDN at this address.
    zego_express_set_cdn_play_address(m_playUrl);
    return ZEGO_OK;
}

void CAppAvModel::uninitEngine() {
    if (!m_engine) {
        return;
    }
    // The spectrum monitor is stopped before the engine is released.
    zego_express_stop_audio_spectrum_monitor();
    zego_express_engine_uninit_async();
    // Clearing both pointers makes later calls report no engine and makes a second uninit return
    // early.
    m_engine = nullptr;
    m_mediaPlayer = nullptr;
}

void CAppAvModel::onCapturedAudioSpectrumUpdate(const std::vector<float>& spectrum) {
    // With no sink set, the update is dropped; this sink is read without the mutex.
    if (m_capturedSpectrumSink) {
        m_capturedSpectrumSink->onCapturedAudioData(spectrum);
    }
}

// Spectra of streams that name no user are dropped.
void CAppAvModel::onRemoteAudioSpectrumUpdate(const std::unordered_map<std::string, std::vector<float>>& spectra) {
    if (!m_remoteSpectrumSink) {
        return;
    }
    // When every stream names a user, the map is passed on as it came, without a copy.
    const bool allNamed = std::all_of(spectra.begin(), spectra.end(),
                                      [](const auto& entry) { return UserIdFromStreamId(entry.first).has_value(); });
    if (allNamed) {
        m_remoteSpectrumSink->onRemoteAudioData(spectra);
        return;
    }
    // Otherwise only the named streams are copied: of two streams where one names no user, the
    // sink gets a map of one.
    std::unordered_map<std::string, std::vector<float>> named;
    for (const auto& [streamId, spectrum] : spectra) {
        if (UserIdFromStreamId(streamId)) {
            named.emplace(streamId, spectrum);
        }
    }
    // A map left empty is not delivered at all.
    if (!named.empty()) {
        m_remoteSpectrumSink->onRemoteAudioData(named);
    }
}

std::vector<_tagDeviceInfo> CAppAvModel::getVideoDeviceList() {
    if (!m_engine) {
        return {};
    }
    zego_device_info* list = nullptr;
    int count = 0;
    // On failure no list was handed out, so nothing is freed and an empty list is returned.
    if (zego_express_get_video_device_list(&list, &count) != ZEGO_OK) {
        return {};
    }
    std::vector<_tagDeviceInfo> devices = ToDeviceInfos(list, count);
    zego_express_free_video_device_list(list);
    return devices;
}

// Returns an empty string when no engine is held or the engine fills none.
std::string CAppAvModel::getDefaultVideoDeviceId() {
    std::string deviceId;
    if (m_engine) {
        zego_express_get_default_video_device_id(&deviceId);
    }
    return deviceId;
}

std::vector<_tagDeviceInfo> CAppAvModel::getAudioDeviceList(int type) {
    if (!m_engine) {
        return {};
    }
    zego_device_info* list = nullptr;
    int count = 0;
    // `type` is cast as given, so it must be a valid zego_audio_device_type.
    if (zego_express_get_audio_device_list(static_cast<zego_audio_device_type>(type), &list, &count) != ZEGO_OK) {
        return {};
    }
    std::vector<_tagDeviceInfo> devices = ToDeviceInfos(list, count);
    zego_express_free_audio_device_list(list);
    return devices;
}

std::string CAppAvModel::getDefaultAudioDeviceId(int type) {
    std::string deviceId;
    if (m_engine) {
        zego_express_get_default_audio_device_id(static_cast<zego_audio_device_type>(type), &deviceId);
    }
    return deviceId;
}

int CAppAvModel::setVideoSource(int source, unsigned int index) {
    return m_engine ? zego_express_set_video_source(static_cast<zego_video_source_type>(source), index,
                                                    ZEGO_PUBLISH_CHANNEL_MAIN)
                    : ZEGO_ERROR_NO_ENGINE;
}

int CAppAvModel::setAudioSource(int source) {
    return m_engine
               ? zego_express_set_audio_source(static_cast<zego_audio_source_type>(source), ZEGO_PUBLISH_CHANNEL_MAIN)
               : ZEGO_ERROR_NO_ENGINE;
}

int CAppAvModel::useVideoDevice(const std::string& deviceId) {
    return m_engine ? zego_express_use_video_device(deviceId, ZEGO_PUBLISH_CHANNEL_MAIN) : ZEGO_ERROR_NO_ENGINE;
}

int CAppAvModel::useAudioDevice(int type, const std::string& deviceId) {
    return m_engine ? zego_express_use_audio_device(static_cast<zego_audio_device_type>(type), deviceId)
                    : ZEGO_ERROR_NO_ENGINE;
}

int CAppAvModel::enableCamera(bool enable) {
    return m_engine ? zego_express_enable_camera(enable, ZEGO_PUBLISH_CHANNEL_MAIN) : ZEGO_ERROR_NO_ENGINE;
}

int CAppAvModel::enableAudioCaptureDevice(bool enable) {
    return m_engine ? zego_express_enable_audio_capture_device(enable) : ZEGO_ERROR_NO_ENGINE;
}

int CAppAvModel::startPreview() {
    return m_engine ? zego_express_start_preview(nullptr, ZEGO_PUBLISH_CHANNEL_MAIN) : ZEGO_ERROR_NO_ENGINE;
}

int CAppAvModel::stopPreview() {
    return m_engine ? zego_express_stop_preview(ZEGO_PUBLISH_CHANNEL_MAIN) : ZEGO_ERROR_NO_ENGINE;
}

// The address carries the signature: it goes to the engine and nowhere else.
int CAppAvModel::startPublishToCdn(int userId) {
    if (!m_engine) {
        return ZEGO_ERROR_NO_ENGINE;
    }
    zego_cdn_config cdn;
    cdn.url = CdnPushAddress(m_pushUrl, m_appKey, userId, m_signingTime);
    // Direct-to-CDN is switched on before publishing starts; if that fails, nothing is published
    // and its error is returned.
    const int result = zego_express_enable_publish_direct_to_cdn(true, &cdn, ZEGO_PUBLISH_CHANNEL_MAIN);
    if (result != ZEGO_OK) {
        return result;
    }
    // The stream is named by the user's id, the form UserIdFromStreamId reads back on the
    // receiving side.
    return zego_express_start_publishing_stream(AvIdText(userId), ZEGO_PUBLISH_CHANNEL_MAIN);
}

int CAppAvModel::stopPublishingStream() {
    return m_engine ? zego_express_stop_publishing_stream(ZEGO_PUBLISH_CHANNEL_MAIN) : ZEGO_ERROR_NO_ENGINE;
}

int CAppAvModel::setCaptureVolume(int volume) {
    return m_engine ? zego_express_set_capture_volume(volume) : ZEGO_ERROR_NO_ENGINE;
}

int CAppAvModel::muteMicrophone(bool mute) {
    return m_engine ? zego_express_mute_microphone(mute) : ZEGO_ERROR_NO_ENGINE;
}

int CAppAvModel::muteSpeaker(bool mute) { return m_engine ? zego_express_mute_speaker(mute) : ZEGO_ERROR_NO_ENGINE; }

int CAppAvModel::enableAEC(bool enable) { return m_engine ? zego_express_enable_aec(enable) : ZEGO_ERROR_NO_ENGINE; }

int CAppAvModel::enableAGC(bool enable) { return m_engine ? zego_express_enable_agc(enable) : ZEGO_ERROR_NO_ENGINE; }

int CAppAvModel::enableANS(bool enable) { return m_engine ? zego_express_enable_ans(enable) : ZEGO_ERROR_NO_ENGINE; }

// From the CDN only, no room of its own.
int CAppAvModel::startPlayingStream(int userId) {
    if (!m_engine) {
        return ZEGO_ERROR_NO_ENGINE;
    }
    zego_player_config config;
    config.resource_mode = 1;
    config.cdn_config = nullptr;
    // No room id and no CDN config are passed for this player.
    config.room_id = "";
    config.video_codec_id = 0;
    config.source_resource_type = 0;
    config.codec_template_id = 0;
    config.resource_switch_mode = 2;
    return zego_express_start_playing_stream_with_config(AvIdText(userId), nullptr, config);
}

int CAppAvModel::stopPlayingStream(int userId) {
    return m_engine ? zego_express_stop_playing_stream(AvIdText(userId)) : ZEGO_ERROR_NO_ENGINE;
}

int CAppAvModel::setPlayVolume(int userId, int volume) {
    return m_engine ? zego_express_set_play_volume(AvIdText(userId), volume) : ZEGO_ERROR_NO_ENGINE;
}

int CAppAvModel::setAllPlayStreamVolume(int volume) {
    return m_engine ? zego_express_set_all_play_stream_volume(volume) : ZEGO_ERROR_NO_ENGINE;
}

int CAppAvModel::muteAllPlayStreamAudio(bool mute) {
    return m_engine ? zego_express_mute_all_play_stream_audio(mute) : ZEGO_ERROR_NO_ENGINE;
}

int CAppAvModel::mutePlayStreamAudio(int userId, bool mute) {
    return m_engine ? zego_express_mute_play_stream_audio(AvIdText(userId), mute) : ZEGO_ERROR_NO_ENGINE;
}

int CAppAvModel::muteAllPlayStreamVideo(bool mute) {
    return m_engine ? zego_express_mute_all_play_stream_video(mute) : ZEGO_ERROR_NO_ENGINE;
}

int CAppAvModel::mutePlayStreamVideo(int userId, bool mute) {
    return m_engine ? zego_express_mute_play_stream_video(AvIdText(userId), mute) : ZEGO_ERROR_NO_ENGINE;
}

int CAppAvModel::mutePublishStreamAudio(bool mute) {
    return m_engine ? zego_express_mute_publish_stream_audio(mute, ZEGO_PUBLISH_CHANNEL_MAIN) : ZEGO_ERROR_NO_ENGINE;
}

int CAppAvModel::mutePublishStreamVideo(bool mute) {
    return m_engine ? zego_express_mute_publish_stream_video(mute, ZEGO_PUBLISH_CHANNEL_MAIN) : ZEGO_ERROR_NO_ENGINE;
}

int CAppAvModel::setPlayStreamBufferIntervalRange(int userId, unsigned int minMs, unsigned int maxMs) {
    return m_engine ? zego_express_set_play_stream_buffer_interval_range(AvIdText(userId), minMs, maxMs)
                    : ZEGO_ERROR_NO_ENGINE;
}

int CAppAvModel::takePlayStreamSnapshot(int userId, zego_snapshot_callback result) {
    if (!m_engine) {
        // The callback is posted rather than called inline, so the caller always gets it later on
        // its own thread, engine or not.
        rtc::UiQueue::PostToCallingThread([result = std::move(result)] {
            if (result) {
                result(ZEGO_ERROR_NO_ENGINE, nullptr);
            }
        });
        return ZEGO_ERROR_NO_ENGINE;
    }
    return zego_express_take_play_stream_snapshot(AvIdText(userId), std::move(result));
}

// `settings` is passed by address and read during the call.
int CAppAvModel::loginRoom(int roomId, const zego_user& user, const zego_room_config& settings,
                           zego_room_result_callback result) {
    if (!m_engine) {
        rtc::UiQueue::PostToCallingThread([result = std::move(result)] {
            if (result) {
                result(ZEGO_ERROR_NO_ENGINE, std::string());
            }
        });
        return ZEGO_ERROR_NO_ENGINE;
    }
    return zego_express_login_room_with_callback(AvIdText(roomId), user, &settings, std::move(result));
}

int CAppAvModel::logoutRoom(int roomId, zego_room_result_callback result) {
    if (!m_engine) {
        rtc::UiQueue::PostToCallingThread([result = std::move(result)] {
            if (result) {
                result(ZEGO_ERROR_NO_ENGINE, std::string());
            }
        });
        return ZEGO_ERROR_NO_ENGINE;
    }
    return zego_express_logout_room_with_callback(AvIdText(roomId), std::move(result));
}

int CAppAvModel::setPlayerCanvas(const zego_canvas* canvas) {
    return m_engine ? zego_express_media_player_set_player_canvas(canvas, m_mediaPlayer) : ZEGO_ERROR_NO_ENGINE;
}

int CAppAvModel::loadResource(const std::string& path, zego_media_player_load_callback result) {
    if (!m_engine) {
        rtc::UiQueue::PostToCallingThread([result = std::move(result)] {
            if (result) {
                result(ZEGO_ERROR_NO_ENGINE);
            }
        });
        return ZEGO_ERROR_NO_ENGINE;
    }
    return zego_express_media_player_load_resource(path, std::move(result), m_mediaPlayer);
}

// Setting a sink under the lock means that once the setter returns, no frame is still being
// delivered to the old sink; passing null stops delivery.
void CAppAvModel::setLocalVideoCallback(IVideoDataCallback* sink) {
    std::lock_guard<std::mutex> lock(m_videoSinkMutex);
    m_localVideoSink = sink;
}

void CAppAvModel::setRemoteVideoCallback(IVideoDataCallback* sink) {
    std::lock_guard<std::mutex> lock(m_videoSinkMutex);
    m_remoteVideoSink = sink;
}

// The spectrum sinks are set and read without a lock.
void CAppAvModel::setCapturedSpectrumCallback(IAudioDataCallback* sink) { m_capturedSpectrumSink = sink; }

void CAppAvModel::setRemoteSpectrumCallback(IAudioDataCallback* sink) { m_remoteSpectrumSink = sink; }

// The flip mode and the channel are ignored; every captured frame goes to the local sink.
void CAppAvModel::onCapturedVideoFrameRawData(unsigned char** data, unsigned int* dataLength,
                                              zego_video_frame_param param, zego_video_flip_mode,
                                              zego_publish_channel) {
    std::lock_guard<std::mutex> lock(m_videoSinkMutex);
    if (m_localVideoSink) {
        m_localVideoSink->onCapturedVideoData(data, dataLength, param);
    }
}

void CAppAvModel::onRemoteVideoFrameRawData(unsigned char** data, unsigned int* dataLength,
                                            zego_video_frame_param param, const std::string& streamId) {
    // The user id is looked up before the lock is taken; frames from streams that name no user are
    // dropped.
    const std::optional<int> userId = UserIdFromStreamId(streamId);
    if (!userId) {
        return;
    }
    std::lock_guard<std::mutex> lock(m_videoSinkMutex);
    if (m_remoteVideoSink) {
        m_remoteVideoSink->onRemoteVideoData(data, dataLength, param, *userId);
    }
}
