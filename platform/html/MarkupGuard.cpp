#include "platform/html/MarkupGuard.h"

#include <gumbo.h>

#include <cstring>
#include <utility>
#include <vector>

namespace html {
namespace {

bool startsTable(const GumboElement& element)
{
    if (element.tag == GUMBO_TAG_TABLE)
        return true;
    // A table made with style counts as well.
    GumboAttribute* style = gumbo_get_attribute(&element.attributes, "style");
    return style && std::strstr(style->value, "table") != nullptr;
}

bool withinLimits(const GumboNode* root, const MarkupLimits& limits)
{
    struct Visit {
        const GumboNode* node;
        int depth;
        int tableDepth;
    };
    std::vector<Visit> pending{{root, 0, 0}};
    while (!pending.empty()) {
        Visit visit = pending.back();
        pending.pop_back();
        if (visit.depth > limits.maxDepth || visit.tableDepth > limits.maxTableDepth)
            return false;
        if (visit.node->type != GUMBO_NODE_ELEMENT && visit.node->type != GUMBO_NODE_TEMPLATE)
            continue;
        const GumboElement& element = visit.node->v.element;
        int tableDepth = visit.tableDepth + (startsTable(element) ? 1 : 0);
        for (unsigned i = 0; i < element.children.length; ++i)
            pending.push_back({static_cast<const GumboNode*>(element.children.data[i]), visit.depth + 1, tableDepth});
    }
    return true;
}

void appendEscaped(std::string& out, const char* text)
{
    for (; *text; ++text) {
        switch (*text) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        default: out += *text;
        }
    }
}

std::string escapedText(const GumboNode* root)
{
    std::string out;
    std::vector<const GumboNode*> pending{root};
    while (!pending.empty()) {
        const GumboNode* node = pending.back();
        pending.pop_back();
        if (node->type == GUMBO_NODE_TEXT || node->type == GUMBO_NODE_WHITESPACE || node->type == GUMBO_NODE_CDATA) {
            appendEscaped(out, node->v.text.text);
            continue;
        }
        if (node->type != GUMBO_NODE_ELEMENT && node->type != GUMBO_NODE_TEMPLATE)
            continue;
        const GumboElement& element = node->v.element;
        if (element.tag == GUMBO_TAG_SCRIPT || element.tag == GUMBO_TAG_STYLE)
            continue;
        for (unsigned i = element.children.length; i-- > 0;)
            pending.push_back(static_cast<const GumboNode*>(element.children.data[i]));
    }
    return out;
}

}  // namespace

std::string guardMarkup(const std::string& markup, const MarkupLimits& limits)
{
    GumboOptions options = kGumboDefaultOptions;
    options.max_errors = limits.maxParseErrors;
    GumboOutput* output = gumbo_parse_with_options(&options, markup.data(), markup.size());
    if (!output)
        return {};
    bool acceptable = markup.size() <= limits.maxBytes &&
                      static_cast<int>(output->errors.length) < limits.maxParseErrors &&
                      withinLimits(output->root, limits);
    std::string result = acceptable ? markup : escapedText(output->root);
    gumbo_destroy_output(&options, output);
    return result;
}

}  // namespace html
