// Frames posted from other threads reach the UI thread, newest only.
#include "platform/layered/FramePresenter.h"

#include <glib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <thread>
#include <vector>

namespace {

// An image in one colour (0xAARRGGBB, premultiplied).
cairo_surface_t* solidFrame(int width, int height, std::uint32_t argb) {
    // Flushed before the raw writes and marked dirty after, so cairo sees the new pixels.
    cairo_surface_t* frame = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_surface_flush(frame);
    unsigned char* data = cairo_image_surface_get_data(frame);
    const int stride = cairo_image_surface_get_stride(frame);
    for (int y = 0; y < height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + y * stride);
        for (int x = 0; x < width; ++x) {
            row[x] = argb;
        }
    }
    cairo_surface_mark_dirty(frame);
    return frame;
}

std::uint32_t firstPixel(cairo_surface_t* frame) {
    cairo_surface_flush(frame);
    // Reads the pixel at (0, 0) as one native-endian 32-bit value, the layout solidFrame writes.
    return *reinterpret_cast<const std::uint32_t*>(cairo_image_surface_get_data(frame));
}

struct Shown {
    bool hasFrame;
    int width;
    int height;
    std::uint32_t pixel;
    int x;
    int y;
    std::thread::id thread;
};

// Records every frame it was asked to show.
class PresenterTest : public testing::Test {
protected:
    // Runs inside show_, so it reads size and pixel while the frame is valid and keeps no
    // reference.
    layered::FramePresenter::Show recorder() {
        return [this](cairo_surface_t* frame, int x, int y) {
            shown.push_back({frame != nullptr, frame ? cairo_image_surface_get_width(frame) : 0,
                             frame ? cairo_image_surface_get_height(frame) : 0, frame ? firstPixel(frame) : 0u, x, y,
                             std::this_thread::get_id()});
        };
    }

    static void pump() {
        // Runs the default main context without blocking until no source is ready, which runs any
        // pending delivery.
        while (g_main_context_iteration(nullptr, FALSE)) {
        }
    }

    std::vector<Shown> shown;
};

TEST_F(PresenterTest, ANewerFrameReplacesTheWaitingOneAndIsShownOnTheUiThread) {
    layered::FramePresenter presenter(recorder());
    ASSERT_TRUE(presenter.showsFrames());
    // The sink is copied into the thread; all three posts land before pump, so only the last, at
    // step 2, is shown at (20, 40).
    std::thread engine([sink = presenter.sink()] {
        const std::uint32_t colours[] = {0xFF0000FF, 0xFF00FF00, 0x80800000};
        int step = 0;
        for (std::uint32_t colour : colours) {
            cairo_surface_t* frame = solidFrame(32, 16, colour);
            sink.post(frame, 10 * step, 20 * step);
            cairo_surface_destroy(frame);
            ++step;
        }
    });
    // Joining before pump makes the one delivery see only the last frame; the idle source the
    // first post attached is still pending.
    engine.join();
    pump();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].hasFrame);
    EXPECT_EQ(shown[0].pixel, 0x80800000u);
    EXPECT_EQ(shown[0].width, 32);
    EXPECT_EQ(shown[0].height, 16);
    EXPECT_EQ(shown[0].x, 20);
    EXPECT_EQ(shown[0].y, 40);
    EXPECT_EQ(shown[0].thread, std::this_thread::get_id());

    // Each frame posted after the last one was shown is shown in turn.
    cairo_surface_t* frame = solidFrame(8, 8, 0xFFFFFFFF);
    // deliver cleared delivery, so this post attaches a new idle source.
    presenter.sink().post(frame, -5, -7);
    pump();
    presenter.sink().post(nullptr, 0, 0);
    pump();
    cairo_surface_destroy(frame);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[1].pixel, 0xFFFFFFFFu);
    EXPECT_EQ(shown[1].x, -5);
    EXPECT_EQ(shown[1].y, -7);
    EXPECT_FALSE(shown[2].hasFrame) << "a null frame asks to show nothing";
}

TEST_F(PresenterTest, ThePosterKeepsItsSurfaceAndMayDrawOn) {
    layered::FramePresenter presenter(recorder());
    cairo_surface_t* frame = solidFrame(4, 4, 0xFF112233);
    // post copies before returning, so painting the poster's surface afterwards leaves the copy
    // unchanged.
    presenter.sink().post(frame, 0, 0);
    cairo_t* cr = cairo_create(frame);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_destroy(cr);
    pump();
    cairo_surface_destroy(frame);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].pixel, 0xFF112233u);
}

