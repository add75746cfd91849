// The sound mix's summing: streams laid on one timeline, taken a piece at a
// time.
#include "platform/rtc/SampleMix.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using rtc::SampleMix;

// Stereo frames whose two channels carry the same value.
std::vector<int16_t> Frames(std::vector<int16_t> values) {
    // Each value becomes one frame of two equal int16 samples, so N values give 2N samples.
    std::vector<int16_t> samples;
    for (int16_t value : values) {
        samples.push_back(value);
        samples.push_back(value);
    }
    return samples;
}

TEST(SampleMix, LanesAreSummedWhereTheyLieAndClippedSilenceElsewhere) {
    struct Laid {
        int lane;
        int64_t at;
        std::vector<int16_t> values;
    };
    struct Case {
        const char* what;
        std::vector<Laid> laid;
        std::vector<int16_t> taken;  // frames 0..3
    };
    // Each case lays pieces on lanes 0 and 1, then takes frames 0 to 3. For example, lane 1 from
    // frame 2 with 10,10 adds to lane 0's 3,4 to give 13,14. Likewise 30000+30000 clips to 32767,
    // and -60000 clips to -32768.
    const Case cases[] = {
        {"nothing laid", {}, {0, 0, 0, 0}},
        {"one lane from frame 1", {{0, 1, {5, 6}}}, {0, 5, 6, 0}},
        {"two lanes add", {{0, 0, {1, 2, 3, 4}}, {1, 2, {10, 10}}}, {1, 2, 13, 14}},
        {"sums clip to 16 bits", {{0, 0, {30000, -30000}}, {1, 0, {30000, -30000}}}, {32767, -32768, 0, 0}},
        {"a piece before the span is left out", {{0, -4, {9, 9}}, {0, 3, {7}}}, {0, 0, 0, 7}},
        {"a piece that runs past the span gives its start", {{0, 2, {1, 2, 3, 4}}}, {0, 0, 1, 2}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        SampleMix mix;
        // Each case gets two lanes, and a case using only lane 0 leaves lane 1 empty.
        const SampleMix::Lane lanes[] = {mix.addLane(), mix.addLane()};
        for (const Laid& laid : test.laid) {
            const std::vector<int16_t> samples = Frames(laid.values);
            // lay takes a frame count, not a sample count, so the number of values is passed.
            mix.lay(lanes[laid.lane], laid.at, samples.data(), laid.values.size());
        }
        EXPECT_EQ(Frames(test.taken), mix.take(0, 4));
    }
}

TEST(SampleMix, WhatWasTakenGoesAndTheRestOfAPieceComesNext) {
    SampleMix mix;
    const SampleMix::Lane lane = mix.addLane();
    const std::vector<int16_t> samples = Frames({1, 2, 3, 4, 5, 6});
    mix.lay(lane, 0, samples.data(), 6);
    // Taking frames 0 to 3 consumes them. The next take at 4 gets 5 and 6 and then silence, and a
    // repeated take from 0 is silent.
    EXPECT_EQ(Frames({1, 2, 3, 4}), mix.take(0, 4));
    EXPECT_EQ(Frames({5, 6, 0, 0}), mix.take(4, 4));
    EXPECT_EQ(Frames({0, 0}), mix.take(0, 2)) << "taken sound is not heard twice";
}

TEST(SampleMix, ARemovedLaneIsSilentAndLaysNothing) {
    SampleMix mix;
    const SampleMix::Lane kept = mix.addLane();
    const SampleMix::Lane removed = mix.addLane();
    const std::vector<int16_t> one = Frames({1, 1});
    const std::vector<int16_t> ten = Frames({10, 10});
    mix.lay(kept, 0, one.data(), 2);
    mix.lay(removed, 0, ten.data(), 2);
    // Removing a lane drops what it had laid, and a later lay on it is ignored, so only the kept
    // lane's 1,1 remains.
    mix.removeLane(removed);
    mix.lay(removed, 0, ten.data(), 2);
    EXPECT_EQ(Frames({1, 1}), mix.take(0, 2));
}

// A mix that stops taking keeps about a second of each lane, not all.
TEST(SampleMix, ALaneNobodyTakesFromKeepsItsNewestSecond) {
    SampleMix mix;
    const SampleMix::Lane lane = mix.addLane();
    const std::vector<int16_t> piece(1920 * 2, 3);
    // Lays 1920-frame pieces back to back over ten times kMaxQueuedFrames without taking any. The
    // test expects the oldest frames to be dropped, while the last piece, starting at 10 *
    // kMaxQueuedFrames - 1920, is still there.
    for (int64_t at = 0; at < 10 * SampleMix::kMaxQueuedFrames; at += 1920) {
        mix.lay(lane, at, piece.data(), 1920);
    }
    const std::vector<int16_t> old = mix.take(0, 1920);
    EXPECT_EQ(std::vector<int16_t>(1920 * 2, 0), old) << "the first seconds are gone";
    const int64_t newest = 10 * SampleMix::kMaxQueuedFrames - 1920;
    EXPECT_EQ(piece, mix.take(newest, 1920));
}

}  // namespace
