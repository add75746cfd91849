// A label that also draws a row of nine digit cells from a strip picture of
// ten glyphs (the digits 0 to 9, side by side, of equal width).
#pragma once

#include <array>

#include "platform/uikit/LabelUI.h"

namespace ui {

class CLEDLabelUI : public CLabelUI {
public:
    ~CLEDLabelUI() override;
    std::wstring GetClass() const override { return L"LEDLabelUI"; }
    void* GetInterface(std::wstring_view name) override;
    // Ignores every event.
    void DoEvent(TEventUI& event) override;
    void SetAttribute(const std::wstring& name, const std::wstring& value) override;
    void DoPaint(cairo_t* cr, const Rect& paint) override;

    // The strip's path, relative to the kit's resource path.
    void setLedImage(const std::wstring& path);
    const std::wstring& getLedImage() const { return m_ledImage; }
    void paintDigits(cairo_t* cr);

private:
    std::wstring m_ledImage;
    cairo_surface_t* m_ledStrip = nullptr;
    std::array<int, 9> m_digits{};
};

}  // namespace ui