TEST_F(PresenterTest, FramesAreDroppedWithoutADisplayAndAfterThePresenterIsGone) {
    cairo_surface_t* frame = solidFrame(4, 4, 0xFF112233);
    {
        // With an empty show the mailbox is closed, so post returns before copying or attaching a
        // source.
        layered::FramePresenter dropping{layered::FramePresenter::Show()};
        EXPECT_FALSE(dropping.showsFrames());
        dropping.sink().post(frame, 0, 0);
        EXPECT_FALSE(g_main_context_pending(nullptr)) << "nothing is scheduled";
    }
    layered::FrameSink orphan;
    {
        layered::FramePresenter presenter(recorder());
        orphan = presenter.sink();
        // The destructor destroys this frame's pending source, and later posts find the mailbox
        // closed.
        orphan.post(frame, 1, 1);  // still waiting when the presenter ends
    }
    orphan.post(frame, 2, 2);
    // A default sink has no mailbox and returns at once.
    layered::FrameSink().post(frame, 3, 3);
    pump();
    cairo_surface_destroy(frame);
    EXPECT_TRUE(shown.empty());

    // This process never opened the display.
    const auto overlay = layered::MakeOverlayPresenter();
    EXPECT_FALSE(overlay->showsFrames());
}

// A show that keeps the frame until the next one, as the overlay does: a
// kept frame is never drawn into, and the copies' memory goes round among a
// few blocks instead of a new one per frame.
TEST_F(PresenterTest, AKeptFrameStaysAsShownAndCopiesReuseTheirMemory) {
    cairo_surface_t* kept = nullptr;
    std::uint32_t keptPixel = 0;
    std::vector<unsigned char*> memory;
    int shownCount = 0;
    layered::FramePresenter presenter([&](cairo_surface_t* frame, int, int) {
        if (kept) {
            EXPECT_EQ(firstPixel(kept), keptPixel) << "frame " << shownCount;
            cairo_surface_destroy(kept);
            kept = nullptr;
        }
        if (frame) {
            kept = cairo_surface_reference(frame);
            keptPixel = firstPixel(frame);
            memory.push_back(cairo_image_surface_get_data(frame));
        }
        ++shownCount;
    });
    // Frames with i % 3 == 2 are left waiting: each but the last is replaced by the next post, and
    // the final pump shows frame 11.
    for (std::uint32_t i = 0; i < 12; ++i) {
        cairo_surface_t* frame = solidFrame(64, 48, 0xFF000000u | i);
        presenter.sink().post(frame, 0, 0);
        cairo_surface_destroy(frame);
        if (i % 3 != 2) {
            pump();
        }
    }
    pump();
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(keptPixel, 0xFF00000Bu);
    std::sort(memory.begin(), memory.end());
    // Every copy is 64x48, so a block returned when the show drops its kept frame is taken by a
    // later copy instead of a new malloc.
    EXPECT_LE(std::unique(memory.begin(), memory.end()) - memory.begin(), 3);
    // A null post calls idle and then shows nothing, which makes the show release the kept frame.
    presenter.sink().post(nullptr, 0, 0);
    pump();
    EXPECT_EQ(kept, nullptr);
}

// Many threads post at once while the UI thread shows: every shown frame is
// whole (one colour, the size and place it was posted with), and the last
// one posted is the last one shown.
TEST_F(PresenterTest, PostsFromManyThreadsArriveWhole) {
    layered::FramePresenter presenter(recorder());
    constexpr int kThreads = 4;
    constexpr int kFrames = 200;
    std::vector<std::thread> engines;
    for (int t = 0; t < kThreads; ++t) {
        engines.emplace_back([sink = presenter.sink(), t] {
            // Each thread's frame has width 16 + t and low byte t, so a shown frame names its
            // poster and one mixed from two posts fails the checks below.
            cairo_surface_t* frame = solidFrame(16 + t, 8, 0xFF000000u | static_cast<std::uint32_t>(t));
            for (int i = 0; i < kFrames; ++i) {
                sink.post(frame, t, t);
            }
            cairo_surface_destroy(frame);
        });
    }
    // Delivering while the posters run makes posts race deliveries; a call may find nothing
    // pending.
    for (int i = 0; i < 1000; ++i) {
        g_main_context_iteration(nullptr, FALSE);
    }
    for (auto& engine : engines) {
        engine.join();
    }
    // Posted after every join, so it is the newest and must be the last shown.
    cairo_surface_t* last = solidFrame(2, 2, 0xFFABCDEF);
    presenter.sink().post(last, 99, 98);
    cairo_surface_destroy(last);
    pump();
    ASSERT_FALSE(shown.empty());
    // All but the last entry come from the threads.
    for (const Shown& s : std::vector<Shown>(shown.begin(), shown.end() - 1)) {
        const int t = static_cast<int>(s.pixel & 0xFF);
        ASSERT_LT(t, kThreads);
        EXPECT_EQ(s.width, 16 + t);
        EXPECT_EQ(s.x, t);
        EXPECT_EQ(s.y, t);
    }
    EXPECT_EQ(shown.back().pixel, 0xFFABCDEFu);
    EXPECT_EQ(shown.back().x, 99);
}

}  // namespace
