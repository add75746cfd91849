// The video pane manager: which pane shows whom and where, which streams
// start and stop, and where frames and spectra go.
#include "av/AppVideo.h"

#include <gtest/gtest.h>

#include "av/tests/VideoFixture.h"
#include "client/pc_client/controls/AudioPlayerUI.h"
#include "client/pc_client/controls/VideoPlayerUI.h"

namespace avtest {
namespace {

// The window rectangle of a pane in the room window's client area.
ui::Rect At(CAppVideo& video, int index) { return video.pane(index)->GetWindowRect(); }

// One 32 x 24 frame for a user, as the engine hands it over.
void Feed(CAppVideo& video, int userId, bool local = false) {
    // Static, so the 32 x 24 x 4 = 3072 bytes of 0x80 are built once and every call hands over the
    // same buffer; only the first plane carries data.
    static std::vector<uint8_t> pixels(32 * 24 * 4, 0x80);
    unsigned char* planes[4] = {pixels.data(), nullptr, nullptr, nullptr};
    unsigned int lengths[4] = {unsigned(pixels.size()), 0, 0, 0};
    zego_video_frame_param param;
    param.width = 32;
    param.height = 24;
    // A local frame takes the capture path, which has no user, so userId is not used.
    if (local)
        video.onCapturedVideoData(planes, lengths, param);
    else
        video.onRemoteVideoData(planes, lengths, param, userId);
}

// True once something was drawn into that pane's video player.
bool HasFrame(CAppVideo& video, int index) { return video.pane(index)->videoPlayer()->drawn().frame; }

TEST_F(VideoTest, MicPanesShareTheirAreaWithTheLinkedMic) {
    CAppVideo& video = panes();
    const ui::Rect area2{10, 320, 284, 530};
    // A linked mic at 4 while pane 1 is free: the right half of the second area.
    video.openMicWindow(seat(20003, 7, 4));
    EXPECT_EQ(video.pane(4)->getUserId(), 20003);
    EXPECT_EQ(At(video, 4), (ui::Rect{147, 320, 284, 530}));
    // A public mic at 1 beside him: the left half.
    video.openMicWindow(seat(20001, 1, 1));
    EXPECT_EQ(At(video, 1), (ui::Rect{10, 320, 147, 530}));
    EXPECT_EQ(At(video, 4), (ui::Rect{147, 320, 284, 530}));
    EXPECT_TRUE(video.pane(1)->IsWindowVisible());
    // The linked mic leaves: the public mic fills the area again.
    video.closeMicWindow(room->findUser(20003));
    EXPECT_EQ(video.pane(4)->getUserId(), 0);
    EXPECT_FALSE(video.pane(4)->IsWindowVisible());
    EXPECT_EQ(At(video, 1), area2);
    EXPECT_TRUE(model->called("stopPlayingStream(20003)"));

    // A linked mic joining a shown public mic halves it.
    video.openMicWindow(seat(20005, 7, 4));
    EXPECT_EQ(At(video, 1), (ui::Rect{10, 320, 147, 530}));
    EXPECT_EQ(At(video, 4), (ui::Rect{147, 320, 284, 530}));

    // The room window lays the area out anew.
    video.layoutMicPane(1, {10, 300, 210, 500});
    EXPECT_EQ(At(video, 1), (ui::Rect{10, 300, 110, 500}));
    EXPECT_EQ(At(video, 4), (ui::Rect{110, 300, 210, 500}));
}

TEST_F(VideoTest, PositionsAndStatusesWithoutAPaneGetNone) {
    CAppVideo& video = panes();
    // Status 1 outside positions 0 to 5, status 7 at positions 0, 2 and -3, and statuses 0, 4 and
    // 2 at position 1 all get no mic pane.
    const struct { int status, position; } none[] = {{1, -1}, {1, 6}, {7, 0}, {7, 2}, {7, -3}, {0, 1}, {4, 1}, {2, 1}};
    int id = 30000;
    for (const auto& c : none) {
        video.openMicWindow(seat(++id, c.status, c.position));
        for (int i = 0; i < CAppVideo::kPaneCount; ++i) EXPECT_NE(video.pane(i)->getUserId(), id) << c.status;
    }
    // A user without a pane must not start any stream either.
    EXPECT_TRUE(model->calls().empty());
    EXPECT_EQ(video.findMicWindowByUser(30001), nullptr);
    EXPECT_EQ(video.getMicWindow(6), nullptr);
    EXPECT_EQ(video.getMicWindow(-1), nullptr);
}

TEST_F(VideoTest, GridPanesFillInOrderAndATenthUserGetsNone) {
    CAppVideo& video = panes();
    // Statuses alternate between 2 and 3, so both grid statuses are used.
    for (int i = 0; i < 10; ++i) video.openGridWindow(seat(40000 + i, i % 2 ? 3 : 2, 0));
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(video.pane(6 + i)->getUserId(), 40000 + i);
        EXPECT_EQ(At(video, 6 + i), CAppVideo::gridCell(6 + i));
    }
    // Cells are 248 by 208 and touch. Pane 14, the ninth cell, starts two cells right and two
    // down: 380 + 2 * 248 = 876 and 125 + 2 * 208 = 541.
    EXPECT_EQ(At(video, 6), (ui::Rect{380, 125, 628, 333}));
    EXPECT_EQ(At(video, 14), (ui::Rect{876, 541, 1124, 749}));
    EXPECT_FALSE(model->called("startPlayingStream(40009)"));
    EXPECT_EQ(video.findGridWindowByUser(40009), nullptr) << "no pane shows him: none, not the last pane";
    // The fifth grid user, 40004, sits in pane 6 + 4 = 10.
    EXPECT_EQ(video.findGridWindowByUser(40004), video.pane(10));
    video.closeGridWindow(room->findUser(40004));
    EXPECT_EQ(video.pane(10)->getUserId(), 0);
    EXPECT_TRUE(model->called("stopPlayingStream(40004)"));
}

TEST_F(VideoTest, StreamsStartAndStopWithThePanes) {
    CAppVideo& video = panes();
    room->guests.insert(20009);
    video.openMicWindow(seat(20009, 1, 2));
    EXPECT_EQ(video.pane(2)->getUserId(), 20009) << "a guest gets a pane";
    EXPECT_TRUE(model->calls().empty()) << "but no stream";

    // 10002 is the own user here. Seating him starts the preview and then the publish chain, in
    // exactly this order.
    video.openMicWindow(seat(10002, 1, 0));
    EXPECT_EQ(model->calls(), (std::vector<std::string>{"startPreview", "enableCamera(1)", "muteMicrophone(1)",
                                                        "setLocalVideoCallback", "setCapturedSpectrumCallback",
                                                        "mutePublishStreamAudio(1)", "startPublishToCdn(10002)"}));
    model->clear();
    video.openGridWindow(seat(20002, 2, 0));
    EXPECT_EQ(model->calls(), (std::vector<std::string>{"setRemoteVideoCallback", "setRemoteSpectrumCallback",
                                                        "startPlayingStream(20002)"}));
    model->clear();
    // Leaving the room stops what the panes showed, the own camera included.
    video.hideAll();
    auto calls = model->calls();
    // Only presence is checked, not order. The guest 20009 is expected to be stopped too, though
    // no stream was started for him.
    for (const char* call : {"stopPreview", "enableCamera(0)", "stopPublishingStream", "stopPlayingStream(20002)",
                             "stopPlayingStream(20009)"})
        EXPECT_NE(std::find(calls.begin(), calls.end(), call), calls.end()) << call;
    for (int i = 0; i < CAppVideo::kPaneCount; ++i) {
        EXPECT_EQ(video.pane(i)->getUserId(), 0);
        EXPECT_FALSE(video.pane(i)->IsWindowVisible());
    }
}

TEST_F(VideoTest, FramesAndSpectraReachOnlyThePaneShowingTheirUser) {
    CAppVideo& video = panes();
    video.openMicWindow(seat(7, 1, 0));
    video.openMicWindow(seat(9, 1, 1));
    video.openGridWindow(seat(11, 3, 0));
    video.openMicWindow(seat(10002, 1, 2));
    // Users 12 and 13 are seated but get no pane (status 0, position 6). With the unknown 99,
    // their frames must land nowhere.
    seat(12, 0, 0);
    seat(13, 1, 6);

    for (int id : {7, 9, 11, 12, 13, 99}) Feed(video, id);
    EXPECT_TRUE(HasFrame(video, 0));
    EXPECT_TRUE(HasFrame(video, 1));
    EXPECT_TRUE(HasFrame(video, 6));
    Feed(video, 0, true);
    EXPECT_TRUE(HasFrame(video, 2)) << "the own preview";
    for (int i : {3, 4, 5, 7, 8}) EXPECT_FALSE(HasFrame(video, i)) << i;

    // A user who moved to another seat without his pane following: dropped.
    room->findUser(9)->setMicOrders(4);
    video.pane(1)->showVideo(true);
    Feed(video, 9);
    EXPECT_FALSE(HasFrame(video, 4));
    EXPECT_FALSE(HasFrame(video, 1));
    // Restored, so the spectrum below reaches pane 1.
    room->findUser(9)->setMicOrders(1);

    std::vector<float> loud(64, 0.0f);
    // Spectra are keyed by the user id as text. "x" is no id and 12 has no pane, so only panes 0
    // and 1 change; an all-zero spectrum shows as level 1200.
    video.onRemoteAudioData({{"7", loud}, {"x", loud}, {"9", loud}, {"12", loud}});
    EXPECT_EQ(video.pane(0)->audioPlayer()->lastLevel(0), 1200);
    EXPECT_EQ(video.pane(1)->audioPlayer()->lastLevel(0), 1200);
    video.onCapturedAudioData(loud);
    EXPECT_EQ(video.pane(2)->audioPlayer()->lastLevel(0), 1200);

    // Behind the hall page nothing is drawn.
    hall.roomPage = false;
    video.pane(0)->showVideo(true);
    Feed(video, 7);
    EXPECT_FALSE(HasFrame(video, 0));
    std::vector<float> quiet(64, -250.0f);
    video.onRemoteAudioData({{"7", quiet}});
    EXPECT_EQ(video.pane(0)->audioPlayer()->lastLevel(0), 1200);
}

TEST_F(VideoTest, FramesAfterThePaneWindowsAreGoneAreDropped) {
    CAppVideo& video = panes();
    video.openMicWindow(seat(7, 1, 0));
    hall.Close();
    while (g_main_context_pending(nullptr)) g_main_context_iteration(nullptr, FALSE);
    EXPECT_FALSE(video.pane(0)->GetHWND());
    // Taken after the windows are gone, so any later change would come from the feed below.
    const int level = video.pane(0)->audioPlayer()->lastLevel(0);
    Feed(video, 7);
    video.onRemoteAudioData({{"7", std::vector<float>(64, 0.0f)}});
    EXPECT_FALSE(HasFrame(video, 0));
    EXPECT_EQ(video.pane(0)->audioPlayer()->lastLevel(0), level);
    // Guards the equality above: had the spectrum been applied, the level would read 1200.
    EXPECT_NE(level, 1200) << "the spectrum fed would have shown";
}

TEST_F(VideoTest, SwitchStatesReachTheMicPanesOnly) {
    CAppVideo& video = panes();
    video.openMicWindow(seat(20001, 1, 0));
    video.openGridWindow(seat(20002, 2, 0));
    model->clear();
    room->findUser(20001)->setOpenAudio(true);
    // Only the mic user's changes reach the model. Grid user 20002's audio change below yields no
    // call.
    video.setUserAudioState(room->findUser(20001));
    room->findUser(20001)->setOpenVideo(true);
    video.setUserVideoState(room->findUser(20001));
    room->findUser(20002)->setOpenAudio(true);
    video.setUserAudioState(room->findUser(20002));
    EXPECT_EQ(model->calls(),
              (std::vector<std::string>{"mutePlayStreamAudio(20001,1)", "mutePlayStreamVideo(20001,1)"}));
}

TEST_F(VideoTest, SavedSettingsApplyWhenTheRoomWindowAttaches) {
    CAppVideo video(context);
    video.attachHall(&hall);
    auto calls = model->calls();
    // Attaching the room window applies four saved settings in order. The volume values are not
    // fixed, so only those two call names are checked.
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].rfind("setCaptureVolume(", 0), 0u);
    EXPECT_EQ(calls[1].rfind("setAllPlayStreamVolume(", 0), 0u);
    EXPECT_EQ(calls[2], "useAudioDevice(1,default-1)");
    EXPECT_EQ(calls[3], "useVideoDevice(camera-default)");
}

}  // namespace
}  // namespace avtest
