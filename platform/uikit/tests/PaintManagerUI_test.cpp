/*
 * Tests CPaintManagerUI: the instance path, lookup of controls by name and by point, delivery of
 * the two GIF timer messages to controls by class, colour substitutes in painting and in pictures,
 * control timers, message filters and notices. Most tests set the offscreen host kind before
 * creating a uitest::TestWindow from markup, drive it with SendMessage, and read the notices it
 * recorded through Senders and seen. GifTick stands in for a GIF control: it reports the class
 * name it is given and keeps the wParam of each timer event, so the tests can see which controls a
 * tick reached. Once a window has been painted, ticks reach only the controls on screen, so the
 * order of Paint calls and visibility changes in those tests matters.
 */
#include "platform/uikit/PaintManagerUI.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <iterator>
#include <string>

#include "platform/uikit/UIlib.h"
#include "platform/uikit/tests/TestWindow.h"
#include "platform/win/TextCodec.h"

namespace ui {
namespace {

// A label that reports whatever class name it was built with, so the manager routes GIF ticks to
// it as it would to a control of that class. It keeps the wParam of each UIEVENT_TIMER event and
// ignores every other event.
class GifTick : public CLabelUI {
public:
    explicit GifTick(std::wstring className) : m_className(std::move(className)) {}
    std::wstring GetClass() const override { return m_className; }
    void DoEvent(TEventUI& event) override {
        if (event.Type == UIEVENT_TIMER) ticks.push_back(event.wParam);
    }
    // The wParam of each timer event, in arrival order. The tests expect 0x501 for
    // TIMER_GIFANIMTIMER and 0x502 for TIMER_GIFANIMATION.
    std::vector<uintptr_t> ticks;

private:
    std::wstring m_className;
};

// SetInstance takes a module path. The expected root is the directory above the one holding the
// module, with a trailing slash, and an empty module gives an empty path. The same test also
// checks the fixed GIF timer interval.
TEST(PaintManagerUI, InstancePathIsTheInstallationRoot) {
    struct Case {
        const wchar_t* module;
        const wchar_t* expected;
    } cases[] = {
        {L"/opt/app/Bin/corvina_client", L"/opt/app/"},
        {L"", L""},
    };
    for (const Case& c : cases) {
        CPaintManagerUI::SetInstance(c.module);
        EXPECT_EQ(CPaintManagerUI::GetInstancePath(), c.expected);
    }
    EXPECT_EQ(CPaintManagerUI::getGifTimerInterval(), 400);
}

// The layout stacks under (y 0 to 50), ghost (50 to 100) and the invisible hidden inside a 100 by
// 200 client. over floats at 0, 0, 20, 20.
TEST(PaintManagerUI, FindsControlsByNameAndTopmostByPoint) {
    CPaintManagerUI manager;
    CDialogBuilder builder;
    manager.AttachDialog(
        builder.Create(LR"(<Window><VerticalLayout name="root">
        <Control name="under" height="50"/>
        <Control name="ghost" height="50" mouse="false"/>
        <Control name="hidden" height="50" visible="false"/>
        <Control name="over" float="true" pos="0,0,20,20"/></VerticalLayout></Window>)",
                       nullptr, &manager));
    // Point lookups depend on the positions that UpdateLayout computes for this client size, so
    // both calls come before any FindControl.
    manager.SetClientSize({100, 200});
    manager.UpdateLayout();
    EXPECT_EQ(manager.FindControl(L"under")->GetName(), L"under");
    EXPECT_EQ(manager.FindControl(L"nothing"), nullptr);
    // (10, 10) lies inside both over and under. The floating control is returned.
    EXPECT_EQ(manager.FindControl(Point{10, 10})->GetName(), L"over");
    EXPECT_EQ(manager.FindControl(Point{50, 30})->GetName(), L"under");
    // (50, 70) is in ghost, but mouse="false" lets the point fall through to root.
    EXPECT_EQ(manager.FindControl(Point{50, 70})->GetName(), L"root");
    // No visible child holds (50, 120), so the hit is root itself. An invisible control is never
    // returned.
    EXPECT_EQ(manager.FindControl(Point{50, 120})->GetName(), L"root");
    // A point outside the client finds nothing, not root.
    EXPECT_EQ(manager.FindControl(Point{500, 500}), nullptr);
}

// An offscreen window whose root container takes the GIF controls.
class PaintManagerGifs : public ::testing::Test {
protected:
    // The host kind must be set before Create so that the window gets an offscreen surface. The
    // GIF controls in each test are added to root after creation.
    void SetUp() override {
        CWindowWnd::SetHostKind(HostKind::Offscreen);
        ASSERT_TRUE(window.Create({}, L"gif"));
        root = static_cast<CContainerUI*>(window.Find(L"root"));
    }
    uitest::TestWindow window{L"<Window><VerticalLayout name='root'/></Window>"};
    CContainerUI* root = nullptr;
};

// No paint has happened here, so even the hidden control gets a tick. Each message reaches only
// the controls whose GetClass matches its kind.
TEST_F(PaintManagerGifs, GifTimersReachEveryControlOfTheirClass) {
    auto* shown = new GifTick(L"CGifAnimTimerUI");
    auto* hidden = new GifTick(L"CGifAnimTimerUI");
    auto* other = new GifTick(L"CGifAnimationUI");
    root->Add(shown);
    root->Add(hidden);
    root->Add(other);
    hidden->SetVisible(false);
    window.SendMessage(WM_TIMER, TIMER_GIFANIMTIMER);
    EXPECT_EQ(shown->ticks, std::vector<uintptr_t>{0x501});
    EXPECT_EQ(hidden->ticks, std::vector<uintptr_t>{0x501});
    EXPECT_TRUE(other->ticks.empty());
    window.SendMessage(WM_TIMER, TIMER_GIFANIMATION);
    EXPECT_EQ(other->ticks, std::vector<uintptr_t>{0x502});
    // The TIMER_GIFANIMATION message added nothing to the CGifAnimTimerUI control's single tick.
    EXPECT_EQ(shown->ticks.size(), 1u);
}

// Counts the kit's searches that reach it.
class Searched : public CControlUI {
public:
    // Every search that descends into this control calls this override, so a count of zero means a
    // tick never walked the tree through it.
    CControlUI* FindControl(const FindControlProc& proc, unsigned flags) override {
        ++searches;
        return CControlUI::FindControl(proc, flags);
    }
    int searches = 0;
};

TEST_F(PaintManagerGifs, GifTicksSearchNoOtherControl) {
    auto* plain = new Searched;
    auto* gif = new GifTick(L"CGifAnimTimerUI");
    root->Add(plain);
    root->Add(gif);
    // Adding the controls may itself search, so the count is reset afterwards and only the 20
    // timer messages are measured.
    plain->searches = 0;
    for (int i = 0; i < 10; ++i) {
        window.SendMessage(WM_TIMER, TIMER_GIFANIMTIMER);
        window.SendMessage(WM_TIMER, TIMER_GIFANIMATION);
    }
    // Only the 10 TIMER_GIFANIMTIMER messages match this control's class.
    EXPECT_EQ(gif->ticks.size(), 10u);
    EXPECT_EQ(plain->searches, 0);
}

// The manager must drop a control from its GIF targets when it leaves the tree and pick it up
// again when it is re-added. kept is added again after Remove, so that Remove call must leave it
// alive.
TEST_F(PaintManagerGifs, GifTicksFollowControlsTakenOutOfTheWindow) {
    auto* kept = new GifTick(L"CGifAnimationUI");
    root->Add(kept);
    root->Remove(kept, true);
    window.SendMessage(WM_TIMER, TIMER_GIFANIMATION);
    EXPECT_TRUE(kept->ticks.empty());
    root->Add(kept);
    window.SendMessage(WM_TIMER, TIMER_GIFANIMATION);
    EXPECT_EQ(kept->ticks, std::vector<uintptr_t>{0x502});
}

// Once painted, a window's GIF ticks reach the rows on screen only: not
// those below its edge, not a hidden one, and a row that a later paint
// shows gets them from then on; a paint of a part keeps the rest as it was.
TEST(PaintManagerUI, AfterAPaintGifTicksReachOnlyTheControlsOnScreen) {
    // A thousand 20 px rows in a 100 px high window: only rows 0 to 4 (y 0 to 100) fit on screen
    // after a paint.
    CWindowWnd::SetHostKind(HostKind::Offscreen);
    uitest::TestWindow window(L"<Window size='100,100'><VerticalLayout name='root'/></Window>");
    ASSERT_TRUE(window.Create({}, L"gif rows"));
    auto* root = static_cast<CContainerUI*>(window.Find(L"root"));
    std::vector<GifTick*> rows;
    for (int i = 0; i < 1000; ++i) {
        rows.push_back(new GifTick(L"CGifAnimTimerUI"));
        rows.back()->SetFixedHeight(20);
        root->Add(rows.back());
    }
    cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 100, 100);
    cairo_t* cr = cairo_create(image);
    // Clears every row's ticks, sends one TIMER_GIFANIMTIMER, and returns the indices of the rows
    // it reached.
    auto ticked = [&] {
        for (GifTick* row : rows) row->ticks.clear();
        window.SendMessage(WM_TIMER, TIMER_GIFANIMTIMER);
        std::vector<int> reached;
        for (int i = 0; i < static_cast<int>(rows.size()); ++i) {
            if (!rows[i]->ticks.empty()) reached.push_back(i);
        }
        return reached;
    };
    window.GetPaintManager().Paint(cr, {0, 0, 100, 100});
    EXPECT_EQ(ticked(), (std::vector<int>{0, 1, 2, 3, 4}));
    // Hiding row 2 moves the later rows up, so after a full repaint row 5 occupies y 80 to 100 and
    // row 2 gets no tick.
    rows[2]->SetVisible(false);
    window.GetPaintManager().Paint(cr, {0, 0, 100, 100});
    EXPECT_EQ(ticked(), (std::vector<int>{0, 1, 3, 4, 5}));
    // This paint covers only y 0 to 20, which is row 0. Rows 3, 4 and 5 keep getting ticks even
    // though this paint did not touch them.
    window.GetPaintManager().Paint(cr, {0, 0, 100, 20});
    EXPECT_EQ(ticked(), (std::vector<int>{0, 1, 3, 4, 5}));
    cairo_destroy(cr);
    cairo_surface_destroy(image);
}

