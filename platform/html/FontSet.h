#pragma once

#include <litehtml.h>
#include <pango/pangocairo.h>

#include <memory>
#include <map>
#include <set>
#include <unordered_map>
#include <string>

namespace html {

// The fonts of the documents drawn by one container: pango fonts with fixed font options
// (grey antialiasing, no hinting) so that the same text lays out the same everywhere.
// Families the system lacks, and the generic families, fall back to the default family.
class FontSet {
public:
    explicit FontSet(std::string defaultFamily);
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    const std::string& defaultFamily() const { return defaultFamily_; }

    litehtml::uint_ptr create(const char* faceName, int sizePx, int weight, litehtml::font_style style,
                              unsigned decoration, litehtml::font_metrics* metrics);
    void release(litehtml::uint_ptr font);
    int textWidth(const char* text, litehtml::uint_ptr font);
    void drawText(cairo_t* cr, const char* text, litehtml::uint_ptr font, litehtml::web_color colour,
                  const litehtml::position& pos);

private:
    struct Font;
    std::string familyList(const char* faceName) const;

    std::string defaultFamily_;
    PangoFontMap* fontMap_ = nullptr;
    PangoContext* context_ = nullptr;
    std::set<std::string> knownFamilies_;  // lower case
    struct Metrics {
        int ascent, descent, underlinePosition, underlineThickness, strikePosition, xHeight;
    };
    const Metrics& metricsFor(const std::string& key, PangoFontDescription* description);

    std::map<std::string, Metrics> metricsCache_;
    std::unordered_map<Font*, std::unique_ptr<Font>> fonts_;
};

}  // namespace html
