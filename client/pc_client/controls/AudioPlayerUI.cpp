/*
 * A label control that draws an eight-bar level meter over its text. SetPos sizes an ARGB32 cairo
 * surface to the control, capped at kMaxWidth by kMaxHeight, and rebuilds the colour ramp for that
 * height. setSpectrum turns eight float levels into one palette index per pixel, writes the pixels
 * with fillBitmap and asks for a repaint. DoPaint draws the label and then, while shown, stretches
 * the surface over the control.
 */
#include "client/pc_client/controls/AudioPlayerUI.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace ui {
namespace {

constexpr uint32_t kGreen = 0xFF00FF00;
constexpr uint32_t kYellow = 0xFFFFFF00;
constexpr uint32_t kRed = 0xFFFF0000;
// Green with no alpha: drawn over the background it adds its green.
constexpr uint32_t kPeak = 0x0000FF00;

}  // namespace

CAudioPlayerUI::CAudioPlayerUI() = default;

CAudioPlayerUI::~CAudioPlayerUI() {
    if (m_bitmap) cairo_surface_destroy(m_bitmap);
}

void* CAudioPlayerUI::GetInterface(std::wstring_view name) {
    if (name == L"AudioPlayer") return this;
    return CLabelUI::GetInterface(name);
}

// A width or height of 0 leaves no surface and both sizes at 0. A new surface is made only when
// the clamped size changes or none exists yet.
void CAudioPlayerUI::SetPos(Rect rc, bool needInvalidate) {
    CLabelUI::SetPos(rc, needInvalidate);
    const int width = std::clamp(rc.GetWidth(), 0, kMaxWidth);
    const int height = std::clamp(rc.GetHeight(), 0, kMaxHeight);
    // The pixels are as large as the meter shows, not as its cap: a client
    // has a meter for every mic pane, most of them small or hidden.
    if (width != m_bitmapWidth || height != m_bitmapHeight || !m_bitmap) {
        if (m_bitmap) cairo_surface_destroy(m_bitmap);
        m_bitmap = width > 0 && height > 0 ? cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height) : nullptr;
    }
    m_bitmapWidth = m_bitmap ? width : 0;
    m_bitmapHeight = m_bitmap ? height : 0;
    buildColorRamp(m_bitmapHeight);
}

// Index i colours row i-1 of a bar; index 0 stays 0 and paints nothing. With height 96, x is 25:
// indices 1 to 75 are green and 76 to 100 yellow. With height 48, x is 12.5: 1 to 36 are green, 37
// to 50 yellow, and the rest red.
void CAudioPlayerUI::buildColorRamp(int height) {
    m_palette.fill(0);
    m_palette[kPeakIndex] = kPeak;
    const double x = height / 128.0 * 100.0 / 3.0;
    for (int i = 1; i <= 100; ++i) {
        if (i <= std::trunc(x) * 3)
            m_palette[i] = kGreen;
        else if (x * 4 >= i)
            m_palette[i] = kYellow;
        else
            m_palette[i] = kRed;
    }
}

int CAudioPlayerUI::levelOf(float value) {
    // A value of -280 gives (20) × 4 = 80; any value at or below -300 gives 0 or less, and that
    // bar is skipped.
    const double level = std::trunc((double(value) + 300.0) * 4.0);
    // A NaN, infinite or out-of-range level becomes 0, so it cannot overflow the int conversion.
    if (!std::isfinite(level) || level > std::numeric_limits<int>::max() || level < std::numeric_limits<int>::min())
        return 0;
    return int(level);
}

