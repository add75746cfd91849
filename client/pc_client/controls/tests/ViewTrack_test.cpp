// The gift track as a state machine on the test's own timer: one track
// runs at 5 px per 100 ms and starts again, waiting tracks make the strip
// run fast, too many waiting drop them all, a layout pass restarts the
// track; pictures missing or drawn at zero size never stop the text. The
// text picture and one frame of the strip are kept as golden images.
#include <gtest/gtest.h>

#include <cairo.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "controls/ViewTrackUI.h"
#include "platform/picture/GifWriter.h"
#include "platform/uikit/tests/GoldenImage.h"
#include "platform/win/TextCodec.h"

namespace {

namespace fs = std::filesystem;

// The timer is the test's: started and stopped periods are recorded, ticks
// come when the test says.
class ClockedTrack : public CViewTrackUI {
public:
    using CViewTrackUI::CViewTrackUI;
    // Logs "start <period>" and "stop" in call order; host decides what hasTimerHost reports.
    std::vector<std::string> timer;
    bool host = true;

protected:
    bool hasTimerHost() const override { return host; }
    void startTimer(int period) override { timer.push_back("start " + std::to_string(period)); }
    void stopTimer() override { timer.push_back("stop"); }
};

const std::vector<std::wstring> kTexts = {L"甲(1)", L"赠送给", L"乙(2)", L" 3朵", L" 玫瑰", L" [房间(8001)]"};

class TrackStrip : public ::testing::Test {
protected:
    // Each test gets its own folder, named with the process id, and a 400 x 60 ARGB surface that
    // runToEnd paints into.
    void SetUp() override {
        folder = fs::temp_directory_path() / ("track-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 400, 60);
        cr = cairo_create(surface);
    }
    void TearDown() override {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
        fs::remove_all(folder);
    }
    // The same folder is passed as both constructor paths, and the tests write their GIF files
    // there.
    std::wstring path() const { return folder.wstring() + L"/"; }
    void place(ClockedTrack& track, int height = 40) {
        track.SetFixedHeight(height);
        track.SetPos({0, 0, 400, 40});
    }
    // Ticks and paints until the current track changes or has started again,
    // at most `limit` ticks; returns the ticks taken.
    int runToEnd(ClockedTrack& track, int limit = 100000) {
        const _tagTrackItems* running = track.current();
        for (int ticks = 1; ticks <= limit; ++ticks) {
            track.tick();
            // x is read between tick and paint, so a rise in x that ends the loop comes from
            // DoPaint. A change of current() may come from either call.
            const int before = track.x();
            track.DoPaint(cr, {0, 0, 400, 40});
            if (track.current() != running || track.x() > before) return ticks;
        }
        return -1;
    }

    fs::path folder;
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
};

TEST_F(TrackStrip, OneTrackRunsSlowlyAndStartsAgainAtTheRightEdge) {
    ClockedTrack track(path(), path());
    place(track);
    track.addTrack({1}, 1, 2, 3, kTexts);
    // A single track starts the timer at 100 ms and moves 5 pixels a tick from the right edge,
    // 400; one tick brings it to 395.
    EXPECT_EQ(track.timer, (std::vector<std::string>{"start 100"}));
    EXPECT_EQ(track.step(), 5);
    EXPECT_EQ(track.x(), 400);
    track.tick();
    EXPECT_EQ(track.x(), 395);
    const _tagTrackItems* first = track.current();
    ASSERT_GT(runToEnd(track), 0);
    EXPECT_EQ(track.current(), first);
    EXPECT_EQ(track.x(), 400);
    EXPECT_EQ(track.step(), 5);
    EXPECT_EQ(track.period(), 100);
}

TEST_F(TrackStrip, AWaitingTrackMakesTheStripRunFastUntilItIsShown) {
    ClockedTrack track(path(), path());
    place(track);
    track.addTrack({1}, 1, 2, 3, kTexts);
    track.addTrack({1}, 1, 2, 3, kTexts);
    // One track waiting switches the strip to 16 pixels every 20 ms, restarting the timer. Once
    // the waiting track becomes current, it goes back to 5 pixels every 100 ms.
    EXPECT_EQ(track.step(), 16);
    EXPECT_EQ(track.period(), 20);
    EXPECT_EQ(track.timer, (std::vector<std::string>{"start 100", "stop", "start 20"}));
    EXPECT_EQ(track.waiting(), 1u);
    const _tagTrackItems* first = track.current();
    ASSERT_GT(runToEnd(track), 0);
    EXPECT_NE(track.current(), first);
    EXPECT_EQ(track.waiting(), 0u);
    EXPECT_EQ(track.step(), 5);
    EXPECT_EQ(track.period(), 100);
    EXPECT_EQ(track.timer.back(), "start 100");
    EXPECT_EQ(track.x(), 400);
}

TEST_F(TrackStrip, TheSixteenthWaitingTrackDropsThemAll) {
    ClockedTrack track(path(), path());
    place(track);
    // Sixteen adds give one current track and 15 waiting. The seventeenth add clears both and
    // stops the timer, and a later tick brings nothing back.
    for (int i = 0; i < 16; ++i) track.addTrack({1}, 1, 2, 1, {L"甲"});
    EXPECT_TRUE(track.hasTrack());
    EXPECT_EQ(track.waiting(), 15u);
    track.addTrack({1}, 1, 2, 1, {L"甲"});
    EXPECT_FALSE(track.hasTrack());
    EXPECT_EQ(track.waiting(), 0u);
    EXPECT_EQ(track.timer.back(), "stop");
    EXPECT_FALSE(track.timerRunning());
    track.tick();
    EXPECT_FALSE(track.hasTrack());
}

TEST_F(TrackStrip, ALayoutPassRestartsTheTrack) {
    ClockedTrack track(path(), path());
    place(track);
    track.addTrack({1}, 1, 2, 3, kTexts);
    // Seven ticks of 5 pixels take x from 400 to 365. A new position 300 wide restarts the track
    // at its new right edge, 300.
    for (int i = 0; i < 7; ++i) track.tick();
    EXPECT_EQ(track.x(), 365);
    track.SetPos({0, 0, 300, 40});
    EXPECT_EQ(track.x(), 300);
}

TEST_F(TrackStrip, WithoutATimerHostNothingMoves) {
    ClockedTrack track(path(), path());
    // Without a timer host no timer call is made, a tick does not move x, and the second track
    // stays waiting.
    track.host = false;
    place(track);
    track.addTrack({1}, 1, 2, 3, kTexts);
    track.addTrack({1}, 1, 2, 3, kTexts);
    track.tick();
    EXPECT_TRUE(track.timer.empty());
    EXPECT_EQ(track.x(), 400);
    EXPECT_EQ(track.waiting(), 1u);
}

TEST_F(TrackStrip, GiftPicturesTakeTheirRoomOnlyWhereTheyCanBeDrawn) {
    // A 20 x 20 gift picture.
    picture::GifWriterFrame frame;
    frame.width = 20;
    frame.height = 20;
    frame.pixels.assign(400, 0);
    const std::string bytes = picture::GifWriter::write(20, 20, {0xFF0000, 0x00FF00}, {frame});
    ASSERT_FALSE(bytes.empty());
    // The ofstream is a temporary, so the file is closed, and complete, before addTrack runs.
    std::ofstream(folder / "7.gif", std::ios::binary) << bytes;
    const struct {
        const char* what;
        int count;
        int fixedHeight;
        int ticks;  // to the end, from x 400 at 5 px a tick
    } cases[] = {
        {"three pictures", 3, 40, 0},
        {"no gifts", 0, 40, 0},
        {"no fixed height", 3, 0, 0},
    };
    int withPictures = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ClockedTrack track(path(), path());
        place(track, c.fixedHeight);
        track.addTrack({7}, 1, 2, c.count, {L"甲"});
        const int ticks = runToEnd(track);
        ASSERT_GT(ticks, 0);
        // The case with pictures comes first and sets the count the others are held to. Three
        // 20-pixel pictures make 60 pixels, and at 5 pixels a tick that is 12 ticks.
        if (c.count == 3 && c.fixedHeight > 0) {
            withPictures = ticks;
        } else if (withPictures > 0) {
            // 60 pixels of pictures fewer: 12 ticks sooner.
            EXPECT_EQ(ticks, withPictures - 12);
        }
    }
}

TEST_F(TrackStrip, TheReceiversLevelSitsAfterTheSecondPiece) {
    int offset = -1;
    // offset starts at -1 so the check shows that renderText writes it. With a single piece it
    // writes 0.
    cairo_surface_t* one = CViewTrackUI::renderText({L"甲(1)"}, 20, offset);
    EXPECT_EQ(offset, 0);
    EXPECT_GE(cairo_image_surface_get_height(one), 50);
    cairo_surface_destroy(one);
    cairo_surface_t* two = CViewTrackUI::renderText({L"甲(1)", L"赠送给"}, 20, offset);
    EXPECT_GT(offset, 6);
    // As written, -6 and +6 cancel, so the picture ends exactly 20 pixels, the size passed in,
    // past the offset.
    EXPECT_EQ(cairo_image_surface_get_width(two), offset - 6 + 20 + 6);
    cairo_surface_destroy(two);
}

int TextWidth(const std::wstring& text) {
    int offset = 0;
    cairo_surface_t* picture = CViewTrackUI::renderText({text}, 0, offset);
    const int width = cairo_image_surface_get_width(picture);
    cairo_surface_destroy(picture);
    return width;
}

// An entity reads as its character, so "a&amp;b" draws as the text "a&b";
// markup stays text, wider than the word it wraps.
TEST_F(TrackStrip, EntitiesShowAsTheirCharactersAndMarkupAsText) {
    EXPECT_EQ(TextWidth(L"a&amp;b"), TextWidth(L"a&b"));
    EXPECT_EQ(TextWidth(L"x&#39;y"), TextWidth(L"x'y"));
    EXPECT_GT(TextWidth(L"a&amp;amp;b"), TextWidth(L"a&b"));
    EXPECT_GT(TextWidth(L"<b>x</b>"), TextWidth(L"x"));
}

// Pieces keep 63 characters, cut before an entity that would not fit whole.
TEST_F(TrackStrip, TheCutNeverSplitsAnEntity) {
    // Traced against a limit of 63 characters: in 60 + "&#39;b", the entity would end at 65, so
    // the cut falls before it. "b&amp;c" keeps its "b", and "bcdef" is cut plainly to "bcd". "&&
    // x;" has no whole entity, so it is cut at 63 like plain text. A short piece keeps "&amp;" as
    // written.
    const std::wstring sixty(60, L'a');
    const struct {
        std::wstring text;
        std::wstring kept;
    } cases[] = {
        {sixty + L"&#39;b", sixty},          {sixty + L"b&amp;c", sixty + L"b"}, {sixty + L"&lt;", sixty},
        {sixty + L"bc&#39;", sixty + L"bc"}, {sixty + L"bcdef", sixty + L"bcd"}, {sixty + L"&& x;", sixty + L"&& "},
        {L"short&amp;", L"short&amp;"},
    };
    for (const auto& c : cases) {
        ClockedTrack track(path(), path());
        track.addTrack({1}, 1, 2, 3, {c.text});
        ASSERT_TRUE(track.hasTrack());
        EXPECT_EQ(track.current()->texts, std::vector<std::wstring>{c.kept}) << win::WideToUtf8(c.text);
    }
}

// A one-frame GIF of a single colour, `side` pixels square.
void WriteSquareGif(const fs::path& file, int side, uint32_t colour) {
    // All pixels use palette index 0, so the square is drawn in the first palette colour.
    picture::GifWriterFrame frame;
    frame.width = side;
    frame.height = side;
    frame.pixels.assign(static_cast<size_t>(side * side), 0);
    std::ofstream(file, std::ios::binary) << picture::GifWriter::write(side, side, {colour, 0xFFFFFF}, {frame});
}

TEST_F(TrackStrip, TheTextPictureLooksLikeItsGoldenImage) {
    int offset = 0;
    cairo_surface_t* text = CViewTrackUI::renderText(kTexts, 20, offset);
    const uitest::GoldenResult result = uitest::CompareWithGolden(text, "track_text");
    EXPECT_EQ(result.pixels, 0) << result.actualPath;
    cairo_surface_destroy(text);
}

TEST_F(TrackStrip, AStripFrameLooksLikeItsGoldenImage) {
    // u_1.gif and u_2.gif carry the numbers 1 and 2 passed to addTrack, and 7.gif the gift id 7.
    WriteSquareGif(folder / "7.gif", 20, 0xE0306A);
    WriteSquareGif(folder / "u_1.gif", 16, 0x2B6CD5);
    WriteSquareGif(folder / "u_2.gif", 16, 0x20A060);
    ClockedTrack track(path(), path());
    place(track);
    track.addTrack({7}, 1, 2, 2, kTexts);
    // Thirty ticks at 5 pixels bring x from 400 to 250 before the frame is painted.
    for (int i = 0; i < 30; ++i) track.tick();
    cairo_surface_t* frame = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 400, 40);
    cairo_t* paint = cairo_create(frame);
    // A white background makes the pixels the strip leaves unpainted fixed for the golden
    // comparison.
    cairo_set_source_rgb(paint, 1, 1, 1);
    cairo_paint(paint);
    track.DoPaint(paint, {0, 0, 400, 40});
    cairo_destroy(paint);
    const uitest::GoldenResult result = uitest::CompareWithGolden(frame, "track_strip_frame");
    EXPECT_EQ(result.pixels, 0) << result.actualPath;
    cairo_surface_destroy(frame);
}

}  // namespace
