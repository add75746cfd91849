/*
 * Parses SVG path data into a ClipPath of move, line, cubic, arc and close segments, and replays
 * those segments onto a cairo context. TokenStream cuts the text lazily into one-letter commands
 * and numbers. PathReader reads the operands each command asks for and supplies any missing ones
 * as 0. runCommand turns each command into ClipPath pen calls, converting quadratics to cubics and
 * arcs to centre form through AddSvgArc. ClipPath keeps the current point, last control point and
 * figure start that relative, smooth and close commands read. BuildClipPath drives the loop and
 * gives up once the segment limit is passed.
 */
#include "SvgPath.h"

#include <charconv>
#include <cmath>
#include <optional>

namespace SvgaLib {
namespace {

using Point = ClipPath::Point;

// Coordinates beyond this are clamped: no image is that large, and it keeps
// every later sum and product finite.
constexpr float kCoordinateLimit = 1.0e7f;
// An arc with either radius below this is drawn as a straight line to its end point.
constexpr float kMinimumRadius = 1e-5f;
constexpr float kPi = 3.1415927f;

bool isAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool isLower(char c) { return c >= 'a' && c <= 'z'; }

char toUpper(char c) { return isLower(c) ? static_cast<char>(c - 'a' + 'A') : c; }

bool isFinite(Point p) { return std::isfinite(p.x) && std::isfinite(p.y); }

float degrees(double radians) { return static_cast<float>(radians) * 180.0f / kPi; }

// The longest numeric prefix of a token; no prefix, or a number that is not
// finite, reads as 0.
template <typename T>
T parsePrefix(std::string_view token) {
    // from_chars does not accept a leading '+', so it is dropped here and "+5" reads as 5.
    if (!token.empty() && token.front() == '+') {
        token.remove_prefix(1);
    }
    T value{};
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    (void)end;
    // Covers both a token with no digits and a value out of range, so "1e999" read as a double
    // gives 0.
    if (error != std::errc{}) {
        return T{};
    }
    return value;
}

bool isSeparator(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ','; }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isSign(char c) { return c == '+' || c == '-'; }

size_t skipDigits(std::string_view text, size_t at) {
    while (at < text.size() && isDigit(text[at])) {
        ++at;
    }
    return at;
}

// The end of the number that starts at `start`, read as SVG path data reads
// it: sign, digits, at most one point, and an exponent only when digits
// follow the e. Whatever cannot continue the number starts the next token.
size_t numberEnd(std::string_view text, size_t start) {
    size_t at = start;
    if (at < text.size() && isSign(text[at])) {
        ++at;
    }
    const size_t integerEnd = skipDigits(text, at);
    bool hasDigits = integerEnd > at;
    at = integerEnd;
    if (at < text.size() && text[at] == '.') {
        const size_t fractionEnd = skipDigits(text, at + 1);
        // A point belongs to the number only with a digit on at least one side: "5." and ".5" are
        // numbers, while a lone "." is not.
        if (hasDigits || fractionEnd > at + 1) {
            hasDigits = true;
            at = fractionEnd;
        }
    }
    if (!hasDigits) {
        // A lone sign or point: a token of its own that reads as 0.
        return start + 1;
    }
    // In "2e" or "2e+" the e is left out of the number and becomes a token of its own.
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        size_t exponent = at + 1;
        if (exponent < text.size() && isSign(text[exponent])) {
            ++exponent;
        }
        const size_t exponentEnd = skipDigits(text, exponent);
        if (exponentEnd > exponent) {
            at = exponentEnd;
        }
    }
    return at;
}

bool startsNumber(char c) { return isDigit(c) || isSign(c) || c == '.'; }

bool isCommandToken(std::string_view token) { return token.size() == 1 && isAsciiLetter(token.front()); }

// The tokens of path data, produced one at a time so that long path data
// costs no token list.
class TokenStream {
public:
    // Reads the first token at once, so front() is valid straight after construction; an empty
    // front_ marks the end of the data.
    explicit TokenStream(std::string_view data) : rest_(data) { advance(); }

    bool empty() const { return front_.empty(); }
    std::string_view front() const { return front_; }

    void pop() { advance(); }

private:
    void advance() {
        size_t start = 0;
        while (start < rest_.size() && isSeparator(rest_[start])) {
            ++start;
        }
        size_t end = start;
        if (start < rest_.size()) {
            // A character that cannot start a number, such as a command letter, is a one-character
            // token.
            end = startsNumber(rest_[start]) ? numberEnd(rest_, start) : start + 1;
        }
        front_ = rest_.substr(start, end - start);
        rest_.remove_prefix(end);
    }

    std::string_view rest_;
    std::string_view front_;
};

// Consumes the tokens from the front, as the path commands ask.
class PathReader {
public:
    explicit PathReader(std::string_view pathData) : tokens_(pathData) {}