// A window's colour substitutes: its controls' colours and its pictures'
// opaque pixels of a listed colour paint in the substitute (a colour's own
// alpha kept); other colours, and everything once the list is emptied,
// paint as drawn.
TEST(PaintManagerUI, ColorSubstitutesRepaintTheListedColoursOnly) {
    // RGB values without alpha. The tests OR in an alpha byte where a full pixel is needed.
    constexpr Color kDrawn = 0x2B6CD5;
    constexpr Color kOther = 0xE5484D;
    constexpr Color kSubstitute = 0x249A78;
    // The file name includes the process id so that parallel runs do not share it. The file is
    // removed at the end of the test.
    const std::string picture = ::testing::TempDir() + "substitutes_" + std::to_string(::getpid()) + ".png";
    // The strip holds two opaque pixels, the listed colour and another one. Cairo needs a flush
    // before its data is written directly and mark_dirty afterwards.
    cairo_surface_t* strip = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 2, 1);
    cairo_surface_flush(strip);
    auto* pixels = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(strip));
    pixels[0] = 0xFF000000 | kDrawn;
    pixels[1] = 0xFF000000 | kOther;
    cairo_surface_mark_dirty(strip);
    ASSERT_EQ(cairo_surface_write_to_png(strip, picture.c_str()), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(strip);

    CWindowWnd::SetHostKind(HostKind::Offscreen);
    // The rows are 10 px each in a 100 by 60 window. faint is the listed colour at alpha 0x80.
    // framed has no background, so its 2 px border in the listed colour is what shows at x 0. The
    // picture row stretches the strip across its width, and the spots expect its left pixel at x
    // 10 and its right pixel at x 90.
    uitest::TestWindow window(
        LR"(<Window size="100,60"><VerticalLayout bkcolor="#FFFFFFFF">
        <Control name="plain" height="10" bkcolor="#FF2B6CD5"/>
        <Control name="other" height="10" bkcolor="#FFE5484D"/>
        <Control name="faint" height="10" bkcolor="#802B6CD5"/>
        <Control name="framed" height="10" bordersize="2" bordercolor="#FF2B6CD5"/>
        <Control name="picture" height="10" bkimage="file=')" +
        std::wstring(picture.begin(), picture.end()) +
        LR"('"/>
        </VerticalLayout></Window>)");
    ASSERT_TRUE(window.Create({}, L"substitutes"));
    CPaintManagerUI& manager = window.GetPaintManager();
    manager.UpdateLayout();
    struct Spot {
        const wchar_t* control;
        int x;
        Color drawn;
        Color substituted;
    };
    const Spot spots[] = {
        {L"plain", 50, kDrawn, kSubstitute},   {L"other", 50, kOther, kOther},   {L"framed", 0, kDrawn, kSubstitute},
        {L"picture", 10, kDrawn, kSubstitute}, {L"picture", 90, kOther, kOther},
    };
    // Renders the whole window into a new 100 by 60 image, which the caller destroys.
    auto paint = [&] {
        cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 100, 60);
        cairo_t* cr = cairo_create(image);
        manager.Paint(cr, {0, 0, 100, 60});
        cairo_destroy(cr);
        return image;
    };
    // Samples one pixel below the control's top, which is still inside framed's 2 px border, and
    // masks off alpha to compare RGB only.
    auto at = [&](cairo_surface_t* image, const wchar_t* name, int x) {
        return uitest::PixelAt(image, x, manager.FindControl(name)->GetPos().top + 1) & 0xFFFFFF;
    };
    // The third paint comes after the list is emptied and must match the first, so nothing from
    // the substituted paint may stay cached in controls or pictures.
    cairo_surface_t* drawn = paint();
    manager.SetColorSubstitutes({{kDrawn, kSubstitute}});
    cairo_surface_t* substituted = paint();
    manager.SetColorSubstitutes({});
    cairo_surface_t* again = paint();
    for (const Spot& spot : spots) {
        EXPECT_EQ(at(drawn, spot.control, spot.x), spot.drawn) << win::WideToUtf8(spot.control);
        EXPECT_EQ(at(substituted, spot.control, spot.x), spot.substituted) << win::WideToUtf8(spot.control);
        EXPECT_EQ(at(again, spot.control, spot.x), spot.drawn) << win::WideToUtf8(spot.control);
    }
    // Half the substitute over white.
    const Color faint = at(substituted, L"faint", 50);
    // The green channel of the substitute, 0x9A = 154, at half alpha over white 255 gives (154 +
    // 255) / 2 = 204, give or take 2 for rounding. This shows the colour kept its own alpha rather
    // than becoming opaque.
    EXPECT_NEAR(faint >> 8 & 0xFF, (0x9A + 0xFF) / 2, 2) << std::hex << faint;
    cairo_surface_destroy(drawn);
    cairo_surface_destroy(substituted);
    cairo_surface_destroy(again);
    std::remove(picture.c_str());
}

