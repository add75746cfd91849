/*
 * Implements litehtml's document_container on top of cairo. Font and text calls go to the shared
 * FontSet, and pictures and style sheets are read through the ResourcePolicy. Decoded pictures are
 * cached by resolved URL. Every drawing call treats litehtml's hdc as a cairo_t*, saves its state,
 * narrows it to each rectangle pushed by set_clip, draws, and restores. While setAnimation has
 * given it an AnimatedPictures, draw_background can swap a still background for its current frame
 * and records where it drew it.
 */
#include "platform/html/CairoContainer.h"

#include <glib.h>

#include <cmath>

namespace html {
namespace {

// Maps litehtml's 0–255 channels to cairo's 0–1 range; 255 becomes 1.0 and 128 becomes about
// 0.502.
void setColour(cairo_t* cr, const litehtml::web_color& c) {
    cairo_set_source_rgba(cr, c.red / 255.0, c.green / 255.0, c.blue / 255.0, c.alpha / 255.0);
}

// Only the x radii are read, so every corner is a circular arc. If all four are zero, a plain
// rectangle is drawn. Otherwise the path runs clockwise from the top-right corner. Each arc is
// centred one radius in from both of its edges, and cairo draws the straight edges between arcs.
void roundedRectangle(cairo_t* cr, const litehtml::position& box, const litehtml::border_radiuses& r) {
    if (!r.top_left_x && !r.top_right_x && !r.bottom_right_x && !r.bottom_left_x) {
        cairo_rectangle(cr, box.x, box.y, box.width, box.height);
        return;
    }
    cairo_new_sub_path(cr);
    // A zero radius puts a sharp corner at the box's own corner point, because the centre then
    // lies on that corner.
    auto corner = [&](double cx, double cy, double radius, double from, double to) {
        if (radius > 0)
            cairo_arc(cr, cx, cy, radius, from, to);
        else
            cairo_line_to(cr, cx, cy);
    };
    // With a box at 0,0 of size 100×50 and a top-right radius of 10, the centre is (90,10). The
    // arc runs from (90,0) to (100,10).
    corner(box.right() - r.top_right_x, box.top() + r.top_right_x, r.top_right_x, -M_PI / 2, 0);
    corner(box.right() - r.bottom_right_x, box.bottom() - r.bottom_right_x, r.bottom_right_x, 0, M_PI / 2);
    corner(box.left() + r.bottom_left_x, box.bottom() - r.bottom_left_x, r.bottom_left_x, M_PI / 2, M_PI);
    corner(box.left() + r.top_left_x, box.top() + r.top_left_x, r.top_left_x, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

// A border is stroked only when it has a positive width and a style that shows.
bool visible(const litehtml::border& b) {
    return b.width > 0 && b.style != litehtml::border_style_none && b.style != litehtml::border_style_hidden;
}

// Dashes scale with the width, so a 2 px dashed border gives 6 on and 4 off. Any other style
// clears the dash. This is needed because the dash stays set on cr from one side to the next
// inside draw_borders.
void setBorderDash(cairo_t* cr, const litehtml::border& b) {
    if (b.style == litehtml::border_style_dashed) {
        double dash[] = {b.width * 3.0, b.width * 2.0};
        cairo_set_dash(cr, dash, 2, 0);
    } else if (b.style == litehtml::border_style_dotted) {
        double dash[] = {static_cast<double>(b.width), static_cast<double>(b.width)};
        cairo_set_dash(cr, dash, 2, 0);
    } else {
        cairo_set_dash(cr, nullptr, 0, 0);
    }
}

}  // namespace

// Only references are kept, so the fonts and the policy must outlive the container.
CairoContainer::CairoContainer(FontSet& fonts, const ResourcePolicy& policy) : fonts_(fonts), policy_(policy) {}

void CairoContainer::setClientSize(int width, int height) {
    clientWidth_ = width;
    clientHeight_ = height;
}

// A null or empty baseurl falls back to the stored page base, and a null src is resolved as an
// empty string.
std::string CairoContainer::resolve(const char* src, const char* baseurl) const {
    std::string base = baseurl && *baseurl ? baseurl : baseUrl_;
    return ResourcePolicy::resolve(src ? src : "", base);
}

// Failures are cached as null too. A refused or undecodable URL is therefore not fetched again
// until dropImages. An empty URL returns null and is not cached.
cairo_surface_t* CairoContainer::image(const std::string& url) {
    if (url.empty()) return nullptr;
    auto found = images_.find(url);
    if (found == images_.end()) {
        auto bytes = policy_.load(url);
        found = images_.emplace(url, bytes ? decodeImage(*bytes) : nullptr).first;
    }
    return found->second.get();
}

// The stored optional is the policy's answer for the URL. An empty answer means no frames are ever
// asked for that picture.
cairo_surface_t* CairoContainer::animatedFrame(const std::string& url) {
    if (!animated_) return nullptr;
    // Checking a path asks the file system about each of its folders: once
    // per picture, not on every paint.
    auto file = localFiles_.find(url);
    if (file == localFiles_.end()) file = localFiles_.emplace(url, policy_.allowedLocalPath(url)).first;
    return file->second ? animated_->frameAt(*file->second, nowMs_) : nullptr;
}

litehtml::uint_ptr CairoContainer::create_font(const litehtml::tchar_t* faceName, int size, int weight,
                                               litehtml::font_style italic, unsigned int decoration,
                                               litehtml::font_metrics* fm) {
    return fonts_.create(faceName, size, weight, italic, decoration, fm);
}

void CairoContainer::delete_font(litehtml::uint_ptr hFont) { fonts_.release(hFont); }

int CairoContainer::text_width(const litehtml::tchar_t* text, litehtml::uint_ptr hFont) {
    return fonts_.textWidth(text, hFont);
}

// The clips are applied inside save/restore, so they narrow only this text and not later drawing.
void CairoContainer::draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr hFont,
                               litehtml::web_color color, const litehtml::position& pos) {
    auto* cr = reinterpret_cast<cairo_t*>(hdc);
    cairo_save(cr);
    applyClips(cr);
    fonts_.drawText(cr, text, hFont, color, pos);
    cairo_restore(cr);
}

// Assumes 96 px per inch: 12 pt gives 16 px, and 10 pt gives 13.33, which rounds to 13.
int CairoContainer::pt_to_px(int pt) const { return static_cast<int>(std::lround(pt * 96.0 / 72.0)); }

int CairoContainer::get_default_font_size() const { return defaultFontSize_; }

const litehtml::tchar_t* CairoContainer::get_default_font_name() const { return fonts_.defaultFamily().c_str(); }

// A picture marker wins when it loads. Otherwise square fills the marker box, circle strokes a 1
// px ring, and every other visible type fills a disc.
void CairoContainer::draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) {
    auto* cr = reinterpret_cast<cairo_t*>(hdc);
    cairo_save(cr);
    applyClips(cr);
    cairo_surface_t* picture = marker.image.empty() ? nullptr : image(resolve(marker.image.c_str(), marker.baseurl));
    if (picture) {
        cairo_set_source_surface(cr, picture, marker.pos.x, marker.pos.y);
        cairo_paint(cr);
    } else if (marker.marker_type != litehtml::list_style_type_none) {
        setColour(cr, marker.color);
        // A zero-width marker still gets a 0.5 px radius. A width of 7 gives a radius of 3.5,
        // centred in the box.
        double radius = std::max(1, marker.pos.width) / 2.0;
        double cx = marker.pos.x + marker.pos.width / 2.0, cy = marker.pos.y + marker.pos.height / 2.0;
        if (marker.marker_type == litehtml::list_style_type_square) {
            cairo_rectangle(cr, marker.pos.x, marker.pos.y, marker.pos.width, marker.pos.height);
            cairo_fill(cr);
        } else {
            cairo_arc(cr, cx, cy, radius, 0, 2 * M_PI);
            if (marker.marker_type == litehtml::list_style_type_circle) {
                cairo_set_line_width(cr, 1);
                cairo_stroke(cr);
            } else {
                cairo_fill(cr);
            }
        }
    }
    cairo_restore(cr);
}

// Loading finishes inside this call, so the redraw flag is not needed; the call only fills the
// cache.
void CairoContainer::load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, bool) {
    image(resolve(src, baseurl));
}

