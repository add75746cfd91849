/*
 * Picks, for a time in milliseconds, a GIF frame from the shared cache; files with fewer than two
 * frames or no delay are remembered and give nullptr.
 */
#include "client/pc_client/controls/PaneGifFrames.h"

#include <numeric>
#include <vector>

#include "client/pc_client/controls/Gift.h"
#include "platform/win/TextCodec.h"

namespace ui {

cairo_surface_t* PaneGifFrames::frameAt(const std::filesystem::path& file, uint64_t nowMs) {
    const std::wstring name = win::Utf8ToWide(file.string());
    if (m_still.count(name)) return nullptr;
    CGift& gift = CGift::instance();
    std::vector<uint32_t> delays;
    gift.load(name);
    gift.getDelays(name, delays);
    const uint64_t loop = std::accumulate(delays.begin(), delays.end(), uint64_t{0});
    if (delays.size() < 2 || loop == 0) {
        m_still.insert(name);
        return nullptr;
    }
    // Delays 100, 50, 100 make a 250 loop; at 1130 ms, 130 passes frame 0 and leaves 30, inside
    // frame 1.
    uint64_t at = nowMs % loop;
    int index = 0;
    while (at >= delays[static_cast<size_t>(index)]) at -= delays[static_cast<size_t>(index++)];
    return gift.frame(name, index);
}

}  // namespace ui
