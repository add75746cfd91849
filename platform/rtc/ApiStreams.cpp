// Preview, publishing and playing.
#include "platform/rtc/CallLog.h"
#include "platform/rtc/EngineState.h"
#include "platform/rtc/TestPattern.h"
#include "platform/rtc/ZegoExpress.h"

#include <cairo.h>

#include <cstring>

using namespace rtc;

namespace {

// Returns a pointer into engine.plays. It stays valid only while the state's mutex is held and the
// entry is not erased, so callers use it inside WithEngine or LockEngine.
PlayedStream* FindPlay(Engine& engine, const std::string& streamId) {
    auto it = engine.plays.find(streamId);
    return it == engine.plays.end() ? nullptr : &it->second;
}

// As WithEngine, for a stream being played.
template <typename Body>
int WithPlay(const std::string& streamId, Body body) {
    // WithEngine holds the state's mutex for both the lookup and the body, so the body can change
    // the stream through its reference. An unknown ID returns ZEGO_ERROR_NOT_PLAYING before the
    // body runs.
    return WithEngine([&](Engine& engine) -> int {
        PlayedStream* stream = FindPlay(engine, streamId);
        if (!stream) {
            return ZEGO_ERROR_NOT_PLAYING;
        }
        return body(engine, *stream);
    });
}

}  // namespace

int zego_express_start_preview(const zego_canvas* canvas, zego_publish_channel channel) {
    LogCall("zego_express_start_preview", canvas, channel);
    // The canvas is only logged. The frame thread renders the preview only while the camera is on
    // and the video source is the camera, and NotifyChange wakes it to see the flag.
    return WithMainChannel(channel, [](Engine& engine) {
        engine.previewing = true;
        NotifyChange(engine);
        return ZEGO_OK;
    });
}

int zego_express_stop_preview(zego_publish_channel channel) {
    LogCall("zego_express_stop_preview", channel);
    return WithMainChannel(channel, [](Engine& engine) {
        engine.previewing = false;
        NotifyChange(engine);
        return ZEGO_OK;
    });
}

int zego_express_enable_publish_direct_to_cdn(bool enable, const zego_cdn_config* config,
                                              zego_publish_channel channel) {
    LogCall("zego_express_enable_publish_direct_to_cdn", enable, config, channel);
    return WithMainChannel(channel, [&](Engine& engine) {
        // Turning this off needs no config and empties the stored address. Turning it on without a
        // config fails before any field changes.
        if (enable && !config) {
            return ZEGO_ERROR_ARGUMENT;
        }
        engine.directToCdn = enable;
        engine.cdnAddress = enable ? config->url : std::string();
        return ZEGO_OK;
    });
}

int zego_express_start_publishing_stream(const std::string& streamId, zego_publish_channel channel) {
    LogCall("zego_express_start_publishing_stream", streamId, channel);
    return WithMainChannel(channel, [&](Engine& engine) {
        // The checks run in this order, so a bad ID reports ZEGO_ERROR_STREAM_ID even outside a
        // room. A second start fails while any stream is published, even one with the same ID.
        if (!IsValidStreamId(streamId)) {
            return ZEGO_ERROR_STREAM_ID;
        }
        if (engine.room.empty()) {
            return ZEGO_ERROR_NOT_IN_ROOM;
        }
        if (!engine.publishing.empty()) {
            return ZEGO_ERROR_ALREADY_PUBLISHING;
        }
        engine.publishing = streamId;
        NotifyChange(engine);
        // The event is queued on the engine's UI queue and reaches the handler later, after the
        // mutex is released, with state PUBLISHING and error 0.
        PostEvent(engine, [streamId](IZegoEventHandler& handler) {
            LogCall("onPublisherStateUpdate", streamId, ZEGO_PUBLISHER_STATE_PUBLISHING, 0);
            handler.onPublisherStateUpdate(streamId, ZEGO_PUBLISHER_STATE_PUBLISHING, 0);
        });
        return ZEGO_OK;
    });
}

int zego_express_stop_publishing_stream(zego_publish_channel channel) {
    LogCall("zego_express_stop_publishing_stream", channel);
    return WithMainChannel(channel, [](Engine& engine) {
        // StopPublishing returns quietly when nothing is published, so this call gives ZEGO_OK
        // either way.
        StopPublishing(engine);
        return ZEGO_OK;
    });
}

int zego_express_mute_publish_stream_audio(bool mute, zego_publish_channel channel) {
    LogCall("zego_express_mute_publish_stream_audio", mute, channel);
    return WithMainChannel(channel, [mute](Engine& engine) {
        engine.publishAudioMuted = mute;
        return ZEGO_OK;
    });
}

int zego_express_mute_publish_stream_video(bool mute, zego_publish_channel channel) {
    LogCall("zego_express_mute_publish_stream_video", mute, channel);
    return WithMainChannel(channel, [mute](Engine& engine) {
        engine.publishVideoMuted = mute;
        return ZEGO_OK;
    });
}

