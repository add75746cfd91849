/*
 * Turns the engine's settings into wishes and the wishes into running pipelines, in three steps
 * per pass. plan copies what the engine wants while the state is locked. apply starts, stops,
 * retries and tunes the publisher, microphone monitor, media file, sound mix and players with no
 * lock held. share hands their taps and any finished load result back under the lock. The wishes
 * are all that apply reads from the engine; the running objects and their retry times live only
 * here between passes.
 */
#include "platform/rtc/MediaRunner.h"

#include "platform/rtc/CallLog.h"

#include <malloc.h>

#include <cstdio>

namespace rtc {

namespace {

// An unknown device ID gives a default-made maker, which the callers test as false: the publish
// then uses its test source, and the monitor is not wanted.
CaptureSourceMaker MakerOf(const std::map<std::string, CaptureSourceMaker>& makers, const std::string& deviceId) {
    const auto found = makers.find(deviceId);
    return found == makers.end() ? CaptureSourceMaker() : found->second;
}

}  // namespace

void MediaRunner::plan(const State& state, const Engine& engine) {
    m_publishWish.reset();
    // Only a publish pushed straight to the CDN is run here; with no stream ID or no CDN push
    // there is no wish, and apply drops any publisher.
    if (!engine.publishing.empty() && engine.directToCdn) {
        PublishWish wish;
        PublishPlan& plan = wish.plan;
        plan.address = engine.cdnAddress;
        plan.camera = MakerOf(state.captureSources, engine.videoDevice);
        plan.microphone = MakerOf(state.audioSources, engine.audioInput);
        // The label on the test picture is the user's name, or the stream ID when the name is
        // empty.
        plan.label = engine.user.user_name.empty() ? engine.publishing : engine.user.user_name;
        plan.width = engine.videoConfig.encode_width;
        plan.height = engine.videoConfig.encode_height;
        plan.fps = engine.videoConfig.fps;
        plan.videoKbps = engine.videoConfig.bitrate;
        // A key-frame interval of zero or less falls back to 2 seconds; at 30 fps that gives
        // key-int-max 60 in the encoder.
        plan.keyFrameSeconds = engine.videoConfig.key_frame_interval > 0 ? engine.videoConfig.key_frame_interval : 2;
        plan.audioKbps = engine.audioConfig.bitrate;
        plan.channels = engine.audioConfig.channel;
        plan.echoCancel = engine.aec;
        plan.noiseSuppression = engine.ans;
        plan.gainControl = engine.agc;
        // Plans compare makers only by whether they exist, so these joined device IDs are what
        // lets apply see a switch from one camera or microphone to another and remake the publish.
        wish.devices = engine.videoDevice + "\n" + engine.audioInput;
        const bool sound = engine.audioCapture && engine.audioSource == ZEGO_AUDIO_SOURCE_MICROPHONE &&
                           !engine.microphoneMuted && !engine.publishAudioMuted;
        // A volume of 100 gives gain 1.0 and 50 gives 0.5; any mute, a disabled capture or a
        // non-microphone source gives 0, which mutes the publisher's volume element.
        wish.gain = sound ? engine.captureVolume / 100.0 : 0.0;
        wish.videoMuted = engine.publishVideoMuted || !engine.camera || engine.videoSource != ZEGO_VIDEO_SOURCE_CAMERA;
        m_publishWish = std::move(wish);
    }
    m_monitorWish.reset();
    const CaptureSourceMaker microphone = MakerOf(state.audioSources, engine.audioInput);
    // The monitor runs only while no publish is wanted and only with a known microphone; a muted
    // microphone keeps the monitor but at gain 0.
    if (!m_publishWish && engine.previewing && engine.audioCapture &&
        engine.audioSource == ZEGO_AUDIO_SOURCE_MICROPHONE && microphone) {
        m_monitorWish =
            MonitorWish{microphone, engine.audioInput, engine.microphoneMuted ? 0.0 : engine.captureVolume / 100.0};
    }
    m_fileWish.reset();
    // The load counter goes with the wish so apply can tell a reload of the same path from the
    // file already open.
    if (engine.mediaPlayer && engine.mediaPlayer->loads > 0) {
        m_fileWish = FileWish{engine.mediaPlayer->resource, engine.mediaPlayer->loads,
                              MakerOf(state.audioSinks, engine.audioOutput), engine.speakerMuted};
    }
    m_outputWish = OutputWish{MakerOf(state.audioSinks, engine.audioOutput), engine.audioOutput};
    m_playWishes.clear();
    for (const auto& [streamId, stream] : engine.plays) {
        // Streams without an address, or reported missing or ended, get no wish, so apply stops
        // their players.
        if (stream.address.empty() || stream.missing || stream.ended) {
            continue;
        }
        PlayWish wish;
        wish.address = stream.address;
        const bool silent = stream.audioMuted || engine.allPlayAudioMuted || engine.speakerMuted;
        // Example: stream volume 80 and overall play volume 50 give 0.8 × 0.5 = 0.4; any of the
        // three mutes gives 0.
        wish.gain = silent ? 0.0 : (stream.volume / 100.0) * (engine.allPlayVolume / 100.0);
        m_playWishes.emplace(streamId, std::move(wish));
    }
}

void MediaRunner::apply() {
    const Clock::time_point now = Clock::now();
    // Gain and video mute are not part of this test because they are set on the running publisher
    // each pass.
    const bool changed = m_publishWish && m_publisher &&
                         !(m_publishWish->plan == m_published.plan && m_publishWish->devices == m_published.devices);
    // A push the CDN took but that has carried nothing for a while (its
    // sources stuck, say) raises no error: it is made afresh.
    const bool stalled = m_publisher && now - m_publisher->lastSentAt() > kStallLimit;
    if (stalled) {
        std::fprintf(stderr, "rtc: publish: nothing went to the CDN for %lld s; pushing afresh\n",
                     static_cast<long long>(std::chrono::duration_cast<std::chrono::seconds>(kStallLimit).count()));
    }
    if (!m_publishWish || changed || stalled || (m_publisher && m_publisher->tap()->failed())) {
        // Only a failure pushes the next attempt back by kRetryDelay; a change or a stall leaves
        // the retry time as it was, so the publish is usually remade on this same pass.
        if (m_publisher && m_publishWish && !changed && !stalled) {
            m_publishRetryAt = now + kRetryDelay;
        }
        m_publisher.reset();
    }
    // The mix is settled after the old publisher is dropped and before a new one is made, so an
    // echo-cancelling publish reads the probe of a mix that exists.
    applyMix(now);
    if (m_publishWish && !m_publisher && now >= m_publishRetryAt) {
        if (!IsPushAddress(m_publishWish->plan.address)) {
            // Said once per address: retrying cannot mend it.
            if (m_refusedAddress != m_publishWish->plan.address) {
                std::fprintf(stderr, "rtc: publish: the push address is not an rtmp:// address; nothing is sent\n");
                m_refusedAddress = m_publishWish->plan.address;
            }
        } else {
            // The wish is kept with its echo probe filled in, so later passes compare against it
            // and share reports that probe.
            m_published = *m_publishWish;
            m_published.plan.echoProbe = m_published.plan.echoCancel && m_mix ? m_mix->echoProbe() : std::string();
            m_publisher = std::make_unique<Publisher>(m_published.plan);
        }
    }
    if (m_publisher && m_publishWish) {
        // These go to the publisher every pass; its setter skips a gain equal to the one it has.
        m_publisher->setAudioGain(m_publishWish->gain);
        m_publisher->setVideoMuted(m_publishWish->videoMuted);
    }

    // A different microphone remakes the monitor at once; a failure on the same microphone waits
    // kRetryDelay first.
    if (!m_monitorWish || m_monitoredDevice != m_monitorWish->deviceId || (m_monitor && m_monitor->tap()->failed())) {
        if (m_monitor && m_monitorWish && m_monitoredDevice == m_monitorWish->deviceId) {
            m_monitorRetryAt = now + kRetryDelay;
        }
        m_monitor.reset();
    }
    if (m_monitorWish && !m_monitor && now >= m_monitorRetryAt) {
        m_monitoredDevice = m_monitorWish->deviceId;
        m_monitor = std::make_unique<MicMonitor>(m_monitorWish->microphone);
    }
    if (m_monitor && m_monitorWish) {
        m_monitor->setGain(m_monitorWish->gain);
    }

    if (!m_fileWish || m_fileWish->load != m_fileLoad) {
        m_file.reset();
        m_fileLoad = 0;
    }
    if (m_fileWish && !m_file) {
        m_file = std::make_unique<MediaFile>(m_fileWish->path, m_fileWish->output);
        m_fileLoad = m_fileWish->load;
    }
    if (m_file && m_fileWish) {
        m_file->setMuted(m_fileWish->muted);
    }

    // Between this count and the check below only players are removed, so the trim follows a pass
    // that stopped a played stream.
    const size_t pipelines = m_plays.size() + (m_publisher ? 1 : 0);
    std::erase_if(m_plays, [this](const auto& entry) {
        const auto wish = m_playWishes.find(entry.first);
        // A player goes when its stream is no longer wanted or its address changed; in the latter
        // case it is remade below on the same pass.
        return wish == m_playWishes.end() || wish->second.address != entry.second.wish.address;
    });
    // The mix goes only after the players that push into it are gone.
    if (!mixNeeded()) {
        m_mix.reset();
    }
    // The decoders' frames go back to the system, not only to the allocator.
    if (m_plays.size() + (m_publisher ? 1 : 0) < pipelines) {
        malloc_trim(0);
    }
    for (const auto& [streamId, wish] : m_playWishes) {
        // A stream seen for the first time gets a default RunningPlay whose retry time is the
        // clock's epoch, so its player starts on this pass.
        RunningPlay& running = m_plays[streamId];
        if (running.player) {
            const std::shared_ptr<MediaTap> tap = running.player->tap();
            // Both conditions are needed; before the first picture lastFrameAt is the tap's
            // making, so a stream that never shows a picture is remade about every kStallLimit.
            const bool stalled = now - running.startedAt > kStallLimit && now - tap->lastFrameAt() > kStallLimit;
            if (tap->failed() || stalled) {
                // A stream not there yet, gone, or broken: pulled afresh a little later.
                running.player.reset();
                running.retryAt = now + (stalled ? std::chrono::milliseconds(0) : kRetryDelay);
            }
        }
        if (!running.player && now >= running.retryAt) {
            // The wish is kept so the address check above can notice a new address on later
            // passes.
            running.wish = wish;
            running.player = std::make_unique<Player>(wish.address, streamId, *m_mix);
            running.startedAt = now;
        }
        if (running.player) {
            running.player->setGain(wish.gain);
        }
    }
}

void MediaRunner::share(Engine& engine) const {
    engine.publishTap = m_publisher ? m_publisher->tap() : nullptr;
    engine.publishEchoProbe = m_publisher ? m_published.plan.echoProbe : std::string();
    engine.microphoneTap = m_monitor ? m_monitor->tap() : nullptr;
    engine.playTaps.clear();
    for (const auto& [streamId, running] : m_plays) {
        if (running.player) {
            engine.playTaps.emplace(streamId, running.player->tap());
        }
    }
    engine.mediaFileTap = m_file ? m_file->tap() : nullptr;
    zego_media_player* player = engine.mediaPlayer.get();
    // Posted once: only for the load the open file was made for and only once it is Ready or
    // failed; the callback is moved out and the slot cleared so later passes skip it.
    if (m_file && player && player->loaded && player->loads == m_fileLoad &&
        m_file->load() != MediaFile::Load::Pending) {
        const int code = m_file->load() == MediaFile::Load::Ready ? ZEGO_OK : ZEGO_ERROR_RESOURCE;
        engine.ui.postResult([path = player->resource, code, done = std::move(player->loaded)] {
            LogCall("media_player_load_resource result", path, code);
            done(code);
        });
        player->loaded = nullptr;
    }
}

bool MediaRunner::active() const {
    // A wish whose pipeline waits for a retry still counts.
    return m_publishWish.has_value() || m_publisher || !m_plays.empty() || m_monitorWish.has_value() || m_monitor ||
           m_file;
}

void MediaRunner::applyMix(Clock::time_point now) {
    if (!mixNeeded()) {
        return;
    }
    if (!m_mix) {
        m_mix = std::make_unique<SoundMix>(m_outputWish.output);
        // A new mix clears any reopen left pending for the one before.
        m_mixReopenAt.reset();
    } else if (m_mix->failed()) {
        // A broken output (its sound server restarting, say) is opened
        // again a little later, and again while it stays broken.
        if (!m_mixReopenAt) {
            // The first pass that sees the failure only schedules the reopen; a change of output
            // device reopens at once.
            m_mixReopenAt = now + kRetryDelay;
        } else if (now >= *m_mixReopenAt || m_mixOutputId != m_outputWish.outputId) {
            m_mix->reopen(m_outputWish.output);
            m_mixReopenAt.reset();
        }
    } else if (m_mixOutputId != m_outputWish.outputId) {
        m_mix->setOutput(m_outputWish.output);
    }
    // Recorded on every pass, so a device change is acted on once.
    m_mixOutputId = m_outputWish.outputId;
}

bool MediaRunner::mixNeeded() const {
    // The mix runs without any played stream while the publish cancels echo, since its DSP listens
    // on the mix's probe.
    return !m_playWishes.empty() || (m_publishWish && m_publishWish->plan.echoCancel);
}

bool MediaRunner::publisherOwnsCamera() const { return m_publisher && m_published.plan.camera; }

}  // namespace rtc
