// The two GIF controls: frames advance on the broadcast ticks as their rules
// say, and files are shared and kept apart in the caches.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "client/pc_client/controls/ClientElements.h"
#include "client/pc_client/controls/GifAnimTimerUI.h"
#include "client/pc_client/controls/GifAnimationUI.h"
#include "client/pc_client/controls/Gift.h"
#include "platform/picture/GifWriter.h"
#include "platform/uikit/UIlib.h"
#include "platform/uikit/tests/TestWindow.h"
#include "platform/win/TextCodec.h"

namespace ui {
namespace {

namespace fs = std::filesystem;

// A GIF of `frames` 4x4 frames of distinct colours; delayCs < 0: no delays.
std::string MakeGif(int frames, int delayCs) {
    // Frame i is filled with palette entry i % 4, so neighbouring frames differ in colour; every
    // frame gets the same delay.
    std::vector<picture::GifWriterFrame> list;
    for (int i = 0; i < frames; ++i) {
        picture::GifWriterFrame frame;
        frame.width = frame.height = 4;
        frame.pixels.assign(16, static_cast<uint8_t>(i % 4));
        frame.delayCs = delayCs;
        list.push_back(frame);
    }
    return picture::GifWriter::write(4, 4, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF}, list);
}

class GifControlsTest : public ::testing::Test {
protected:
    // Ticks come from now_, so each test sets the time the controls see; TearDown restores the
    // default tick source.
    void SetUp() override {
        CWindowWnd::SetHostKind(HostKind::Offscreen);
        ClientElements::registerAll();
        folder_ = fs::temp_directory_path() / ("gifcontrols_" + std::to_string(::getpid()));
        fs::create_directories(folder_);
        CPaintManagerUI::SetTickSource([this] { return now_; });
    }
    void TearDown() override {
        CPaintManagerUI::SetTickSource(nullptr);
        fs::remove_all(folder_);
    }
    // Writes the bytes into the temp folder and returns the full wide path, for controls given
    // absolute names.
    std::wstring write(const std::string& name, const std::string& bytes) {
        std::ofstream(folder_ / name, std::ios::binary) << bytes;
        return win::Utf8ToWide((folder_ / name).string());
    }
    // The skin folder of the test windows, where relative picture names are found.
    std::wstring folder() const { return win::Utf8ToWide(folder_.string()) + L"/"; }
    fs::path folder_;
    uint64_t now_ = 0;
};

// Casts the found control to T without checking, so the name must belong to a control of that
// class.
template <class T>
T* Find(uitest::TestWindow& window, const std::wstring& name) {
    return static_cast<T*>(window.Find(name));
}

// Timer controls step one frame per broadcast tick and wrap, so with three frames the index goes
// 1, 2, 0, 1. Hidden controls, one-frame GIFs and a control moved fully outside the window stay at
// frame 0. Controls naming the same file in one window share one image set, and a missing file
// gives none.
TEST_F(GifControlsTest, TimerControlsAdvanceOneFramePerTickUnlessTheyCannot) {
    write("three.gif", MakeGif(3, 10));
    write("one.gif", MakeGif(1, 10));
    uitest::TestWindow window(
        LR"(<Window size="200,200"><VerticalLayout>
        <GifAnimTimer name="anim" gifimage="three.gif" height="20"/>
        <GifAnimTimer name="hidden" gifimage="three.gif" visible="false"/>
        <GifAnimTimer name="one" gifimage="one.gif" height="20"/>
        <GifAnimTimer name="edge" gifimage="file='three.gif' dest='2,2,0,0'" height="20"/>
        <GifAnimTimer name="missing" gifimage="nothing.gif" text="still a label" height="20"/>
      </VerticalLayout></Window>)",
        folder());
    ASSERT_TRUE(window.Create({}, L"gif")) << win::WideToUtf8(window.GetSkinError());
    CPaintManagerUI& manager = window.GetPaintManager();
    EXPECT_TRUE(manager.IsKitTimer(TIMER_GIFANIMTIMER));
    auto* anim = Find<CGifAnimTimerUI>(window, L"anim");
    auto* edge = Find<CGifAnimTimerUI>(window, L"edge");
    ASSERT_NE(anim->getImageSet(), nullptr);
    EXPECT_EQ(anim->getImageSet(), edge->getImageSet()) << "one set per name and window";
    EXPECT_EQ(Find<CGifAnimTimerUI>(window, L"missing")->getImageSet(), nullptr);

