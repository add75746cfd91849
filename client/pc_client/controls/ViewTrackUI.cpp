/*
 * Draws big-gift announcements as one moving strip. addTrack builds a track (the gift animation,
 * the sender's and receiver's level animations and a cairo picture of the texts) and either shows
 * it at once or queues it. On each tick the timer moves x left by one step; DoPaint draws the
 * current track at that x. Once the track's right edge is left of the strip, endIfPassed takes the
 * next queued track or replays the current one. Step and period switch between a fast pace while
 * tracks wait and a normal pace otherwise.
 */
#include "controls/ViewTrackUI.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/uikit/PaintManagerUI.h"
#include "platform/win/TextCodec.h"

namespace {

// The view's own timer id on its window.
constexpr uint32_t kTrackTimer = 1;
// The text picture is at least this tall even when every piece is lower.
constexpr int kMinTextHeight = 50;
// Space after the second piece, both before and after the receiver's level.
constexpr int kLevelGap = 6;
// Level pictures are drawn this far below the strip's top; kLevelBottom is the lower edge of the
// box used to test whether they are in view.
constexpr int kLevelTop = 20;
constexpr int kLevelBottom = 32;
constexpr int kShadowTop = 12;
constexpr double kShadowScale = 1.0 / 6.0;

struct Colour {
    double r, g, b;
};

// Colour by piece position: 0 and 2 get #FF6801, 4 gets 1,0,0, 5 gets #085BAF, and every other
// position gets #212121.
Colour PieceColour(std::size_t index) {
    switch (index) {
        case 0:
        case 2:
            return {0xFF / 255.0, 0x68 / 255.0, 0x01 / 255.0};
        case 4:
            return {1.0, 0.0, 0.0};
        case 5:
            return {0x08 / 255.0, 0x5B / 255.0, 0xAF / 255.0};
        default:
            return {0x21 / 255.0, 0x21 / 255.0, 0x21 / 255.0};
    }
}

// The last piece is 20 pixels, the one before it 24, and all earlier ones 28: three pieces give
// 28, 24 and 20, and a single piece gets 20.
int PieceSize(std::size_t index, std::size_t count) {
    if (index + 1 == count) return 20;
    if (index + 2 == count) return 24;
    return 28;
}

// Paired with PieceSize, top plus size is 34 in every case (6+28, 10+24, 14+20), so the smaller
// closing pieces share the same bottom line.
int PieceTop(std::size_t index, std::size_t count) {
    if (index + 1 == count) return 14;
    if (index + 2 == count) return 10;
    return 6;
}

// A bold face of the size in pixels, with the sans family behind it.
PangoLayout* PieceLayout(cairo_t* cr, const std::wstring& text, int size) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* font = pango_font_description_from_string("微软雅黑,Sans Bold");
    pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
    pango_layout_set_font_description(layout, font);
    // The layout keeps its own copy of the description, so it is freed here; the caller unrefs the
    // returned layout.
    pango_font_description_free(font);
    const std::string utf8 = win::WideToUtf8(text);
    // The texts are escaped: entities read as their characters. Anything
    // else that is not plain text shows as it is.
    if (!pango_parse_markup(utf8.c_str(), -1, 0, nullptr, nullptr, nullptr, nullptr) ||
        utf8.find('<') != std::string::npos) {
        pango_layout_set_text(layout, utf8.c_str(), -1);
    } else {
        pango_layout_set_markup(layout, utf8.c_str(), -1);
    }
    return layout;
}

bool Meets(const ui::Rect& a, const ui::Rect& b) { return a.Intersects(b); }

// At most `limit` characters of an escaped text, never ending inside an
// entity: a cut "&#3" would turn the whole piece into raw text.
std::wstring CutEscaped(const std::wstring& text, std::size_t limit) {
    // Example with limit 4: in "ab&amp;cd" the last '&' before the limit is at 2 and its ';' is at
    // 6, past the limit. "amp" is all letters, so the cut falls at 2 and "ab" is kept. If the ';'
    // came before the limit, or the part in between were not letters, digits or '#', the cut would
    // stay at 4.
    if (text.size() <= limit) return text;
    const std::size_t amp = text.rfind(L'&', limit - 1);
    if (amp == std::wstring::npos || text.find(L';', amp) < limit) return text.substr(0, limit);
    const std::size_t end = text.find(L';', amp);
    const bool entity = end != std::wstring::npos && end > amp + 1 &&
                        std::all_of(text.begin() + static_cast<std::ptrdiff_t>(amp) + 1,
                                    text.begin() + static_cast<std::ptrdiff_t>(end), [](wchar_t c) {
                                        return c == L'#' || (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'z') ||
                                               (c >= L'A' && c <= L'Z');
                                    });
    return text.substr(0, entity ? amp : limit);
}

}  // namespace

