// An eight-bar audio level meter drawn from a stream's spectrum: the bars
// grow from the bottom, striped every second row, one pixel apart, green,
// then yellow, then red with height, and each keeps a peak line that never
// drops. UI thread only.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/uikit/LabelUI.h"

namespace ui {

class CAudioPlayerUI : public CLabelUI {
public:
    static constexpr size_t kSpectrumLength = 64;
    static constexpr int kMaxWidth = 400;
    static constexpr int kMaxHeight = 300;
    // The palette entry of the peak line.
    static constexpr uint8_t kPeakIndex = 129;

    CAudioPlayerUI();
    ~CAudioPlayerUI() override;

    std::wstring GetClass() const override { return L"AudioPlayerUI"; }
    void* GetInterface(std::wstring_view name) override;
    void SetPos(Rect rc, bool needInvalidate = true) override;
    void DoPaint(cairo_t* cr, const Rect& paint) override;

    // Exactly kSpectrumLength values, else ignored. Bar i shows values[i].
    void setSpectrum(std::vector<float> values);
    void showLevels(bool show);
    bool levelsShown() const { return m_show; }

    // The meter's pixels (ARGB, premultiplied), top row first, for tests.
    uint32_t levelPixel(int x, int yFromTop) const;
    int bitmapWidth() const { return m_bitmapWidth; }
    int bitmapHeight() const { return m_bitmapHeight; }
    uint32_t paletteEntry(int index) const { return m_palette[index]; }
    int lastLevel(int bar) const { return m_lastLevels[bar]; }
    int peakRow(int bar) const { return m_peakRows[bar]; }

    // The bar's level for a spectrum value: trunc((v + 300) x 4); 0 for a
    // value that is not a number or whose level is past an int.
    static int levelOf(float value);

private:
    void buildColorRamp(int height);
    // Index image (row 0 the bottom one) through the palette into the
    // meter's pixels.
    void fillBitmap(const std::vector<uint8_t>& indices, int width, int height);
    void paintLevels(cairo_t* cr);

    cairo_surface_t* m_bitmap = nullptr;
    int m_bitmapWidth = 0;
    int m_bitmapHeight = 0;
    std::array<uint32_t, 256> m_palette{};
    std::array<int, 8> m_peakRows{};
    std::array<int, 8> m_lastLevels{};
    bool m_show = false;
};

}  // namespace ui