    // Moves edge to y -30 to -1, entirely above the window, so it does not advance on the ticks.
    edge->SetPos({0, -30, 50, -1});
    std::vector<int> frames;
    for (int tick = 0; tick < 4; ++tick) {
        manager.OnWindowTimer(TIMER_GIFANIMTIMER);
        frames.push_back(anim->getFrameIndex());
    }
    EXPECT_EQ(frames, (std::vector<int>{1, 2, 0, 1}));
    EXPECT_EQ(Find<CGifAnimTimerUI>(window, L"hidden")->getFrameIndex(), 0);
    EXPECT_EQ(Find<CGifAnimTimerUI>(window, L"one")->getFrameIndex(), 0);
    EXPECT_EQ(edge->getFrameIndex(), 0);

    // Setting the same text keeps the current frame; a different text, even one naming the same
    // file, starts again at frame 0.
    anim->setGifImage(L"three.gif");
    EXPECT_EQ(anim->getFrameIndex(), 1) << "the same value does not restart";
    anim->setGifImage(L"file='three.gif'");
    EXPECT_EQ(anim->getFrameIndex(), 0);
}

// An animation control advances one frame once the current frame's delay has passed. With ticks
// every 300 ms, a 10 cs (100 ms) delay moves one frame per tick, and a 100 cs (1000 ms) delay
// first moves at 1200 ms. With no delays, the control moves on every tick.
TEST_F(GifControlsTest, AnimationControlsAdvanceWhenTheFramesDelayHasPassed) {
    const struct Case {
        const char* file;
        int delayCs;
        std::vector<int> frames;  // after ticks at 300, 600, 900, 1200 ms
    } cases[] = {
        {"fast.gif", 10, {1, 2, 3, 0}},
        {"slow.gif", 100, {0, 0, 0, 1}},
        {"undelayed.gif", -1, {1, 2, 3, 0}},
    };
    for (const Case& c : cases) {
        std::wstring file = write(c.file, MakeGif(4, c.delayCs));
        uitest::TestWindow window(L"<Window size=\"100,100\"><VerticalLayout><GifAnimation name=\"gif\" bkimage=\"" +
                                  file + L"\"/></VerticalLayout></Window>");
        ASSERT_TRUE(window.Create({}, L"gif"));
        EXPECT_TRUE(window.GetPaintManager().IsKitTimer(TIMER_GIFANIMATION));
        std::vector<int> frames;
        for (now_ = 300; now_ <= 1200; now_ += 300) {
            window.GetPaintManager().OnWindowTimer(TIMER_GIFANIMATION);
            frames.push_back(Find<CGifAnimationUI>(window, L"gif")->getFrameIndex());
        }
        EXPECT_EQ(frames, c.frames) << c.file;
        // The next window is created at time 0, as the first one was.
        now_ = 0;
    }
}

// A frame change does not set the layout-update flag, which is checked after every tick. At 1200
// ms the 1000 ms delay has passed once, giving frame 1.
TEST_F(GifControlsTest, AnAnimationTickAsksForNoNewLayout) {
    std::wstring file = write("ticking.gif", MakeGif(4, 100));
    uitest::TestWindow window(L"<Window size=\"100,100\"><VerticalLayout><GifAnimation name=\"gif\" bkimage=\"" + file +
                              L"\"/></VerticalLayout></Window>");
    ASSERT_TRUE(window.Create({}, L"gif"));
    ui::CPaintManagerUI& manager = window.GetPaintManager();
    manager.UpdateLayout();
    for (now_ = 300; now_ <= 1200; now_ += 300) {
        manager.OnWindowTimer(TIMER_GIFANIMATION);
        EXPECT_FALSE(manager.IsUpdateNeeded()) << "at " << now_ << " ms";
    }
    EXPECT_EQ(Find<CGifAnimationUI>(window, L"gif")->getFrameIndex(), 1);
    now_ = 0;
}