// A missing or refused picture reports 0×0.
void CairoContainer::get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl,
                                    litehtml::size& sz) {
    cairo_surface_t* picture = image(resolve(src, baseurl));
    sz.width = picture ? cairo_image_surface_get_width(picture) : 0;
    sz.height = picture ? cairo_image_surface_get_height(picture) : 0;
}

// The background is clipped first to the rounded border box and then to litehtml's clip box.
// Colour is painted only when its alpha is non-zero.
void CairoContainer::draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) {
    auto* cr = reinterpret_cast<cairo_t*>(hdc);
    cairo_save(cr);
    applyClips(cr);
    roundedRectangle(cr, bg.border_box, bg.border_radius);
    cairo_clip(cr);
    cairo_rectangle(cr, bg.clip_box.x, bg.clip_box.y, bg.clip_box.width, bg.clip_box.height);
    cairo_clip(cr);
    if (bg.color.alpha) {
        setColour(cr, bg.color);
        cairo_paint(cr);
    }
    // No background image gives an empty URL, which image() answers with null without caching.
    const std::string url = bg.image.empty() ? std::string() : resolve(bg.image.c_str(), bg.baseurl.c_str());
    cairo_surface_t* still = image(url);
    // A frame is looked up only for a still picture that loaded. It is used only when it has the
    // still's size, and then its clip box is recorded so the caller knows which area moves.
    cairo_surface_t* frame = still ? animatedFrame(url) : nullptr;
    if (frame && cairo_image_surface_get_width(frame) == cairo_image_surface_get_width(still) &&
        cairo_image_surface_get_height(frame) == cairo_image_surface_get_height(still))
        animatedBoxes_.push_back(bg.clip_box);
    else
        frame = nullptr;
    cairo_surface_t* picture = frame ? frame : still;
    int naturalWidth = picture ? cairo_image_surface_get_width(picture) : 0;
    int naturalHeight = picture ? cairo_image_surface_get_height(picture) : 0;
    // Both the natural and the target size must be positive, which also keeps the scale below from
    // dividing by zero.
    if (picture && naturalWidth > 0 && naturalHeight > 0 && bg.image_size.width > 0 && bg.image_size.height > 0) {
        cairo_pattern_t* pattern = cairo_pattern_create_for_surface(picture);
        cairo_matrix_t matrix;
        // The pattern matrix maps user space to picture space. It first shifts by the tile origin
        // and then scales by natural over target size. With a 200×100 picture shown at 100×50,
        // user point (position_x+10, position_y) maps to picture point (20,0).
        cairo_matrix_init_scale(&matrix, static_cast<double>(naturalWidth) / bg.image_size.width,
                                static_cast<double>(naturalHeight) / bg.image_size.height);
        cairo_matrix_translate(&matrix, -bg.position_x, -bg.position_y);
        cairo_pattern_set_matrix(pattern, &matrix);
        // The pattern repeats without end, so the rectangle chosen below alone decides how many
        // tiles show.
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
        cairo_set_source(cr, pattern);
        const auto& clip = bg.clip_box;
        // no_repeat fills one tile. repeat_x fills a strip of tile height across the clip width,
        // repeat_y fills a column of tile width down the clip height, and repeat fills the whole
        // clip box.
        switch (bg.repeat) {
            case litehtml::background_repeat_no_repeat:
                cairo_rectangle(cr, bg.position_x, bg.position_y, bg.image_size.width, bg.image_size.height);
                break;
            case litehtml::background_repeat_repeat_x:
                cairo_rectangle(cr, clip.x, bg.position_y, clip.width, bg.image_size.height);
                break;
            case litehtml::background_repeat_repeat_y:
                cairo_rectangle(cr, bg.position_x, clip.y, bg.image_size.width, clip.height);
                break;
            case litehtml::background_repeat_repeat:
                cairo_rectangle(cr, clip.x, clip.y, clip.width, clip.height);
                break;
        }
        cairo_fill(cr);
        cairo_pattern_destroy(pattern);
    }
    cairo_restore(cr);
}