_tagTrackItems::~_tagTrackItems() {
    // Each track owns its text picture and releases it here; copying is deleted, so it is released
    // once.
    if (textBitmap) cairo_surface_destroy(textBitmap);
}

CViewTrackUI::CViewTrackUI(std::wstring levelFolder, std::wstring propFolder)
    : m_levelFolder(std::move(levelFolder)), m_propFolder(std::move(propFolder)) {}

// The timer is the view's: it ends with it.
CViewTrackUI::~CViewTrackUI() {
    if (m_timerRunning && hasTimerHost()) GetManager()->KillTimer(this, kTrackTimer);
}

std::wstring CViewTrackUI::GetClass() const { return L"ViewTrackUI"; }

void* CViewTrackUI::GetInterface(std::wstring_view name) {
    if (name == L"ViewTrack") return this;
    return CContainerUI::GetInterface(name);
}

bool CViewTrackUI::hasTimerHost() const { return GetManager() != nullptr; }

void CViewTrackUI::startTimer(int period) { GetManager()->SetTimer(this, kTrackTimer, static_cast<uint32_t>(period)); }

void CViewTrackUI::stopTimer() { GetManager()->KillTimer(this, kTrackTimer); }

// The period is recorded even without a window. Any running timer is killed before the new one is
// set, so the view keeps a single timer id.
void CViewTrackUI::restartTimer(int period) {
    m_period = period;
    if (!hasTimerHost()) return;
    if (m_timerRunning) stopTimer();
    startTimer(period);
    m_timerRunning = true;
}

// Two passes: the pieces are first measured on a throwaway 1 by 1 surface, then drawn onto a
// picture as wide as their summed ink widths plus the receiver's level and one gap.
cairo_surface_t* CViewTrackUI::renderText(const std::vector<std::wstring>& texts, int levelWidth, int& levelOffset) {
    levelOffset = 0;
    const std::size_t count = texts.size();
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* measure = cairo_create(scratch);
    std::vector<PangoRectangle> bounds(count);
    int sum = 0;
    int height = 0;
    for (std::size_t i = 0; i < count; ++i) {
        PangoLayout* layout = PieceLayout(measure, texts[i], PieceSize(i, count));
        PangoRectangle logical;
        pango_layout_get_pixel_extents(layout, &bounds[i], &logical);
        g_object_unref(layout);
        sum += std::max(0, bounds[i].x + bounds[i].width);
        height = std::max(height, bounds[i].height);
    }
    cairo_destroy(measure);
    cairo_surface_destroy(scratch);
    height = std::max(height, kMinTextHeight);

    cairo_surface_t* picture =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(1, sum + levelWidth + kLevelGap), height);
    cairo_t* cr = cairo_create(picture);
    double tx = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const int width = std::max(0, bounds[i].x + bounds[i].width);
        const int pieceHeight = std::max(1, bounds[i].height);
        // The shadow: the piece drawn at a sixth of its size, then stretched
        // back, which blurs it.
        const int smallWidth = std::max(1, width / 6);
        const int smallHeight = std::max(1, pieceHeight / 6);
        cairo_surface_t* shadow = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, smallWidth, smallHeight);
        cairo_t* small = cairo_create(shadow);
        cairo_translate(small, -0.25, -1.0 / 6.0);
        cairo_scale(small, kShadowScale, kShadowScale);
        // Shifting by the ink top puts each piece's first inked row at the top of the small
        // surface.
        cairo_translate(small, 0, -bounds[i].y);
        PangoLayout* shadowLayout = PieceLayout(small, texts[i], PieceSize(i, count));
        cairo_set_source_rgb(small, 0xB9 / 255.0, 0xB9 / 255.0, 0xC8 / 255.0);
        pango_cairo_show_layout(small, shadowLayout);
        g_object_unref(shadowLayout);
        cairo_destroy(small);
        if (width > 0) {
            cairo_save(cr);
            cairo_translate(cr, tx, kShadowTop);
            // Stretching the shadow back to the piece's size: a 100 by 30 piece has a 16 by 5
            // shadow, scaled by 6.25 and 6.
            cairo_scale(cr, static_cast<double>(width) / smallWidth, static_cast<double>(pieceHeight) / smallHeight);
            cairo_set_source_surface(cr, shadow, 0, 0);
            cairo_paint(cr);
            cairo_restore(cr);
        }
        cairo_surface_destroy(shadow);

        PangoLayout* layout = PieceLayout(cr, texts[i], PieceSize(i, count));
        const Colour colour = PieceColour(i);
        cairo_set_source_rgb(cr, colour.r, colour.g, colour.b);
        // Subtracting the ink top makes each piece's ink start PieceTop pixels down.
        cairo_move_to(cr, tx, PieceTop(i, count) - bounds[i].y);
        pango_cairo_show_layout(cr, layout);
        g_object_unref(layout);
        tx += width;
        // After the second piece the receiver's level gets its place. Widths 100 and 80 with a
        // 30-pixel level give levelOffset ceil(180+6)=186, and the third piece starts at 216. With
        // fewer than two pieces levelOffset stays 0, though the space is still counted in the
        // picture's width.
        if (i == 1) {
            levelOffset = static_cast<int>(std::ceil(tx + kLevelGap));
            tx += levelWidth + kLevelGap;
        }
    }
    cairo_destroy(cr);
    cairo_surface_flush(picture);
    return picture;
}

