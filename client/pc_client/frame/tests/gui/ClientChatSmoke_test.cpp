// The room chat end to end under a display: Chinese typed through GTK's key
// and input-method path into the chat input, an emoticon picked through the
// picker, Return sends; the room service receives the font-wrapped content
// with its picture and the line comes back into the user's own panes, while
// a demo user's line goes to the public pane.
#include "ClientFixture.h"
#include "ClientHarness.h"
#include "ClientSteps.h"
#include "chat/AppChatMessage.h"
#include "chat/ChatPanes.h"
#include "controls/HtmlContainerUI.h"
#include "core/AppContext.h"
#include "frame/MainFrm.h"
#include "frame/WndHall.h"
#include "platform/uikit/GtkSurface.h"
#include "platform/uikit/RichEditUI.h"
#include "platform/win/TextCodec.h"

#include <gtk/gtk.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace clienttest;
using namespace std::chrono_literals;

// Bounds both the wait for the ready marker and the wait for the client to end.
constexpr auto kChatSmokeDeadline = 60s;
// Typed one key per character, then looked for in the panes and in the sent request.
const std::wstring kTyped = L"你好世界";
// Chooses the picker button "btn_emotion_send_1"; the test expects it back as "picture 1" in the
// input and as "emotion/1.gif" in the own panes.
constexpr int kEmotionId = 1;
const wchar_t* const kPickerClass = L"_EmotuonWnd";

// Keeps what the renderer appends, by pane, and hands it on to the hall.
class RecordingPanes : public IChatPaneSink {
public:
    // Records first, then forwards to the hall if one is still open, so the panes show the line as
    // usual; `WaitForOwnLine` reads what the pane shows, and that relies on this forwarding.
    void appendChatHtml(const std::wstring& paneName, const std::wstring& html) override {
        lines[paneName].push_back(html);
        if (CWndHall* hall = Hall()) hall->appendChatHtml(paneName, html);
    }
    // Passed straight to the hall; nothing is recorded.
    void flashChatWindow() override {
        if (CWndHall* hall = Hall()) hall->flashChatWindow();
    }
    void sendAutoReply(int userId) override {
        if (CWndHall* hall = Hall()) hall->sendAutoReply(userId);
    }

    std::map<std::wstring, std::vector<std::wstring>> lines;
};

// A function-local static, so every step in the client process shares one recorder and its lines
// outlive each step.
RecordingPanes& Recorder() {
    static RecordingPanes recorder;
    return recorder;
}

// One key pressed and released on the hall's window, as GTK delivers it:
// the key event goes through the window's input method, which commits the
// character.
bool PressKey(CWndHall& hall, guint keyval) {
    // Any missing link from hall to GDK window returns false, so the step is tried again on a
    // later poll.
    auto* surface = dynamic_cast<ui::GtkSurface*>(hall.GetSurface());
    GtkWidget* toplevel = surface ? surface->GetToplevel() : nullptr;
    GdkWindow* window = toplevel ? gtk_widget_get_window(toplevel) : nullptr;
    if (!window) return false;
    GdkSeat* seat = gdk_display_get_default_seat(gdk_window_get_display(window));
    // A press and then a release, each marked as a sent event; the window reference is taken
    // because `gdk_event_free` drops the one the event holds.
    for (GdkEventType type : {GDK_KEY_PRESS, GDK_KEY_RELEASE}) {
        GdkEvent* event = gdk_event_new(type);
        event->key.window = GDK_WINDOW(g_object_ref(window));
        event->key.send_event = TRUE;
        event->key.time = GDK_CURRENT_TIME;
        event->key.keyval = keyval;
        if (seat) gdk_event_set_device(event, gdk_seat_get_keyboard(seat));
        gtk_widget_event(toplevel, event);
        gdk_event_free(event);
        // Sending a key can end with the hall gone, and then nothing further is sent.
        if (!Hall()) return false;
    }
    return true;
}

ui::CRichEditUI* ChatInput(CWndHall& hall) {
    ui::CControlUI* input = hall.GetPaintManager().FindControl(L"btn_rich_send");
    // `GetInterface` yields null when the control is not a rich edit, so callers see null rather
    // than a wrong cast.
    return input ? static_cast<ui::CRichEditUI*>(input->GetInterface(L"RichEdit")) : nullptr;
}