    bool empty() const { return tokens_.empty(); }

    std::optional<char> readCommand() {
        if (empty()) {
            return std::nullopt;
        }
        if (isCommandToken(tokens_.front())) {
            const char letter = tokens_.front().front();
            tokens_.pop();
            lastCommand_ = letter;
            return letter;
        }
        // Numbers with no letter before them repeat the last command, except that after M or m
        // they continue as L or l, and at the very start (lastCommand_ 0) as L. That command's
        // reads consume the token, so the loop always moves forward.
        lastCommand_ = implicitCommand(lastCommand_);
        return lastCommand_;
    }

    // A command letter ends the numbers of the command before it: what is
    // missing reads as 0 and the letter stays for the next command.
    float readNumber() {
        if (empty() || isCommandToken(tokens_.front())) {
            return 0.0f;
        }
        const double value = parsePrefix<double>(tokens_.front());
        tokens_.pop();
        if (!std::isfinite(value)) {
            return 0.0f;
        }
        // Clamped to plus or minus 1e7, so 3e8 reads as 10000000.
        return static_cast<float>(std::fmax(-kCoordinateLimit, std::fmin(kCoordinateLimit, value)));
    }

    int readFlag() {
        if (empty() || isCommandToken(tokens_.front())) {
            return 0;
        }
        // The flag is the integer prefix of the token, so "1.5" gives 1.
        const int flag = parsePrefix<int>(tokens_.front());
        tokens_.pop();
        return flag;
    }

    Point readPoint() {
        const float x = readNumber();
        const float y = readNumber();
        return {x, y};
    }

private:
    static char implicitCommand(char last) {
        switch (toUpper(last)) {
            case 'L':
            case 'H':
            case 'V':
            case 'C':
            case 'S':
            case 'Q':
            case 'T':
            case 'A':
                return last;
            default:
                return isLower(last) ? 'l' : 'L';
        }
    }

    TokenStream tokens_;
    char lastCommand_ = 0;
};

// Reflects the control point through the current point, as S and T need: current point (10,10) and
// control point (6,8) give (14,12).
Point reflect(Point current, Point control) { return {2 * current.x - control.x, 2 * current.y - control.y}; }

// A quadratic segment as the cubic that traces the same curve.
void quadTo(ClipPath& path, Point q, Point p) {
    const Point start = path.currentPoint();
    // Each cubic control point lies two thirds of the way from an end point toward q. From (0,0)
    // to (3,0) with q at (0,3), the control points are (0,2) and (1,2).
    const Point c1{start.x + 2.0f / 3.0f * (q.x - start.x), start.y + 2.0f / 3.0f * (q.y - start.y)};
    const Point c2{p.x + 2.0f / 3.0f * (q.x - p.x), p.y + 2.0f / 3.0f * (q.y - p.y)};
    path.cubicTo(c1, c2, p);
    // Keeps q, not the cubic's second control point, as the point that a following T or S
    // reflects.
    path.setLastControlPoint(q);
}

void runCommand(ClipPath& path, PathReader& reader, char command) {
    const bool relative = isLower(command);
    // Relative operands are offset from the current point as it was before the command, so every
    // point of one c shares one origin.
    const Point origin = relative ? path.currentPoint() : Point{};
    const auto offset = [origin](Point p) { return Point{p.x + origin.x, p.y + origin.y}; };
    const auto readPoint = [&reader, &offset] { return offset(reader.readPoint()); };

    switch (toUpper(command)) {
        case 'M':
            path.moveTo(readPoint());
            break;
        case 'L':
            path.lineTo(readPoint());
            break;
        case 'H': {
            const float v = reader.readNumber();
            path.lineTo({relative ? origin.x + v : v, path.currentPoint().y});
            break;
        }
        case 'V': {
            const float v = reader.readNumber();
            path.lineTo({path.currentPoint().x, relative ? origin.y + v : v});
            break;
        }
        case 'C': {
            const Point c1 = readPoint();
            const Point c2 = readPoint();
            path.cubicTo(c1, c2, readPoint());
            break;
        }
        case 'S': {
            // After M, L, H, V, Z and arcs the last control point equals the current point, so S
            // then uses the current point as its first control point.
            const Point r = reflect(path.currentPoint(), path.lastControlPoint());
            const Point c2 = readPoint();
            path.cubicTo(r, c2, readPoint());
            break;
        }
        case 'Q': {
            const Point q = readPoint();
            quadTo(path, q, readPoint());
            break;
        }
        case 'T': {
            const Point r = reflect(path.currentPoint(), path.lastControlPoint());
            quadTo(path, r, readPoint());
            break;
        }
        case 'A': {
            const float rx = reader.readNumber();
            const float ry = reader.readNumber();
            const float rotation = reader.readNumber();
            const int largeArc = reader.readFlag();
            const int sweep = reader.readFlag();
            // The end point is passed without the offset; absolute tells AddSvgArc whether to add
            // the current point itself.
            const Point end = reader.readPoint();
            AddSvgArc(path, rx, ry, rotation, largeArc, sweep, end.x, end.y, !relative);
            break;
        }
        case 'Z':
            path.closeFigure();
            break;
        default:
            break;
    }
}

}  // namespace

