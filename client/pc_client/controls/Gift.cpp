/*
 * A single process-wide map from full file name to decoded GIF data. load decodes a file once and
 * records its frame count and per-frame delays. The getters, draw and frame look the entry up by
 * the same name and do nothing, or return 0 or null, when it is missing.
 */
#include "client/pc_client/controls/Gift.h"

#include "platform/picture/GifImage.h"
#include "platform/win/TextCodec.h"

namespace ui {

CGift& CGift::instance() {
    static CGift gift;
    return gift;
}

// Splits code points above 0xFFFF into UTF-16 surrogate pairs, then hashes the units from last to
// first. Example: L"ab" gives units 97, 98, so key = 98, then 98*33+97 = 3331.
uint32_t CGift::keyOf(const std::wstring& fileName) {
    std::vector<uint16_t> units;
    for (wchar_t ch : fileName) {
        auto code = static_cast<uint32_t>(ch);
        if (code >= 0x10000) {
            code -= 0x10000;
            units.push_back(static_cast<uint16_t>(0xD800 + (code >> 10)));
            units.push_back(static_cast<uint16_t>(0xDC00 + (code & 0x3FF)));
        } else {
            units.push_back(static_cast<uint16_t>(code));
        }
    }
    uint32_t key = 0;
    for (auto it = units.rbegin(); it != units.rend(); ++it) key = key * 33 + *it;
    return key;
}

uint32_t CGift::load(const std::wstring& fileName) {
    // A name already cached returns its key without decoding again.
    if (m_gifs.count(fileName)) return keyOf(fileName);
    std::shared_ptr<const picture::GifImage> image = picture::GifImage::load(win::WideToUtf8(fileName));
    // A failed decode stores nothing, so the next load of that name tries again.
    if (!image) return 0;
    auto gif = std::make_shared<_Gif>();
    gif->frameCount = image->frameCount();
    for (int i = 0; i < gif->frameCount; ++i) {
        const picture::GifImage::Frame* frame = image->frameInfo(i);
        // Frames without their own delay get kDefaultDelayMs, so delays always has frameCount
        // entries.
        gif->delays.push_back(frame->hasDelay ? frame->delayMs : kDefaultDelayMs);
    }
    gif->image = std::move(image);
    m_gifs.emplace(fileName, std::move(gif));
    return keyOf(fileName);
}

int CGift::getFrameCount(const std::wstring& fileName) const {
    auto it = m_gifs.find(fileName);
    return it == m_gifs.end() ? 0 : it->second->frameCount;
}

void CGift::getDelays(const std::wstring& fileName, std::vector<uint32_t>& delays) const {
    auto it = m_gifs.find(fileName);
    if (it != m_gifs.end()) delays = it->second->delays;
}

void CGift::draw(const std::wstring& fileName, int frameIndex, cairo_t* cr, const Rect& rc) const {
    auto it = m_gifs.find(fileName);
    if (it == m_gifs.end()) return;
    it->second->image->drawStretched(cr, frameIndex, rc.left, rc.top, rc.GetWidth(), rc.GetHeight());
}

cairo_surface_t* CGift::frame(const std::wstring& fileName, int frameIndex) const {
    auto it = m_gifs.find(fileName);
    // Out-of-range indexes are rejected here before the image is asked for the frame.
    if (it == m_gifs.end() || frameIndex < 0 || frameIndex >= it->second->frameCount) return nullptr;
    return it->second->image->frame(frameIndex);
}

}  // namespace ui