// A picture's anti-aliased edges follow too: the listed colour at part
// opacity, and opaque mixes of it with white (a ring round a white face).
TEST(PaintManagerUI, SubstitutedPicturesKeepTheirSoftEdges) {
    constexpr Color kDrawn = 0x2B6CD5;
    constexpr Color kSubstitute = 0x249A78;
    // Builds an opaque blend of a colour with white, where each channel is 255 - share * (255 -
    // c). For kDrawn at 0.5 this gives red 43 → 149, green 108 → 182 and blue 213 → 234.
    auto mix = [](Color colour, double share) {
        Color out = 0xFF000000;
        for (int shift : {16, 8, 0}) out |= Color(std::lround(255 - share * (255 - (colour >> shift & 0xFF)))) << shift;
        return out;
    };
    struct Case {
        const char* what;
        Color pixel;  // premultiplied
        Color expected;
    };
    // The half transparent pixels are premultiplied at alpha 128. kDrawn's channels 43, 108, 213
    // times 128 / 255 give 0x16, 0x36, 0x6B, and the substitute's 36, 154, 120 give 0x12, 0x4D,
    // 0x3C. The mixed case is opaque, so premultiplication does not change it. White and grey are
    // not listed and must come back unchanged.
    const Case cases[] = {
        {"opaque", 0xFF000000 | kDrawn, 0xFF000000 | kSubstitute},
        {"half transparent", 0x80000000 | 0x16366B, 0x80000000 | 0x124D3C},
        {"mixed with white", mix(kDrawn, 0.5), mix(kSubstitute, 0.5)},
        {"another colour", 0xFFE5484D, 0xFFE5484D},
        {"white", 0xFFFFFFFF, 0xFFFFFFFF},
        {"a grey", 0xFF808080, 0xFF808080},
    };
    // One pixel per case in a single row, written directly between flush and mark_dirty.
    cairo_surface_t* picture = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::size(cases), 1);
    cairo_surface_flush(picture);
    auto* pixels = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(picture));
    for (std::size_t i = 0; i < std::size(cases); ++i) pixels[i] = cases[i].pixel;
    cairo_surface_mark_dirty(picture);
    // The result is a separate surface, destroyed on its own alongside the original.
    cairo_surface_t* substituted = SubstituteImageColors(picture, {{kDrawn, kSubstitute}});
    const auto* out = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(substituted));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // Each of the four channels is compared within 2 to absorb rounding in premultiplication.
        for (int shift : {24, 16, 8, 0})
            EXPECT_NEAR(int(out[i] >> shift & 0xFF), int(cases[i].expected >> shift & 0xFF), 2)
                << cases[i].what << std::hex << " got " << out[i];
    }
    cairo_surface_destroy(substituted);
    cairo_surface_destroy(picture);
}

