// Skins: named pictures drawn into a rectangle by state, with an alpha.
#pragma once

#include <cairo.h>

#include <memory>

#include "platform/sui/Object.h"

namespace sui {

class ISkinObj : public SObject {
public:
    int GetObjectType() const override { return kTypeSkin; }
    virtual CSize GetSkinSize() const = 0;
    virtual int GetStates() const = 0;
    // Draws state `state` into `rc` with `alpha` (0 to 255).
    virtual void Draw(cairo_t* cr, const CRect& rc, int state, int alpha) = 0;
};

using ISkinObjPtr = std::shared_ptr<ISkinObj>;

}  // namespace sui
