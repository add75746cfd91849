// The kit's strip skin ("imgframe", also "imglist"): one picture cut into
// equal states side by side (or stacked, when vertical), drawn with corner
// margins that keep their size and a stretched or tiled middle.
#pragma once

#include "platform/sui/Image.h"
#include "platform/sui/ImageDraw.h"
#include "platform/sui/Skin.h"

namespace sui {

class SSkinImgFrame : public ISkinObj {
public:
    static constexpr int kMaxStates = 1024;

    const wchar_t* GetObjectClass() const override { return L"imgframe"; }
    bool IsClass(const std::wstring& name) const override;
    HRESULT SetAttribute(const std::wstring& name, const std::wstring& value, AttrMode mode) override;

    CSize GetSkinSize() const override;
    // A skin without a picture has no states.
    int GetStates() const override { return m_image ? m_states : 0; }
    void Draw(cairo_t* cr, const CRect& rc, int state, int alpha) override;

    void SetImage(ImagePtr image) { m_image = std::move(image); }
    const ImagePtr& GetImage() const { return m_image; }

protected:
    ImagePtr m_image;
    int m_states = 1;
    bool m_vertical = false;
    bool m_tile = false;
    Margins m_margins;
};

}  // namespace sui
