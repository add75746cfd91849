/*
 * Checks that pages built from hostile markup stay inert, using a LoopbackServer that records
 * every request it receives. The markup points each kind of tag, style rule and script at that
 * server; the tests set the content, paint once, then inspect the recorded request lines. A
 * ChatPane and a default WebPage must send nothing at all. A WebPage with loadRemoteResources
 * fetches the plain picture but never scripts, frames, objects, media or the onerror target. The
 * chat pane's text must keep the markup's visible text but not the script's source.
 */
#include "platform/html/ChatPane.h"
#include "platform/html/WebPage.h"

#include "ChatTestPages.h"
#include "LoopbackServer.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Everything a hostile line or page could try in order to run code or reach a server.
std::string hostileHtml(const LoopbackServer& server) {
    // Each url() call points at the same loopback server, so a request for any of these resources
    // lands in its list, and the path shows which tag or rule asked for it.
    return "<link rel=\"stylesheet\" href=\"" + server.url("/linked.css") +
           "\">"
           "<style>@import url(\"" +
           server.url("/imported.css") +
           "\"); "
           "b { background-image: url(" +
           server.url("/bold.png") +
           "); }</style>"
           "<script src=\"" +
           server.url("/script.js") +
           "\"></script>"
           "<script>document.write('<img src=\"" +
           server.url("/written.png") +
           "\">');</script>"
           "<iframe src=\"" +
           server.url("/frame.html") +
           "\"></iframe>"
           "<frameset><frame src=\"" +
           server.url("/frame2.html") +
           "\"></frameset>"
           "<object data=\"" +
           server.url("/object.swf") +
           "\"></object>"
           "<embed src=\"" +
           server.url("/embed.swf") +
           "\">"
           "<video src=\"" +
           server.url("/video.mp4") + "\" poster=\"" + server.url("/poster.png") +
           "\"></video>"
           "<audio src=\"" +
           server.url("/audio.mp3") +
           "\"></audio>"
           "<input type=\"image\" src=\"" +
           server.url("/input.png") +
           "\">"
           "<img src=\"" +
           server.url("/picture.png") + "\" onerror=\"location='" + server.url("/onerror") +
           "'\">"
           "<img src=\"//127.0.0.1/protocol-relative.png\">"
           "<div style=\"background:url('" +
           server.url("/div.png") +
           "')\" onclick=\"alert(1)\">text</div>"
           "<ul style=\"list-style-image:url(" +
           server.url("/marker.png") +
           ")\"><li>item</li></ul>"
           "<table background=\"" +
           server.url("/table.png") +
           "\"><tr><td>cell</td></tr></table>"
           "<b>bold</b> <a href=\"javascript:alert(1)\">js</a>";
}

// Paints once into a throwaway 300 by 300 surface, so that anything layout or drawing would try to
// load has been tried before the server's list is read.
void paintOnce(const std::function<void(cairo_t*)>& paint) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 300, 300);
    cairo_t* cr = cairo_create(surface);
    paint(cr);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

TEST(Inertness, ChatPaneNeverReachesTheNetworkNorRunsScripts) {
    LoopbackServer server;
    html::ChatPane::Options options;
    options.allowedRoot = TEST_DATA_DIR;
    html::ChatPane pane(options);
    std::string skeleton = chatPageSkeleton();
    // Inserts a stylesheet link just before </HEAD>, so the page itself tries to reach the server,
    // not only the appended line.
    skeleton.insert(skeleton.find("</HEAD>"), "<link rel=\"stylesheet\" href=\"" + server.url("/page.css") + "\">");
    ASSERT_TRUE(pane.setPage(skeleton));
    ASSERT_TRUE(pane.append(hostileHtml(server)));
    // A remote address for the body background is refused by the call itself, which returns false.
    EXPECT_FALSE(pane.setBodyBackground(server.url("/background.png"), true));
    paintOnce([&](cairo_t* cr) { pane.paint(cr, litehtml::position(0, 0, 300, 300)); });

    // requests() copies the list under the server's mutex, so it can be read while the server
    // thread is still running.
    EXPECT_TRUE(server.requests().empty()) << server.requests().front();
    const std::string text = pane.text();
    // The script's source must not show up as text, while the text inside <b> still does.
    EXPECT_EQ(text.find("document.write"), std::string::npos);
    EXPECT_NE(text.find("bold"), std::string::npos);
}

TEST(Inertness, BrowserPageLoadsNoRemoteResourcesUnlessAllowed) {
    LoopbackServer server;
    html::WebPage page;
    ASSERT_TRUE(page.setContent("<html><body>" + hostileHtml(server) + "</body></html>", "about:blank"));
    paintOnce([&](cairo_t* cr) { page.paint(cr, litehtml::position(0, 0, 300, 300)); });
    EXPECT_TRUE(server.requests().empty()) << server.requests().front();
}

TEST(Inertness, AllowedRemotePicturesAreFetchedButScriptsAndFramesStillNot) {
    // Every request gets this body with an image/png type; the test only looks at which paths were
    // requested, not at what the page made of the answers.
    LoopbackServer server("not really a picture", "image/png");
    html::WebPage::Options options;
    options.loadRemoteResources = true;
    html::WebPage page(options);
    ASSERT_TRUE(page.setContent("<html><body>" + hostileHtml(server) + "</body></html>", "about:blank"));
    paintOnce([&](cairo_t* cr) { page.paint(cr, litehtml::position(0, 0, 300, 300)); });

    const auto requests = server.requests();
    EXPECT_FALSE(requests.empty());
    // "/frame" matches both /frame.html and /frame2.html, because each request line is searched
    // for the string anywhere in it.
    for (const char* never : {"/script.js", "/written.png", "/frame", "/object.swf", "/embed.swf", "/video.mp4",
                              "/audio.mp3", "/onerror"}) {
        for (const auto& request : requests) EXPECT_EQ(request.find(never), std::string::npos) << request;
    }
    // At least the plain <img> must have been fetched, so the option does let pictures through.
    bool pictureFetched = false;
    for (const auto& request : requests)
        pictureFetched = pictureFetched || request.find("/picture.png") != std::string::npos;
    EXPECT_TRUE(pictureFetched);
}

}  // namespace
