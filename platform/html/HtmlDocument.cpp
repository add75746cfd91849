/*
 * Wraps one litehtml document that is built on the shared default-style context and drawn through
 * a CairoContainer, and answers questions about it. Link and element lookups test points against
 * the placements set by the last layout. The text is rebuilt on each call by a tree walk that
 * collects leaf texts with their boxes and line breaks, so runs, text and hit tests reflect the
 * last layout call.
 */
#include "platform/html/HtmlDocument.h"

#include "platform/html/DefaultStyle.h"
#include "platform/html/LineBreaks.h"

namespace html {
namespace {

// An inline element may span several line boxes, each relative to its parent, so each box is
// shifted by the parent's placement. Any other element gives one box: its placement widened by
// padding and border.
std::vector<litehtml::position> boxesOf(const litehtml::element::ptr& el) {
    std::vector<litehtml::position> boxes;
    if (el->get_display() == litehtml::display_inline) {
        el->get_inline_boxes(boxes);
        // Inline boxes are placed in the parent's content frame.
        litehtml::position origin = el->parent() ? el->parent()->get_placement() : litehtml::position();
        for (auto& box : boxes) {
            box.x += origin.x;
            box.y += origin.y;
        }
    } else {
        litehtml::position box = el->get_placement();
        box += el->get_paddings();
        box += el->get_borders();
        boxes.push_back(box);
    }
    return boxes;
}

std::string lower(std::string s) {
    litehtml::lcase(s);
    return s;
}

bool endsLine(const std::vector<TextRun>& runs) { return runs.empty() || runs.back().text == "\n"; }

// Walks depth-first in document order. A hidden subtree gives nothing, a break gives one line
// break, and a leaf gives its text and box; a block ends with a line break unless one is already
// last. For <p>a</p><p>b</p> the runs are a, line break, b, line break. Cells of a table row run
// together, and the row ends the line.
void collectRuns(const litehtml::element::ptr& el, std::vector<TextRun>& runs) {
    if (el->get_display() == litehtml::display_none) return;
    if (el->is_break()) {
        runs.push_back({"\n", {}, 0});
        return;
    }
    if (el->get_children_count() == 0) {
        TextRun run;
        el->get_text(run.text);
        // Blanks at the start of a line are not drawn (those between blocks of the
        // markup's layout, mostly).
        const bool blank = run.text.find_first_not_of(" \t\r\n") == std::string::npos;
        if (run.text.empty() || (blank && endsLine(runs))) return;
        run.box = el->get_placement();
        run.font = el->get_font();
        runs.push_back(std::move(run));
        return;
    }
    for (size_t i = 0; i < el->get_children_count(); ++i) collectRuns(el->get_child(static_cast<int>(i)), runs);
    auto display = el->get_display();
    bool block = display != litehtml::display_inline && display != litehtml::display_inline_block &&
                 display != litehtml::display_inline_text && display != litehtml::display_table_cell;
    if (block && !endsLine(runs)) runs.push_back({"\n", {}, 0});
}

}  // namespace

std::unique_ptr<HtmlDocument> HtmlDocument::create(const std::string& html, CairoContainer& container,
                                                   litehtml::css* userStyles) {
    auto document = litehtml::document::createFromUTF8(html.c_str(), &container, &sharedContext(), userStyles);
    if (!document || !document->root()) return nullptr;
    return std::unique_ptr<HtmlDocument>(new HtmlDocument(std::move(document)));
}

int HtmlDocument::layout(int width) { return document_->render(std::max(1, width)); }

void HtmlDocument::draw(cairo_t* cr, int x, int y, const litehtml::position& clip) const {
    document_->draw(reinterpret_cast<litehtml::uint_ptr>(cr), x, y, &clip);
}

// The first anchor in document order that has an href and a box containing the point wins.
std::string HtmlDocument::linkAt(int x, int y) const {
    for (const auto& anchor : document_->root()->select_all("a")) {
        const char* href = anchor->get_attr("href");
        if (!href) continue;
        for (const auto& box : boxesOf(anchor))
            if (box.is_point_inside(x, y)) return href;
    }
    return {};
}

HitResult HtmlDocument::elementAt(int x, int y) const {
    HitResult hit;
    auto el = document_->root()->get_element_by_point(x, y, x, y);
    // Walks outward from the innermost element. Text nodes without a tag and kept-together
    // wrappers are passed over; the first named element gives the tag, and the first anchor with
    // an href ends the walk.
    for (; el; el = el->parent()) {
        std::string tag = el->get_tagName() ? lower(el->get_tagName()) : std::string();
        if (tag.empty() || tag == kKeptTogetherTag) continue;
        if (!hit.found) {
            hit.found = true;
            hit.tag = tag;
        }
        if (tag == "a" && el->get_attr("href")) {
            hit.isLink = true;
            hit.href = el->get_attr("href");
            break;
        }
    }
    // When no ancestor is a link, the anchors' own boxes are tested too; a hit there with no
    // element found reports the tag a.
    if (!hit.isLink) {
        std::string href = linkAt(x, y);
        if (!href.empty()) {
            hit.found = true;
            hit.isLink = true;
            hit.href = href;
            if (hit.tag.empty()) hit.tag = "a";
        }
    }
    return hit;
}

std::string HtmlDocument::text() const {
    std::string out;
    for (const TextRun& run : runs()) out += run.text;
    while (!out.empty() && out.back() == '\n') out.pop_back();
    return out;
}

std::vector<TextRun> HtmlDocument::runs() const {
    std::vector<TextRun> runs;
    collectRuns(document_->root(), runs);
    return runs;
}

std::vector<std::string> HtmlDocument::attributes(const std::string& selector, const std::string& attribute) const {
    std::vector<std::string> values;
    for (const auto& el : document_->root()->select_all(selector)) {
        if (const char* value = el->get_attr(attribute.c_str())) values.emplace_back(value);
    }
    return values;
}

}  // namespace html
