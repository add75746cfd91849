// Values and records of the audio/video engine's interface.
#pragma once

#include <map>
#include <string>

// Declares cairo's surface type under cairo's own name, so this header needs no cairo include.
typedef struct _cairo_surface cairo_surface_t;

// Codes are grouped by their thousands: 1000xxx engine, arguments and devices, 1002xxx rooms,
// 1003xxx publishing, 1004xxx playing and 1008xxx the media player.
enum zego_error : int {
    ZEGO_OK = 0,
    ZEGO_ERROR_NO_ENGINE = 1000001,
    ZEGO_ERROR_ENGINE_EXISTS = 1000002,
    ZEGO_ERROR_CONFIG_AFTER_INIT = 1000003,
    ZEGO_ERROR_APP_ID = 1000010,
    ZEGO_ERROR_APP_SIGN = 1000011,
    ZEGO_ERROR_ARGUMENT = 1000020,
    ZEGO_ERROR_CHANNEL = 1000021,
    ZEGO_ERROR_DEVICE = 1000030,
    ZEGO_ERROR_ROOM_ID = 1002001,
    ZEGO_ERROR_USER_ID = 1002002,
    ZEGO_ERROR_ROOM_BUSY = 1002003,
    ZEGO_ERROR_NOT_IN_ROOM = 1002004,
    ZEGO_ERROR_STREAM_ID = 1003001,
    ZEGO_ERROR_ALREADY_PUBLISHING = 1003002,
    ZEGO_ERROR_NOT_PLAYING = 1004001,
    ZEGO_ERROR_STREAM_NOT_FOUND = 1004002,
    ZEGO_ERROR_MEDIA_PLAYER = 1008001,
    ZEGO_ERROR_RESOURCE = 1008002,
};

enum zego_publish_channel : int { ZEGO_PUBLISH_CHANNEL_MAIN = 0, ZEGO_PUBLISH_CHANNEL_AUX = 1 };
enum zego_audio_device_type : int { ZEGO_AUDIO_DEVICE_TYPE_INPUT = 0, ZEGO_AUDIO_DEVICE_TYPE_OUTPUT = 1 };
enum zego_video_source_type : int { ZEGO_VIDEO_SOURCE_NONE = 0, ZEGO_VIDEO_SOURCE_CAMERA = 1 };
enum zego_audio_source_type : int { ZEGO_AUDIO_SOURCE_NONE = 0, ZEGO_AUDIO_SOURCE_MICROPHONE = 1 };
// Only two states are declared and their values skip 1, so code should compare states by name
// rather than treat them as a range.
enum zego_room_state : int { ZEGO_ROOM_STATE_DISCONNECTED = 0, ZEGO_ROOM_STATE_CONNECTED = 2 };
enum zego_stream_update_type : int { ZEGO_STREAM_UPDATE_ADD = 0, ZEGO_STREAM_UPDATE_DELETE = 1 };
enum zego_player_state : int { ZEGO_PLAYER_STATE_NO_PLAY = 0, ZEGO_PLAYER_STATE_PLAYING = 2 };
enum zego_publisher_state : int { ZEGO_PUBLISHER_STATE_NO_PUBLISH = 0, ZEGO_PUBLISHER_STATE_PUBLISHING = 2 };
enum zego_video_flip_mode : int { ZEGO_VIDEO_FLIP_MODE_NONE = 0 };
// Frames: 32 bits a pixel, bytes B, G, R and a fourth byte that is always 0.
enum zego_video_frame_format : int { ZEGO_VIDEO_FRAME_FORMAT_UNKNOWN = 0, ZEGO_VIDEO_FRAME_FORMAT_BGRX32 = 1 };
// Custom rendering delivers frames only for raw data in the RGB series.
enum zego_video_buffer_type : int { ZEGO_VIDEO_BUFFER_TYPE_UNKNOWN = 0, ZEGO_VIDEO_BUFFER_TYPE_RAW_DATA = 1 };
// Custom rendering delivers frames only for the RGB series.
enum zego_video_frame_format_series : int {
    ZEGO_VIDEO_FRAME_FORMAT_SERIES_RGB = 0,
    ZEGO_VIDEO_FRAME_FORMAT_SERIES_YUV = 1
};

// Opaque handles: they are only declared here, so callers hold them by pointer and never see their
// contents.
struct zego_engine;
struct zego_media_player;

struct zego_engine_config {
    std::map<std::string, std::string> advanced_config;
};

// Aggregate order matters. The tests' {1, "s", 5} sets app_id 1, app_sign "s" and scenario 5.
struct zego_engine_profile {
    unsigned int app_id = 0;
    std::string app_sign;
    int scenario = 0;
};

// The defaults already ask for what custom rendering delivers: raw data in the RGB series.
struct zego_custom_video_render_config {
    zego_video_buffer_type buffer_type = ZEGO_VIDEO_BUFFER_TYPE_RAW_DATA;
    zego_video_frame_format_series frame_format_series = ZEGO_VIDEO_FRAME_FORMAT_SERIES_RGB;
    bool enable_engine_render = false;
};

// The tests rely on these defaults when nothing is set: 320 x 240 frames at 15 per second, so one
// second of preview is 15 frames.
struct zego_video_config {
    int capture_width = 320;
    int capture_height = 240;
    int encode_width = 320;
    int encode_height = 240;
    int fps = 15;
    int bitrate = 300;
    int codec_id = 0;
    int key_frame_interval = 2;
};

struct zego_audio_config {
    int bitrate = 48;
    int channel = 1;
    int codec_id = 0;
};

// One stride per plane, zero until filled. For BGRX32 the stride of plane 0 is at least width x 4:
// at 320 wide that is 1280 bytes, and a 320 x 240 frame is 307200 bytes.
struct zego_video_frame_param {
    zego_video_frame_format format = ZEGO_VIDEO_FRAME_FORMAT_UNKNOWN;
    int strides[4] = {0, 0, 0, 0};
    int width = 0;
    int height = 0;
    int rotation = 0;
};

struct zego_device_info {
    std::string device_id;
    std::string device_name;
};

// `view` is untyped. For the media player it must point to an IZegoMediaPlayerView or be null.
struct zego_canvas {
    void* view = nullptr;
    int view_mode = 0;
    int background_color = 0;
};

struct zego_cdn_config {
    std::string url;
    std::string auth_param;
    std::string protocol;
    std::string quic_version;
};

// cdn_config is a pointer the struct does not own, null by default.
struct zego_player_config {
    int resource_mode = 0;
    const zego_cdn_config* cdn_config = nullptr;
    std::string room_id;
    int video_codec_id = 0;
    int source_resource_type = 0;
    int codec_template_id = 0;
    int resource_switch_mode = 0;
};

struct zego_user {
    std::string user_id;
    std::string user_name;
};

struct zego_room_config {
    unsigned int max_member_count = 0;
    bool is_user_status_notify = false;
    std::string token;
};
