// Giving a layered window (WS_EX_LAYERED) its pixels: the window shows them
// as they are, alpha included, instead of painting itself.
#pragma once

#include <cairo.h>

#include <cstdint>

#include "platform/uikit/UIBase.h"
#include "platform/uikit/WindowMessages.h"

namespace ui {

enum : uint8_t {
    AC_SRC_OVER = 0x00,
    // The source's own alpha shows (premultiplied ARGB).
    AC_SRC_ALPHA = 0x01,
};

enum : uint32_t {
    ULW_ALPHA = 0x00000002,
};

enum : uint32_t {
    // The key colour's pixels are transparent.
    LWA_COLORKEY = 0x00000001,
};

struct BLENDFUNCTION {
    uint8_t BlendOp = AC_SRC_OVER;
    uint8_t BlendFlags = 0;
    // Scales every pixel's alpha (255: as it is).
    uint8_t SourceConstantAlpha = 255;
    // AC_SRC_ALPHA: the only format the kit's layered windows take.
    uint8_t AlphaFormat = AC_SRC_ALPHA;
};

// Places the layered window at `dst` on the screen with the size `size` and
// shows the `size` pixels of `source` (an ARGB32 image) from `sourcePt`,
// blended by `blend`; parts outside the source stay transparent. False,
// changing nothing, for a handle that is not a live layered window, a source
// that is not an ARGB32 image, an empty size, or a blend or flags other than
// source-over with per-pixel alpha and ULW_ALPHA.
bool UpdateLayeredWindow(HWND hwnd, Point dst, Size size, cairo_surface_t* source, Point sourcePt,
                         const BLENDFUNCTION& blend, uint32_t flags);

// A layered window that paints itself, its pixels of the key colour
// (0x00RRGGBB; with LWA_COLORKEY) transparent; `alpha` is not used. False,
// changing nothing, for a handle that is not a live layered window or flags
// other than LWA_COLORKEY.
bool SetLayeredWindowAttributes(HWND hwnd, uint32_t key, uint8_t alpha, uint32_t flags);

}  // namespace ui
