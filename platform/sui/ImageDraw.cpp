/*
 * Draws a picture as a nine-cell grid: the margins cut the source and the destination into three
 * columns and three rows, and each source cell is painted into its matching destination cell,
 * clipped to it.
 */
#include "platform/sui/ImageDraw.h"

#include <algorithm>

namespace sui {

namespace {

void DrawCell(cairo_t* cr, cairo_surface_t* image, const CRect& s, const CRect& d, bool tile, double alpha) {
    // Empty cells, such as a middle column squeezed to zero width, draw nothing.
    if (s.IsEmpty() || d.IsEmpty()) return;
    cairo_save(cr);
    cairo_rectangle(cr, d.left, d.top, d.Width(), d.Height());
    cairo_clip(cr);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(image);
    cairo_matrix_t m;
    if (tile) {
        // Repeat the cell's source at its own size, starting at the cell.
        cairo_surface_t* cell = cairo_surface_create_for_rectangle(image, s.left, s.top, s.Width(), s.Height());
        cairo_pattern_destroy(pattern);
        pattern = cairo_pattern_create_for_surface(cell);
        cairo_surface_destroy(cell);
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
        cairo_matrix_init_translate(&m, -d.left, -d.top);
    } else {
        double sx = static_cast<double>(s.Width()) / d.Width();
        double sy = static_cast<double>(s.Height()) / d.Height();
        // The matrix maps destination to source, so x becomes s.left + (x - d.left) * sx; a
        // 10-wide source in a 40-wide cell gives sx 0.25, so x = d.left + 20 samples s.left + 5.
        cairo_matrix_init_translate(&m, s.left, s.top);
        cairo_matrix_scale(&m, sx, sy);
        cairo_matrix_translate(&m, -d.left, -d.top);
        // PAD repeats the picture's edge pixels instead of sampling transparency beyond its
        // border.
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    }
    cairo_pattern_set_matrix(pattern, &m);
    cairo_set_source(cr, pattern);
    cairo_paint_with_alpha(cr, alpha);
    cairo_pattern_destroy(pattern);
    cairo_restore(cr);
}

}  // namespace

void DrawImagePart(cairo_t* cr, cairo_surface_t* image, const CRect& whole, const CRect& dst, const Margins& margins,
                   bool tile, int alpha) {
    if (!image) return;
    // Only the part of the source that lies on the picture is drawn.
    const CRect src{std::max(whole.left, 0), std::max(whole.top, 0),
                    std::min(whole.right, cairo_image_surface_get_width(image)),
                    std::min(whole.bottom, cairo_image_surface_get_height(image))};
    if (src.IsEmpty() || dst.IsEmpty() || alpha <= 0) return;
    double a = std::min(alpha, 255) / 255.0;
    // Margins are clamped so that left plus right never exceeds the source width, and the
    // destination margins shrink when the destination is narrower: source width 30 with margins 10
    // and 10 into width 15 gives dl 10 and dr 5, so the middle column is empty.
    int l = std::clamp(margins.left, 0, src.Width()), r = std::clamp(margins.right, 0, src.Width() - l);
    int t = std::clamp(margins.top, 0, src.Height()), b = std::clamp(margins.bottom, 0, src.Height() - t);
    int dl = std::min(l, dst.Width()), dr = std::min(r, dst.Width() - dl);
    int dt = std::min(t, dst.Height()), db = std::min(b, dst.Height() - dt);
    const int sx[4] = {src.left, src.left + l, src.right - r, src.right};
    const int sy[4] = {src.top, src.top + t, src.bottom - b, src.bottom};
    const int dx[4] = {dst.left, dst.left + dl, dst.right - dr, dst.right};
    const int dy[4] = {dst.top, dst.top + dt, dst.bottom - db, dst.bottom};
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col) {
            // Only the edges and the middle tile; the four corners are always stretched.
            bool middle = row == 1 || col == 1;
            DrawCell(cr, image, {sx[col], sy[row], sx[col + 1], sy[row + 1]},
                     {dx[col], dy[row], dx[col + 1], dy[row + 1]}, tile && middle, a);
        }
}

}  // namespace sui
