#pragma once

#include "platform/html/AnimatedPictures.h"
#include "platform/html/FontSet.h"
#include "platform/html/ImageDecoder.h"
#include "platform/html/ResourcePolicy.h"

#include <litehtml.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace html {

// litehtml's view of the outside world for documents drawn with cairo and pango: fonts,
// text, pictures, backgrounds, borders, clipping and the style sheets a page links.
// Pictures and style sheets are read only through the resource policy. The drawing
// handle litehtml passes around is the cairo_t* given to HtmlDocument::draw.
class CairoContainer : public litehtml::document_container {
public:
    CairoContainer(FontSet& fonts, const ResourcePolicy& policy);
    virtual ~CairoContainer() = default;

    void setBaseUrl(const std::string& url) { baseUrl_ = url; }
    const std::string& baseUrl() const { return baseUrl_; }
    void setClientSize(int width, int height);
    void setDefaultFontSize(int px) { defaultFontSize_ = px; }
    const std::string& caption() const { return caption_; }

    // A decoded picture by its resolved URL (null when it is refused or unreadable).
    cairo_surface_t* image(const std::string& url);
    void dropImages() {
        images_.clear();
        localFiles_.clear();
    }
    // Moving pictures are drawn with their frame at `nowMs` (null: as still pictures).
    void setAnimation(AnimatedPictures* pictures, uint64_t nowMs) {
        animated_ = pictures;
        nowMs_ = nowMs;
    }
    // Where moving pictures were drawn since the last clear, in the drawing's coordinates.
    const std::vector<litehtml::position>& animatedBoxes() const { return animatedBoxes_; }
    void clearAnimatedBoxes() { animatedBoxes_.clear(); }

    litehtml::uint_ptr create_font(const litehtml::tchar_t* faceName, int size, int weight, litehtml::font_style italic,
                                   unsigned int decoration, litehtml::font_metrics* fm) override;
    void delete_font(litehtml::uint_ptr hFont) override;
    int text_width(const litehtml::tchar_t* text, litehtml::uint_ptr hFont) override;
    void draw_text(litehtml::uint_ptr hdc, const litehtml::tchar_t* text, litehtml::uint_ptr hFont,
                   litehtml::web_color color, const litehtml::position& pos) override;
    int pt_to_px(int pt) const override;
    int get_default_font_size() const override;
    const litehtml::tchar_t* get_default_font_name() const override;
    void draw_list_marker(litehtml::uint_ptr hdc, const litehtml::list_marker& marker) override;
    void load_image(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, bool redraw_on_ready) override;
    void get_image_size(const litehtml::tchar_t* src, const litehtml::tchar_t* baseurl, litehtml::size& sz) override;
    void draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) override;
    void draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders, const litehtml::position& draw_pos,
                      bool root) override;
    void set_caption(const litehtml::tchar_t* caption) override;
    void set_base_url(const litehtml::tchar_t* base_url) override;
    void link(const std::shared_ptr<litehtml::document>& doc, const litehtml::element::ptr& el) override;
    void on_anchor_click(const litehtml::tchar_t* url, const litehtml::element::ptr& el) override;
    void set_cursor(const litehtml::tchar_t* cursor) override;
    void transform_text(litehtml::tstring& text, litehtml::text_transform tt) override;
    void import_css(litehtml::tstring& text, const litehtml::tstring& url, litehtml::tstring& baseurl) override;
    void set_clip(const litehtml::position& pos, const litehtml::border_radiuses& bdr_radius, bool valid_x,
                  bool valid_y) override;
    void del_clip() override;
    void get_client_rect(litehtml::position& client) const override;
    std::shared_ptr<litehtml::element> create_element(const litehtml::tchar_t* tag_name,
                                                      const litehtml::string_map& attributes,
                                                      const std::shared_ptr<litehtml::document>& doc) override;
    void get_media_features(litehtml::media_features& media) const override;
    void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override;

private:
    std::string resolve(const char* src, const char* baseurl) const;
    // The moving picture's frame to draw for a resolved URL, or null.
    cairo_surface_t* animatedFrame(const std::string& url);
    void applyClips(cairo_t* cr) const;

    FontSet& fonts_;
    const ResourcePolicy& policy_;
    std::string baseUrl_;
    std::string caption_;
    int clientWidth_ = 0;
    int clientHeight_ = 0;
    int defaultFontSize_ = 16;
    std::unordered_map<std::string, Surface> images_;
    // The checked local file of each picture's URL, for its moving frames.
    std::unordered_map<std::string, std::optional<std::filesystem::path>> localFiles_;
    std::vector<litehtml::position> clips_;
    AnimatedPictures* animated_ = nullptr;
    uint64_t nowMs_ = 0;
    std::vector<litehtml::position> animatedBoxes_;
};

}  // namespace html
