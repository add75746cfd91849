// The frame thread: renders every active source when its next frame falls
// due and hands it to the render handler; while there is sound (a capture, a
// played stream) produces the spectra each monitor interval and posts them
// to the UI thread.
#include "platform/rtc/CallLog.h"
#include "platform/rtc/EngineState.h"
#include "platform/rtc/MediaRunner.h"
#include "platform/rtc/Spectrum.h"
#include "platform/rtc/SpectrumBands.h"
#include "platform/rtc/TestPattern.h"

#include <algorithm>
#include <limits>
#include <map>
#include <memory>
#include <unordered_map>

namespace rtc {

namespace {

constexpr int64_t kNever = std::numeric_limits<int64_t>::max();

// A frame to render once the state's mutex is released.
struct FrameJob {
    bool local;
    // The media player's picture, for its canvas.
    bool toCanvas;
    std::string streamId;
    std::string label;
    int width;
    int height;
    int64_t frame;
    // A running pipeline's pictures; null: the test pattern or the camera.
    std::shared_ptr<MediaTap> tap;
};

int64_t DueAt(int64_t startMs, int64_t count, int64_t perSecondOrInterval, bool interval) {
    return interval ? startMs + count * perSecondOrInterval : startMs + count * 1000 / perSecondOrInterval;
}

// Counts the frames of `source` that fell due by `now`: each one with the
// manual clock, only the newest with the real one (a late thread skips).
void CollectFrames(FrameSource& source, int64_t now, bool every, bool local, const std::string& streamId,
                   const std::string& label, const std::shared_ptr<MediaTap>& tap, std::vector<FrameJob>& jobs) {
    if (source.fps <= 0) {
        return;
    }
    if (!source.active) {
        // Sources of one rate share one grid from the engine's start, so
        // that the thread wakes once for all their frames and the panes
        // repaint together.
        source.active = true;
        source.startMs = 0;
        source.frames = now * source.fps / 1000;
    }
    while (DueAt(source.startMs, source.frames + 1, source.fps, false) <= now) {
        ++source.frames;
        if (every || DueAt(source.startMs, source.frames + 1, source.fps, false) > now) {
            jobs.push_back({local, false, streamId, label, source.width, source.height, source.frames, tap});
        }
    }
}

int64_t NextFrameAt(const FrameSource& source) {
    return source.fps > 0 ? DueAt(source.startMs, source.frames + 1, source.fps, false) : kNever;
}

bool PreviewActive(const Engine& engine) {
    return engine.previewing && engine.camera && engine.videoSource == ZEGO_VIDEO_SOURCE_CAMERA;
}

bool RemoteVideoActive(const Engine& engine, const PlayedStream& stream) {
    return !stream.missing && !stream.ended && !stream.videoMuted && !engine.allPlayVideoMuted;
}

std::string CameraName(const State& state, const Engine& engine) {
    const zego_device_info* device = FindDevice(state.videoDevices, engine.videoDevice);
    return device ? device->device_name : engine.videoDevice;
}

// The microphone is captured only while something publishes or previews.
bool CapturingSound(const Engine& engine) {
    return engine.audioCapture && engine.audioSource == ZEGO_AUDIO_SOURCE_MICROPHONE &&
           (!engine.publishing.empty() || engine.previewing);
}

bool PlayingSound(const Engine& engine) {
    return std::any_of(engine.plays.begin(), engine.plays.end(),
                       [](const auto& play) { return !play.second.missing && !play.second.ended; });
}

void PostSpectra(Engine& engine, int64_t tick) {
    if (CapturingSound(engine)) {
        const float gain = engine.microphoneMuted ? 0.0f : engine.captureVolume / 100.0f;
        // While publishing to the CDN, or measuring a microphone the machine
        // has, the levels are the microphone's own.
        std::vector<float> captured = SyntheticSpectrum("", tick, gain);
        if (engine.directToCdn && !engine.publishing.empty()) {
            std::optional<std::vector<float>> real = engine.publishTap ? engine.publishTap->spectrum() : std::nullopt;
            captured = real ? *real : SilentSpectrum();
        } else if (engine.microphoneTap) {
            std::optional<std::vector<float>> real = engine.microphoneTap->spectrum();
            captured = real ? *real : SilentSpectrum();
        }
        PostEvent(engine, [spectrum = std::move(captured)](IZegoEventHandler& handler) {
            LogCall("onCapturedAudioSpectrumUpdate", static_cast<int>(spectrum.size()));
            handler.onCapturedAudioSpectrumUpdate(spectrum);
        });
    }
    std::unordered_map<std::string, std::vector<float>> remote;
    for (const auto& [streamId, stream] : engine.plays) {
        if (stream.missing || stream.ended) {
            continue;
        }
        if (!stream.address.empty()) {
            // Taken after the stream's volume: a muted stream shows silence.
            const auto tap = engine.playTaps.find(streamId);
            std::optional<std::vector<float>> real =
                tap == engine.playTaps.end() ? std::nullopt : tap->second->spectrum();
            remote.emplace(streamId, real ? *real : SilentSpectrum());
            continue;
        }
        const bool silent = stream.audioMuted || engine.allPlayAudioMuted || engine.speakerMuted;
        const float gain = silent ? 0.0f : (stream.volume / 100.0f) * (engine.allPlayVolume / 100.0f);
        remote.emplace(streamId, SyntheticSpectrum(streamId, tick, gain));
    }
    if (!remote.empty()) {
        PostEvent(engine, [remote = std::move(remote)](IZegoEventHandler& handler) {
            LogCall("onRemoteAudioSpectrumUpdate", static_cast<int>(remote.size()));
            handler.onRemoteAudioSpectrumUpdate(remote);
        });
    }
}

// Gathers what fell due by `now` and returns when the next thing falls due.
int64_t CollectDue(State& state, Engine& engine, int64_t now, std::vector<FrameJob>& jobs) {
    const bool every = engine.clock.isManual();
    int64_t next = kNever;
    if (PreviewActive(engine)) {
        CollectFrames(engine.preview, now, every, true, "", CameraName(state, engine), engine.publishTap, jobs);
        next = std::min(next, NextFrameAt(engine.preview));
    } else {
        engine.preview.active = false;
    }
    for (auto& [streamId, stream] : engine.plays) {
        const auto tap = engine.playTaps.find(streamId);
        // A stream of the CDN has pictures only once its pipeline runs.
        const bool waiting = !stream.address.empty() && tap == engine.playTaps.end();
        if (RemoteVideoActive(engine, stream) && !waiting) {
            CollectFrames(stream.source, now, every, false, streamId, streamId,
                          tap == engine.playTaps.end() ? nullptr : tap->second, jobs);
            next = std::min(next, NextFrameAt(stream.source));
        } else {
            stream.source.active = false;
        }
    }
    if (engine.mediaFileTap) {
        const size_t first = jobs.size();
        engine.mediaFileSource.fps = kPlayerFps;
        CollectFrames(engine.mediaFileSource, now, every, false, "", "", engine.mediaFileTap, jobs);
        for (size_t i = first; i < jobs.size(); ++i) {
            jobs[i].toCanvas = true;
        }
        next = std::min(next, NextFrameAt(engine.mediaFileSource));
    } else {
        engine.mediaFileSource.active = false;
    }
    if (engine.spectrumMonitor) {
        const int64_t interval = engine.spectrumIntervalMs;
        const bool sound = CapturingSound(engine) || PlayingSound(engine);
        // Without sound the count keeps pace without waking the thread; with
        // the real clock a late thread posts only the newest spectrum.
        if (!sound || !every) {
            const int64_t fallenDue = (now - engine.spectrumStartMs) / interval;
            engine.spectra = std::max(engine.spectra, sound ? fallenDue - 1 : fallenDue);
        }
        if (sound) {
            while (DueAt(engine.spectrumStartMs, engine.spectra + 1, interval, true) <= now) {
                ++engine.spectra;
                PostSpectra(engine, engine.spectra);
            }
            next = std::min(next, DueAt(engine.spectrumStartMs, engine.spectra + 1, interval, true));
        }
    }
    return next;
}

bool RenderingWanted(const Engine& engine) {
    return engine.customRender && engine.renderConfig.buffer_type == ZEGO_VIDEO_BUFFER_TYPE_RAW_DATA &&
           engine.renderConfig.frame_format_series == ZEGO_VIDEO_FRAME_FORMAT_SERIES_RGB;
}

// A camera with a capture pipeline gives its newest frame (with the manual
// clock the thread waits for one); before the first there is none to give.
void Deliver(State& state, FrameJob job, std::vector<unsigned char>& pixels, VideoCapture* capture, bool manual) {
    if (job.tap) {
        // Only a picture the pipeline made since the last one; none is made up.
        if (!job.tap->takeFrame(pixels, job.width, job.height)) {
            return;
        }
    } else if (job.local && capture) {
        if (!capture->pull(pixels, manual ? 2000 : 0) && pixels.empty()) {
            return;
        }
    } else {
        pixels.resize(static_cast<size_t>(job.width) * 4 * static_cast<size_t>(job.height));
        RenderTestPattern(pixels.data(), job.width, job.height, job.width * 4, job.label, job.frame);
    }
    const int stride = job.width * 4;
    unsigned char* planes[4] = {pixels.data(), nullptr, nullptr, nullptr};
    unsigned int lengths[4] = {static_cast<unsigned int>(pixels.size()), 0, 0, 0};
    zego_video_frame_param param;
    param.format = ZEGO_VIDEO_FRAME_FORMAT_BGRX32;
    param.strides[0] = stride;
    param.width = job.width;
    param.height = job.height;
    std::lock_guard<std::mutex> lock(state.renderMutex);
    if (job.toCanvas) {
        if (state.playerView) {
            state.playerView->onPlayerVideoFrameRawData(planes, lengths, param);
        }
        return;
    }
    if (!state.renderHandler) {
        return;
    }
    if (job.local) {
        state.renderHandler->onCapturedVideoFrameRawData(planes, lengths, param, ZEGO_VIDEO_FLIP_MODE_NONE,
                                                         ZEGO_PUBLISH_CHANNEL_MAIN);
    } else {
        state.renderHandler->onRemoteVideoFrameRawData(planes, lengths, param, job.streamId);
    }
}

std::string BufferKey(const FrameJob& job) {
    return job.toCanvas ? "!" : job.local ? std::string() : "#" + job.streamId;
}

// Drops the pixels of sources that no longer render.
void DropIdleBuffers(Engine& engine) {
    std::erase_if(engine.frameBuffers, [&engine](const auto& entry) {
        if (entry.first.empty()) {
            return !PreviewActive(engine);
        }
        if (entry.first == "!") {
            return !engine.mediaFileTap;
        }
        const auto play = engine.plays.find(entry.first.substr(1));
        return play == engine.plays.end() || !RemoteVideoActive(engine, play->second);
    });
}

// Runs the capture pipeline of the previewed camera while it has one.
void UpdateCapture(State& state, const Engine& engine, std::unique_ptr<VideoCapture>& capture,
                   std::string& captureDevice, bool publisherOwnsCamera) {
    const auto source = state.captureSources.find(engine.videoDevice);
    // A camera opens once: while it is published, the preview is the publish's.
    if (!PreviewActive(engine) || source == state.captureSources.end() || publisherOwnsCamera) {
        capture.reset();
        captureDevice.clear();
        return;
    }
    if (!capture || captureDevice != engine.videoDevice) {
        capture.reset();
        capture = std::make_unique<VideoCapture>(source->second(), engine.preview.width, engine.preview.height);
        captureDevice = engine.videoDevice;
    }
}

void FrameLoop(State& state) {
    std::unique_ptr<VideoCapture> capture;
    std::string captureDevice;
    MediaRunner media;
    std::unique_lock<std::mutex> lock(state.mutex);
    Engine& engine = *state.engine;
    while (!engine.stopping) {
        const uint64_t seq = engine.changeSeq;
        media.plan(state, engine);
        lock.unlock();
        media.apply();
        lock.lock();
        media.share(engine);
        std::vector<FrameJob> jobs;
        int64_t next = CollectDue(state, engine, engine.clock.now(), jobs);
        UpdateCapture(state, engine, capture, captureDevice, media.publisherOwnsCamera());
        DropIdleBuffers(engine);
        const bool manual = engine.clock.isManual();
        // The media player's pictures go to its canvas whatever the rendering.
        if (!RenderingWanted(engine)) {
            std::erase_if(jobs, [](const FrameJob& job) { return !job.toCanvas; });
        }
        if (!jobs.empty()) {
            // Only this thread adds or removes entries, so the pixels stay
            // put while the mutex is released.
            std::vector<std::vector<unsigned char>*> pixels;
            for (const FrameJob& job : jobs) {
                pixels.push_back(&engine.frameBuffers[BufferKey(job)]);
            }
            lock.unlock();
            for (size_t i = 0; i < jobs.size(); ++i) {
                Deliver(state, jobs[i], *pixels[i], capture.get(), manual);
            }
            lock.lock();
        }
        engine.doneSeq = seq;
        state.changed.notify_all();
        if (engine.stopping || engine.changeSeq != seq) {
            continue;
        }
        // Pipelines are looked after (stalls, retries) a few times a second.
        if (media.active() && !engine.clock.isManual()) {
            next = std::min(next, engine.clock.now() + 200);
        }
        if (engine.clock.isManual() || next == kNever) {
            state.changed.wait(lock, [&] { return engine.stopping || engine.changeSeq != seq; });
        } else {
            state.changed.wait_until(lock, engine.clock.at(next),
                                     [&] { return engine.stopping || engine.changeSeq != seq; });
        }
    }
}

}  // namespace

void StartFrameThread(State& state) {
    state.engine->frameThread = std::thread([&state] { FrameLoop(state); });
}

void StopFrameThread(State& state, std::unique_lock<std::mutex>& lock) {
    Engine& engine = *state.engine;
    engine.stopping = true;
    state.changed.notify_all();
    std::thread thread = std::move(engine.frameThread);
    lock.unlock();
    if (thread.joinable()) {
        thread.join();
    }
    lock.lock();
}

}  // namespace rtc
