// Colours a window paints in place of the ones its layout and pictures
// carry: a look laid over the drawn one (the client's skins move the
// layouts' accent to the chosen skin's colour this way).
#pragma once

#include <cairo.h>

#include <map>

#include "platform/uikit/UIBase.h"

namespace ui {

// From 0xRRGGBB to 0xRRGGBB; the alpha of a painted colour is kept.
using ColorSubstitutes = std::map<Color, Color>;

// What `color` (0xAARRGGBB) paints as.
Color SubstituteColor(const ColorSubstitutes& substitutes, Color color);

// The substitutes that colours painted into `cr` take now; nullptr for none.
const ColorSubstitutes* PaintedSubstitutes(cairo_t* cr);

// Gives `cr` the substitutes for as long as it lives (a paint pass), then
// the ones it had before (a child window drawn into its parent's picture
// keeps its own look).
class ScopedColorSubstitutes {
public:
    ScopedColorSubstitutes(cairo_t* cr, const ColorSubstitutes* substitutes);
    ~ScopedColorSubstitutes();
    ScopedColorSubstitutes(const ScopedColorSubstitutes&) = delete;
    ScopedColorSubstitutes& operator=(const ScopedColorSubstitutes&) = delete;

private:
    cairo_t* m_cr;
    const ColorSubstitutes* m_before;
};

// `image` with its opaque pixels of a substituted colour in the substitute:
// a copy when some pixel changes, else a new reference to `image`.
cairo_surface_t* SubstituteImageColors(cairo_surface_t* image, const ColorSubstitutes& substitutes);

}  // namespace ui
