// The personal data window under a display: 10001 opens it from the hall's
// head button, writes a new signature and confirms; the web service keeps
// it and the window closes on its answer.
#include "ClientFixture.h"
#include "ClientHarness.h"
#include "ClientSteps.h"

#include "frame/WndHall.h"
#include "platform/uikit/ControlUI.h"
#include "platform/uikit/PaintManagerUI.h"
#include "platform/uikit/WindowImplBase.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace clienttest;

// Class name used to find the personal data window among visible windows.
const wchar_t* const kPersonalClass = L"_PersonalWnd";

// Reports what a control of the personal window shows once it shows it.
Step ReportShown(std::wstring name, std::string label) {
    // Returns false while the window or control is missing or the control's text is still empty.
    // The report therefore carries the value the window filled in, not a blank field.
    return [name, label] {
        ui::WindowImplBase* window = FindVisibleWindow(kPersonalClass);
        ui::CControlUI* control = window ? window->GetPaintManager().FindControl(name) : nullptr;
        if (!control || control->GetText().empty()) return false;
        Report(label + " " + Utf8(control->GetText()));
        return true;
    };
}

class ClientPersonal : public ClientWindowTest {};

TEST_F(ClientPersonal, ANewSignatureIsSavedFromTheHallsHeadButton) {
    const ChildResult result =
        run(HallSession(L"10001", L"demo123",
                        {ClickInHall(L"btn_hall_head"), ReportShown(L"edit_signature", "signature"),
                         ReportShown(L"lab_box_usercity", "city"),
                         [] {
                             // Writes the new signature straight into the edit and then posts the
                             // confirm click. It waits until the edit exists.
                             ui::WindowImplBase* window = FindVisibleWindow(kPersonalClass);
                             ui::CControlUI* signature =
                                 window ? window->GetPaintManager().FindControl(L"edit_signature") : nullptr;
                             if (!signature) return false;
                             signature->SetText(L"今晚八点见");
                             return PostClick(*window, L"btn_confirm");
                         },
                         [] {
                             // Waits for the personal window to disappear after the confirm.
                             if (FindVisibleWindow(kPersonalClass)) return false;
                             Report("personal window closed");
                             return true;
                         }}));

    ASSERT_TRUE(result.exited) << "the client did not end; it reported:\n" << Shown(result);
    EXPECT_TRUE(result.saw("signature 你好，欢迎来玩")) << Shown(result);
    EXPECT_TRUE(result.saw("city 杭州")) << Shown(result);
    EXPECT_TRUE(result.saw("personal window closed")) << Shown(result);
    // The saved request holds the new signature together with the nickname and city, which kept
    // the values the window had shown.
    const auto saved = services().webRequest("_msg_user_info_setting_req");
    ASSERT_TRUE(saved) << Shown(result);
    EXPECT_EQ((*saved)["signature"].asString(), "今晚八点见");
    EXPECT_EQ((*saved)["nickname"].asString(), "小明");
    EXPECT_EQ((*saved)["city"].asString(), "杭州");
}

}  // namespace
