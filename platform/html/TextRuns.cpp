/*
 * Maps between points and byte offsets in laid-out text given as runs, each with its text, font
 * and box. Offsets count bytes through the runs' texts taken in order. offsetAt finds the line
 * nearest a point, then the nearest run on it, then the nearest character boundary. boxesBetween
 * returns one rectangle for each drawn run that overlaps a byte range. Both measure text prefixes
 * with the caller's TextMeasure.
 */
#include "platform/html/TextRuns.h"

#include <glib.h>

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace html {
namespace {

// Zero-height runs and lone newlines are never picked or boxed, but their bytes still count in
// offsets.
bool drawn(const TextRun& run) { return run.box.height > 0 && run.text != "\n"; }

// How far a point is from a box's rows: 0 on them.
int rowDistance(const litehtml::position& box, int y) {
    // The bottom edge is exclusive, so y == bottom is at distance 1.
    if (y < box.top()) return box.top() - y;
    if (y >= box.bottom()) return y - box.bottom() + 1;
    return 0;
}

// The character boundary of a run nearest to x (the run's own coordinates).
size_t boundaryAt(const TextRun& run, int x, const TextMeasure& measure) {
    size_t best = 0;
    // Boundary 0 starts at distance |x|, and a tie keeps the earlier boundary. For "ab" with
    // prefix widths 8 and 16 and x=11, the distances are 11, 3 and 5, so the result is 1.
    int bestDistance = std::abs(x);
    const char* text = run.text.c_str();
    for (const char* next = g_utf8_next_char(text); next <= text + run.text.size(); next = g_utf8_next_char(next)) {
        const size_t length = static_cast<size_t>(next - text);
        const int distance = std::abs(measure(run.text.substr(0, length), run.font) - x);
        if (distance < bestDistance) {
            best = length;
            bestDistance = distance;
        }
        // Stops once the whole text has been measured.
        if (length >= run.text.size()) break;
    }
    return best;
}

}  // namespace

size_t offsetAt(const std::vector<TextRun>& runs, int x, int y, const TextMeasure& measure) {
    // starts[i] is run i's first byte in the combined text.
    std::vector<size_t> starts;
    size_t total = 0;
    for (const TextRun& run : runs) {
        starts.push_back(total);
        total += run.text.size();
    }
    // The line: the runs level with the drawn run nearest to the point.
    int nearest = -1;
    int nearestDistance = INT_MAX;
    int top = INT_MAX;
    int bottom = INT_MIN;
    for (size_t i = 0; i < runs.size(); ++i) {
        if (!drawn(runs[i])) continue;
        top = std::min(top, runs[i].box.top());
        bottom = std::max(bottom, runs[i].box.bottom());
        const int distance = rowDistance(runs[i].box, y);
        if (distance < nearestDistance) {
            nearest = static_cast<int>(i);
            nearestDistance = distance;
        }
    }
    // Above all drawn text gives 0; at or below its bottom gives the end.
    if (nearest < 0 || y < top) return 0;
    if (y >= bottom) return total;
    const litehtml::position& line = runs[static_cast<size_t>(nearest)].box;
    // The middle row of the nearest run selects the runs on the same line. Among them the
    // horizontally nearest wins, and a run under x has distance 0.
    const int middle = line.y + line.height / 2;
    int chosen = -1;
    int chosenDistance = INT_MAX;
    for (size_t i = 0; i < runs.size(); ++i) {
        const litehtml::position& box = runs[i].box;
        if (!drawn(runs[i]) || middle < box.top() || middle >= box.bottom()) continue;
        const int distance = x < box.left() ? box.left() - x : x >= box.right() ? x - box.right() + 1 : 0;
        if (distance < chosenDistance) {
            chosen = static_cast<int>(i);
            chosenDistance = distance;
        }
    }
    if (chosen < 0) chosen = nearest;
    const TextRun& run = runs[static_cast<size_t>(chosen)];
    // x is made relative to the run before the boundary search.
    return starts[static_cast<size_t>(chosen)] + boundaryAt(run, x - run.box.x, measure);
}

std::vector<litehtml::position> boxesBetween(const std::vector<TextRun>& runs, size_t from, size_t to,
                                             const TextMeasure& measure) {
    std::vector<litehtml::position> boxes;
    size_t start = 0;
    for (const TextRun& run : runs) {
        const size_t end = start + run.text.size();
        // The range is half-open, so a run ending at `from` is not boxed.
        if (drawn(run) && from < end && to > start) {
            const size_t first = std::max(from, start) - start;
            const size_t last = std::min(to, end) - start;
            const int left = first == 0 ? 0 : measure(run.text.substr(0, first), run.font);
            // A run taken to its end uses the box's width, so the highlight matches the laid-out
            // width rather than a new measurement.
            const int right = last == run.text.size() ? run.box.width : measure(run.text.substr(0, last), run.font);
            boxes.push_back({run.box.x + left, run.box.y, std::max(right - left, 0), run.box.height});
        }
        start = end;
    }
    return boxes;
}

}  // namespace html