int zego_express_start_playing_stream_with_config(const std::string& streamId, const zego_canvas* canvas,
                                                  const zego_player_config& config) {
    LogCall("zego_express_start_playing_stream_with_config", streamId, canvas, config);
    // Playing is not tied to a publish channel. The canvas and the config are only logged.
    return WithEngine([&](Engine& engine) {
        if (!IsValidStreamId(streamId)) {
            return ZEGO_ERROR_STREAM_ID;
        }
        if (engine.room.empty()) {
            return ZEGO_ERROR_NOT_IN_ROOM;
        }
        State& state = GetState();
        PlayedStream stream;
        // A new stream takes its size and rate from the shared state. By default that is 320x240
        // at 15 fps.
        stream.source.width = state.playWidth;
        stream.source.height = state.playHeight;
        stream.source.fps = state.playFps;
        // A stream ID listed in missingStreams still gets an entry, marked missing. The call
        // returns ZEGO_OK, but the event carries NO_PLAY with ZEGO_ERROR_STREAM_NOT_FOUND, and the
        // frame thread renders nothing for it.
        stream.missing = state.missingStreams.count(streamId) != 0;
        if (!engine.playAddress.empty()) {
            // The prefix is joined straight to the ID: "P/" and "s1" give "P/s1". A non-empty
            // address makes the frame thread wait for the stream's pipeline tap instead of drawing
            // the test pattern.
            stream.address = engine.playAddress + streamId;
        }
        const int error = stream.missing ? ZEGO_ERROR_STREAM_NOT_FOUND : ZEGO_OK;
        // Assigning replaces any play with the same ID, so starting again resets its volume, mutes
        // and buffer range to their defaults.
        engine.plays[streamId] = stream;
        const zego_player_state playerState = stream.missing ? ZEGO_PLAYER_STATE_NO_PLAY : ZEGO_PLAYER_STATE_PLAYING;
        PostEvent(engine, [streamId, playerState, error](IZegoEventHandler& handler) {
            LogCall("onPlayerStateUpdate", streamId, playerState, error);
            handler.onPlayerStateUpdate(streamId, playerState, error);
        });
        NotifyChange(engine);
        return ZEGO_OK;
    });
}

int zego_express_set_cdn_play_address(const std::string& address) {
    LogCall("zego_express_set_cdn_play_address", address);
    return WithEngine([&](Engine& engine) {
        // Only plays started after this call use it, because the address is built when a play
        // starts.
        engine.playAddress = address;
        return ZEGO_OK;
    });
}

int zego_express_stop_playing_stream(const std::string& streamId) {
    LogCall("zego_express_stop_playing_stream", streamId);
    // WithPlay has already rejected unknown IDs, so StopPlaying always finds the entry here, posts
    // NO_PLAY and wakes the frame thread.
    return WithPlay(streamId, [&](Engine& engine, PlayedStream&) {
        StopPlaying(engine, streamId);
        return ZEGO_OK;
    });
}

int zego_express_set_play_volume(const std::string& streamId, int volume) {
    LogCall("zego_express_set_play_volume", streamId, volume);
    return WithPlay(streamId, [volume](Engine&, PlayedStream& stream) {
        // The volume is clamped to 0..200: 250 stores 200, and -10 stores 0. For test-pattern
        // streams, the spectrum gain multiplies this by the all-stream volume, so 50 and 200 give
        // 0.5 × 2.0 = 1.0.
        stream.volume = ClampVolume(volume);
        return ZEGO_OK;
    });
}

int zego_express_set_all_play_stream_volume(int volume) {
    LogCall("zego_express_set_all_play_stream_volume", volume);
    return WithEngine([volume](Engine& engine) {
        engine.allPlayVolume = ClampVolume(volume);
        return ZEGO_OK;
    });
}

int zego_express_mute_play_stream_audio(const std::string& streamId, bool mute) {
    LogCall("zego_express_mute_play_stream_audio", streamId, mute);
    return WithPlay(streamId, [mute](Engine&, PlayedStream& stream) {
        stream.audioMuted = mute;
        return ZEGO_OK;
    });
}

int zego_express_mute_all_play_stream_audio(bool mute) {
    LogCall("zego_express_mute_all_play_stream_audio", mute);
    return WithEngine([mute](Engine& engine) {
        engine.allPlayAudioMuted = mute;
        return ZEGO_OK;
    });
}

int zego_express_mute_play_stream_video(const std::string& streamId, bool mute) {
    LogCall("zego_express_mute_play_stream_video", streamId, mute);
    return WithPlay(streamId, [mute](Engine& engine, PlayedStream& stream) {
        stream.videoMuted = mute;
        // Video mutes wake the frame thread because they decide whether the stream renders. Audio
        // mutes and volumes are read at each spectrum tick without a wakeup.
        NotifyChange(engine);
        return ZEGO_OK;
    });
}

