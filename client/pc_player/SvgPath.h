#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include <cairo.h>

namespace SvgaLib {

// One piece of a clip path, in image pixels. Arcs keep their centre form so
// the path can be replayed exactly at any scale.
struct PathSegment {
    enum class Kind { Move, Line, Cubic, Arc, Close };

    Kind kind = Kind::Move;
    // Move, Line: x, y. Cubic: c1x, c1y, c2x, c2y, x, y.
    // Arc: cx, cy, rx, ry, rotation (degrees), start angle, sweep (degrees).
    std::array<float, 7> values{};

    static PathSegment move(float x, float y) { return {Kind::Move, {x, y}}; }
    static PathSegment line(float x, float y) { return {Kind::Line, {x, y}}; }
    static PathSegment cubic(float c1x, float c1y, float c2x, float c2y, float x, float y) {
        return {Kind::Cubic, {c1x, c1y, c2x, c2y, x, y}};
    }
    static PathSegment arc(float cx, float cy, float rx, float ry, float rotation, float start, float sweep) {
        return {Kind::Arc, {cx, cy, rx, ry, rotation, start, sweep}};
    }
    static PathSegment close() { return {Kind::Close, {}}; }

    bool operator==(const PathSegment&) const = default;
};

// A clip path built from SVG path data, filled even-odd, plus the pen state
// the path commands read and move.
class ClipPath {
public:
    struct Point {
        float x = 0;
        float y = 0;
    };

    const std::vector<PathSegment>& segments() const { return segments_; }
    Point currentPoint() const { return current_; }
    Point lastControlPoint() const { return lastControl_; }

    // Adds the path to cr's current path (user space = image pixels).
    void appendTo(cairo_t* cr) const;

    // Pen operations the command interpreter is made of.
    void moveTo(Point p);
    void lineTo(Point p);
    void cubicTo(Point c1, Point c2, Point p);
    void closeFigure();
    void openFigure();
    void setLastControlPoint(Point p);
    void addArc(const PathSegment& arc, Point end);

private:
    std::vector<PathSegment> segments_;
    Point current_;
    Point lastControl_;
    Point figureStart_;
    bool newFigurePending_ = true;
};

// Splits path data into command letters and numbers as SVG path data reads
// them: white space and commas separate, and a number also ends at the first
// character that cannot continue it ("M0 0H1" gives M, 0, 0, H, 1; "10-5"
// gives 10, -5; "1.5.5" gives 1.5, .5). Any other character is a token of
// its own.
std::vector<std::string_view> SplitPathData(std::string_view pathData);

// The clip path of the data; none for empty data, and none when the path
// would hold more than maxSegments segments.
std::unique_ptr<ClipPath> BuildClipPath(std::string_view pathData, size_t maxSegments = SIZE_MAX);

// Adds an SVG elliptical arc from the current point to (x, y).
void AddSvgArc(ClipPath& path, float rx, float ry, float rotation, int largeArc, int sweep, float x, float y,
               bool absolute);

}  // namespace SvgaLib
