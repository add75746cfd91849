// Fifteen panes fed at 30 fps from a frame thread while the UI thread moves,
// hides, re-seats and finally destroys them. Meant for the sanitizer builds:
// it checks that nothing races, leaks or touches a pane after its window.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "av/tests/VideoFixture.h"

namespace avtest {
namespace {

TEST_F(VideoTest, FifteenPanesFedWhileTheWindowMovesHidesAndCloses) {
    CAppVideo& video = panes();
    std::vector<int> users;
    // Three public mics at positions 0 to 2, three linked mics at 3 to 5, and nine grid users, one
    // for each of the 15 panes.
    for (int i = 0; i < 3; ++i) users.push_back(seat(50000 + i, 1, i)->getUserId());
    for (int i = 3; i < 6; ++i) users.push_back(seat(50000 + i, 7, i)->getUserId());
    for (int i = 6; i < 15; ++i) users.push_back(seat(50000 + i, 2, 0)->getUserId());
    for (int i = 0; i < 6; ++i) video.openMicWindow(room->findUser(users[i]));
    for (int i = 6; i < 15; ++i) video.openGridWindow(room->findUser(users[i]));

    std::atomic<bool> stop{false};
    std::atomic<int> rounds{0};
    // Feeds every user a 320 x 240 frame about every 33 ms until stop, and counts rounds. It
    // reaches the manager by reference.
    std::thread frames([&] {
        std::vector<uint8_t> pixels(320 * 240 * 4, 0x55);
        unsigned char* planes[4] = {pixels.data()};
        unsigned int lengths[4] = {unsigned(pixels.size())};
        zego_video_frame_param param;
        param.width = 320;
        param.height = 240;
        while (!stop.load()) {
            for (int id : users) video.onRemoteVideoData(planes, lengths, param, id);
            ++rounds;
            std::this_thread::sleep_for(std::chrono::milliseconds(33));
        }
    });

    // Runs the main loop's pending work, including window destruction after Close.
    auto pump = [] {
        while (g_main_context_pending(nullptr)) g_main_context_iteration(nullptr, FALSE);
    };
    std::vector<float> spectrum(64, -100.0f);
    for (int step = 0; step < 30; ++step) {
        for (int area = 0; area < 3; ++area)
            video.layoutMicPane(area, {10 + step, 100 + area * 220, 284 + step, 310 + area * 220});
        video.showActive(step % 2 == 0);
        // On every third step the room page is away.
        hall.roomPage = step % 3 != 0;
        video.pane(step % 15)->toggleMiniWindow();
        std::unordered_map<std::string, std::vector<float>> spectra;
        for (int id : users) spectra[std::to_string(id)] = spectrum;
        video.onRemoteAudioData(spectra);
        // At step 10, every pane is emptied and seated again while frames keep coming.
        if (step == 10) {
            video.hideAll();
            for (int i = 0; i < 6; ++i) video.openMicWindow(room->findUser(users[i]));
            for (int i = 6; i < 15; ++i) video.openGridWindow(room->findUser(users[i]));
        }
        // Painting the room window offscreen draws the panes while the frame thread writes to
        // them.
        cairo_surface_t* image = static_cast<ui::OffscreenSurface*>(hall.GetSurface())->Render();
        ASSERT_NE(image, nullptr);
        pump();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The room window goes while frames still come.
    hall.Close();
    pump();
    EXPECT_FALSE(video.pane(0)->GetHWND());
    const int before = rounds.load();
    while (rounds.load() < before + 3) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    stop = true;
    // The thread is joined before the fixture and the manager it uses go away.
    frames.join();
    pump();
}

}  // namespace
}  // namespace avtest
