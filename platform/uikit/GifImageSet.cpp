/*
 * Decodes GIF bytes into a GifImage and hands out its frames by index, with the count kept beside
 * it.
 */
#include "platform/uikit/GifImageSet.h"

#include <string_view>

#include "platform/picture/GifImage.h"

namespace ui {

CGifImageSet::CGifImageSet() = default;
CGifImageSet::~CGifImageSet() = default;

void CGifImageSet::loadFrames(const unsigned char* bytes, size_t length) {
    // The old picture goes before decoding, so a failed decode leaves no frames and a count of
    // zero.
    m_image.reset();
    m_frameCount = 0;
    m_image = picture::GifImage::decode(std::string_view(reinterpret_cast<const char*>(bytes), length));
    if (m_image) m_frameCount = m_image->frameCount();
}

cairo_surface_t* CGifImageSet::getFrame(int index) const {
    if (!m_image || index < 0 || index >= m_frameCount) return nullptr;
    return m_image->frame(index);
}

}  // namespace ui
