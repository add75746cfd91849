/*
 * A label that steps through the frames of a cached GIF image set, one frame per tick of the
 * window's GIF timer. The "gifimage" attribute is parsed into a name, a type and a drawing offset.
 * The set is fetched from the paint manager once the control has one: in setGifImage if a manager
 * is attached, otherwise in DoInit. Each timer tick advances m_frameIndex and invalidates;
 * PaintStatusImage draws that frame.
 */
#include "client/pc_client/controls/GifAnimTimerUI.h"

#include "client/pc_client/controls/GifTimers.h"
#include "platform/uikit/AttributeParser.h"
#include "platform/uikit/PaintManagerUI.h"

namespace ui {

CGifAnimTimerUI::~CGifAnimTimerUI() = default;

void* CGifAnimTimerUI::GetInterface(std::wstring_view name) {
    if (name == L"GifAnimTimer") return this;
    return CLabelUI::GetInterface(name);
}

// A value without '=' is taken whole as the picture name. Otherwise, for example "file='a.gif'
// dest='2,3,0,0'", it gives name a.gif and dest 2,3,0,0; unknown keys are ignored.
CGifAnimTimerUI::DrawInfo CGifAnimTimerUI::parseDrawInfo(const std::wstring& value) {
    DrawInfo info;
    if (value.find(L'=') == std::wstring::npos) {
        info.name = value;
        return info;
    }
    for (const auto& [key, text] : ParseAttributeList(value)) {
        if (key == L"file" || key == L"res")
            info.name = text;
        else if (key == L"restype")
            info.type = text;
        else if (key == L"dest")
            info.dest = ParseRect(text);
    }
    return info;
}

void CGifAnimTimerUI::setGifImage(const std::wstring& value) {
    // An unchanged value returns here, so re-applying the same attribute keeps the current frame.
    if (value == m_gifImage) return;
    m_gifImage = value;
    m_drawInfo = parseDrawInfo(value);
    // Layout attributes arrive before the control has a window; the set is
    // then taken when the control is initialised.
    if (m_manager) takeImageSet();
}

void CGifAnimTimerUI::takeImageSet() {
    // A name the manager has no set for leaves m_imageSet null, and m_frameIndex keeps its old
    // value until a set is found.
    m_imageSet = m_drawInfo.name.empty() ? nullptr : m_manager->getGifImageSet(m_drawInfo.name, m_drawInfo.type);
    if (!m_imageSet) return;
    m_frameIndex = 0;
    Invalidate();
}

void CGifAnimTimerUI::DoInit() {
    if (!m_manager) return;
    GifTimers::startAnimTimer(*m_manager);
    if (!m_imageSet && !m_gifImage.empty()) takeImageSet();
}

void CGifAnimTimerUI::DoEvent(TEventUI& event) {
    if (event.Type == UIEVENT_TIMER)
        onTick(event.wParam);
    else
        CLabelUI::DoEvent(event);
}

void CGifAnimTimerUI::onTick(uintptr_t id) {
    // Ticks are ignored while the control is hidden, placed at a negative right or bottom edge, or
    // showing a set with one frame or none.
    if (m_rcItem.right < 0 || m_rcItem.bottom < 0 || id != TIMER_GIFANIMTIMER || !IsVisible() || !m_manager ||
        !m_imageSet || m_imageSet->getFrameCount() <= 1)
        return;
    // The index wraps: with 3 frames it runs 0, 1, 2, 0.
    if (++m_frameIndex >= m_imageSet->getFrameCount()) m_frameIndex = 0;
    Invalidate();
}

void CGifAnimTimerUI::SetAttribute(const std::wstring& name, const std::wstring& value) {
    if (name == L"gifimage")
        setGifImage(value);
    else
        CLabelUI::SetAttribute(name, value);
}

void CGifAnimTimerUI::PaintStatusImage(cairo_t* cr) {
    cairo_surface_t* frame = m_imageSet ? m_imageSet->getFrame(m_frameIndex) : nullptr;
    if (!frame) return;
    // Only the left and top of dest are used, as an offset from the control's corner; the frame is
    // drawn at its own size.
    const double x = m_rcItem.left + m_drawInfo.dest.left;
    const double y = m_rcItem.top + m_drawInfo.dest.top;
    cairo_save(cr);
    cairo_set_source_surface(cr, frame, x, y);
    // Nearest-neighbour filtering keeps the frame's pixels sharp.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_rectangle(cr, x, y, cairo_image_surface_get_width(frame), cairo_image_surface_get_height(frame));
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace ui