// The file is deleted after a has loaded it, so b's frame count of 3 can only come from the cache.
// b is hidden, so at 500 ms only a passes its 100 ms delay and moves.
TEST_F(GifControlsTest, ControlsShareAFileButAnimateApart) {
    std::wstring file = write("shared.gif", MakeGif(3, 10));
    uitest::TestWindow window(L"<Window size=\"100,100\"><VerticalLayout><GifAnimation name=\"a\" bkimage=\"" + file +
                              L"\"/><GifAnimation name=\"b\"/></VerticalLayout></Window>");
    ASSERT_TRUE(window.Create({}, L"gif"));
    fs::remove(folder_ / "shared.gif");
    auto* a = Find<CGifAnimationUI>(window, L"a");
    auto* b = Find<CGifAnimationUI>(window, L"b");
    b->setGifFile(file);
    EXPECT_EQ(b->getFrameCount(), 3) << "the second control takes the cached file";
    b->SetVisible(false);
    now_ = 500;
    window.GetPaintManager().OnWindowTimer(TIMER_GIFANIMATION);
    EXPECT_EQ(a->getFrameIndex(), 1);
    EXPECT_EQ(b->getFrameIndex(), 0);
}

TEST_F(GifControlsTest, FilesWithEqualKeysStayApart) {
    // "Ab" and "ba" hash alike: 'A' + 33 * 'b' == 'b' + 33 * 'a'.
    std::wstring first = write("Ab.gif", MakeGif(2, 10));
    std::wstring second = write("ba.gif", MakeGif(3, 10));
    ASSERT_EQ(CGift::keyOf(first), CGift::keyOf(second));
    // The key weights each character by 33 to the power of its position: "abc" gives 97 + 33*98 +
    // 1089*99 = 111142.
    EXPECT_EQ(CGift::keyOf(L"abc"), 111142u);
    CGift& gift = CGift::instance();
    // Equal keys still load as separate files, each with its own frame count. A file that does not
    // decode, or does not exist, loads as key 0, and getDelays leaves its vector untouched for an
    // unknown file.
    EXPECT_EQ(gift.load(first), CGift::keyOf(first));
    EXPECT_EQ(gift.load(second), CGift::keyOf(second));
    EXPECT_EQ(gift.getFrameCount(first), 2);
    EXPECT_EQ(gift.getFrameCount(second), 3);
    EXPECT_EQ(gift.load(write("broken.gif", "GIF89a")), 0u);
    EXPECT_EQ(gift.load(L"/nowhere/at/all.gif"), 0u);
    std::vector<uint32_t> delays{7};
    gift.getDelays(L"/nowhere/at/all.gif", delays);
    EXPECT_EQ(delays, std::vector<uint32_t>{7});
}

// Two ticks move the four-frame GIF to frame 2. A shorter file resets it to 0, and it keeps
// animating from there. An undecodable file leaves zero frames, and the index stays 0 however much
// time passes.
TEST_F(GifControlsTest, AShorterFileStartsTheAnimationOver) {
    std::wstring longer = write("long.gif", MakeGif(4, 10));
    std::wstring shorter = write("short.gif", MakeGif(2, 10));
    std::wstring broken = write("broken.gif", "no picture");
    uitest::TestWindow window(L"<Window size=\"100,100\"><VerticalLayout><GifAnimation name=\"gif\" bkimage=\"" +
                              longer + L"\"/></VerticalLayout></Window>");
    ASSERT_TRUE(window.Create({}, L"gif"));
    auto* gif = Find<CGifAnimationUI>(window, L"gif");
    for (now_ = 300; now_ <= 600; now_ += 300) window.GetPaintManager().OnWindowTimer(TIMER_GIFANIMATION);
    ASSERT_EQ(gif->getFrameIndex(), 2);
    gif->setGifFile(shorter);
    EXPECT_EQ(gif->getFrameIndex(), 0);
    now_ = 900;
    window.GetPaintManager().OnWindowTimer(TIMER_GIFANIMATION);
    EXPECT_EQ(gif->getFrameIndex(), 1);
    gif->setGifFile(broken);
    EXPECT_EQ(gif->getFrameCount(), 0);
    EXPECT_EQ(gif->getFrameIndex(), 0);
    now_ = 5000;
    window.GetPaintManager().OnWindowTimer(TIMER_GIFANIMATION);
    EXPECT_EQ(gif->getFrameIndex(), 0) << "no frames, no advance";
}

}  // namespace
}  // namespace ui
