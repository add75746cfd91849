// The real-time audio/video engine the client drives: a stand-in of ours
// with the operations the client calls, on GStreamer. A stream published
// to the CDN carries the camera and the microphone (or a moving test picture
// and a tone where the machine has none) as H.264 and AAC over RTMP; a
// stream played from the CDN is decoded into frames for the render handler,
// its sound played and measured. Rooms are local; the preview of a test
// camera and streams played without a CDN address show a moving test
// pattern, their spectra are synthetic.
//
// Every function returns 0 or one of the error codes below. Without an
// engine (before init, after uninit) every call but the engine
// configuration fails with ZEGO_ERROR_NO_ENGINE and changes nothing.
// Functions are called on the UI thread: the thread that created the engine,
// whose GLib main context receives every event and result function.
#pragma once

#include "platform/rtc/ZegoHandlers.h"
#include "platform/rtc/ZegoTypes.h"

#include <functional>
#include <string>

// Results of the asynchronous operations; they run once, on the UI thread,
// after the call that started them has returned, failures included.
using zego_room_result_callback = std::function<void(int errorCode, const std::string& extendedData)>;
using zego_media_player_load_callback = std::function<void(int errorCode)>;
// `image` (a cairo RGB24 image surface) is valid during the call only, null
// on failure.
using zego_snapshot_callback = std::function<void(int errorCode, cairo_surface_t* image)>;

// Engine: the configuration is taken only before init.
int zego_express_set_engine_config(const zego_engine_config& config);
int zego_express_engine_init_with_profile(const zego_engine_profile& profile, zego_engine** engine);
// Stops the frame thread and waits for it; events still queued are dropped.
int zego_express_engine_uninit_async();
int zego_express_set_event_handler(IZegoEventHandler* handler);
int zego_express_set_custom_video_render_handler(IZegoCustomVideoRenderHandler* handler);
int zego_express_enable_hardware_decoder(bool enable);
int zego_express_enable_hardware_encoder(bool enable);
int zego_express_enable_custom_video_render(bool enable, const zego_custom_video_render_config* config);
int zego_express_set_video_config(const zego_video_config& config, zego_publish_channel channel);
int zego_express_set_audio_config_by_channel(const zego_audio_config& config, zego_publish_channel channel);
int zego_express_enable_aec(bool enable);
int zego_express_enable_ans(bool enable);
int zego_express_enable_agc(bool enable);
int zego_express_set_audio_capture_stereo_mode(int mode);
int zego_express_start_audio_spectrum_monitor(unsigned int intervalMs);
int zego_express_stop_audio_spectrum_monitor();

// Devices. A list comes with its count and is freed with its free function.
int zego_express_get_video_device_list(zego_device_info** list, int* count);
int zego_express_free_video_device_list(zego_device_info* list);
int zego_express_get_default_video_device_id(std::string* deviceId);
int zego_express_get_audio_device_list(zego_audio_device_type type, zego_device_info** list, int* count);
int zego_express_free_audio_device_list(zego_device_info* list);
int zego_express_get_default_audio_device_id(zego_audio_device_type type, std::string* deviceId);
int zego_express_use_video_device(const std::string& deviceId, zego_publish_channel channel);
int zego_express_use_audio_device(zego_audio_device_type type, const std::string& deviceId);
int zego_express_set_video_source(zego_video_source_type source, unsigned int index, zego_publish_channel channel);
int zego_express_set_audio_source(zego_audio_source_type source, zego_publish_channel channel);
int zego_express_enable_camera(bool enable, zego_publish_channel channel);
int zego_express_enable_audio_capture_device(bool enable);

// Capture, preview and publishing (main channel only).
int zego_express_start_preview(const zego_canvas* canvas, zego_publish_channel channel);
int zego_express_stop_preview(zego_publish_channel channel);
int zego_express_enable_publish_direct_to_cdn(bool enable, const zego_cdn_config* config, zego_publish_channel channel);
int zego_express_start_publishing_stream(const std::string& streamId, zego_publish_channel channel);
int zego_express_stop_publishing_stream(zego_publish_channel channel);
int zego_express_mute_publish_stream_audio(bool mute, zego_publish_channel channel);
int zego_express_mute_publish_stream_video(bool mute, zego_publish_channel channel);
// Volumes are clamped to 0..200.
int zego_express_set_capture_volume(int volume);
int zego_express_mute_microphone(bool mute);
int zego_express_mute_speaker(bool mute);

// Playing.
int zego_express_start_playing_stream_with_config(const std::string& streamId, const zego_canvas* canvas,
                                                  const zego_player_config& config);
// Where streams of the CDN are played from: the stream ID follows the
// address directly ("rtmp://host/live/" + "42"). Until it is set, a played
// stream shows a moving test pattern.
int zego_express_set_cdn_play_address(const std::string& address);
int zego_express_stop_playing_stream(const std::string& streamId);
int zego_express_set_play_volume(const std::string& streamId, int volume);
int zego_express_set_all_play_stream_volume(int volume);
int zego_express_mute_play_stream_audio(const std::string& streamId, bool mute);
int zego_express_mute_all_play_stream_audio(bool mute);
int zego_express_mute_play_stream_video(const std::string& streamId, bool mute);
int zego_express_mute_all_play_stream_video(bool mute);
int zego_express_set_play_stream_buffer_interval_range(const std::string& streamId, unsigned int minMs,
                                                       unsigned int maxMs);
int zego_express_take_play_stream_snapshot(const std::string& streamId, zego_snapshot_callback callback);

// Rooms, one at a time. Logging out of a room that is not the current one
// succeeds and changes nothing.
int zego_express_login_room_with_callback(const std::string& roomId, const zego_user& user,
                                          const zego_room_config* config, zego_room_result_callback callback);
int zego_express_logout_room_with_callback(const std::string& roomId, zego_room_result_callback callback);

// The media player: one per engine. Its canvas's view is an
// IZegoMediaPlayerView (or null), which receives the pictures of the file
// it plays. Loading a file plays it once, from the start, off the UI
// thread; the result is 0 once the file is open and decoding, or
// ZEGO_ERROR_RESOURCE when it is missing, cannot be played, or a later load
// or the engine's end stopped it first.
int zego_express_create_media_player(zego_media_player** player);
int zego_express_media_player_set_player_canvas(const zego_canvas* canvas, zego_media_player* player);
int zego_express_media_player_load_resource(const std::string& path, zego_media_player_load_callback callback,
                                            zego_media_player* player);