TEST(PaintManagerUI, ControlTimersRunThroughTheWindowLoop) {
    CWindowWnd::SetHostKind(HostKind::Offscreen);
    uitest::TestWindow window(L"<Window><Label name='clock'/></Window>");
    ASSERT_TRUE(window.Create({}, L"timers"));
    CControlUI* clock = window.Find(L"clock");
    // Timer id 7 with period 10 on the clock label. Ticks arrive as "timer" notices through the
    // GLib main loop, not through SendMessage.
    ASSERT_TRUE(window.GetPaintManager().SetTimer(clock, 7, 10));
    // Guard against a hang only; the timer's period is not checked.
    gint64 giveUp = g_get_monotonic_time() + 5 * G_USEC_PER_SEC;
    // g_main_context_iteration blocks until some source is ready, so the deadline is only checked
    // between iterations. Two notices show that the timer repeats.
    while (window.Senders(L"timer").size() < 2 && g_get_monotonic_time() < giveUp)
        g_main_context_iteration(nullptr, TRUE);
    ASSERT_GE(window.Senders(L"timer").size(), 2u);
    EXPECT_EQ(window.seen.back().wParam, 7u);
    // The second KillTimer fails because id 7 is no longer registered for the control.
    EXPECT_TRUE(window.GetPaintManager().KillTimer(clock, 7));
    EXPECT_FALSE(window.GetPaintManager().KillTimer(clock, 7));
}