void CAudioPlayerUI::setSpectrum(std::vector<float> values) {
    // A spectrum of any other length is ignored, and the meter keeps its last picture.
    if (values.size() != kSpectrumLength) return;
    const int width = m_bitmapWidth;
    const int height = m_bitmapHeight;
    std::vector<uint8_t> indices(size_t(width) * size_t(height), 0);
    // Each bar spans an eighth of the width and paints one pixel less, which leaves a gap between
    // bars. Below width 16 the runs are empty.
    const int barWidth = width / 8;
    auto paintRun = [&](int row, int bar, uint8_t index) {
        const size_t start = size_t(row) * width + size_t(bar) * barWidth;
        const size_t run = barWidth > 1 ? size_t(barWidth - 1) : 0;
        // A run that would go past the buffer is dropped rather than written.
        if (start + run > indices.size()) return;
        std::fill_n(indices.begin() + start, run, index);
    };
    for (int bar = 0; bar < 8; ++bar) {
        const int level = levelOf(values[bar]);
        m_lastLevels[bar] = level;
        if (level <= 0 || height <= 0) continue;
        // The level is divided by the height to get the top row: height 50 and level 80 give row
        // 1. Only even rows are filled, which draws the bar as stripes.
        const int top = level / height;
        if (top < 0 || top >= height) continue;
        // Here the peak row is only ever raised, so the peak stays at the highest top seen. It is
        // drawn only above row 1.
        m_peakRows[bar] = std::max(m_peakRows[bar], top);
        if (m_peakRows[bar] > 1) paintRun(m_peakRows[bar], bar, kPeakIndex);
        for (int row = top; row >= 0; --row) {
            if (row % 2 == 0) paintRun(row, bar, uint8_t(row + 1));
        }
    }
    fillBitmap(indices, width, height);
    showLevels(true);
}

// Row 0 of the indices goes to the surface's bottom line, so bars grow upwards. The whole buffer,
// stride included, is zeroed first.
void CAudioPlayerUI::fillBitmap(const std::vector<uint8_t>& indices, int width, int height) {
    if (!m_bitmap) return;
    // Cairo needs a flush before its pixels are written directly, and mark_dirty afterwards so the
    // changes are used.
    cairo_surface_flush(m_bitmap);
    uint8_t* data = cairo_image_surface_get_data(m_bitmap);
    const int stride = cairo_image_surface_get_stride(m_bitmap);
    std::fill_n(data, size_t(stride) * size_t(height), 0);
    for (int row = 0; row < height; ++row) {
        auto* pixels = reinterpret_cast<uint32_t*>(data + size_t(height - 1 - row) * stride);
        const uint8_t* from = indices.data() + size_t(row) * width;
        for (int col = 0; col < width; ++col) pixels[col] = m_palette[from[col]];
    }
    cairo_surface_mark_dirty(m_bitmap);
}

// Reads a pixel counted from the top of the surface; any position outside it, or a missing
// surface, gives 0.
uint32_t CAudioPlayerUI::levelPixel(int x, int yFromTop) const {
    if (!m_bitmap || x < 0 || yFromTop < 0 || x >= m_bitmapWidth || yFromTop >= m_bitmapHeight) return 0;
    const uint8_t* data = cairo_image_surface_get_data(m_bitmap);
    const int stride = cairo_image_surface_get_stride(m_bitmap);
    return reinterpret_cast<const uint32_t*>(data + size_t(yFromTop) * stride)[x];
}

void CAudioPlayerUI::showLevels(bool show) {
    m_show = show;
    Invalidate();
}

void CAudioPlayerUI::DoPaint(cairo_t* cr, const Rect& paint) {
    // A paint region that misses the control draws neither the label nor the meter.
    if (!m_rcItem.Intersects(paint)) return;
    CLabelUI::DoPaint(cr, paint);
    if (m_show) paintLevels(cr);
}

// The meter's pixels stretched over the control (a control wider or higher
// than the meter's cap).
void CAudioPlayerUI::paintLevels(cairo_t* cr) {
    if (!m_bitmap || m_bitmapWidth <= 0 || m_bitmapHeight <= 0) return;
    cairo_save(cr);
    cairo_rectangle(cr, m_rcItem.left, m_rcItem.top, m_rcItem.GetWidth(), m_rcItem.GetHeight());
    cairo_clip(cr);
    cairo_translate(cr, m_rcItem.left, m_rcItem.top);
    // The second clip is set in scaled space at the surface's extent. The nearest filter keeps bar
    // edges hard when the surface is stretched, for example a 100-pixel-high surface drawn over a
    // 200-pixel-high control.
    cairo_scale(cr, double(m_rcItem.GetWidth()) / m_bitmapWidth, double(m_rcItem.GetHeight()) / m_bitmapHeight);
    cairo_rectangle(cr, 0, 0, m_bitmapWidth, m_bitmapHeight);
    cairo_clip(cr);
    cairo_set_source_surface(cr, m_bitmap, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_restore(cr);
}

}  // namespace ui
