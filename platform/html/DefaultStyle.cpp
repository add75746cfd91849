/*
 * Supplies the style sheet every document starts from and the single litehtml context that holds
 * it parsed. The sheet gives the usual block, list, table and heading layout, and hides elements
 * that would load or run something elsewhere. sharedContext parses the sheet once, on its first
 * call, and hands the same context to every caller after that.
 */
#include "platform/html/DefaultStyle.h"

namespace html {

// Elements that could load or run something elsewhere (scripts, frames, plug-ins, forms'
// submission targets) are not displayed at all: this renderer shows text and pictures only.
const char* defaultStyleSheet() {
    // As the master sheet, these rules come before a document's own style sheets and any user
    // styles given to HtmlDocument::create, so either can override them. br is a block here, and
    // the text runs turn each break into one line break.
    return R"CSS(
html { display: block; }
head, title, meta, link, style, script, noscript, template, base,
iframe, frame, frameset, object, embed, applet, param, audio, video, source, track, canvas, map, area { display: none; }
body { display: block; margin: 8px; }
div, p, address, blockquote, center, dl, dd, dt, fieldset, form, figure, figcaption, header, footer,
section, article, aside, nav, main, hr, ul, ol, li, pre, h1, h2, h3, h4, h5, h6 { display: block; }
p, dl, blockquote, figure, ul, ol { margin-top: 1em; margin-bottom: 1em; }
blockquote, figure { margin-left: 40px; margin-right: 40px; }
dd { margin-left: 40px; }
center { text-align: center; }
h1 { font-size: 2em; margin: 0.67em 0; font-weight: bold; }
h2 { font-size: 1.5em; margin: 0.83em 0; font-weight: bold; }
h3 { font-size: 1.17em; margin: 1em 0; font-weight: bold; }
h4 { margin: 1.33em 0; font-weight: bold; }
h5 { font-size: 0.83em; margin: 1.67em 0; font-weight: bold; }
h6 { font-size: 0.67em; margin: 2.33em 0; font-weight: bold; }
b, strong, th { font-weight: bold; }
i, em, cite, var, dfn, address { font-style: italic; }
u, ins { text-decoration: underline; }
s, strike, del { text-decoration: line-through; }
pre, code, kbd, samp, tt { font-family: monospace; }
pre { white-space: pre; margin: 1em 0; }
small { font-size: smaller; }
big { font-size: larger; }
sub { vertical-align: sub; font-size: smaller; }
sup { vertical-align: super; font-size: smaller; }
nobr { white-space: nowrap; }
hr { border: 1px inset #a0a0a0; margin: 0.5em auto; }
ul, ol { padding-left: 40px; }
ul { list-style-type: disc; }
ol { list-style-type: decimal; }
ul ul, ol ul { list-style-type: circle; margin-top: 0; margin-bottom: 0; }
li { display: list-item; }
a:link { color: #0000ee; text-decoration: underline; cursor: pointer; }
img { display: inline-block; }
br { display: block; }
table { display: table; border-collapse: separate; border-spacing: 2px; }
thead { display: table-header-group; vertical-align: middle; }
tbody { display: table-row-group; vertical-align: middle; }
tfoot { display: table-footer-group; vertical-align: middle; }
tr { display: table-row; vertical-align: inherit; }
td, th { display: table-cell; vertical-align: inherit; padding: 1px; }
th { text-align: center; }
caption { display: table-caption; text-align: center; }
col { display: table-column; }
colgroup { display: table-column-group; }
input, button, select, textarea { display: inline-block; }
)CSS";
}

// A function-local static is initialised once, on the first call, and the language makes that
// first initialisation thread-safe. The comma expression runs the load as part of initialising
// loaded, so the sheet is parsed exactly once however often this is called.
litehtml::context& sharedContext() {
    static litehtml::context context;
    static const bool loaded = (context.load_master_stylesheet(defaultStyleSheet()), true);
    (void)loaded;
    return context;
}

}  // namespace html