class Filter : public IMessageFilterUI {
public:
    // Every message gets 5, but only WM_LBUTTONDOWN is marked handled. That is enough to keep the
    // button from ever producing a click.
    LRESULT MessageHandler(UINT uMsg, WPARAM, LPARAM, bool& handled) override {
        handled = uMsg == WM_LBUTTONDOWN;
        return 5;
    }
};

TEST(PaintManagerUI, MessageFiltersSeeMessagesFirst) {
    CWindowWnd::SetHostKind(HostKind::Offscreen);
    uitest::TestWindow window(L"<Window><Button name='b'/></Window>");
    ASSERT_TRUE(window.Create({}, L"filters"));
    window.ShowWindow();
    Filter filter;
    window.GetPaintManager().AddMessageFilter(&filter);
    // The click goes through, yet no "click" notice is recorded, because the filter handled the
    // press first.
    EXPECT_TRUE(uitest::Click(window, L"b"));
    EXPECT_TRUE(window.Senders(L"click").empty());
    window.GetPaintManager().RemoveMessageFilter(&filter);
    EXPECT_TRUE(uitest::Click(window, L"b"));
    EXPECT_EQ(window.Senders(L"click"), std::vector<std::wstring>{L"b"});
}

TEST(PaintManagerUI, AsyncNotificationsArriveFromTheLoop) {
    CWindowWnd::SetHostKind(HostKind::Offscreen);
    uitest::TestWindow window(L"<Window><Label name='l'/></Window>");
    ASSERT_TRUE(window.Create({}, L"async"));
    // The final true asks for the notice to be posted rather than delivered at once, so nothing is
    // recorded until the loop runs.
    window.GetPaintManager().SendNotify(window.Find(L"l"), L"itemonsize", 1, 2, true);
    EXPECT_TRUE(window.Senders(L"itemonsize").empty());
    uitest::Pump();
    EXPECT_EQ(window.Senders(L"itemonsize"), std::vector<std::wstring>{L"l"});
}

// A notice carries where the window last saw the pointer: asking the
// display instead costs a round trip per notice, and layout notices come
// twenty times a second from a running strip.
TEST(PaintManagerUI, NoticesCarryThePointerOfTheLastMouseMessage) {
    CWindowWnd::SetHostKind(HostKind::Offscreen);
    uitest::TestWindow window(L"<Window size='200,100'><Button name='b' width='100' height='40'/></Window>");
    ASSERT_TRUE(window.Create({}, L"pointer"));
    window.ShowWindow();
    ASSERT_TRUE(uitest::Click(window, L"b"));
    const Rect button = window.Find(L"b")->GetPos();
    // The centre of the button, where the click is expected to have landed.
    const Point clicked{(button.left + button.right) / 2, (button.top + button.bottom) / 2};
    ASSERT_EQ(window.Senders(L"click").size(), 1u);
    EXPECT_EQ(window.seen.back().pointer, clicked);
    // Moves the offscreen cursor without sending a mouse message. The next notice must still
    // report the click point, not (150, 90).
    static_cast<OffscreenSurface*>(window.GetSurface())->SetCursorPos({150, 90});
    window.GetPaintManager().SendNotify(window.Find(L"b"), L"itemonsize");
    EXPECT_EQ(window.seen.back().pointer, clicked);
}

}  // namespace
}  // namespace ui