// Called before each drawing segment. While a figure is pending, at the start or after a close, it
// records an explicit move at the current point so the segment begins a new subpath there. A path
// that opens with L therefore starts with a move to (0,0).
void ClipPath::openFigure() {
    if (newFigurePending_) {
        figureStart_ = current_;
        newFigurePending_ = false;
        segments_.push_back(PathSegment::move(current_.x, current_.y));
    }
}

void ClipPath::moveTo(Point p) {
    // Non-finite points are ignored, leaving both the pen and the segments unchanged.
    if (!isFinite(p)) {
        return;
    }
    figureStart_ = current_ = lastControl_ = p;
    newFigurePending_ = false;
    segments_.push_back(PathSegment::move(p.x, p.y));
}

void ClipPath::lineTo(Point p) {
    if (!isFinite(p)) {
        return;
    }
    openFigure();
    segments_.push_back(PathSegment::line(p.x, p.y));
    current_ = lastControl_ = p;
}

void ClipPath::cubicTo(Point c1, Point c2, Point p) {
    if (!isFinite(c1) || !isFinite(c2) || !isFinite(p)) {
        return;
    }
    openFigure();
    segments_.push_back(PathSegment::cubic(c1.x, c1.y, c2.x, c2.y, p.x, p.y));
    lastControl_ = c2;
    current_ = p;
}

void ClipPath::setLastControlPoint(Point p) {
    if (isFinite(p)) {
        lastControl_ = p;
    }
}

void ClipPath::addArc(const PathSegment& arc, Point end) {
    openFigure();
    segments_.push_back(arc);
    current_ = lastControl_ = end;
}

void ClipPath::closeFigure() {
    // A close is recorded only while a figure is open, so "Z Z" adds a single close segment.
    if (!newFigurePending_) {
        segments_.push_back(PathSegment::close());
    }
    current_ = lastControl_ = figureStart_;
    newFigurePending_ = true;
}

void ClipPath::appendTo(cairo_t* cr) const {
    for (const PathSegment& segment : segments_) {
        const auto& v = segment.values;
        switch (segment.kind) {
            case PathSegment::Kind::Move:
                cairo_move_to(cr, v[0], v[1]);
                break;
            case PathSegment::Kind::Line:
                cairo_line_to(cr, v[0], v[1]);
                break;
            case PathSegment::Kind::Cubic:
                cairo_curve_to(cr, v[0], v[1], v[2], v[3], v[4], v[5]);
                break;
            // The arc is drawn as a unit circle in a frame that is translated to the centre,
            // rotated, and scaled by the radii. The caller's matrix is then restored so later
            // segments are not transformed.
            case PathSegment::Kind::Arc: {
                cairo_matrix_t saved;
                cairo_get_matrix(cr, &saved);
                cairo_translate(cr, v[0], v[1]);
                cairo_rotate(cr, v[4] * M_PI / 180.0);
                cairo_scale(cr, v[2], v[3]);
                const double from = v[5] * M_PI / 180.0;
                const double to = (v[5] + v[6]) * M_PI / 180.0;
                // The sign of the sweep sets the direction: cairo_arc follows increasing angles
                // and cairo_arc_negative decreasing ones.
                if (v[6] >= 0) {
                    cairo_arc(cr, 0, 0, 1, from, to);
                } else {
                    cairo_arc_negative(cr, 0, 0, 1, from, to);
                }
                cairo_set_matrix(cr, &saved);
                break;
            }
            case PathSegment::Kind::Close:
                cairo_close_path(cr);
                break;
        }
    }
}

std::vector<std::string_view> SplitPathData(std::string_view pathData) {
    std::vector<std::string_view> tokens;
    // Each token is a view into pathData, so the result is valid only while that text is.
    for (TokenStream stream(pathData); !stream.empty(); stream.pop()) {
        tokens.push_back(stream.front());
    }
    return tokens;
}

std::unique_ptr<ClipPath> BuildClipPath(std::string_view pathData, size_t maxSegments) {
    if (pathData.empty()) {
        return nullptr;
    }
    auto path = std::make_unique<ClipPath>();
    PathReader reader(pathData);
    while (const std::optional<char> command = reader.readCommand()) {
        runCommand(*path, reader, *command);
        // Checked after every command, so building stops as soon as the path passes the limit.
        if (path->segments().size() > maxSegments) {
            return nullptr;
        }
    }
    return path;
}

