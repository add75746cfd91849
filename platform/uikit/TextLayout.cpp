/*
 * Wraps one Pango layout per TextLayout, built on a process-wide Pango context and cached against
 * the text, font description, style, markup flag and width. Prepare rebuilds it only when one of
 * these changes. Measure, Draw, CaretRect and IndexAt all go through Prepare, and all but Measure
 * place the text with Origin. Draw also records a box for each link character, which LinkAt
 * searches until the next Draw.
 */
#include "platform/uikit/TextLayout.h"

#include <pango/pangocairo.h>

#include <algorithm>

#include "platform/uikit/InlineMarkup.h"
#include "platform/uikit/PaintManagerUI.h"
#include "platform/uikit/RenderEngine.h"
#include "platform/win/TextCodec.h"

namespace ui {
namespace {

constexpr Color kLinkColor = 0xFF1A5FB4;

// Byte offset in the UTF-8 form of `text` of character `index`.
size_t Utf8Offset(const std::wstring& text, size_t index) {
    size_t bytes = 0;
    for (size_t i = 0; i < index && i < text.size(); ++i) {
        uint32_t c = static_cast<uint32_t>(text[i]);
        // Bytes each character needs in UTF-8; for L"aé€", index 3 gives 1 + 2 + 3 = 6.
        bytes += c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
    }
    return bytes;
}

void InsertColor(PangoAttrList* attrs, Color color, guint begin, guint end) {
    PangoAttribute* attr =
        pango_attr_foreground_new(((color >> 16) & 0xFF) * 257, ((color >> 8) & 0xFF) * 257, (color & 0xFF) * 257);
    attr->start_index = begin;
    attr->end_index = end;
    pango_attr_list_insert(attrs, attr);
}

}  // namespace

PangoContext* TextLayout::SharedContext() {
    // Built once on first use and kept for the life of the process.
    static PangoContext* context = [] {
        PangoContext* made = pango_font_map_create_context(pango_cairo_font_map_get_default());
        cairo_font_options_t* options = cairo_font_options_create();
        // Hinting is off for both outlines and metrics, with grey antialiasing, for every layout
        // made from this context.
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        pango_cairo_context_set_font_options(made, options);
        cairo_font_options_destroy(options);
        return made;
    }();
    return context;
}

TextLayout::~TextLayout() {
    if (m_layout) g_object_unref(m_layout);
}

PangoLayout* TextLayout::Prepare(CPaintManagerUI* manager, const std::wstring& text, int font, unsigned style,
                                 bool html, int width) {
    const PangoFontDescription* desc = manager->GetFontDescription(font);
    // On a hit nothing is redone; the font is compared by the description pointer the manager
    // returns.
    if (m_layout && text == m_text && desc == m_fontKey && style == m_style && html == m_html && width == m_width)
        return m_layout;
    // Made once per object and reused; the destructor releases it.
    if (!m_layout) m_layout = pango_layout_new(SharedContext());
    m_text = text;
    m_fontKey = desc;
    m_style = style;
    m_html = html;
    m_width = width;
    // Links are rebuilt along with every new layout, so stale ranges never carry over.
    m_linkBytes.clear();
    m_linkUrls.clear();
    pango_layout_set_font_description(m_layout, desc);
    PangoAttrList* attrs = pango_attr_list_new();
    std::wstring plain = text;
    if (html) {
        ParsedMarkup parsed = ParseInlineMarkup(text);
        plain = parsed.text;
        for (const MarkupSpan& span : parsed.spans) {
            // Markup spans count characters of the plain text, but Pango attributes take byte
            // offsets.
            guint begin = static_cast<guint>(Utf8Offset(plain, span.begin));
            guint end = static_cast<guint>(Utf8Offset(plain, span.end));
            PangoAttribute* attr = nullptr;
            switch (span.kind) {
                case MarkupSpan::Bold:
                    attr = pango_attr_weight_new(PANGO_WEIGHT_BOLD);
                    break;
                case MarkupSpan::Italic:
                    attr = pango_attr_style_new(PANGO_STYLE_ITALIC);
                    break;
                case MarkupSpan::Underline:
                    attr = pango_attr_underline_new(PANGO_UNDERLINE_SINGLE);
                    break;
                case MarkupSpan::Colour:
                    // Colour goes straight into the list, leaving attr null so nothing more is
                    // added.
                    InsertColor(attrs, span.color, begin, end);
                    break;
                case MarkupSpan::Font:
                    attr = pango_attr_font_desc_new(manager->GetFontDescription(span.font));
                    break;
                case MarkupSpan::Link:
                    InsertColor(attrs, kLinkColor, begin, end);
                    attr = pango_attr_underline_new(PANGO_UNDERLINE_SINGLE);
                    m_linkBytes.emplace_back(begin, end);
                    m_linkUrls.push_back(span.url);
                    break;
            }
            if (attr) {
                attr->start_index = begin;
                attr->end_index = end;
                // Unlike insert, change replaces attributes of the same type over this range, so a
                // nested span overrides an outer one.
                pango_attr_list_change(attrs, attr);
            }
        }
    }
    std::string utf8 = win::WideToUtf8(plain);
    pango_layout_set_text(m_layout, utf8.data(), static_cast<int>(utf8.size()));
    pango_layout_set_attributes(m_layout, attrs);
    // The layout holds its own reference to the list.
    pango_attr_list_unref(attrs);
    bool wrap = (style & DT_WORDBREAK) && !(style & DT_SINGLELINE);
    bool ellipsize = (style & DT_END_ELLIPSIS) != 0;
    // -1 means no width limit, one line per paragraph; width 80 with wrapping gives 80 *
    // PANGO_SCALE.
    pango_layout_set_width(m_layout, (wrap || ellipsize) && width > 0 ? width * PANGO_SCALE : -1);
    // The wrap mode is set always but only acts when a width is set above.
    pango_layout_set_wrap(m_layout, PANGO_WRAP_WORD_CHAR);
    pango_layout_set_ellipsize(m_layout, ellipsize ? PANGO_ELLIPSIZE_END : PANGO_ELLIPSIZE_NONE);
    // Line breaks in the text stay on one line only for plain single-line text.
    pango_layout_set_single_paragraph_mode(m_layout, (style & DT_SINGLELINE) && !html);
    // Alignment acts within a set width; with no limit Origin does the horizontal placement
    // instead.
    pango_layout_set_alignment(m_layout, (style & DT_CENTER)  ? PANGO_ALIGN_CENTER
                                         : (style & DT_RIGHT) ? PANGO_ALIGN_RIGHT
                                                              : PANGO_ALIGN_LEFT);
    return m_layout;
}

Size TextLayout::Measure(CPaintManagerUI* manager, const std::wstring& text, int font, unsigned style, bool html,
                         int width) {
    PangoLayout* layout = Prepare(manager, text, font, style, html, width);
    int w = 0;
    int h = 0;
    // The logical size in pixels, which is what labels are compared and sized against.
    pango_layout_get_pixel_size(layout, &w, &h);
    return {w, h};
}

void TextLayout::Draw(cairo_t* cr, CPaintManagerUI* manager, const Rect& rc, const std::wstring& text, Color color,
                      int font, unsigned style, bool html) {
    // Cleared first, so empty text or an empty rectangle leaves no links behind.
    m_links.clear();
    if (text.empty() || rc.IsEmpty()) return;
    PangoLayout* layout = Prepare(manager, text, font, style, html, rc.GetWidth());
    // Below 1 only for shrink-to-fit text with no width limit that is wider than the box.
    const double scale = ShrinkScale(layout, rc, style);
    auto [x, y] = Origin(layout, rc, style);
    if (scale < 1) {
        // The smaller line fills the box's width, at the height the style asks.
        int height = 0;
        pango_layout_get_pixel_size(layout, nullptr, &height);
        const double scaled = height * scale;
        x = rc.left;
        // For example, a height of 20 at scale 0.5 is 10, and centred in a box 30 high it starts
        // 10 below the top.
        y = rc.top + static_cast<int>((style & DT_VCENTER)  ? (rc.GetHeight() - scaled) / 2
                                      : (style & DT_BOTTOM) ? rc.GetHeight() - scaled
                                                            : 0);
    }
    cairo_save(cr);
    cairo_rectangle(cr, rc.left, rc.top, rc.GetWidth(), rc.GetHeight());
    cairo_clip(cr);
    // A colour with zero alpha is drawn opaque, so 0x00FF0000 draws as 0xFFFF0000.
    CRenderEngine::SetSourceColor(cr, color | ((color >> 24) ? 0 : 0xFF000000u));
    cairo_translate(cr, x, y);
    // Translating before scaling shrinks the text around its own top left corner, at the origin
    // chosen above.
    cairo_scale(cr, scale, scale);
    cairo_move_to(cr, 0, 0);
    pango_cairo_show_layout(cr, layout);
    cairo_restore(cr);
    for (size_t i = 0; i < m_linkBytes.size(); ++i) {
        auto [begin, end] = m_linkBytes[i];
        // Each link walks every character of the layout and keeps those whose byte index falls in
        // its range, one box per character.
        PangoLayoutIter* iter = pango_layout_get_iter(layout);
        do {
            int index = pango_layout_iter_get_index(iter);
            if (index < static_cast<int>(begin) || index >= static_cast<int>(end)) continue;
            PangoRectangle box;
            pango_layout_iter_get_char_extents(iter, &box);
            pango_extents_to_pixels(&box, nullptr);
            // The same offset and scale as the drawing, so link boxes match what was painted.
            const auto at = [&](int origin, int offset) { return origin + static_cast<int>(offset * scale); };
            Rect charRc{at(x, box.x), at(y, box.y), at(x, box.x + box.width), at(y, box.y + box.height)};
            m_links.push_back({charRc, m_linkUrls[i]});
        } while (pango_layout_iter_next_char(iter));
        pango_layout_iter_free(iter);
    }
}

double TextLayout::ShrinkScale(PangoLayout* layout, const Rect& rc, unsigned style) {
    // Only shrink-to-fit text with no width limit (a width below 0) can shrink; a text 200 wide in
    // a box 150 wide gives 0.75.
    if (!(style & DT_SHRINKTOFIT) || pango_layout_get_width(layout) >= 0) return 1;
    int width = 0;
    pango_layout_get_pixel_size(layout, &width, nullptr);
    return width > rc.GetWidth() ? static_cast<double>(rc.GetWidth()) / width : 1;
}

Point TextLayout::Origin(PangoLayout* layout, const Rect& rc, unsigned style) {
    PangoRectangle ink;
    PangoRectangle logical;
    pango_layout_get_pixel_extents(layout, &ink, &logical);
    int x = rc.left;
    // Horizontal centring or right alignment is done here only with no width limit; with a limit
    // Pango aligns inside it.
    if (pango_layout_get_width(layout) < 0) {
        if (style & DT_CENTER)
            x += (rc.GetWidth() - logical.width) / 2;
        else if (style & DT_RIGHT)
            x += rc.GetWidth() - logical.width;
    }
    int y = rc.top;
    if (style & DT_VCENTER)
        y += (rc.GetHeight() - logical.height) / 2;
    else if (style & DT_BOTTOM)
        y += rc.GetHeight() - logical.height;
    return {x, y};
}

Rect TextLayout::CaretRect(CPaintManagerUI* manager, const Rect& rc, const std::wstring& text, int font, unsigned style,
                           size_t index) {
    // Markup is off here, so caret indexes count characters of the raw text.
    PangoLayout* layout = Prepare(manager, text, font, style, false, rc.GetWidth());
    const Point origin = Origin(layout, rc, style);
    PangoRectangle strong;
    // The character index becomes a byte offset, and only the strong cursor is taken.
    pango_layout_get_cursor_pos(layout, static_cast<int>(Utf8Offset(text, index)), &strong, nullptr);
    pango_extents_to_pixels(&strong, nullptr);
    const int x = origin.x + strong.x;
    const int top = origin.y + strong.y;
    // One pixel wide and at least one high, even when Pango reports no height.
    return {x, top, x + 1, top + std::max(strong.height, 1)};
}

size_t TextLayout::IndexAt(CPaintManagerUI* manager, const Rect& rc, const std::wstring& text, int font, unsigned style,
                           int x) {
    PangoLayout* layout = Prepare(manager, text, font, style, false, rc.GetWidth());
    const Point origin = Origin(layout, rc, style);
    int index = 0;
    int trailing = 0;
    // y is fixed at 0, so only the first line is hit-tested; x is made relative to the text's
    // origin in Pango units.
    pango_layout_xy_to_index(layout, (x - origin.x) * PANGO_SCALE, 0, &index, &trailing);
    const char* utf8 = pango_layout_get_text(layout);
    // Pango returns a byte index; it is turned back into a character count, trailing moves it past
    // the hit character, and the result never passes the end of the text.
    size_t cp = static_cast<size_t>(g_utf8_pointer_to_offset(utf8, utf8 + index)) + static_cast<size_t>(trailing);
    return std::min(cp, text.size());
}

const std::wstring* TextLayout::LinkAt(Point pt) const {
    for (const LinkBox& link : m_links) {
        // The first box containing the point wins; the returned pointer lives in m_links until the
        // next Draw clears it.
        if (link.rc.Contains(pt)) return &link.url;
    }
    return nullptr;
}

}  // namespace ui
