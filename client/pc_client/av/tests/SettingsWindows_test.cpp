// The audio and camera settings windows: input choices, the saved choices,
// the camera preview and what it reports.
#include <gtest/gtest.h>

#include "av/WndSettingsAudio.h"
#include "av/WndSettingsVideo.h"
#include "av/tests/VideoFixture.h"
#include "client/pc_client/controls/VideoPlayerUI.h"
#include "platform/rtc/TestPattern.h"
#include "platform/uikit/OffscreenSurface.h"
#include "platform/uikit/tests/GoldenImage.h"

namespace avtest {
namespace {

// Replaces the program launch with a recorder, so clicking the sound-settings button never starts
// a process and the test can choose whether the launch succeeds.
class QuietAudioSettings : public CWndSettingsAudio {
public:
    using CWndSettingsAudio::CWndSettingsAudio;
    // Each program passed to launch, in call order.
    std::vector<std::wstring> launched;
    // Value that launch returns. Setting it to false drives the window down its failure branch,
    // which shows a tip.
    bool launches = true;

protected:
    bool launch(const std::wstring& program) override {
        launched.push_back(program);
        return launches;
    }
};

// Adds helpers that reach controls by their skin name, so the tests can act on the windows without
// pointer input.
class SettingsTest : public VideoTest {
protected:
    // The static_cast does not check the type, so pass only names of option controls.
    ui::COptionUI* Button(ui::WindowImplBase& window, const wchar_t* name) {
        return static_cast<ui::COptionUI*>(window.GetPaintManager().FindControl(name));
    }
    // Sends the same "click" notification a real press would, straight to the named control.
    void Click(ui::WindowImplBase& window, const wchar_t* name) {
        window.GetPaintManager().SendNotify(window.GetPaintManager().FindControl(name), L"click");
    }
};

TEST_F(SettingsTest, InputButtonsFollowTheDeviceNames) {
    // Each case gives the input devices, whether the mic and mix buttons should be enabled, and
    // the one model call expected from applyAudioSource(0), or null when no call is expected.
    const struct {
        std::vector<_tagDeviceInfo> inputs;
        bool mic, mix;
        const char* chosen;
    } cases[] = {
        {{{"in-1", "Built-in Audio"}, {"in-2", "USB Headset"}}, false, false, nullptr},
        {{{"in-1", "麦克风 (USB)"}, {"in-2", "麦克风 (Realtek)"}}, true, false, "useAudioDevice(0,in-1)"},
        {{{"in-1", "立体声混音 (Realtek)"}, {"in-2", "\xff\xfe 麦克风"}}, false, true, nullptr},
        {{}, false, false, nullptr},
    };
    // Built once and reused for every case, so each case depends only on the inputs it sets and
    // the log it clears.
    QuietAudioSettings window(context, &hall);
    ASSERT_TRUE(window.Create(hall, L"", ui::WS_POPUP));
    for (const auto& c : cases) {
        model->audioInputs = c.inputs;
        // The log is cleared after the inputs change, so the calls checked below belong to this
        // case alone.
        model->clear();
        // Reads the inputs through getAudioDeviceList(0). RecordingModel hands back audioInputs
        // only for type 0.
        window.loadAudioSources();
        EXPECT_EQ(Button(window, L"btn_input_mic")->IsEnabled(), c.mic);
        EXPECT_EQ(Button(window, L"btn_input_mix")->IsEnabled(), c.mix);
        // In the second case this selects the first input, traced as useAudioDevice(0,in-1). In
        // the other cases, including the empty list, the test expects no call at all.
        window.applyAudioSource(0);
        auto calls = model->calls();
        if (c.chosen)
            EXPECT_EQ(calls, std::vector<std::string>{c.chosen});
        else
            EXPECT_TRUE(calls.empty()) << "no matching input: nothing changes";
    }
    // The chosen input is saved and shown selected the next time.
    model->audioInputs = {{"in-7", "麦克风 (USB)"}};
    // The list now holds one input, in-7, so this applies and saves it.
    window.applyAudioSource(0);
    // The saved choice holds both values: loadAudioDevice(true) gives the name and
    // loadAudioDevice(false) gives the id.
    EXPECT_EQ(context.m_pConfig->loadAudioDevice(true), L"麦克风 (USB)");
    EXPECT_EQ(context.m_pConfig->loadAudioDevice(false), L"in-7");
    window.loadAudioSources();
    // On reload the saved name matches the mic input, so its button comes up selected.
    EXPECT_TRUE(Button(window, L"btn_input_mic")->IsSelected());
}

TEST_F(SettingsTest, AudioWindowButtons) {
    QuietAudioSettings window(context, &hall);
    ASSERT_TRUE(window.Create(hall, L"", ui::WS_POPUP));
    window.ShowWindow(true, false);
    // Both the window and its own shown flag are set, so the close check at the end can see both
    // of them cleared.
    window.setShown(true);
    Click(window, L"btn_local_audio");
    EXPECT_EQ(window.launched, std::vector<std::wstring>{CWndSettingsAudio::soundSettingsProgram()});
    EXPECT_TRUE(hall.tips.empty());
    // The second click fails to launch, which puts exactly one tip in hall.tips.
    window.launches = false;
    Click(window, L"btn_local_audio");
    EXPECT_EQ(hall.tips, std::vector<std::wstring>{L"无法打开系统声音设置！"});
    // This button does not launch anything; it asks the hall for personal page 2.
    Click(window, L"btn_windows_audio");
    EXPECT_EQ(hall.asked, std::vector<std::string>{"personal(2)"});

    // The camera window stops the camera as it closes: not while publishing.
    for (int status : {1, 2, 3, 7}) {
        // Tips are cleared each round, so each mic status is checked on its own.
        hall.tips.clear();
        // While the own user has mic status 1, 2, 3 or 7, the camera button is refused with a tip.
        self()->setMicStatus(status);
        Click(window, L"btn_local_video");
        EXPECT_EQ(hall.tips, std::vector<std::wstring>{L"对不起，请放麦后再进行视频源选择"}) << status;
    }
    // Statuses 0 and 4 let the hall open the camera window.
    for (int status : {0, 4}) {
        hall.asked.clear();
        self()->setMicStatus(status);
        Click(window, L"btn_local_video");
        EXPECT_EQ(hall.asked, std::vector<std::string>{"settingsVideo"}) << status;
    }
    // Closing hides the window and clears its flag, but the native window stays alive for reuse.
    Click(window, L"btn_close");
    EXPECT_FALSE(window.IsWindowVisible());
    EXPECT_FALSE(window.isShown());
    EXPECT_TRUE(window.GetHWND()) << "closing only hides it";
}

TEST_F(SettingsTest, CameraWindowPreviewsTheSavedOrFirstCameraAndStopsItAsItGoes) {
    // The third name is one the test expects not to convert. The list therefore shows two cameras,
    // and cam-2 sits at index 1.
    model->videoDevices = {{"cam-1", "Front Camera"}, {"cam-2", "USB 摄像头"}, {"cam-3", "\xc0\xaf"}};
    // Stores the name first and the id second, the same pair that loadVideoDevice(true/false)
    // reads back.
    context.m_pConfig->saveVideoDevice(L"USB 摄像头", L"cam-2");
    {
        // The window lives in its own block, so its destructor runs before the call log is checked
        // after the block.
        CWndSettingsVideo window(context);
        ASSERT_TRUE(window.Create(hall, L"", ui::WS_POPUP));
        // Creating the window already registers it as the local video sink, before any preview is
        // opened.
        EXPECT_TRUE(model->called("setLocalVideoCallback"));
        // Fills the list, selects the saved camera and starts it. Because cameraResult is 0, the
        // status reads kStarted.
        window.openPreview();
        EXPECT_EQ(window.cameras()->GetCount(), 2) << "a name that does not convert is skipped";
        EXPECT_EQ(window.cameras()->GetCurSel(), 1);
        EXPECT_TRUE(model->called("useVideoDevice(cam-2)"));
        EXPECT_EQ(window.statusText(), CWndSettingsVideo::kStarted);
        window.ShowWindow(true, false);
        window.GetPaintManager().UpdateLayout();
        // One 320x240 frame at 4 bytes a pixel is 307200 bytes, all set to 0x20.
        std::vector<uint8_t> pixels(320 * 240 * 4, 0x20);
        // Only the first plane and its length are set; the other three stay null and zero.
        unsigned char* planes[4] = {pixels.data()};
        unsigned int lengths[4] = {unsigned(pixels.size())};
        zego_video_frame_param param;
        param.width = 320;
        param.height = 240;
        // Hands in a frame the way the model's capture callback would.
        window.onCapturedVideoData(planes, lengths, param);
        EXPECT_TRUE(window.preview()->drawn().frame);
        // The log is cleared here, so only the calls made by the destructor remain.
        model->clear();
    }
    // Leaving the window unhooks the sink, stops the preview and switches the camera off, in that
    // order.
    EXPECT_EQ(model->calls(),
              (std::vector<std::string>{"setLocalVideoCallback(null)", "stopPreview", "enableCamera(0)"}));

    // A saved camera that is gone: the first is chosen and saved.
    context.m_pConfig->saveVideoDevice(L"Old Camera", L"cam-0");
    // With -1, useVideoDevice, enableCamera and startPreview all report failure.
    model->cameraResult = -1;
    CWndSettingsVideo window(context);
    ASSERT_TRUE(window.Create(hall, L"", ui::WS_POPUP));
    window.openPreview();
    // cam-0 is not among the devices, so the first camera is selected and its id replaces the
    // saved one.
    EXPECT_EQ(window.cameras()->GetCurSel(), 0);
    EXPECT_EQ(context.m_pConfig->loadVideoDevice(false), L"cam-1");
    EXPECT_EQ(window.statusText(), CWndSettingsVideo::kFailed) << "a camera that did not start says so";
}

TEST_F(SettingsTest, CameraWindowLooksAsDrawnWithItsPreview) {
    model->videoDevices = {{"cam-1", "Front Camera"}, {"cam-2", "USB 摄像头"}};
    CWndSettingsVideo window(context);
    ASSERT_TRUE(window.Create(hall, L"", ui::WS_POPUP));
    window.openPreview();
    window.ShowWindow(true, false);
    window.GetPaintManager().UpdateLayout();
    std::vector<uint8_t> pixels(320 * 240 * 4);
    // Draws a labelled test pattern into the frame. The row stride is 320*4 = 1280 bytes.
    rtc::RenderTestPattern(pixels.data(), 320, 240, 320 * 4, "预览 10001", 7);
    unsigned char* planes[4] = {pixels.data()};
    unsigned int lengths[4] = {unsigned(pixels.size())};
    zego_video_frame_param param;
    param.width = 320;
    param.height = 240;
    window.onCapturedVideoData(planes, lengths, param);
    // The offscreen host chosen in SetUpTestSuite is what makes this cast succeed.
    auto* surface = dynamic_cast<ui::OffscreenSurface*>(window.GetSurface());
    ASSERT_NE(surface, nullptr);
    cairo_surface_t* image = surface->Render();
    ASSERT_NE(image, nullptr);
    // result.pixels counts the pixels that differ from the stored image named settings_video. On a
    // mismatch the message points to the written actual image.
    uitest::GoldenResult result = uitest::CompareWithGolden(image, "settings_video");
    EXPECT_EQ(result.pixels, 0) << "worst difference " << result.worst << ", see " << result.actualPath;
}

}  // namespace
}  // namespace avtest
