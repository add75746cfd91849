/*
 * Draws a label and then digit cells cut from a strip picture set by the "ledimage" attribute.
 * setLedImage loads the strip, which the label destroys when replaced or destroyed; DoPaint paints
 * the label, then each digit in m_digits in its own cell.
 */
#include "client/pc_client/controls/LEDLabelUI.h"

#include "platform/uikit/PaintManagerUI.h"
#include "platform/uikit/RenderEngine.h"

namespace ui {

CLEDLabelUI::~CLEDLabelUI() {
    if (m_ledStrip) cairo_surface_destroy(m_ledStrip);
}

void* CLEDLabelUI::GetInterface(std::wstring_view name) {
    if (name == L"LEDLabel") return this;
    return CLabelUI::GetInterface(name);
}

void CLEDLabelUI::DoEvent(TEventUI&) {}

void CLEDLabelUI::SetAttribute(const std::wstring& name, const std::wstring& value) {
    if (name == L"ledimage")
        setLedImage(value);
    else
        CLabelUI::SetAttribute(name, value);
}

void CLEDLabelUI::setLedImage(const std::wstring& path) {
    // Setting the same path again does nothing, so the strip is not reloaded.
    if (path == m_ledImage) return;
    m_ledImage = path;
    if (m_ledStrip) cairo_surface_destroy(m_ledStrip);
    m_ledStrip = CRenderEngine::LoadImageFile(CPaintManagerUI::GetResourcePath() + path);
    // A strip that does not load is forgotten, so setting it again retries.
    if (m_ledStrip)
        Invalidate();
    else
        m_ledImage.clear();
}

void CLEDLabelUI::DoPaint(cairo_t* cr, const Rect& paint) {
    if (!m_rcItem.Intersects(paint)) return;
    CLabelUI::DoPaint(cr, paint);
    paintDigits(cr);
}

void CLEDLabelUI::paintDigits(cairo_t* cr) {
    if (m_ledImage.empty() || !m_ledStrip) return;
    // Each glyph is a tenth of the strip: a strip 200 wide gives glyphs 20 wide, and digit 3 is
    // drawn with the strip shifted 60 left, clipped to one glyph at its cell.
    const int glyphWidth = cairo_image_surface_get_width(m_ledStrip) / 10;
    const int glyphHeight = cairo_image_surface_get_height(m_ledStrip);
    if (glyphWidth <= 0 || glyphHeight <= 0) return;
    // Cells are a tenth of the label's width from its left edge; glyphs keep their own size.
    const int cellWidth = m_rcItem.GetWidth() / 10;
    for (size_t cell = 0; cell < m_digits.size(); ++cell) {
        const int digit = m_digits[cell];
        const double x = m_rcItem.left + static_cast<int>(cell) * cellWidth;
        const double y = m_rcItem.top;
        cairo_save(cr);
        cairo_rectangle(cr, x, y, glyphWidth, glyphHeight);
        cairo_clip(cr);
        cairo_set_source_surface(cr, m_ledStrip, x - digit * glyphWidth, y);
        cairo_paint(cr);
        cairo_restore(cr);
    }
}

}  // namespace ui
