/*
 * Keeps the call log. Lines are appended under a mutex, and only while an atomic flag is set;
 * LogCall checks the flag before building any text, so a disabled log takes no lock. The LogArg
 * overloads turn each argument into text: strings are quoted, booleans become words, structs
 * become braced name=value lists and null pointers become "null". The CDN address is reduced to
 * its length and a room token to a marker. Tests switch the log on, read a copy of its lines and
 * clear it.
 */
#include "platform/rtc/CallLog.h"

#include "platform/rtc/RtcTesting.h"

#include <atomic>
#include <mutex>
#include <vector>

namespace rtc {

namespace {

// Read without the mutex, so a check costs nothing when the log is off.
std::atomic<bool> g_enabled{false};
std::mutex g_mutex;
std::vector<std::string> g_lines;

}  // namespace

bool CallLogEnabled() { return g_enabled.load(); }

void AddToCallLog(std::string line) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_lines.push_back(std::move(line));
}

std::string LogArg(const std::string& text) { return "\"" + text + "\""; }

std::string LogArg(bool value) { return value ? "true" : "false"; }

std::string LogArg(const zego_engine_config& config) {
    std::string text = "{";
    for (const auto& [key, value] : config.advanced_config) {
        // The "{" alone has length 1, so a comma goes before every entry but the first: entries
        // a=1 and b=2 give {"a"="1", "b"="2"}.
        text += (text.size() > 1 ? ", " : "") + LogArg(key) + "=" + LogArg(value);
    }
    return text + "}";
}

std::string LogArg(const zego_engine_profile& profile) {
    return "{app_id=" + LogArg(profile.app_id) + ", app_sign=" + LogArg(profile.app_sign) +
           ", scenario=" + LogArg(profile.scenario) + "}";
}

std::string LogArg(const zego_custom_video_render_config* config) {
    if (!config) {
        return "null";
    }
    return "{buffer_type=" + LogArg(config->buffer_type) +
           ", frame_format_series=" + LogArg(config->frame_format_series) +
           ", enable_engine_render=" + LogArg(config->enable_engine_render) + "}";
}

std::string LogArg(const zego_video_config& config) {
    return "{capture=" + LogArg(config.capture_width) + "x" + LogArg(config.capture_height) +
           ", encode=" + LogArg(config.encode_width) + "x" + LogArg(config.encode_height) +
           ", fps=" + LogArg(config.fps) + ", bitrate=" + LogArg(config.bitrate) +
           ", codec_id=" + LogArg(config.codec_id) + ", key_frame_interval=" + LogArg(config.key_frame_interval) + "}";
}

std::string LogArg(const zego_audio_config& config) {
    return "{bitrate=" + LogArg(config.bitrate) + ", channel=" + LogArg(config.channel) +
           ", codec_id=" + LogArg(config.codec_id) + "}";
}

// The address carries a signature: only its length is recorded.
std::string LogArg(const zego_cdn_config* config) {
    if (!config) {
        return "null";
    }
    // The size goes through the arithmetic LogArg, so a 40-character address logs as "url=(40
    // bytes)".
    return "{url=(" + LogArg(config->url.size()) + " bytes), auth_param=" + LogArg(config->auth_param) +
           ", protocol=" + LogArg(config->protocol) + ", quic_version=" + LogArg(config->quic_version) + "}";
}

std::string LogArg(const zego_player_config& config) {
    return "{resource_mode=" + LogArg(config.resource_mode) + ", cdn_config=" + LogArg(config.cdn_config) +
           ", room_id=" + LogArg(config.room_id) + ", video_codec_id=" + LogArg(config.video_codec_id) +
           ", source_resource_type=" + LogArg(config.source_resource_type) +
           ", codec_template_id=" + LogArg(config.codec_template_id) +
           ", resource_switch_mode=" + LogArg(config.resource_switch_mode) + "}";
}

std::string LogArg(const zego_user& user) {
    return "{user_id=" + LogArg(user.user_id) + ", user_name=" + LogArg(user.user_name) + "}";
}

std::string LogArg(const zego_room_config* config) {
    if (!config) {
        return "null";
    }
    // The token is the room's key: the log tells only whether there is one.
    const std::string token = config->token.empty() ? LogArg(config->token) : "<hidden>";
    return "{max_member_count=" + LogArg(config->max_member_count) +
           ", is_user_status_notify=" + LogArg(config->is_user_status_notify) + ", token=" + token + "}";
}

// Only whether a canvas was passed is recorded.
std::string LogArg(const zego_canvas* canvas) { return canvas ? "canvas" : "null"; }

namespace testing {

// Turning the log off keeps the lines already recorded; only clearCallLog empties them.
void enableCallLog(bool enable) { g_enabled = enable; }

std::vector<std::string> callLog() {
    std::lock_guard<std::mutex> lock(g_mutex);
    // Returns a copy taken under the mutex, so the caller can read it while other threads keep
    // logging.
    return g_lines;
}

void clearCallLog() {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_lines.clear();
}

}  // namespace testing

}  // namespace rtc