// Each side is one straight line stroked along the middle of its band, so a side covers exactly
// its width inside the box. A 4 px top border at y=10 is stroked at y=12 and covers 10 to 14.
// Radii are ignored, and sides overlap at the corners.
void CairoContainer::draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders,
                                  const litehtml::position& box, bool) {
    auto* cr = reinterpret_cast<cairo_t*>(hdc);
    cairo_save(cr);
    applyClips(cr);
    struct Side {
        const litehtml::border& border;
        double x0, y0, x1, y1;
    };
    const Side sides[] = {
        {borders.top, double(box.left()), box.top() + borders.top.width / 2.0, double(box.right()),
         box.top() + borders.top.width / 2.0},
        {borders.bottom, double(box.left()), box.bottom() - borders.bottom.width / 2.0, double(box.right()),
         box.bottom() - borders.bottom.width / 2.0},
        {borders.left, box.left() + borders.left.width / 2.0, double(box.top()), box.left() + borders.left.width / 2.0,
         double(box.bottom())},
        {borders.right, box.right() - borders.right.width / 2.0, double(box.top()),
         box.right() - borders.right.width / 2.0, double(box.bottom())},
    };
    for (const auto& side : sides) {
        // Hidden, none-style and zero-width sides are skipped. The dash is reset per side so one
        // side's style never carries over.
        if (!visible(side.border)) continue;
        setColour(cr, side.border.color);
        setBorderDash(cr, side.border);
        cairo_set_line_width(cr, side.border.width);
        cairo_move_to(cr, side.x0, side.y0);
        cairo_line_to(cr, side.x1, side.y1);
        cairo_stroke(cr);
    }
    cairo_restore(cr);
}