void AddSvgArc(ClipPath& path, float rx, float ry, float rotation, int largeArc, int sweep, float x, float y,
               bool absolute) {
    const Point start = path.currentPoint();
    const Point end = absolute ? Point{x, y} : Point{start.x + x, start.y + y};
    rx = std::fabs(rx);
    ry = std::fabs(ry);
    if (rx < kMinimumRadius || ry < kMinimumRadius) {
        path.lineTo(end);
        return;
    }
    if (end.x == start.x && end.y == start.y) {
        // An arc that ends where it starts draws nothing.
        return;
    }

    const double phi = static_cast<double>(rotation) * M_PI / 180.0;
    const float cosPhi = static_cast<float>(std::cos(phi));
    const float sinPhi = static_cast<float>(std::sin(phi));
    // Half the chord, rotated by -rotation into the ellipse's own axes; the centre and angles
    // below are all worked out in this frame.
    const float x1 = (cosPhi * (start.x - end.x) + sinPhi * (start.y - end.y)) / 2;
    const float y1 = (cosPhi * (start.y - end.y) - sinPhi * (start.x - end.x)) / 2;

    const float lambda = (x1 / rx) * (x1 / rx) + (y1 / ry) * (y1 / ry);
    // Radii too small to span the chord are scaled up uniformly until they just do. For example,
    // rx = ry = 1 with a half-chord of (2, 0) gives lambda 4 and radii of 2.
    if (lambda > 1) {
        const float scale = static_cast<float>(std::sqrt(static_cast<double>(lambda)));
        rx *= scale;
        ry *= scale;
    }

    const float rx2 = rx * rx;
    const float ry2 = ry * ry;
    const float denominator = rx2 * y1 * y1 + ry2 * x1 * x1;
    // Rounding can push the radicand just below zero for arcs that are half
    // ellipses; those have their centre on the chord.
    const float radicand = std::fmax(0.0f, (rx2 * ry2 - rx2 * y1 * y1 - ry2 * x1 * x1) / denominator);
    // Of the two centres that fit, the case largeArc == sweep takes the one on the negative side.
    const float sign = largeArc == sweep ? -1.0f : 1.0f;
    const float k = sign * static_cast<float>(std::sqrt(static_cast<double>(radicand)));

    const float cxPrime = k * rx * y1 / ry;
    const float cyPrime = -k * ry * x1 / rx;
    const float cx = cosPhi * cxPrime - sinPhi * cyPrime + (start.x + end.x) / 2;
    const float cy = sinPhi * cxPrime + cosPhi * cyPrime + (start.y + end.y) / 2;

    const float ux = (x1 - cxPrime) / rx;
    const float uy = (y1 - cyPrime) / ry;
    const float vx = (-x1 - cxPrime) / rx;
    const float vy = (-y1 - cyPrime) / ry;
    const double uLength = std::sqrt(static_cast<double>(ux) * ux + static_cast<double>(uy) * uy);
    const double vLength = std::sqrt(static_cast<double>(vx) * vx + static_cast<double>(vy) * vy);
    const auto clampedAcos = [](double cosine) { return std::acos(std::fmax(-1.0, std::fmin(1.0, cosine))); };

    // Angles are measured on the unit circle of the ellipse: the start is the angle of u, and the
    // sweep is the signed angle from u to v.
    float startAngle = degrees(clampedAcos(ux / uLength));
    if (!(uy > 0)) {
        startAngle = -startAngle;
    }
    float sweepAngle =
        degrees(clampedAcos((static_cast<double>(ux) * vx + static_cast<double>(uy) * vy) / (uLength * vLength)));
    if (!(ux * vy - uy * vx > 0)) {
        sweepAngle = -sweepAngle;
    }
    // The sweep flag fixes the direction. With sweep 0 a positive angle becomes its negative
    // complement (90 becomes -270), and with sweep 1 a negative one is turned around (-90 becomes
    // 270).
    if (sweep == 0 && sweepAngle > 0) {
        sweepAngle -= 360;
    } else if (sweep == 1 && sweepAngle < 0) {
        sweepAngle += 360;
    }

    const bool usable = std::isfinite(cx) && std::isfinite(cy) && std::isfinite(rx) && std::isfinite(ry) &&
                        std::isfinite(startAngle) && std::isfinite(sweepAngle);
    // Any non-finite centre, radius or angle falls back to a straight line to the end point.
    if (!usable) {
        path.lineTo(end);
        return;
    }
    path.addArc(PathSegment::arc(cx, cy, rx, ry, rotation, startAngle, sweepAngle), end);
}

}  // namespace SvgaLib