// Done when the hall shows its room page and the id label reads, for room 8001, "ID:8001".
Step WaitForRoomPageOf(int room) {
    return [room] {
        CWndHall* hall = Hall();
        ui::CControlUI* id = hall ? hall->GetPaintManager().FindControl(L"label_room_id") : nullptr;
        return hall && hall->isRoomPageShown() && id && id->GetText() == L"ID:" + std::to_wstring(room);
    };
}

Step RecordPanes() {
    return [] {
        CAppContext& context = CAppContext::instance();
        if (!context.m_pChatMessage) return false;
        // From here on, each line the renderer appends passes through `Recorder()`, and that must
        // be in place before anything is sent.
        context.m_pChatMessage->setPaneSink(&Recorder());
        return true;
    };
}

// Waits until the input is visible, then turns each character into its keyval and presses it. The
// report carries what the input holds, and the test expects "typed 你好世界".
Step TypeChinese() {
    return [] {
        CWndHall* hall = Hall();
        ui::CRichEditUI* input = hall ? ChatInput(*hall) : nullptr;
        if (!input || !input->IsVisible()) return false;
        input->SetFocus();
        for (wchar_t c : kTyped) {
            if (!PressKey(*hall, gdk_unicode_to_keyval(static_cast<guint32>(c)))) return false;
        }
        Report("typed " + Utf8(input->GetText()));
        return true;
    };
}

Step OpenEmoticonPicker() { return ClickInHall(L"btn_show_emotion"); }

// Needs the picker window to be visible before it posts the click on the button for `kEmotionId`.
Step PickEmotion() {
    return [] {
        ui::WindowImplBase* picker = FindVisibleWindow(kPickerClass);
        if (!picker || !PostClick(*picker, L"btn_emotion_send_" + std::to_wstring(kEmotionId))) return false;
        Report("picked");
        return true;
    };
}

// The picker is gone and the emoticon sits behind the text; Return sends.
Step SendWithReturn() {
    return [] {
        CWndHall* hall = Hall();
        ui::CRichEditUI* input = hall ? ChatInput(*hall) : nullptr;
        if (!input || FindVisibleWindow(kPickerClass)) return false;
        // The picked emoticon must be the picture at the input's last position; with no text, or
        // no picture there, the step waits.
        const int length = input->GetTextLength();
        const ui::InlinePicture* picture = length > 0 ? input->GetPictureAt(length - 1) : nullptr;
        if (!picture) return false;
        Report("picture " + std::to_string(picture->emotionId));
        input->SetFocus();
        return PressKey(*hall, GDK_KEY_Return);
    };
}

const char kReadyForDemoLine[] = "ready for a demo line";
const std::wstring kDemoText = L"大家好";

// The first line holding `text` that the pane got; empty while there is none.
std::wstring LineWith(const wchar_t* pane, const std::wstring& text) {
    // `operator[]` adds an empty list for a pane that has had no line yet, so the search simply
    // finds nothing.
    const auto& lines = Recorder().lines[pane];
    auto line = std::find_if(lines.begin(), lines.end(),
                             [&](const std::wstring& html) { return html.find(text) != std::wstring::npos; });
    return line == lines.end() ? std::wstring() : *line;
}

// Reports the first own line each pane got, and what the pane shows.
Step WaitForOwnLine() {
    return [] {
        CWndHall* hall = Hall();
        if (!hall) return false;
        // Both the private pane and the own pane must hold the typed line before anything is
        // reported, so all the reports come from one pass.
        for (const wchar_t* pane : {L"ie_priChat", L"ie_myiChat"}) {
            if (LineWith(pane, kTyped).empty()) return false;
        }
        for (const wchar_t* pane : {L"ie_priChat", L"ie_myiChat"}) {
            auto* shown = static_cast<ui::CHtmlContainerUI*>(
                hall->GetPaintManager().FindControl(pane)->GetInterface(L"HtmlContainer"));
            Report(Utf8(pane) + " line " + Utf8(LineWith(pane, kTyped)));
            // One report line: the pane also shows the room's notices.
            std::wstring text = shown ? shown->getText() : L"";
            std::replace(text.begin(), text.end(), L'\n', L' ');
            Report(Utf8(pane) + " shows " + Utf8(text));
        }
        // The test expects "no": the user's own line must not reach the public pane.
        Report(std::string("ie_pubChat holds own line ") + (LineWith(L"ie_pubChat", kTyped).empty() ? "no" : "yes"));
        // The test waits for this marker before it pushes the demo user's line.
        Report(kReadyForDemoLine);
        return true;
    };
}

