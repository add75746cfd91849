// The pane window: its switches (own and other users), the close button,
// menu commands, the enlarged window's size steps, and what it shows.
#include "av/WndVideo.h"

#include <gtest/gtest.h>

#include "av/WndVideoMini.h"
#include "av/tests/VideoFixture.h"
#include "client/pc_client/controls/AudioPlayerUI.h"
#include "client/pc_client/controls/VideoPlayerUI.h"
#include "platform/uikit/tests/TestWindow.h"

namespace avtest {
namespace {

// Records the text instead of putting it on the system clipboard.
class ClipboardPane : public CWndVideo {
public:
    using CWndVideo::CWndVideo;
    std::vector<std::string> copied;

protected:
    // Receives the text as an ANSI byte string. Both the user id and the name pass through here.
    void putClipboardText(const std::string& ansi) override { copied.push_back(ansi); }
};

// The static_cast does not check the type, so only names of option controls are valid.
ui::COptionUI* Switch(CWndVideo& pane, const wchar_t* name) {
    return static_cast<ui::COptionUI*>(pane.GetPaintManager().FindControl(name));
}

TEST_F(VideoTest, SwitchesOfTheOwnPaneMuteTheCaptureAndTellTheRoom) {
    CAppVideo& video = panes();
    // Own user, mic status 1, position 0: the pane lands at index 0.
    video.openMicWindow(seat(10002, 1, 0));
    CWndVideo& pane = *video.pane(0);
    model->clear();
    // Selecting the audio switch mutes the microphone, then the published audio. Selecting video
    // stops the preview, then mutes the published video.
    Switch(pane, L"btn_open_audio")->Selected(true);
    Switch(pane, L"btn_open_video")->Selected(true);
    EXPECT_EQ(model->calls(), (std::vector<std::string>{"muteMicrophone(1)", "mutePublishStreamAudio(1)", "stopPreview",
                                                        "mutePublishStreamVideo(1)"}));
    model->clear();
    // Deselecting video reverses those steps, starting the preview before unmuting.
    Switch(pane, L"btn_open_video")->Selected(false);
    EXPECT_EQ(model->calls(), (std::vector<std::string>{"startPreview", "mutePublishStreamVideo(0)"}));
    // Each own switch change is also sent to the room, with status 1 to close and 0 to open. One
    // request goes per change.
    EXPECT_EQ(sendMsg.sent, (std::vector<std::string>{"audio(8001,10002,10002,1)", "video(8001,10002,10002,1)",
                                                      "video(8001,10002,10002,0)"}));
    EXPECT_TRUE(pane.audioPlayer()->levelsShown()) << "the meter's show flag is the switch's";
}

TEST_F(VideoTest, SwitchesOfAnotherUsersPaneMuteOnlyHereAndTheRoomsStateMutesThem) {
    CAppVideo& video = panes();
    // Another user at position 1 gets pane 1.
    video.openMicWindow(seat(20001, 1, 1));
    CWndVideo& pane = *video.pane(1);
    model->clear();
    // For someone else, the switches mute only local playback of his stream, keyed by his id, and
    // nothing is sent.
    Switch(pane, L"btn_open_audio")->Selected(true);
    Switch(pane, L"btn_open_video")->Selected(true);
    EXPECT_EQ(model->calls(),
              (std::vector<std::string>{"mutePlayStreamAudio(20001,1)", "mutePlayStreamVideo(20001,1)"}));
    EXPECT_TRUE(sendMsg.sent.empty());

    // The room says he closed his microphone: his switch shows it and locks.
    model->clear();
    // The room's state for this pane's user selects the switch and disables it. It also mutes
    // local playback.
    pane.muteUserAudio(20001, true);
    EXPECT_TRUE(Switch(pane, L"btn_open_audio")->IsSelected());
    EXPECT_FALSE(Switch(pane, L"btn_open_audio")->IsEnabled());
    pane.muteUserAudio(20001, false);
    EXPECT_TRUE(Switch(pane, L"btn_open_audio")->IsEnabled());
    // Ids that are not this pane's user, whether another user or the own user, change nothing
    // here.
    pane.muteUserAudio(20002, true);
    pane.muteUserAudio(10002, true);
    EXPECT_EQ(model->calls(),
              (std::vector<std::string>{"mutePlayStreamAudio(20001,1)", "mutePlayStreamAudio(20001,0)"}));
    EXPECT_TRUE(sendMsg.sent.empty()) << "the room's own state is not sent back";
}

TEST_F(VideoTest, CloseButtonOfAGridPane) {
    CAppVideo& video = panes();
    // The test expects grid users in panes 6 and 7, in the order they are opened.
    video.openGridWindow(seat(20002, 2, 0));
    video.openGridWindow(seat(10002, 3, 0));
    video.openMicWindow(seat(20001, 1, 0));
    model->clear();
    // Closing another user's grid pane stops his stream and frees the pane, which then shows user
    // 0.
    video.pane(6)->closeVideo();
    EXPECT_EQ(model->calls(), (std::vector<std::string>{"stopPlayingStream(20002)"}));
    EXPECT_EQ(video.pane(6)->getUserId(), 0);
    // Closing one's own grid pane does not free it. It asks the hall to leave the mic and keeps
    // the user.
    video.pane(7)->closeVideo();
    EXPECT_EQ(hall.asked, (std::vector<std::string>{"applyMicQueue(3,1,0)"})) << "asks to leave his own mic";
    EXPECT_EQ(video.pane(7)->getUserId(), 10002);
    // A pane opened on a public mic ignores closeVideo.
    video.pane(0)->closeVideo();
    EXPECT_EQ(video.pane(0)->getUserId(), 20001) << "a public mic's pane has no close";
}

TEST_F(VideoTest, MenuCommandsOfThePane) {
    ClipboardPane pane(context);
    pane.setHallWindow(&hall);
    ASSERT_TRUE(pane.Create(hall, L"", ui::WS_CHILD | ui::WS_VISIBLE, 0, 0, 0, 248, 208));
    // Mic status 7 at position 3.
    auto user = seat(20006, 7, 3);
    user->setUserName(L"小红");
    pane.setUserId(20006);
    // Each case maps a menu item to the requests it should send to the hall. Items that send
    // nothing expect an empty list.
    const struct {
        const wchar_t* item;
        std::vector<std::string> asked;
    } cases[] = {
        {L"_menu_location_user", {"row(20006)"}},
        {L"_menu_pub_down_mic", {"forceMicUpQueued(6,1,20006)"}},
        {L"_menu_pri_down_mic", {"forceMicUpQueued(2,1,20006)"}},
        {L"_menu_pri_upper_mic", {"forceMicUp(2,20006,0)"}},
        {L"_menu_invite_pri_mic", {"applyMicQueue(6,0,20006)"}},
        {L"_menu_open_user_info", {}},
        {L"_menu_unknown", {}},
    };
    // hall.tips is not cleared inside the loop, so the check after it counts tips across every
    // case.
    for (const auto& c : cases) {
        hall.asked.clear();
        pane.onMenuCommand(c.item);
        EXPECT_EQ(hall.asked, c.asked) << win::WideToUtf8(c.item);
    }
    // Across the whole table, exactly one item ends in the permission tip.
    EXPECT_EQ(hall.tips, std::vector<std::wstring>{L"对不起，您的权限不够！"});
    user->setMicStatus(1);
    hall.asked.clear();
    // The first argument follows the user's mic status: 6 while the status was 7, and 1 now that
    // it is 1.
    pane.onMenuCommand(L"_menu_pub_down_mic");
    EXPECT_EQ(hall.asked, std::vector<std::string>{"forceMicUpQueued(1,1,20006)"});

    pane.onMenuCommand(L"_menu_copy_user_id");
    pane.onMenuCommand(L"_menu_copy_user_name");
    EXPECT_EQ(pane.copied, (std::vector<std::string>{"20006", "小红"}));
    // Once the user has left the room, commands for him send nothing.
    room->removeUser(20006);
    hall.asked.clear();
    pane.onMenuCommand(L"_menu_location_user");
    EXPECT_TRUE(hall.asked.empty()) << "a user no longer in the room";
}

TEST_F(VideoTest, ClicksOnThePictureChooseTheUserAndDragGridPanes) {
    CAppVideo& video = panes();
    video.openGridWindow(seat(20002, 2, 0));
    CWndVideo& pane = *video.pane(6);
    pane.GetPaintManager().UpdateLayout();
    const ui::Rect picture = pane.videoPlayer()->GetPos();
    // Needs more than 30 px, so points 10 px inside the top and the bottom both fall on the
    // picture.
    ASSERT_GT(picture.GetHeight(), 30);
    bool handled = false;
    // Near the bottom is the tool bar's strip. A press there chooses no one and is not handled.
    pane.onLButtonDown({20, picture.bottom - 10}, handled);
    EXPECT_TRUE(hall.asked.empty()) << "the tool bar's strip";
    EXPECT_FALSE(handled);
    // Higher up, the press makes the user the chat and gift target and finds his row.
    pane.onLButtonDown({20, picture.top + 10}, handled);
    EXPECT_EQ(hall.asked, (std::vector<std::string>{"chat(20002)", "gift(20002)", "row(20002)"}));
    EXPECT_TRUE(handled) << "a grid pane starts a drag";
    auto* surface = dynamic_cast<ui::OffscreenSurface*>(pane.GetSurface());
    ASSERT_NE(surface, nullptr);
    // The drag the grid pane starts is recorded once on the offscreen surface.
    EXPECT_EQ(surface->GetMoveDrags().size(), 1u);
}

TEST_F(VideoTest, EnlargedWindowTakesTheFramesAndGrowsInSteps) {
    CAppVideo& video = panes();
    video.openMicWindow(seat(7, 1, 0));
    CWndVideo& pane = *video.pane(0);
    CWndVideoMini* mini = pane.miniWindow();
    ASSERT_NE(mini, nullptr);
    EXPECT_FALSE(mini->IsWindowVisible());
    pane.toggleMiniWindow();
    EXPECT_TRUE(mini->IsWindowVisible());
    std::vector<uint8_t> pixels(64 * 48 * 4, 0x40);
    // While the enlarged window is shown, frames go to it and not to the pane.
    pane.setVideoFrame(pixels.data(), pixels.size(), 64, 48);
    EXPECT_FALSE(pane.videoPlayer()->drawn().frame);
    EXPECT_TRUE(mini->videoPlayer()->drawn().frame);
    std::vector<float> loud(64, 0.0f);
    // Sixty-four zero values: the test expects a first level of 1200, and the enlarged window
    // mirrors it.
    pane.setAudioSpectrum(loud);
    EXPECT_EQ(pane.audioPlayer()->lastLevel(0), 1200);
    EXPECT_EQ(mini->audioPlayer()->lastLevel(0), 1200) << "the enlarged window's meter follows";

    // Each step adds 120 to the width and 90 to the height. Step 4, at 800x642, is the largest.
    const ui::Size sizes[] = {{320, 282}, {440, 372}, {560, 462}, {680, 552}, {800, 642}};
    const ui::Rect start = mini->GetWindowRect();
    EXPECT_EQ((ui::Size{start.GetWidth(), start.GetHeight()}), sizes[0]);
    // Five enlargements. The fifth stays at step 4 and only the left edge is checked.
    for (int step = 1; step <= 5; ++step) {
        mini->enlargeVideo();
        const ui::Rect rc = mini->GetWindowRect();
        EXPECT_EQ((ui::Size{rc.GetWidth(), rc.GetHeight()}), sizes[std::min(step, 4)]) << step;
        EXPECT_EQ(rc.left, start.left) << "position kept";
    }
    // Four narrowings bring step 4 back to 0 while the window stays open.
    for (int step = 3; step >= 0; --step) mini->narrowVideo();
    EXPECT_EQ(mini->sizeStep(), 0);
    EXPECT_TRUE(mini->IsWindowVisible());
    mini->narrowVideo();
    EXPECT_FALSE(mini->IsWindowVisible()) << "narrowing at step 0 closes it";
    EXPECT_FALSE(pane.isMiniWindow());
    // Once it is closed, frames are drawn in the pane again.
    pane.setVideoFrame(pixels.data(), pixels.size(), 64, 48);
    EXPECT_TRUE(pane.videoPlayer()->drawn().frame);
}

// A stream that stops sending pictures (its publisher left, the CDN went)
// while its sound level still comes every 100 ms: after three seconds of
// them the pane shows its default again, and the next picture is drawn.
TEST_F(VideoTest, APaneWhosePicturesStopGoesBackToItsDefault) {
    CAppVideo& video = panes();
    video.openMicWindow(seat(7, 1, 0));
    CWndVideo& pane = *video.pane(0);
    std::vector<uint8_t> pixels(64 * 48 * 4, 0x40);
    // A level of -300 everywhere, so the meter has nothing to show.
    const std::vector<float> quiet(64, -300.0f);
    pane.setVideoFrame(pixels.data(), pixels.size(), 64, 48);
    // Sixty spectra with a frame every twentieth, so there are never thirty spectra in a row
    // without a picture.
    for (int spectrum = 1; spectrum <= 60; ++spectrum) {
        pane.setAudioSpectrum(quiet);
        if (spectrum % 20 == 0) pane.setVideoFrame(pixels.data(), pixels.size(), 64, 48);
    }
    EXPECT_TRUE(pane.videoPlayer()->drawn().frame) << "pictures kept coming";
    // A fresh frame restarts the count. After 29 spectra the picture stays, and the thirtieth, 3 s
    // at 100 ms each, clears it.
    pane.setVideoFrame(pixels.data(), pixels.size(), 64, 48);
    for (int spectrum = 0; spectrum < 29; ++spectrum) pane.setAudioSpectrum(quiet);
    EXPECT_TRUE(pane.videoPlayer()->drawn().frame);
    pane.setAudioSpectrum(quiet);
    EXPECT_FALSE(pane.videoPlayer()->drawn().frame);
    // The next frame after the reset is drawn at once.
    pane.setVideoFrame(pixels.data(), pixels.size(), 64, 48);
    EXPECT_TRUE(pane.videoPlayer()->drawn().frame);
}

// Leaving the room frees every pane; a free pane holds no picture, neither
// in itself nor in its enlarged window.
TEST_F(VideoTest, AFreedPaneKeepsNoPicture) {
    CAppVideo& video = panes();
    video.openMicWindow(seat(7, 1, 0));
    video.openMicWindow(seat(8, 1, 1));
    CWndVideo& shown = *video.pane(0);
    CWndVideo& enlarged = *video.pane(1);
    // The second pane's frames now go to its enlarged window, so both kinds of holder have a
    // picture.
    enlarged.toggleMiniWindow();
    std::vector<uint8_t> pixels(64 * 48 * 4, 0x40);
    shown.setVideoFrame(pixels.data(), pixels.size(), 64, 48);
    enlarged.setVideoFrame(pixels.data(), pixels.size(), 64, 48);
    ASSERT_TRUE(shown.videoPlayer()->drawn().frame);
    ASSERT_TRUE(enlarged.miniWindow()->videoPlayer()->drawn().frame);
    // Freeing the panes drops the picture in the pane and in its enlarged window.
    video.hideAll();
    EXPECT_FALSE(shown.videoPlayer()->drawn().frame);
    EXPECT_FALSE(enlarged.miniWindow()->videoPlayer()->drawn().frame);
}

TEST_F(VideoTest, NameBadgeAndSwitchesShowTheUser) {
    CAppVideo& video = panes();
    // audioClosed is true and videoClosed is false, which sets the two switch states checked
    // below.
    auto user = seat(20001, 1, 0, true, false);
    user->setUserName(L"小明abc");
    user->setLevelColor(L"FF0000");
    video.openMicWindow(user);
    CWndVideo& pane = *video.pane(0);
    auto* name = static_cast<ui::CLabelUI*>(pane.GetPaintManager().FindControl(L"video_user_name"));
    EXPECT_EQ(name->GetText(), L"小明abc");
    // Two Chinese characters count 2 each, plus 3 Latin letters, gives 7 units of 8 px = 56.
    EXPECT_EQ(name->GetFixedWidth(), 7 * 8) << "two bytes a Chinese character";
    // Six hex digits RRGGBB are read with full alpha added: FF0000 becomes 0xFFFF0000.
    EXPECT_EQ(name->GetTextColor(), 0xFFFF0000u);
    EXPECT_TRUE(Switch(pane, L"btn_open_audio")->IsSelected());
    EXPECT_FALSE(Switch(pane, L"btn_open_video")->IsSelected());
    EXPECT_TRUE(pane.audioPlayer()->levelsShown());

    user->setLevelColor(L"red");
    pane.setUser(user);
    EXPECT_EQ(name->GetTextColor(), 0u) << "a colour that is not hexadecimal: the default";
    ui::CControlUI* badge = pane.GetPaintManager().FindControl(L"video_user_level");
    // The badge image for this level is one the test expects not to load.
    user->setUserLevel(987654);
    pane.setUser(user);
    EXPECT_FALSE(badge->IsVisible()) << "a badge that does not load is hidden";
}

// Idle panes run no timer: the tool bar follows the pointer from a move over
// the pane until the pointer has left the picture.
TEST_F(VideoTest, TheToolBarFollowsThePointerFromAMoveUntilItLeaves) {
    CAppVideo& video = panes();
    // All 15 panes exist from the start, and none tracks the pointer while idle.
    for (int i = 0; i < 15; ++i) {
        ASSERT_NE(video.pane(i), nullptr);
        EXPECT_FALSE(video.pane(i)->isTrackingTools()) << i;
    }
    video.openMicWindow(seat(20001, 1, 0));
    CWndVideo& pane = *video.pane(0);
    ASSERT_TRUE(pane.IsWindowVisible());
    pane.GetPaintManager().UpdateLayout();
    ui::CControlUI* tools = pane.GetPaintManager().FindControl(L"show_video_tools");
    ASSERT_NE(tools, nullptr);
    const ui::Rect picture = pane.videoPlayer()->GetPos();
    const ui::Point inside{(picture.left + picture.right) / 2, (picture.top + picture.bottom) / 2};
    // One pixel past the picture's bottom-right corner, so outside it.
    const ui::Point outside{picture.right + 1, picture.bottom + 1};
    // Sends the tool timer's tick directly, so the test controls when it fires.
    auto tick = [&pane] { pane.SendMessage(ui::WM_TIMER, CWndVideo::TIMER_VIDEO_TOOLS); };

    // A move outside the picture neither shows the tool bar nor starts tracking.
    pane.SendMessage(ui::WM_MOUSEMOVE, 0, ui::MAKELPARAM(outside.x, outside.y));
    tick();
    EXPECT_FALSE(tools->IsVisible());
    EXPECT_FALSE(pane.isTrackingTools());

    // A move over the picture shows the bar at once and starts tracking, without waiting for a
    // tick.
    pane.SendMessage(ui::WM_MOUSEMOVE, 0, ui::MAKELPARAM(inside.x, inside.y));
    EXPECT_TRUE(tools->IsVisible());
    EXPECT_TRUE(pane.isTrackingTools());
    tick();
    EXPECT_TRUE(tools->IsVisible());
    EXPECT_TRUE(pane.isTrackingTools()) << "the pointer is still over the picture";

    // Leaving hides the bar at once. Tracking stops at the next tick.
    pane.SendMessage(ui::WM_MOUSEMOVE, 0, ui::MAKELPARAM(outside.x, outside.y));
    EXPECT_FALSE(tools->IsVisible());
    tick();
    EXPECT_FALSE(pane.isTrackingTools());
}

}  // namespace
}  // namespace avtest