std::unique_ptr<_tagTrackItems> CViewTrackUI::makeTrack(const std::vector<int>& giftIds, int fromLevel, int toLevel,
                                                        int giftCount, const std::vector<std::wstring>& texts) const {
    auto track = std::make_unique<_tagTrackItems>();
    for (int id : giftIds) {
        auto gift = std::make_unique<CGdiplusAnimImage>();
        gift->load(m_propFolder + std::to_wstring(id) + L".gif");
        track->gifts.push_back(std::move(gift));
    }
    track->fromLevel.load(m_levelFolder + L"u_" + std::to_wstring(fromLevel) + L".gif");
    track->toLevel.load(m_levelFolder + L"u_" + std::to_wstring(toLevel) + L".gif");
    track->giftCount = giftCount;
    for (const std::wstring& text : texts) track->texts.push_back(CutEscaped(text, kMaxTextChars));
    track->textBitmap = renderText(track->texts, track->toLevel.width(), track->levelOffset);
    return track;
}

void CViewTrackUI::addTrack(const std::vector<int>& giftIds, int fromLevel, int toLevel, int giftCount,
                            const std::vector<std::wstring>& texts) {
    std::unique_ptr<_tagTrackItems> track = makeTrack(giftIds, fromLevel, toLevel, giftCount, texts);
    // If anything is already showing or waiting, the new track joins the queue and the strip
    // speeds up to 16 pixels every 20 ms. On an idle strip the track shows at once, at 5 pixels
    // every 100 ms.
    if (m_current || !m_queue.empty()) {
        m_queue.push_back(std::move(track));
        m_step = kFastStep;
        restartTimer(kFastPeriod);
    } else {
        m_current = std::move(track);
        m_step = kNormalStep;
        if (!m_timerRunning) restartTimer(kNormalPeriod);
    }
    // The check runs after queuing: the 16th waiting track drops all of them, including the
    // current one and the new one, and stops the timer.
    if (m_queue.size() > kMaxWaiting) clearTracks();
}

void CViewTrackUI::clearTracks() {
    if (hasTimerHost() && m_timerRunning) stopTimer();
    m_timerRunning = false;
    m_current.reset();
    m_queue.clear();
}

void CViewTrackUI::SetPos(ui::Rect rc, bool needInvalidate) {
    CContainerUI::SetPos(rc, needInvalidate);
    // Any new position restarts the current track from the right edge.
    m_strip = GetPos();
    m_x = m_strip.right;
}

void CViewTrackUI::DoEvent(ui::TEventUI& event) {
    if (event.Type == ui::UIEVENT_TIMER && event.wParam == kTrackTimer) {
        tick();
        return;
    }
    CContainerUI::DoEvent(event);
}

void CViewTrackUI::tick() {
    // Without a track the timer keeps firing but nothing moves; a hidden view does not move
    // either.
    if (!hasTimerHost() || !m_current) return;
    if (IsVisible()) {
        Invalidate();
        m_x -= m_step;
    }
}

