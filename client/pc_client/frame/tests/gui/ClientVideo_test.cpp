// The room's video panes end to end under a display: 10002 enters room 8001
// of the demo world, whose users sit on mics 0 and 1 and on the linked mic
// 3; their panes show them, with the frames of the streams they publish
// through the local CDN.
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

#include <gtest/gtest.h>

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
        for (int index : {0, 1, 3}) {
            CWndVideo* pane = video->pane(index);
            state += " " + std::to_string(pane ? pane->getUserId() : -1) + "/" +
                     std::to_string(pane && pane->IsWindowVisible()) + "/" +
                     std::to_string(pane && pane->videoPlayer() && pane->videoPlayer()->drawn().frame);
        }
        static std::string last;
        if (state != last) Report("state" + state);
        last = state;
        for (int index : {0, 1, 3}) {
            CWndVideo* pane = video->pane(index);
            if (!pane || pane->getUserId() == 0 || !pane->IsWindowVisible() || !pane->videoPlayer() ||
                !pane->videoPlayer()->drawn().frame)
                return false;
            const ui::Rect rc = pane->GetWindowRect();
            shown += " " + std::to_string(index) + ":" + std::to_string(pane->getUserId()) + "@" +
                     std::to_string(rc.left) + "," + std::to_string(rc.top) + "," + std::to_string(rc.GetWidth());
        }
        Report("panes" + shown);
        const ui::Rect first = video->pane(0)->GetWindowRect();
        const ui::Rect linked = video->pane(3)->GetWindowRect();
        if (linked.left == first.right && linked.top == first.top && linked.GetWidth() == first.GetWidth())
            Report("pane 3 shares the first area");
        return true;
    };
}

class ClientVideo : public ClientWindowTest {};

TEST_F(ClientVideo, TheRoomsMicUsersShowInTheirPanesWithFrames) {
    if (!cdn::CdnServer::available()) GTEST_SKIP() << "nginx with its RTMP module is not installed (scripts/deps.sh)";
    const ChildResult result = run(HallSession(L"10002", L"demo456", {ClickRoomCard(8001), WaitForMicPanes()}));

    ASSERT_TRUE(result.exited) << "the client did not end; it reported:\n" << Shown(result);
    EXPECT_EQ(result.exitCode, 0) << Shown(result);
    EXPECT_TRUE(result.saw("pane 3 shares the first area")) << Shown(result);
    bool seated = false;
    for (const std::string& line : result.report)
        seated = seated || (line.find(" 0:20001@") != std::string::npos &&
                            line.find(" 1:20002@") != std::string::npos && line.find(" 3:20003@") != std::string::npos);
    EXPECT_TRUE(seated) << Shown(result);
    // The CDN carried each of them: pushed by the demo users, played by the client.
    ASSERT_NE(services().cdn(), nullptr);
    std::ifstream log(services().cdn()->server().errorLog());
    const std::string text((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    for (const char* user : {"20001", "20002", "20003"}) {
        EXPECT_NE(text.find(std::string("publish: name='") + user + "'"), std::string::npos) << user;
        EXPECT_NE(text.find(std::string("play: name='") + user + "'"), std::string::npos) << user;
    }
}

}  // namespace
