/*
 * Tests the playback loop of SvgaVideoImpl_t with a fake clock that never waits, so frame timing
 * can be checked exactly. Play calls back once per frame with a flag that is false only for the
 * last, deadlines fall at index times 1000 / fps milliseconds, late frames follow without being
 * skipped, and sprite frames wrap modulo their own count. The last test uses the real clock to
 * check that stop ends playback.
 */
#include "SvgaVideoImpl.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

#include <gtest/gtest.h>

#include "CanvasPool.h"
#include "SvgaVideoSprite.h"
#include "SvgaVideoSpriteFrame.h"

namespace SvgaLib {
namespace {

using std::chrono::milliseconds;

// A clock that jumps straight to each deadline and remembers them.
class FakeFrameClock : public FrameClock {
public:
    TimePoint now() override { return now_; }
    // Records each deadline as time since the clock's epoch and moves now forward to it, never
    // back, so a deadline already passed leaves the time alone and the caller goes on at once.
    void sleepUntil(TimePoint deadline) override {
        deadlines.push_back(deadline - TimePoint{});
        if (deadline > now_) {
            now_ = deadline;
        }
    }
    void wake() override {}
    void advance(milliseconds by) { now_ += by; }

    std::vector<std::chrono::nanoseconds> deadlines;

private:
    TimePoint now_{};
};

// A sprite that records which of its frames are asked for.
class RecordingSprite : public ISvgaVideoSprite_t {
public:
    explicit RecordingSprite(int frames) : frames_(frames) {}
    int frameCount() const override { return frames_; }
    // asked is mutable because frame is const; each call returns a new frame with alpha 0, default
    // layout and transform and no clip path.
    std::shared_ptr<ISvgaVideoSpriteFrame_t> frame(int index) const override {
        asked.push_back(index);
        return std::make_shared<SvgaVideoSpriteFrameImpl_t>(0.0f, FrameLayout{}, FrameTransform{}, nullptr);
    }
    std::string imageKey() const override { return "image"; }

    mutable std::vector<int> asked;

private:
    int frames_;
};

struct Delivery {
    milliseconds at;
    bool more;
};

class RenderLoopTest : public testing::Test {
protected:
    std::shared_ptr<SvgaVideoImpl_t> movie(int fps, int frames) {
        auto video = std::make_shared<SvgaVideoImpl_t>(pool_, clock_);
        video->setViewBox(4, 4);
        video->setFrameRate(fps);
        video->setFrameCount(frames);
        // The 2 by 2 surface is stored under "image", the key RecordingSprite reports, so recorded
        // sprites find an image.
        video->addImage("image", AdoptSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 2, 2)));
        return video;
    }

    // Plays to the end and returns what the callback saw.
    std::vector<Delivery> playThrough(SvgaVideoImpl_t& video, milliseconds workPerFrame = milliseconds(0)) {
        std::vector<Delivery> seen;
        std::mutex mutex;
        std::condition_variable finished;
        bool done = false;
        // The mutex and condition variable let the callback, on whatever thread play uses, signal
        // the end; seen is written before done is set under the lock, so it is complete when the
        // wait returns. Advancing the fake clock by workPerFrame stands for time spent handling a
        // frame.
        video.play([&](cairo_surface_t*, bool more) {
            seen.push_back({std::chrono::duration_cast<milliseconds>(clock_->now() - FrameClock::TimePoint{}), more});
            clock_->advance(workPerFrame);
            if (!more) {
                std::lock_guard lock(mutex);
                done = true;
                finished.notify_all();
            }
        });
        {
            std::unique_lock lock(mutex);
            finished.wait(lock, [&] { return done; });
        }
        video.stop();
        return seen;
    }

    CanvasPool pool_;
    std::shared_ptr<FakeFrameClock> clock_ = std::make_shared<FakeFrameClock>();
};