void CViewTrackUI::DoPaint(cairo_t* cr, const ui::Rect& paint) {
    CContainerUI::DoPaint(cr, paint);
    if (!m_current) return;
    cairo_save(cr);
    const ui::Rect clip = GetPos().Intersect(paint);
    cairo_rectangle(cr, clip.left, clip.top, clip.GetWidth(), clip.GetHeight());
    cairo_clip(cr);
    // The clip keeps drawing within the painted part of the view; whether the track has ended is
    // decided only after a paint.
    const int rightEdge = paintTrack(cr);
    cairo_restore(cr);
    endIfPassed(rightEdge);
}

int CViewTrackUI::paintTrack(cairo_t* cr) {
    _tagTrackItems& track = *m_current;
    const ui::Rect& own = GetPos();
    const int top = m_strip.top;
    const int bottom = m_strip.bottom;
    int x = m_x;
    // Only the first gift picture is used, drawn giftCount times side by side.
    if (!track.gifts.empty() && track.giftCount > 0) {
        CGdiplusAnimImage& gift = *track.gifts.front();
        double w = gift.width();
        double h = gift.height();
        // A strip lower than the picture shrinks it to the strip's fixed
        // height; without one the picture has no size at all.
        const int fixedHeight = GetFixedHeight();
        if (h > 0 && fixedHeight < h) {
            w = fixedHeight > 0 ? w / (h / fixedHeight) : 0;
            h = std::max(fixedHeight, 0);
        }
        const int stripHeight = bottom - top;
        double scale = 1;
        // Example: a 120 by 90 gift in a view with fixed height 60 becomes 80 by 60, and in a
        // 30-pixel strip the scale is 2, so it is drawn 40 by 30. The scale is truncated, so any
        // ratio between 1 and 2 draws at the unshrunk size.
        if (h > stripHeight) scale = stripHeight > 0 ? h / stripHeight : 0;
        const int s = static_cast<int>(scale);
        const int drawnWidth = s > 0 ? static_cast<int>(w / s) : 0;
        const int drawnHeight = s > 0 ? static_cast<int>(h / s) : 0;
        gift.nextFrame();
        for (int i = 0; i < track.giftCount; ++i) {
            if (drawnWidth > 0 && Meets({x, top, x + static_cast<int>(w), bottom}, own))
                gift.draw(cr, x, top, drawnWidth, drawnHeight);
            x += drawnWidth;
        }
    }
    x += 10;
    const int w1 = track.fromLevel.width();
    const int h1 = track.fromLevel.height();
    if (Meets({x, top + h1, x + w1, top + kLevelBottom}, own)) {
        track.fromLevel.nextFrame();
        track.fromLevel.draw(cr, x, top + kLevelTop, w1, h1);
    }
    x += w1;
    const int wt = track.textBitmap ? cairo_image_surface_get_width(track.textBitmap) : 0;
    const int ht = track.textBitmap ? cairo_image_surface_get_height(track.textBitmap) : 0;
    if (track.textBitmap && Meets({x, top, x + wt, top + ht}, own)) {
        cairo_set_source_surface(cr, track.textBitmap, x, top + 4);
        cairo_paint(cr);
    }
    // The right edge is the end of the text picture; the receiver's level lies inside it, at
    // levelOffset from its start.
    const int rightEdge = x + wt;
    const int x2 = x + track.levelOffset;
    const int w2 = track.toLevel.width();
    const int h2 = track.toLevel.height();
    if (Meets({x2, top + h2, x2 + w2, top + kLevelBottom}, own)) {
        track.toLevel.nextFrame();
        track.toLevel.draw(cr, x2, top + kLevelTop, w2, h2);
    }
    return rightEdge;
}

void CViewTrackUI::endIfPassed(int rightEdge) {
    // The track keeps running until all of it has crossed the strip's left edge.
    if (rightEdge - m_strip.left > 0) return;
    if (!m_queue.empty()) {
        m_current = std::move(m_queue.front());
        m_queue.pop_front();
        // While more tracks still wait, the pace stays fast.
        if (!m_queue.empty()) {
            m_x = m_strip.right;
            return;
        }
    }
    // The queue is now empty, so the pace drops back to normal. The current track (the one just
    // taken, or the old one again) restarts from the right, so the last track repeats until
    // another arrives.
    m_step = kNormalStep;
    restartTimer(kNormalPeriod);
    m_x = m_strip.right;
}
