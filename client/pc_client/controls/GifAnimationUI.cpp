/*
 * Shows one GIF file from the CGift cache, stretched over the control, and uses each frame's own
 * delay. setGifFile loads the file and copies its frame count and delays. Ticks of
 * TIMER_GIFANIMATION, started in DoInit, call onAnimationTimer with the tick's timestamp. A frame
 * advances only when its delay has passed since the last advance. DoPaint asks CGift to draw the
 * current frame.
 */
#include "client/pc_client/controls/GifAnimationUI.h"

#include "client/pc_client/controls/GifTimers.h"
#include "client/pc_client/controls/Gift.h"
#include "platform/uikit/PaintManagerUI.h"

namespace ui {

CGifAnimationUI::~CGifAnimationUI() = default;

void* CGifAnimationUI::GetInterface(std::wstring_view name) {
    if (name == L"GifAnimation") return this;
    return CControlUI::GetInterface(name);
}

void CGifAnimationUI::DoInit() {
    if (m_manager) GifTimers::startAnimationTimer(*m_manager);
}

void CGifAnimationUI::DoEvent(TEventUI& event) {
    if (event.Type == UIEVENT_TIMER)
        onAnimationTimer(event.wParam, static_cast<uint32_t>(event.dwTimestamp));
    else
        CControlUI::DoEvent(event);
}

void CGifAnimationUI::SetAttribute(const std::wstring& name, const std::wstring& value) {
    if (name == L"bkimage")
        setGifFile(value);
    else
        CControlUI::SetAttribute(name, value);
}

void CGifAnimationUI::setGifFile(const std::wstring& fileName) {
    CGift& gift = CGift::instance();
    // A file that fails to load gives a frame count of 0, and getDelays then leaves m_delays as it
    // was.
    gift.load(fileName);
    m_frameCount = gift.getFrameCount(fileName);
    gift.getDelays(fileName, m_delays);
    m_fileName = fileName;
    // A file with fewer frames starts over rather than point past its end.
    if (m_frameIndex >= m_frameCount) m_frameIndex = 0;
}

uint32_t CGifAnimationUI::currentDelay() const {
    auto index = static_cast<size_t>(m_frameIndex);
    // An index with no recorded delay falls back to CGift::kDefaultDelayMs.
    return index < m_delays.size() ? m_delays[index] : CGift::kDefaultDelayMs;
}

void CGifAnimationUI::onAnimationTimer(uintptr_t id, uint32_t now) {
    if (id != TIMER_GIFANIMATION || !IsVisible() || !m_manager) return;
    // A new frame takes the same place: only the control is drawn again,
    // and only when its frame changed.
    if (m_frameCount > 1 && now - m_lastAdvanceTick > currentDelay()) {
        if (++m_frameIndex >= m_frameCount) m_frameIndex = 0;
        m_lastAdvanceTick = now;
        Invalidate();
    }
}

void CGifAnimationUI::DoPaint(cairo_t* cr, const Rect& paint) {
    if (!m_rcItem.Intersects(paint)) return;
    CControlUI::DoPaint(cr, paint);
    // An uncached file name draws nothing.
    CGift::instance().draw(m_fileName, m_frameIndex, cr, m_rcItem);
}

}  // namespace ui
