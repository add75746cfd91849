// The room's video panes end to end under a display: 10002 enters room 8001
// of the demo world, whose users sit on mics 0 and 1 and on the linked mic
// 3; their panes show them, with the frames of the streams they publish
// through the local CDN. The first pane, half wide in 8001, shows whole in
// the next room entered.
#include "ClientFixture.h"
#include "ClientHarness.h"
#include "ClientSteps.h"
#include "av/AppVideo.h"
#include "av/WndVideo.h"
#include "controls/VideoPlayerUI.h"
#include "core/AppContext.h"
#include "frame/MainFrm.h"
#include "frame/WndHall.h"
#include "platform/uikit/ControlUI.h"
#include "platform/uikit/GtkSurface.h"

#include <gtk/gtk.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using namespace clienttest;

// Waits until panes 0, 1 and 3 show their users and have drawn a frame, and
// reports who they show and where.
Step WaitForMicPanes() {
    return [] {
        CAppVideo* video = CAppContext::instance().m_pVideo;
        CWndHall* hall = Hall();
        if (!video || !hall || !hall->isRoomPageShown()) return false;
        std::string shown;
        std::string state;
        // Builds " user/visible/frame" for each pane, for example " 20001/1/1 20002/1/0 -1/0/0",
        // with -1 marking a missing pane.
        for (int index : {0, 1, 3}) {
            CWndVideo* pane = video->pane(index);
            state += " " + std::to_string(pane ? pane->getUserId() : -1) + "/" +
                     std::to_string(pane && pane->IsWindowVisible()) + "/" +
                     std::to_string(pane && pane->videoPlayer() && pane->videoPlayer()->drawn().frame);
        }
        // The static lives for the whole process, across calls and across tests, so a repeated
        // state is reported only once.
        static std::string last;
        if (state != last) Report("state" + state);
        last = state;
        for (int index : {0, 1, 3}) {
            CWndVideo* pane = video->pane(index);
            // Any of the three panes lacking a user, visibility, a player or a drawn frame keeps
            // the step waiting.
            if (!pane || pane->getUserId() == 0 || !pane->IsWindowVisible() || !pane->videoPlayer() ||
                !pane->videoPlayer()->drawn().frame)
                return false;
            const ui::Rect rc = pane->GetWindowRect();
            // Each pane adds " index:user@left,top,width", for example " 0:20001@...", which the
            // first test searches for.
            shown += " " + std::to_string(index) + ":" + std::to_string(pane->getUserId()) + "@" +
                     std::to_string(rc.left) + "," + std::to_string(rc.top) + "," + std::to_string(rc.GetWidth());
        }
        Report("panes" + shown);
        // pane(0) and pane(3) are non-null here because the loop above returned otherwise.
        const ui::Rect first = video->pane(0)->GetWindowRect();
        const ui::Rect linked = video->pane(3)->GetWindowRect();
        // Pane 3 starting at pane 0's right edge, at the same top and with the same width, means
        // it fills the other half of the first mic area.
        if (linked.left == first.right && linked.top == first.top && linked.GetWidth() == first.GetWidth())
            Report("pane 3 shares the first area");
        return true;
    };
}

// The width the display gave the pane's area inside the hall, or -1.
int ShownWidth(CWndHall& hall, CWndVideo& pane) {
    auto* surface = dynamic_cast<ui::GtkSurface*>(hall.GetSurface());
    if (!surface) return -1;
    const ui::Rect at = pane.GetWindowRect();
    int width = -1;
    // The overlay's children are compared by position: the visible child whose top-left corner
    // matches the pane's origin gives the width. If several match, the last one wins.
    GList* children = gtk_container_get_children(GTK_CONTAINER(surface->GetOverlay()));
    for (GList* item = children; item; item = item->next) {
        auto* child = static_cast<GtkWidget*>(item->data);
        int x = 0;
        int y = 0;
        if (gtk_widget_get_visible(child) &&
            gtk_widget_translate_coordinates(child, surface->GetOverlay(), 0, 0, &x, &y) && x == at.left && y == at.top)
            width = gtk_widget_get_allocated_width(child);
    }
    // Frees only the list; the widgets themselves are not released.
    g_list_free(children);
    return width;
}

// Reports the first pane's width, its area's on the display and its picture's
// once it shows its user's frames in the room of that number.
Step ReportFirstPane(int room) {
    return [room] {
        CAppVideo* video = CAppContext::instance().m_pVideo;
        CWndHall* hall = Hall();
        ui::CControlUI* id = hall ? hall->GetPaintManager().FindControl(L"label_room_id") : nullptr;
        CWndVideo* pane = video ? video->pane(0) : nullptr;
        if (!id || id->GetText() != L"ID:" + std::to_wstring(room) || !pane || pane->getUserId() == 0 ||
            !pane->IsWindowVisible() || !pane->videoPlayer() || !pane->videoPlayer()->drawn().frame)
            return false;
        const int width = pane->GetWindowRect().GetWidth();
        const int shown = ShownWidth(*hall, *pane);
        const int picture = pane->videoPlayer()->GetPos().GetWidth();
        // Keeps waiting until the display's allocation has caught up with the pane's own width.
        if (shown != width) return false;
        Report("room " + std::to_string(room) + " first pane " + std::to_string(width) + " shown " +
               std::to_string(shown) + " picture " + std::to_string(picture));
        return true;
    };
}

