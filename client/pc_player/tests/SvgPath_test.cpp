/*
 * Checks the SVG path-data reader in two steps: SplitPathData cuts a string into command and
 * number tokens, and BuildClipPath turns those tokens into a list of PathSegment values that
 * appendTo can replay on a cairo context. Moves, lines and closes keep absolute points, and
 * quadratic curves come back as the cubics that trace them. Arcs stay in centre form, with values
 * read here as centre x and y, radius x and y, rotation, start angle and sweep, the angles in
 * degrees. Later tests check the arc geometry directly, that malformed data gives only finite
 * values cairo accepts, and the segment budget.
 */
#include "SvgPath.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace SvgaLib {
namespace {

using S = PathSegment;

// Compares the lists kind by kind and value by value with an absolute tolerance of 1e-3, which
// absorbs float rounding in values such as 20/3 from the quadratic conversion; the message names
// the first segment and value that differ, so a failing case is easy to find.
testing::AssertionResult SameSegments(const std::vector<PathSegment>& actual,
                                      const std::vector<PathSegment>& expected) {
    if (actual.size() != expected.size()) {
        return testing::AssertionFailure() << actual.size() << " segments instead of " << expected.size();
    }
    for (size_t i = 0; i < actual.size(); ++i) {
        if (actual[i].kind != expected[i].kind) {
            return testing::AssertionFailure() << "segment " << i << " is of another kind";
        }
        for (size_t v = 0; v < actual[i].values.size(); ++v) {
            if (std::fabs(actual[i].values[v] - expected[i].values[v]) > 1e-3f) {
                return testing::AssertionFailure() << "segment " << i << " value " << v << " is " << actual[i].values[v]
                                                   << ", not " << expected[i].values[v];
            }
        }
    }
    return testing::AssertionSuccess();
}

TEST(SplitPathData, SplitsCommandsAndNumbersAsSvgPathData) {
    struct Case {
        std::string data;
        std::vector<std::string_view> tokens;
    };
    // Each case lists the expected tokens as string views, so EXPECT_EQ compares their text;
    // separators such as spaces, tabs, line ends and commas never become tokens, as the ",,," case
    // shows by giving none.
    const Case cases[] = {
        {"M10,20", {"M", "10", "20"}},
        {"  M 1\t2\r\n,,3 ", {"M", "1", "2", "3"}},
        {"10L20", {"10", "L", "20"}},
        {"M0 0H120V40H0z", {"M", "0", "0", "H", "120", "V", "40", "H", "0", "z"}},
        // A sign after a digit starts the next number unless it is the exponent's.
        {"10-5", {"10", "-5"}},
        {"0.5e-3", {"0.5e-3"}},
        {"1E+2-3e4", {"1E+2", "-3e4"}},
        // A second point starts the next number.
        {"1.5.5", {"1.5", ".5"}},
        {"1..5", {"1.", ".5"}},
        {"-.5+.5", {"-.5", "+.5"}},
        // An e without exponent digits is a letter of its own.
        {"2e", {"2", "e"}},
        {"2e-x", {"2", "e", "-", "x"}},
        // Lone signs and points, and characters of no use, stand alone.
        {"+-.", {"+", "-", "."}},
        {"1#2", {"1", "#", "2"}},
        {"", {}},
        {",,,", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SplitPathData(c.data), c.tokens) << c.data;
    }
}

// Empty data yields no path at all, not a path with no segments.
TEST(BuildClipPath, EmptyDataGivesNoPath) { EXPECT_EQ(BuildClipPath(""), nullptr); }

TEST(BuildClipPath, CommandsBecomeSegments) {
    // A quadratic with control Q from P0 to P2 becomes a cubic with controls P0 + 2/3 (Q - P0) and
    // P2 + 2/3 (Q - P2); for M0 0 Q10 10 20 0 that is (20/3, 20/3) and (20 - 20/3, 20/3). For the
    // following T40 0 the control reflects through (20, 0) to (30, -10), giving (20 + 20/3, -20/3)
    // and (40 - 20/3, -20/3).
    constexpr float third = 20.0f / 3.0f;
    struct Case {
        std::string data;
        std::vector<PathSegment> segments;
    };
    // A first relative m counts from the origin and its later pairs are relative lines, so m 10 10
    // 20 20 ends at (30, 30). In the glued s case the previous second control (2, 2) reflects
    // through (3, 3) to (4, 4), and the relative 4 4 5 5 lands at (7, 7) and (8, 8). In M1 1 X 2 2
    // the unknown X is dropped and 2 2 continues as the line that follows a move.
    const Case cases[] = {
        {"M0,0 L10,0 L10,10 Z", {S::move(0, 0), S::line(10, 0), S::line(10, 10), S::close()}},
        {"M 10 10 20 20 30 30", {S::move(10, 10), S::line(20, 20), S::line(30, 30)}},
        {"m 10 10 20 20", {S::move(10, 10), S::line(30, 30)}},
        {"M0 0 h10 v10 h-10 z", {S::move(0, 0), S::line(10, 0), S::line(10, 10), S::line(0, 10), S::close()}},
        {"M5 5 H20 V30", {S::move(5, 5), S::line(20, 5), S::line(20, 30)}},
        // Quadratic segments as the cubics that trace the same curves.
        {"M0 0 Q10 10 20 0", {S::move(0, 0), S::cubic(third, third, 20 - third, third, 20, 0)}},
        {"M0 0 Q10 10 20 0 T40 0",
         {S::move(0, 0), S::cubic(third, third, 20 - third, third, 20, 0),
          S::cubic(20 + third, -third, 40 - third, -third, 40, 0)}},
        {"M10 0 q0 10 10 10", {S::move(10, 0), S::cubic(10, third, 20 - third, 10, 20, 10)}},
        {"M0 0 C0 10 10 10 10 0 S20 -10 20 0",
         {S::move(0, 0), S::cubic(0, 10, 10, 10, 10, 0), S::cubic(10, -10, 20, -10, 20, 0)}},
        {"M0 0 c0 10 10 10 10 0 s10 -10 10 0",
         {S::move(0, 0), S::cubic(0, 10, 10, 10, 10, 0), S::cubic(10, -10, 20, -10, 20, 0)}},
        // Numbers after a command repeat it.
        {"M0 0 C1 1 2 2 3 3 4 4 5 5 6 6", {S::move(0, 0), S::cubic(1, 1, 2, 2, 3, 3), S::cubic(4, 4, 5, 5, 6, 6)}},
        {"M0 0 h5 5", {S::move(0, 0), S::line(5, 0), S::line(10, 0)}},
        {"M0 0 l1 1 1 1", {S::move(0, 0), S::line(1, 1), S::line(2, 2)}},
        // After z, relative commands start from the start of the closed figure.
        {"M10 10 l10 0 l0 10 z l5 5",
         {S::move(10, 10), S::line(20, 10), S::line(20, 20), S::close(), S::move(10, 10), S::line(15, 15)}},
        {"M0 0 L5 0 Z M20 20 L25 20 Z",
         {S::move(0, 0), S::line(5, 0), S::close(), S::move(20, 20), S::line(25, 20), S::close()}},
        // Drawing without a move starts at the origin.
        {"L5 5", {S::move(0, 0), S::line(5, 5)}},
        // Arcs: radius 0 is a straight line; a half circle keeps its centre form.
        {"M0 0 A0 5 0 0 1 10 0", {S::move(0, 0), S::line(10, 0)}},
        {"M0 0 A10 10 0 0 1 20 0", {S::move(0, 0), S::arc(10, 0, 10, 10, 0, -180, 180)}},
        {"M0 0 A10 10 0 0 0 20 0", {S::move(0, 0), S::arc(10, 0, 10, 10, 0, -180, -180)}},
        {"M0 0 a10 10 0 0 1 20 0", {S::move(0, 0), S::arc(10, 0, 10, 10, 0, -180, 180)}},
        // Radii too small for the chord grow until they span it.
        {"M0 0 A1 1 0 0 1 10 0", {S::move(0, 0), S::arc(5, 0, 5, 5, 0, -180, 180)}},
        // A quarter circle, and the same one the long way round.
        {"M10 0 A10 10 0 0 1 0 10", {S::move(10, 0), S::arc(0, 0, 10, 10, 0, 0, 90)}},
        {"M10 0 A10 10 0 1 0 0 10", {S::move(10, 0), S::arc(0, 0, 10, 10, 0, 0, -270)}},
        // Commands glued to numbers, and numbers glued to each other.
        {"M10,20", {S::move(10, 20)}},
        {"M10 20L30 40", {S::move(10, 20), S::line(30, 40)}},
        {"M0 0H120V40H0z", {S::move(0, 0), S::line(120, 0), S::line(120, 40), S::line(0, 40), S::close()}},
        {"M0,0 H120 V40 H0 Z", {S::move(0, 0), S::line(120, 0), S::line(120, 40), S::line(0, 40), S::close()}},
        {"M0 0H1V2z", {S::move(0, 0), S::line(1, 0), S::line(1, 2), S::close()}},
        {"M10-5l5-5", {S::move(10, -5), S::line(15, -10)}},
        {"M1.5.5L0.5e1-2E1", {S::move(1.5f, 0.5f), S::line(5, -20)}},
        {"M0 0c1 1 2 2 3 3s4 4 5 5", {S::move(0, 0), S::cubic(1, 1, 2, 2, 3, 3), S::cubic(4, 4, 7, 7, 8, 8)}},
        // Cut-short data: what is missing reads as 0, and the next command
        // letter is not swallowed.
        {"M10 10 L5", {S::move(10, 10), S::line(5, 0)}},
        {"M10 L5 5", {S::move(10, 0), S::line(5, 5)}},
        {"M1 1 X 2 2", {S::move(1, 1), S::line(2, 2)}},
        {"M+3 -.5e1", {S::move(3, -5)}},
    };
    for (const Case& c : cases) {
        const auto path = BuildClipPath(c.data);
        // ASSERT ends the test at the first case that gives no path, since the next line
        // dereferences it.
        ASSERT_NE(path, nullptr) << c.data;
        // For the half circle arc(10, 0, 10, 10, 0, -180, 180) the centre is the chord midpoint
        // (10, 0), the start angle -180 points back at (0, 0) and the sign of the sweep follows
        // the sweep flag. Radii of 1 across a chord of 10 are scaled up to the half chord, 5,
        // which puts the centre at (5, 0).
        EXPECT_TRUE(SameSegments(path->segments(), c.segments)) << c.data;
    }
}

TEST(BuildClipPath, CloseReturnsThePenToTheFigureStart) {
    const auto path = BuildClipPath("M0,0 L10,0 L10,10 Z");
    // Z moves the current point back to the start of the figure, here (0, 0), not just draws a
    // line toward it.
    EXPECT_EQ(path->currentPoint().x, 0);
    EXPECT_EQ(path->currentPoint().y, 0);
}

TEST(BuildClipPath, HalfCircleArcPassesThroughItsTop) {
    // Sweep flag 1 goes through (10, -10); sweep flag 0 through (10, 10).
    const struct {
        const char* data;
        double y;
    } cases[] = {{"M0 0 A10 10 0 0 1 20 0", -10}, {"M0 0 A10 10 0 0 0 20 0", 10}};
    for (const auto& c : cases) {
        const auto path = BuildClipPath(c.data);
        const PathSegment& arc = path->segments().back();
        // The point halfway along the arc lies at start + sweep / 2 degrees, turned into radians;
        // with start -180 and sweep 180 that is -90 degrees, which on a circle of radius 10 about
        // (10, 0) is (10, -10), and with sweep -180 it is -270 degrees, giving (10, 10).
        const double middle = (arc.values[5] + arc.values[6] / 2) * M_PI / 180;
        EXPECT_NEAR(arc.values[0] + arc.values[2] * std::cos(middle), 10, 1e-3) << c.data;
        EXPECT_NEAR(arc.values[1] + arc.values[3] * std::sin(middle), c.y, 1e-3) << c.data;
    }
}

TEST(BuildClipPath, RotatedArcEndsAtItsEndPoint) {
    const auto path = BuildClipPath("M0 0 A20 10 30 0 1 25 15");
    const PathSegment& arc = path->segments().back();
    ASSERT_EQ(arc.kind, PathSegment::Kind::Arc);
    // The end of a rotated elliptical arc is the centre plus the radius-scaled point at start +
    // sweep, turned by the rotation phi; it must land on the requested (25, 15) within 1e-2.
    const double phi = arc.values[4] * M_PI / 180;
    const double end = (arc.values[5] + arc.values[6]) * M_PI / 180;
    const double ex = arc.values[2] * std::cos(end);
    const double ey = arc.values[3] * std::sin(end);
    EXPECT_NEAR(arc.values[0] + ex * std::cos(phi) - ey * std::sin(phi), 25, 1e-2);
    EXPECT_NEAR(arc.values[1] + ex * std::sin(phi) + ey * std::cos(phi), 15, 1e-2);
}

TEST(BuildClipPath, DegenerateDataNeverYieldsNaN) {
    // The cases cover a zero-length arc, near-zero and huge radii, a huge rotation, NaN and
    // infinity spellings, overflowing numbers, commands without numbers, flag values other than 0
    // and 1, non-ASCII bytes and repeated closes.
    const char* cases[] = {
        "A",
        "M0 0 A5 5 0 0 1 0 0",
        "M0 0 A1e-6 5 0 0 1 10 0",
        "M0 0 A1e-5 1e-5 0 0 1 1e-30 0",
        "M0 0 A1 1 0 0 1 1e30 1e30",
        "M0 0 A3 4 1e30 1 1 5 5",
        "M0 0 A10 10 0 0 1 20 1e-7",
        "M nan inf L infinity -nan",
        "M1e999 5 l1e38 1e38 l1e38 1e38",
        "M0 0 a 1 1 0 1 1 1 0 a 1 1 0 1 1 -1 0",
        "Q T S C",
        "zzzz M",
        "M0 0 A 5 5 0 7 -3 10 10",
        "\x80\xff M1 1",
        "M0,0 L1,1 L1,1 L1,1 Z Z Z",
    };
    for (const char* data : cases) {
        const auto path = BuildClipPath(data);
        ASSERT_NE(path, nullptr) << data;
        for (const PathSegment& segment : path->segments()) {
            for (float value : segment.values) {
                // Every stored value must be finite; a NaN or infinity here would reach cairo as a
                // coordinate.
                EXPECT_TRUE(std::isfinite(value)) << data;
            }
        }
        // The path is also replayed, clipped and painted on a small surface; cairo records errors
        // as a sticky status on the context rather than returning them, so one status check after
        // painting catches any input cairo rejected along the way.
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
        cairo_t* cr = cairo_create(surface);
        path->appendTo(cr);
        cairo_clip(cr);
        cairo_paint(cr);
        EXPECT_EQ(cairo_status(cr), CAIRO_STATUS_SUCCESS) << data;
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
}

TEST(BuildClipPath, GivesUpPastItsSegmentBudget) {
    // M0 0 with three implicit lines makes four segments, so a budget of 3 is exceeded and yields
    // no path while a budget of 4 is just enough.
    EXPECT_EQ(BuildClipPath("M0 0 1 1 2 2 3 3", 3), nullptr);
    EXPECT_NE(BuildClipPath("M0 0 1 1 2 2 3 3", 4), nullptr);
}

TEST(ClipPath, FillsEvenOdd) {
    // A square with a square hole: the hole stays outside the clip.
    const auto path = BuildClipPath("M0 0 H10 V10 H0 Z M3 3 H7 V7 H3 Z");
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 10, 10);
    cairo_t* cr = cairo_create(surface);
    // The fill rule is set on the context before the path is appended; under even-odd the inner
    // square is inside both figures and counts as outside, so (5, 5) is out while (1, 1) in the
    // frame is in.
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    path->appendTo(cr);
    EXPECT_TRUE(cairo_in_fill(cr, 1, 1));
    EXPECT_FALSE(cairo_in_fill(cr, 5, 5));
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

}  // namespace
}  // namespace SvgaLib