void CairoContainer::set_caption(const litehtml::tchar_t* caption) { caption_ = caption ? caption : ""; }

// The new base is resolved against the current one. An empty result leaves the old base in place.
void CairoContainer::set_base_url(const litehtml::tchar_t* base_url) {
    std::string resolved = ResourcePolicy::resolve(base_url ? base_url : "", baseUrl_);
    if (!resolved.empty()) baseUrl_ = resolved;
}

// These hooks ignore their arguments: there is no link handling, no click action and no cursor.
void CairoContainer::link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) {}

void CairoContainer::on_anchor_click(const litehtml::tchar_t*, const litehtml::element::ptr&) {}

void CairoContainer::set_cursor(const litehtml::tchar_t*) {}

// Upper and lower case go through glib's UTF-8 case mapping of the whole text. capitalize changes
// only the start of the whole text, not each word.
void CairoContainer::transform_text(litehtml::tstring& text, litehtml::text_transform tt) {
    gchar* changed = nullptr;
    if (tt == litehtml::text_transform_uppercase)
        changed = g_utf8_strup(text.c_str(), -1);
    else if (tt == litehtml::text_transform_lowercase)
        changed = g_utf8_strdown(text.c_str(), -1);
    else if (tt == litehtml::text_transform_capitalize && !text.empty()) {
        gchar* first = g_utf8_strup(text.substr(0, 1).c_str(), -1);
        text = std::string(first) + text.substr(1);
        g_free(first);
    }
    // glib allocates the converted string, so it is copied into text and then released with
    // g_free.
    if (changed) {
        text = changed;
        g_free(changed);
    }
}

// A refused or unreadable sheet yields empty text. baseurl is set to the sheet's own resolved URL,
// so relative URLs inside the sheet resolve against it.
void CairoContainer::import_css(litehtml::tstring& text, const litehtml::tstring& url, litehtml::tstring& baseurl) {
    std::string resolved = resolve(url.c_str(), baseurl.c_str());
    auto bytes = resolved.empty() ? std::nullopt : policy_.load(resolved);
    text = bytes ? *bytes : std::string();
    baseurl = resolved;
}

// Only the rectangle is kept; radii and the valid flags are ignored. Clips form a stack that
// del_clip pops.
void CairoContainer::set_clip(const litehtml::position& pos, const litehtml::border_radiuses&, bool, bool) {
    clips_.push_back(pos);
}

// An unmatched pop is ignored.
void CairoContainer::del_clip() {
    if (!clips_.empty()) clips_.pop_back();
}

// Every pushed rectangle narrows the clip, so the result is their intersection. Callers must wrap
// this in cairo_save/restore because cairo_clip cannot be widened again.
void CairoContainer::applyClips(cairo_t* cr) const {
    for (const auto& clip : clips_) {
        cairo_rectangle(cr, clip.x, clip.y, clip.width, clip.height);
        cairo_clip(cr);
    }
}

void CairoContainer::get_client_rect(litehtml::position& client) const {
    client = litehtml::position(0, 0, clientWidth_, clientHeight_);
}

// Returning null leaves every tag to litehtml's own element types.
std::shared_ptr<litehtml::element> CairoContainer::create_element(const litehtml::tchar_t*, const litehtml::string_map&,
                                                                  const std::shared_ptr<litehtml::document>&) {
    return nullptr;
}

// Device size equals the client size, with fixed 8-bit colour and 96 dpi.
void CairoContainer::get_media_features(litehtml::media_features& media) const {
    media.type = litehtml::media_type_screen;
    media.width = media.device_width = clientWidth_;
    media.height = media.device_height = clientHeight_;
    media.color = 8;
    media.monochrome = 0;
    media.color_index = 256;
    media.resolution = 96;
}

void CairoContainer::get_language(litehtml::tstring& language, litehtml::tstring& culture) const {
    language = "zh";
    culture = "zh-CN";
}

}  // namespace html
