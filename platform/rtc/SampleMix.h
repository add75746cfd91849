// Streams' sound laid out on one timeline of sample frames (interleaved
// stereo, 16 bits) and summed a piece at a time: the sound mix's own
// mixing, so that streams need no element and no thread of their own in it.
// Thread-safe: streams lay their sound on their streaming threads while the
// mix takes it on its own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <vector>

namespace rtc {

class SampleMix {
public:
    static constexpr int kChannels = 2;
    // A lane keeps at most this many frames not yet taken; older ones go.
    static constexpr int64_t kMaxQueuedFrames = 48000;

    using Lane = int;
    Lane addLane();
    void removeLane(Lane lane);
    // Lays `frames` frames of `samples` on `lane` from frame `at` on.
    void lay(Lane lane, int64_t at, const int16_t* samples, size_t frames);
    // The sum of every lane over frames [from, from + frames), clipped to
    // 16 bits, silence where nothing lies; what lies before the end of that
    // span is dropped.
    std::vector<int16_t> take(int64_t from, size_t frames);

private:
    struct Piece {
        int64_t at;
        std::vector<int16_t> samples;
        int64_t end() const { return at + static_cast<int64_t>(samples.size() / kChannels); }
    };
    std::mutex m_mutex;
    std::map<Lane, std::deque<Piece>> m_lanes;
    Lane m_nextLane = 0;
};

}  // namespace rtc
