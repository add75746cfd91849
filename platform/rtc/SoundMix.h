// The one sound mix of the played streams: every stream's sound is mixed,
// passes a single echo probe (which a publish's echo cancellation hears)
// and goes to the output device, so one clocked sink plays them all. Streams
// lay their sound on the mix's timeline as it arrives and one source sums
// them a piece at a time, silence while none plays, so the mix runs on while
// streams join and leave, and its output can change under it.
#pragma once

#include "platform/rtc/GstDevices.h"
#include "platform/rtc/MediaTap.h"

#include <cstdint>
#include <memory>
#include <string>

typedef struct _GstElement GstElement;
typedef struct _GstBuffer GstBuffer;
typedef struct _GstAppSrc GstAppSrc;

namespace rtc {

class MediaPipeline;

// The fixed name of the mix's echo probe: probes are found by name across
// the process.
inline constexpr char kMixEchoProbe[] = "echo-probe-mix";

// The format every stream's sound is brought to before it joins the mix.
inline constexpr char kMixFormat[] = "audio/x-raw,format=S16LE,layout=interleaved,rate=48000,channels=2";

class SoundMix {
    struct Shared;

public:
    // One stream's way into the mix; leaving it removes the stream from the
    // mix and leaves the others playing.
    class Input {
    public:
        explicit Input(std::shared_ptr<Shared> shared);
        ~Input();
        Input(const Input&) = delete;
        Input& operator=(const Input&) = delete;
        // Takes `buffer` (kMixFormat): its sound plays next in the mix.
        // Called on the stream's streaming thread as its sound arrives.
        void push(GstBuffer* buffer);

    private:
        std::shared_ptr<Shared> m_shared;
        int m_lane;
        int64_t m_next = 0;
        bool m_started = false;
    };

    // `output` null: the mix is paced and dropped (a test output).
    explicit SoundMix(const CaptureSourceMaker& output);
    ~SoundMix();
    SoundMix(const SoundMix&) = delete;
    SoundMix& operator=(const SoundMix&) = delete;

    bool valid() const;
    // The name of the mix's echo probe; empty where the machine has none.
    const std::string& echoProbe() const { return m_echoProbe; }
    std::unique_ptr<Input> addInput();
    // Moves the mix to another output; the streams play on.
    void setOutput(const CaptureSourceMaker& output);
    // Whether the output broke (its sound server went away, say).
    bool failed() const { return m_tap->failed(); }
    // Stops the mix, opens `output` afresh and plays on; the streams keep
    // their places in the mix and are laid again on its new timeline.
    void reopen(const CaptureSourceMaker& output);

private:
    static void OnNeedData(GstAppSrc* source, unsigned length, void* self);
    void feed(GstAppSrc* source);
    // The element the output's sink follows: the echo probe, or the mix.
    const char* outputFeeder() const;
    // Makes `output`'s sink and links it; false (and the tap failed) when
    // it cannot be made or linked.
    bool attachOutput(const CaptureSourceMaker& output);

    std::shared_ptr<MediaTap> m_tap = std::make_shared<MediaTap>();
    std::shared_ptr<Shared> m_shared;
    std::string m_echoProbe;
    std::unique_ptr<MediaPipeline> m_pipeline;
    GstElement* m_sink = nullptr;
    int64_t m_nextPiece = -1;
};

}  // namespace rtc
