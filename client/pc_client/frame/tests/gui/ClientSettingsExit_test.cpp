// The sound and video settings under a display, then the end of the program
// as the real one ends: through its exit handlers and static destructors,
// where a thread still running would end the process with an abort.
#include "ClientFixture.h"
#include "ClientHarness.h"
#include "ClientSteps.h"

#include "frame/WndHall.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace clienttest;

Step WaitForAnyRoomPage() {
    return [] {
        CWndHall* hall = Hall();
        if (!hall || !hall->isRoomPageShown()) return false;
        Report("room page");
        return true;
    };
}

// Clicks a control of a shown window; reports once it did.
Step ClickInAndReport(std::wstring className, std::wstring name, std::string report) {
    return [className, name, report] {
        ui::WindowImplBase* window = FindVisibleWindow(className);
        if (!window || !PostClick(*window, name)) return false;
        Report(report);
        return true;
    };
}

Step WaitForGone(std::wstring className, std::string report) {
    return [className, report] {
        if (FindVisibleWindow(className)) return false;
        Report(report);
        return true;
    };
}

class ClientSettingsExit : public ClientWindowTest {};

TEST_F(ClientSettingsExit, AfterBothSettingsWindowsTheProgramEndsWithZero) {
    const std::wstring audio = L"_SettingsAudioWnd";
    const std::wstring video = L"_SettingsVideoWnd";
    const ChildResult result = run(HallSession(L"10002", L"demo456",
                                               {ClickRoomCard(8001), WaitForAnyRoomPage(),
                                                [] {
                                                    CWndHall* hall = Hall();
                                                    return hall && PostClick(*hall, L"btn_audio_setting");
                                                },
                                                ClickInAndReport(audio, L"btn_local_video", "video settings asked"),
                                                ClickInAndReport(video, L"btn_close", "video settings closed"),
                                                WaitForGone(video, "video settings gone"),
                                                ClickInAndReport(audio, L"btn_close", "audio settings closed"),
                                                WaitForGone(audio, "audio settings gone")}),
                                   std::chrono::seconds(60), ChildEnd::ThroughExit);

    ASSERT_TRUE(result.exited) << "the client did not end or was ended by a signal; it reported:\n" << Shown(result);
    EXPECT_EQ(result.exitCode, 0) << Shown(result);
    EXPECT_TRUE(result.saw("video settings gone")) << Shown(result);
    EXPECT_TRUE(result.saw("audio settings gone")) << Shown(result);
}

}  // namespace