// Once the test pushed a demo user's line, reports it from the public pane.
Step WaitForDemoLine() {
    return [] {
        // Waits for the test's `notify()` and for the demo text in the public pane, then reports
        // whether the private pane got it too; "no" is expected.
        if (!Notified() || LineWith(L"ie_pubChat", kDemoText).empty()) return false;
        Report("ie_pubChat line " + Utf8(LineWith(L"ie_pubChat", kDemoText)));
        Report(std::string("ie_priChat holds demo line ") +
               (LineWith(L"ie_priChat", kDemoText).empty() ? "no" : "yes"));
        return true;
    };
}

// Returns the rest of the first report line that starts with `prefix`, or an empty string if there
// is none, so the `find` checks on it fail.
std::string LineOf(const ChildResult& result, const std::string& prefix) {
    for (const std::string& line : result.report) {
        if (line.rfind(prefix, 0) == 0) return line.substr(prefix.size());
    }
    return {};
}

class ClientChatSmoke : public ClientWindowTest {};

TEST_F(ClientChatSmoke, TypedChineseAndAPickedEmoticonGoOutAndComeBackIntoTheOwnPanes) {
    // `launch` rather than `run`, because the test must push a chat line while the client is still
    // running.
    const auto child = launch(
        HallSession(L"10002", L"demo456",
                    {ClickRoomCard(8001), WaitForRoomPageOf(8001), RecordPanes(), TypeChinese(), OpenEmoticonPicker(),
                     PickEmotion(), SendWithReturn(), WaitForOwnLine(), WaitForDemoLine()}));
    const auto ready = child->waitForLine(kReadyForDemoLine, kChatSmokeDeadline);
    ASSERT_TRUE(ready) << Shown(child->wait(0s));
    // Pushes a line from user 20001 into room 8001 with picture {FACE}2; the notify then releases
    // `WaitForDemoLine`.
    ASSERT_TRUE(services().pushChat(
        8001, 20001, "夜莺",
        "<font style=\"font-family:WenQuanYi Micro Hei;font-size:12pt;color:#FF0000\">大家好<img src='{FACE}2.gif'/></font>"));
    child->notify();
    const ChildResult result = child->wait(kChatSmokeDeadline);

    ASSERT_TRUE(result.exited) << "the client did not end; it reported:\n" << Shown(result);
    EXPECT_EQ(result.exitCode, 0) << Shown(result);
    EXPECT_TRUE(result.saw("typed 你好世界")) << Shown(result);
    EXPECT_TRUE(result.saw("picture 1")) << Shown(result);

    const auto request = services().chatRequest();
    ASSERT_TRUE(request) << Shown(result);
    // The sent content must start with the font wrapper and hold the typed text followed directly
    // by the picture tag for emoticon 1; a `toid` of 0 is expected.
    const std::string content = request->data["content"].asString();
    EXPECT_EQ(request->data["roomid"].asInt(), 8001);
    EXPECT_EQ(request->data["toid"].asInt(), 0);
    EXPECT_EQ(content.rfind("<font style=\"", 0), 0u) << content;
    EXPECT_NE(content.find("你好世界<img src='{FACE}1.gif'/>"), std::string::npos) << content;

    // In both own panes, the {FACE} placeholder must be replaced by a path ending in
    // "emotion/1.gif'", and the pane must show the typed text.
    for (const std::string pane : {"ie_priChat", "ie_myiChat"}) {
        const std::string line = LineOf(result, pane + " line ");
        EXPECT_NE(line.find("你好世界"), std::string::npos) << pane << ": " << line;
        EXPECT_NE(line.find("emotion/1.gif'"), std::string::npos) << pane << ": " << line;
        EXPECT_EQ(line.find("{FACE}"), std::string::npos) << pane << ": " << line;
        EXPECT_NE(LineOf(result, pane + " shows ").find("你好世界"), std::string::npos) << Shown(result);
    }
    EXPECT_TRUE(result.saw("ie_pubChat holds own line no")) << Shown(result);

    // The public pane must hold the demo user's name, text and picture 2, and the private pane
    // must not get the line.
    const std::string demo = LineOf(result, "ie_pubChat line ");
    EXPECT_NE(demo.find("夜莺"), std::string::npos) << demo;
    EXPECT_NE(demo.find("大家好"), std::string::npos) << demo;
    EXPECT_NE(demo.find("emotion/2.gif'"), std::string::npos) << demo;
    EXPECT_TRUE(result.saw("ie_priChat holds demo line no")) << Shown(result);
}

}  // namespace