TEST_F(RenderLoopTest, HandsOverEachFrameOnItsDeadlineAndOnlyTheLastAsFinal) {
    auto video = movie(20, 3);
    const std::vector<Delivery> seen = playThrough(*video);
    ASSERT_EQ(seen.size(), 3u);
    // At 20 frames per second the frames are due 1000 / 20 = 50 ms apart.
    const long at[] = {0, 50, 100};
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].at.count(), at[i]);
        EXPECT_EQ(seen[i].more, i + 1 < seen.size());
    }
    EXPECT_FALSE(video->isPlaying());
}

TEST_F(RenderLoopTest, DeadlinesUseTruncatingIntegerDivision) {
    auto video = movie(30, 4);
    playThrough(*video);
    ASSERT_EQ(clock_->deadlines.size(), 3u);
    // Four frames give three waits: 1000 / 30 = 33, 2000 / 30 = 66 and 3000 / 30 = 100 ms, each
    // taken from the start, where adding 33 ms each time would end at 99.
    EXPECT_EQ(clock_->deadlines[0], milliseconds(33));
    EXPECT_EQ(clock_->deadlines[1], milliseconds(66));
    EXPECT_EQ(clock_->deadlines[2], milliseconds(100));
}

TEST_F(RenderLoopTest, LateFramesAreNotSkippedButFollowAtOnce) {
    auto video = movie(20, 4);
    // Each callback advances the clock by 120 ms, past the next 50 ms step, so every deadline has
    // already passed and each frame comes 120 ms after the last: 0, 120, 240, 360, with all four
    // still delivered.
    const std::vector<Delivery> seen = playThrough(*video, milliseconds(120));
    ASSERT_EQ(seen.size(), 4u);
    const long at[] = {0, 120, 240, 360};
    for (size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i].at.count(), at[i]);
    }
}

TEST_F(RenderLoopTest, SpriteFramesRepeatModuloTheirCount) {
    auto video = movie(10, 5);
    auto sprite = std::make_shared<RecordingSprite>(2);
    video->addSprite(sprite);
    playThrough(*video);
    // A two-frame sprite in a five-frame movie is asked for frame i % 2 at movie frame i.
    EXPECT_EQ(sprite->asked, (std::vector<int>{0, 1, 0, 1, 0}));
}

TEST_F(RenderLoopTest, FramelessSpriteIsSkipped) {
    auto video = movie(10, 2);
    auto frameless = std::make_shared<RecordingSprite>(0);
    video->addSprite(frameless);
    EXPECT_EQ(playThrough(*video).size(), 2u);
    // Both movie frames still arrive, and frame is never called on a sprite with no frames, so no
    // index has to be taken modulo zero.
    EXPECT_TRUE(frameless->asked.empty());
}

TEST(RenderLoop, StopEndsPlaybackBeforeReturningAndAgainDoesNothing) {
    CanvasPool pool;
    // One frame a second for a minute: only stop can end it soon.
    auto video = std::make_shared<SvgaVideoImpl_t>(pool);
    video->setViewBox(4, 4);
    video->setFrameRate(1);
    video->setFrameCount(60);

    std::mutex mutex;
    std::condition_variable firstFrame;
    int frames = 0;
    video->play([&](cairo_surface_t*, bool) {
        std::lock_guard lock(mutex);
        ++frames;
        firstFrame.notify_all();
    });
    {
        std::unique_lock lock(mutex);
        firstFrame.wait(lock, [&] { return frames > 0; });
    }
    video->stop();
    EXPECT_FALSE(video->isPlaying());
    // frames is read here without the lock; the test expects stop to have ended playback before it
    // returns, so no callback can change it afterwards, and at most one more frame may have come
    // before stop took effect.
    const int framesAtStop = frames;
    EXPECT_LE(framesAtStop, 2);
    // A second stop on a stopped video must deliver nothing more.
    video->stop();
    EXPECT_EQ(frames, framesAtStop);
}

}  // namespace
}  // namespace SvgaLib
