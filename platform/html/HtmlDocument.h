#pragma once

#include "platform/html/CairoContainer.h"
#include "platform/html/TextRuns.h"

#include <litehtml.h>

#include <memory>
#include <string>
#include <vector>

namespace html {

// What lies under a point of a document.
struct HitResult {
    bool found = false;
    std::string tag;  // lower-case tag name of the innermost element there
    bool isLink = false;
    std::string href;  // the address of the link there, as written in the document
};

// One parsed and laid-out HTML document. Coordinates are the document's own, in pixels,
// with (0, 0) at its top-left corner.
class HtmlDocument {
public:
    // userStyles: rules applied after the document's own style sheets (may be null).
    static std::unique_ptr<HtmlDocument> create(const std::string& html, CairoContainer& container,
                                                litehtml::css* userStyles = nullptr);

    int layout(int width);  // returns the width the content needs
    int height() const { return document_->height(); }
    int width() const { return document_->width(); }

    // Draws with the document's origin at (x, y) of cr; clip is in cr's coordinates.
    void draw(cairo_t* cr, int x, int y, const litehtml::position& clip) const;

    std::string linkAt(int x, int y) const;
    HitResult elementAt(int x, int y) const;
    // The text: the runs' text joined, without the line breaks at its end.
    std::string text() const;
    // The text's pieces where the last layout put them.
    std::vector<TextRun> runs() const;
    // The values of an attribute on the elements a selector finds, in document order.
    std::vector<std::string> attributes(const std::string& selector, const std::string& attribute) const;

    litehtml::document::ptr raw() const { return document_; }

private:
    explicit HtmlDocument(litehtml::document::ptr document) : document_(std::move(document)) {}
    litehtml::document::ptr document_;
};

}  // namespace html
