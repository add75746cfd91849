/*
 * Keeps one queue of timed pieces per lane behind a single mutex: `lay` appends a copy of the
 * caller's samples to its lane, and `take` sums, across all lanes, whatever overlaps the asked
 * span, then drops the pieces that end inside it. A lane must come from `addLane` before `lay`
 * finds it; sound laid on an unknown or removed lane is dropped.
 */
#include "platform/rtc/SampleMix.h"

#include <algorithm>
#include <limits>

namespace rtc {

SampleMix::Lane SampleMix::addLane() {
    std::lock_guard<std::mutex> lock(m_mutex);
    const Lane lane = m_nextLane++;
    // Creates the lane's empty queue now, so that `lay` finds it before any sound arrives.
    m_lanes[lane];
    return lane;
}

void SampleMix::removeLane(Lane lane) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_lanes.erase(lane);
}

void SampleMix::lay(Lane lane, int64_t at, const int16_t* samples, size_t frames) {
    if (frames == 0) {
        return;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto found = m_lanes.find(lane);
    if (found == m_lanes.end()) {
        return;
    }
    std::deque<Piece>& pieces = found->second;
    pieces.push_back({at, std::vector<int16_t>(samples, samples + frames * kChannels)});
    // A mix that stops taking (its output stuck) must not hold sound
    // without end.
    while (pieces.size() > 1 && pieces.back().end() - pieces.front().at > kMaxQueuedFrames) {
        pieces.pop_front();
    }
}

std::vector<int16_t> SampleMix::take(int64_t from, size_t frames) {
    const int64_t to = from + static_cast<int64_t>(frames);
    std::vector<int32_t> sum(frames * kChannels, 0);
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        for (auto& [lane, pieces] : m_lanes) {
            for (const Piece& piece : pieces) {
                // Overlap of the piece with [from, to). Example: from 100, a 20-frame piece at 90
                // gives frames 100 to 110, so samples 200 to 219 of the sum take the piece's
                // samples 20 to 39.
                const int64_t first = std::max(from, piece.at);
                const int64_t last = std::min(to, piece.end());
                for (int64_t sample = first * kChannels; sample < last * kChannels; ++sample) {
                    sum[static_cast<size_t>(sample - from * kChannels)] +=
                        piece.samples[static_cast<size_t>(sample - piece.at * kChannels)];
                }
            }
            // A piece that reaches past `to` stays, so its tail is summed on the next take.
            while (!pieces.empty() && pieces.front().end() <= to) {
                pieces.pop_front();
            }
        }
    }
    std::vector<int16_t> mixed(sum.size());
    // Sums are kept in 32 bits and clipped here: two lanes at 30000 give 60000, which goes out as
    // 32767.
    std::transform(sum.begin(), sum.end(), mixed.begin(), [](int32_t value) {
        return static_cast<int16_t>(
            std::clamp<int32_t>(value, std::numeric_limits<int16_t>::min(), std::numeric_limits<int16_t>::max()));
    });
    return mixed;
}

}  // namespace rtc
