/*
 * Draws a text label with pango on cairo and measures it for layout. MakeLayout builds a fresh
 * layout from the text, size and weight on the calling thread's context. GetDesiredSize measures
 * that layout, and OnPaint places it by the alignment and paints it clipped to the window.
 * SButton's Click raises a command event through FireEvent.
 */
#include "platform/sui/Static.h"

#include <pango/pangocairo.h>

#include <algorithm>

#include "platform/sui/AttrValue.h"
#include "platform/uikit/RenderEngine.h"
#include "platform/win/TextCodec.h"

namespace sui {

namespace {

// The kit's text settings (no hinting, grey antialias, as the UI kit's
// layouts have), in a context of this thread's own: the engine draws on a
// thread of its own and pango contexts are not shared between threads.
PangoContext* ThreadContext() {
    // The holder is per thread and releases its context when the thread ends.
    thread_local struct Holder {
        PangoContext* context = nullptr;
        ~Holder() {
            if (context) g_object_unref(context);
        }
    } holder;
    if (!holder.context) {
        holder.context = pango_font_map_create_context(pango_cairo_font_map_get_default());
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
        pango_cairo_context_set_font_options(holder.context, options);
        cairo_font_options_destroy(options);
    }
    return holder.context;
}

// The returned layout belongs to the caller, who must unref it.
PangoLayout* MakeLayout(const std::wstring& text, int size, bool bold) {
    PangoLayout* layout = pango_layout_new(ThreadContext());
    PangoFontDescription* font = pango_font_description_from_string("WenQuanYi Micro Hei");
    // The size is in pixels, scaled to pango units.
    pango_font_description_set_absolute_size(font, size * PANGO_SCALE);
    if (bold) pango_font_description_set_weight(font, PANGO_WEIGHT_BOLD);
    pango_layout_set_font_description(layout, font);
    pango_font_description_free(font);
    std::string utf8 = win::WideToUtf8(text);
    pango_layout_set_text(layout, utf8.data(), static_cast<int>(utf8.size()));
    return layout;
}

}  // namespace

HRESULT SStatic::SetAttribute(const std::wstring& name, const std::wstring& value, AttrMode mode) {
    if (EqualsNoCase(name, L"colorText")) {
        std::uint32_t color = 0;
        if (!ParseColor(value, color)) return E_FAIL;
        m_colorText = color;
    } else if (EqualsNoCase(name, L"fontSize")) {
        // Sizes out of range are clamped to 6..200 pixels rather than refused.
        m_fontSize = std::clamp(StrToIntEx(value), 6, 200);
    } else if (EqualsNoCase(name, L"bold")) {
        m_bold = StrToIntEx(value) != 0;
    } else if (EqualsNoCase(name, L"align")) {
        if (EqualsNoCase(value, L"left"))
            m_align = 0;
        else if (EqualsNoCase(value, L"center"))
            m_align = 1;
        else if (EqualsNoCase(value, L"right"))
            m_align = 2;
        else
            return E_FAIL;
    } else {
        // SWindow handles attributes this class does not know, and its answer is returned without
        // the invalidation below.
        return SWindow::SetAttribute(name, value, mode);
    }
    // Nothing is redrawn while loading from XML; run-time changes invalidate the label.
    if (mode != AttrMode::Loading) Invalidate();
    return S_OK;
}

CSize SStatic::GetDesiredSize() {
    // A size with both dimensions non-negative is returned as is; otherwise the text is measured.
    if (m_size.cx >= 0 && m_size.cy >= 0) return m_size;
    PangoLayout* layout = MakeLayout(m_text, m_fontSize, m_bold);
    int w = 0, h = 0;
    pango_layout_get_pixel_size(layout, &w, &h);
    g_object_unref(layout);
    return {w, h};
}

void SStatic::OnPaint(cairo_t* cr) {
    SWindow::OnPaint(cr);
    if (m_text.empty() || m_rect.IsEmpty()) return;
    PangoLayout* layout = MakeLayout(m_text, m_fontSize, m_bold);
    int w = 0, h = 0;
    pango_layout_get_pixel_size(layout, &w, &h);
    double x = m_rect.left;
    // For a window 100 pixels wide and text 40 wide, centring starts at left + 30 and right
    // alignment at left + 60; text wider than the window starts left of it and is cut off by the
    // clip.
    if (m_align == 1)
        x += (m_rect.Width() - w) / 2.0;
    else if (m_align == 2)
        x += m_rect.Width() - w;
    double y = m_rect.top + (m_rect.Height() - h) / 2.0;
    cairo_save(cr);
    cairo_rectangle(cr, m_rect.left, m_rect.top, m_rect.Width(), m_rect.Height());
    cairo_clip(cr);
    ui::CRenderEngine::SetSourceColor(cr, m_colorText);
    cairo_move_to(cr, x, y);
    pango_cairo_update_layout(cr, layout);
    pango_cairo_show_layout(cr, layout);
    cairo_restore(cr);
    g_object_unref(layout);
}

void SButton::Click() {
    EventCmd evt(this);
    FireEvent(evt);
}

}  // namespace sui