// Reports `line` once panes 0, 1 and 3 all show a picture (`shown`) or all
// are back at their default picture.
Step ReportMicPanesPictures(bool shown, std::string line) {
    return [shown, line] {
        CAppVideo* video = CAppContext::instance().m_pVideo;
        if (!video) return false;
        for (int index : {0, 1, 3}) {
            CWndVideo* pane = video->pane(index);
            // drawn().frame is compared with the bool, so with shown false the step waits until no
            // pane has a frame.
            if (!pane || !pane->videoPlayer() || pane->videoPlayer()->drawn().frame != shown) return false;
        }
        Report(line);
        return true;
    };
}

class ClientVideo : public ClientWindowTest {};

TEST_F(ClientVideo, TheRoomsMicUsersShowInTheirPanesWithFrames) {
    // Without the CDN the panes would have no streams to show.
    if (!cdn::CdnServer::available()) GTEST_SKIP() << "nginx with its RTMP module is not installed (scripts/deps.sh)";
    const ChildResult result = run(HallSession(L"10002", L"demo456", {ClickRoomCard(8001), WaitForMicPanes()}));

    ASSERT_TRUE(result.exited) << "the client did not end; it reported:\n" << Shown(result);
    EXPECT_EQ(result.exitCode, 0) << Shown(result);
    EXPECT_TRUE(result.saw("pane 3 shares the first area")) << Shown(result);
    bool seated = false;
    // A single "panes" line must hold all three seat-and-user pairs together.
    for (const std::string& line : result.report)
        seated = seated || (line.find(" 0:20001@") != std::string::npos &&
                            line.find(" 1:20002@") != std::string::npos && line.find(" 3:20003@") != std::string::npos);
    EXPECT_TRUE(seated) << Shown(result);
    // The CDN carried each of them: pushed by the demo users, played by the client.
    ASSERT_NE(services().cdn(), nullptr);
    std::ifstream log(services().cdn()->server().errorLog());
    // The whole error log is read into one string; each user must appear both as published and as
    // played.
    const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    for (const char* user : {"20001", "20002", "20003"}) {
        EXPECT_NE(text.find(std::string("publish: name='") + user + "'"), std::string::npos) << user;
        EXPECT_NE(text.find(std::string("play: name='") + user + "'"), std::string::npos) << user;
    }
}

TEST_F(ClientVideo, StoppingTheCdnStopsThePanesPicturesAndStartingItAgainBringsThemBack) {
    if (!cdn::CdnServer::available()) GTEST_SKIP() << "nginx with its RTMP module is not installed (scripts/deps.sh)";
    // launch rather than run, so the test can stop and restart the CDN while the client keeps
    // running its steps.
    const auto child =
        launch(HallSession(L"10002", L"demo456",
                           {ClickRoomCard(8001), WaitForMicPanes(), ReportMicPanesPictures(false, "panes at default"),
                            ReportMicPanesPictures(true, "pictures again")}));
    // The "panes " line comes from WaitForMicPanes and means frames were drawn before the CDN
    // stops.
    const auto shown = child->waitForLine("panes ", std::chrono::seconds(60));
    ASSERT_TRUE(shown) << Shown(child->wait(std::chrono::seconds(0)));
    ASSERT_NE(services().cdn(), nullptr);
    // Without streams, ReportMicPanesPictures(false, ...) can succeed: the panes drop back to
    // their default picture.
    services().cdn()->server().stop();
    const auto dark = child->waitForLine("panes at default", std::chrono::seconds(30));
    ASSERT_TRUE(dark) << Shown(child->wait(std::chrono::seconds(0)));
    // Restarting lets the last step see frames again; the child is then given 60 seconds to
    // finish.
    services().cdn()->server().start();
    const ChildResult result = child->wait(std::chrono::seconds(60));

    ASSERT_TRUE(result.exited) << "the client did not end; it reported:\n" << Shown(result);
    EXPECT_EQ(result.exitCode, 0) << Shown(result);
    EXPECT_TRUE(result.saw("pictures again")) << Shown(result);
}

// 8003's first pane is a whole mic area; 8001's is half of one.
TEST_F(ClientVideo, TheFirstPaneHalfWideInOneRoomShowsWholeInTheNext) {
    const ChildResult result = run(HallSession(L"10001", L"demo123",
                                               {ClickRoomCard(8001), WaitForMicPanes(), ReportFirstPane(8001),
                                                ClickInHall(L"btn_room_close"), ClickInExitWindow(L"btn_exit_room"),
                                                WaitForHallView(), ClickRoomCard(8003), ReportFirstPane(8003)}),
                                   std::chrono::seconds(90));

    ASSERT_TRUE(result.exited) << "the client did not end; it reported:\n" << Shown(result);
    int halfWidth = 0;
    int wholeWidth = 0;
    for (const std::string& line : result.report) {
        int width = 0;
        int shown = 0;
        int picture = 0;
        // sscanf returns 3 only when all three numbers were read; if several lines match, the last
        // one wins.
        if (std::sscanf(line.c_str(), "room 8001 first pane %d shown %d picture %d", &width, &shown, &picture) == 3)
            halfWidth = width;
        if (std::sscanf(line.c_str(), "room 8003 first pane %d shown %d picture %d", &width, &shown, &picture) == 3) {
            wholeWidth = width;
            // In 8003 the picture fills the whole pane.
            EXPECT_EQ(picture, width) << Shown(result);
        }
    }
    EXPECT_GT(halfWidth, 0) << Shown(result);
    // Both widths must have been reported, and the one in 8003 must be the larger.
    EXPECT_GT(wholeWidth, halfWidth) << Shown(result);
}

}  // namespace
