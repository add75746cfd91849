// The moving pictures of the chat panes, from the GIF cache the GIF controls
// share: a file is decoded once for every pane and control that shows it,
// and each frame is shown for its own delay, the file's frames in a loop.
#pragma once

#include <set>
#include <string>

#include "platform/html/AnimatedPictures.h"

namespace ui {

class PaneGifFrames : public html::AnimatedPictures {
public:
    cairo_surface_t* frameAt(const std::filesystem::path& file, uint64_t nowMs) override;

private:
    // Files that are no moving GIF, read once.
    std::set<std::wstring> m_still;
};

}  // namespace ui