int zego_express_mute_all_play_stream_video(bool mute) {
    LogCall("zego_express_mute_all_play_stream_video", mute);
    return WithEngine([mute](Engine& engine) {
        engine.allPlayVideoMuted = mute;
        NotifyChange(engine);
        return ZEGO_OK;
    });
}

int zego_express_set_play_stream_buffer_interval_range(const std::string& streamId, unsigned int minMs,
                                                       unsigned int maxMs) {
    LogCall("zego_express_set_play_stream_buffer_interval_range", streamId, minMs, maxMs);
    return WithPlay(streamId, [minMs, maxMs](Engine&, PlayedStream& stream) {
        // Equal bounds are accepted. A minimum of 500 with a maximum of 200 fails and keeps the
        // old range.
        if (minMs > maxMs) {
            return ZEGO_ERROR_ARGUMENT;
        }
        stream.minBufferMs = minMs;
        stream.maxBufferMs = maxMs;
        return ZEGO_OK;
    });
}

int zego_express_take_play_stream_snapshot(const std::string& streamId, zego_snapshot_callback callback) {
    LogCall("zego_express_take_play_stream_snapshot", streamId);
    // The lock is held until this function returns, including while the result is posted. The
    // callback itself runs later from the UI queue, without the lock.
    auto [lock, engine] = LockEngine();
    if (!engine) {
        // Even without an engine, the callback is called with ZEGO_ERROR_NO_ENGINE, posted to the
        // calling thread, and the same error is returned.
        UiQueue::PostToCallingThread([callback] {
            if (callback) {
                callback(ZEGO_ERROR_NO_ENGINE, nullptr);
            }
        });
        return ZEGO_ERROR_NO_ENGINE;
    }
    const PlayedStream* stream = FindPlay(*engine, streamId);
    int error = ZEGO_OK;
    // A missing entry gives ZEGO_ERROR_NOT_PLAYING. A stream that is missing or ended gives
    // ZEGO_ERROR_STREAM_NOT_FOUND.
    if (!stream) {
        error = ZEGO_ERROR_NOT_PLAYING;
    } else if (stream->missing || stream->ended) {
        error = ZEGO_ERROR_STREAM_NOT_FOUND;
    }
    // With no stream the sizes are 0, but the error is already set, so no surface of that size is
    // ever made.
    int width = stream ? stream->source.width : 0;
    int height = stream ? stream->source.height : 0;
    const int64_t frame = stream ? stream->source.frames : 0;
    // A stream of the CDN gives its last picture, and fails before the first.
    const bool fromCdn = stream && !stream->address.empty();
    std::vector<unsigned char> pixels;
    if (fromCdn && error == ZEGO_OK) {
        const auto tap = engine->playTaps.find(streamId);
        // lastFrame may replace width and height with the size of its last picture, which the copy
        // below uses. The snapshot fails if the tap does not exist yet or has no picture.
        if (tap == engine->playTaps.end() || !tap->second->lastFrame(pixels, width, height)) {
            error = ZEGO_ERROR_STREAM_NOT_FOUND;
        }
    }
    // Everything the callback needs is captured by value, with the pixels moved in, so it does not
    // depend on the engine, which may change once the mutex is released.
    engine->ui.postResult([callback, error, streamId, width, height, frame, fromCdn, pixels = std::move(pixels)] {
        LogCall("take_play_stream_snapshot result", streamId, error);
        if (!callback) {
            return;
        }
        if (error != ZEGO_OK) {
            callback(error, nullptr);
            return;
        }
        // The source rows are packed at width*4 bytes, but the surface rows sit cairo's stride
        // apart, so the copy goes row by row.
        cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
        // Cairo requires a flush before writing to the surface's data directly, and mark_dirty
        // after the writes.
        cairo_surface_flush(image);
        unsigned char* data = cairo_image_surface_get_data(image);
        const int stride = cairo_image_surface_get_stride(image);
        if (fromCdn) {
            for (int row = 0; row < height; ++row) {
                std::memcpy(data + static_cast<size_t>(row) * stride,
                            pixels.data() + static_cast<size_t>(row) * width * 4, static_cast<size_t>(width) * 4);
            }
        } else {
            // The frame number was read when the snapshot was requested, so the pattern matches
            // the frame count at that moment.
            RenderTestPattern(data, width, height, stride, streamId, frame);
        }
        cairo_surface_mark_dirty(image);
        callback(ZEGO_OK, image);
        // The surface is destroyed once the callback returns, so a callback that keeps the image
        // must take its own cairo reference.
        cairo_surface_destroy(image);
    });
    // The caller gets the error now, and the callback gets it later through the UI queue.
    return error;
}
