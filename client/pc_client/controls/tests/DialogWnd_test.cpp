// The behaviour every dialog shares, offscreen: the skin background, the
// input box's menu and its commands, menu clicks over no control, emoticons,
// the timer and deactivation hooks, and the skin receiver.
#include "controls/DialogWnd.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>
#include <unistd.h>

#include "controls/tests/OffscreenClientKit.h"
#include "config/AppConfig.h"
#include "core/AppContext.h"
#include "config/CatalogueItems.h"
#include "platform/uikit/MenuUI.h"
#include "platform/uikit/MenuWnd.h"
#include "platform/uikit/RichEditUI.h"
#include "platform/uikit/tests/TestWindow.h"

namespace {

// A catalogue with a single emoticon: id 1 maps to 1.gif, and every other id gets a default item,
// for which the dialog inserts nothing.
class EmotionConfig : public CAppConfig {
public:
    using CAppConfig::CAppConfig;
    _tagEmotionItems findEmotion(int id) override {
        return id == 1 ? _tagEmotionItems{1, 1, L"smile", L"1.gif"} : _tagEmotionItems{};
    }
};

// The context's config is the EmotionConfig above, so the dialog's emoticon lookups see only id 1.
class DialogContext : public CAppContext {
protected:
    CAppConfig* createConfig() override { return new EmotionConfig(*this); }
};

// changeskin takes the skin background, label_top is a plain target that has no menu, and
// edit_input is the rich edit the dialog adopts as its chat input.
constexpr const wchar_t* kLayout =
    L"<Window size='300,200'><VerticalLayout name='changeskin'>"
    L"<Label name='label_top' height='60'/>"
    L"<RichEdit name='edit_input' height='100'/>"
    L"</VerticalLayout></Window>";

class ProbeDialog : public CSkinDialogWnd {
public:
    // skinBackground is passed through to the dialog; false leaves changeskin without a
    // background, as the skin test checks.
    ProbeDialog(CAppContext& context, const wchar_t* layout, bool skinBackground = true)
        : CSkinDialogWnd(context, {L"_ProbeWnd", layout, skinBackground}) {}
    void InitWindow() override {
        // dynamic_cast leaves the input null when edit_input is missing or is not a rich edit, as
        // in the bare layout of the skin test.
        setChatInput(dynamic_cast<ui::CRichEditUI*>(m_PaintManager.FindControl(L"edit_input")));
    }

    // seen keeps the sender name of each menuclick notify, or an empty name when there is no
    // sender; the counters below tally one call of each hook.
    std::vector<std::wstring> seen;
    std::vector<ui::WPARAM> timers;
    int pasted = 0;
    int inserted = 0;
    int deactivated = 0;

protected:
    void onNotify(ui::TNotifyUI& msg) override {
        if (msg.sType == L"menuclick") seen.push_back(msg.pSender ? msg.pSender->GetName() : L"");
    }
    void onTimer(ui::WPARAM id, ui::LPARAM, bool&) override { timers.push_back(id); }
    void onInputPasted() override { ++pasted; }
    void onEmotionInserted() override { ++inserted; }
    void onDeactivate() override { ++deactivated; }
};

class DialogWndTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(kittest::SetUpOffscreenClientKit()) << "CORVINA_ROOT is not set";
        // The folder is named by process id and test name so that runs and tests don't share
        // files; it is wiped first in case an earlier run left it behind.
        scratch = std::filesystem::temp_directory_path() /
                  ("dialogwnd_" + std::to_string(::getpid()) + "_" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(scratch);
        std::filesystem::create_directories(scratch / "emotion");
        // The picture for emoticon id 1, under emotion/, so that inserting that emoticon finds a
        // file.
        std::ofstream(scratch / "emotion" / "1.gif") << "GIF89a";
        context.init(scratch.wstring() + L"/");
        ASSERT_TRUE(window.createHidden({}));
        // The window is shown, focused and pumped, so the menu and click tests run against a live
        // window.
        window.showWithFocus();
        uitest::Pump();
    }
    void TearDown() override {
        // Open menus are closed first, then the window if it still exists; queued messages are
        // pumped before the scratch folder is removed.
        ui::CMenuWnd::CloseAll();
        if (window.hasWindow()) window.Close();
        uitest::Pump();
        std::filesystem::remove_all(scratch);
    }

    ui::CRichEditUI* input() { return window.chatInput(); }
    // Returns the centre of a control's rectangle; for example left 0, top 60, right 300 and
    // bottom 160 give (150,110).
    ui::Point middleOf(const wchar_t* name) {
        const ui::Rect rc = window.GetPaintManager().FindControl(name)->GetPos();
        return {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    }
    // The move comes first because the dialog picks the control from the last cursor position, as
    // MenuClickOverNoControlSendsNothing shows.
    void rightClick(ui::Point at) {
        window.SendMessage(ui::WM_MOUSEMOVE, 0, ui::MAKELPARAM(at.x, at.y));
        window.SendMessage(ui::WM_RBUTTONDOWN, 0, ui::MAKELPARAM(at.x, at.y));
    }

    std::filesystem::path scratch;
    DialogContext context;
    ProbeDialog window{context, kLayout};
};

TEST_F(DialogWndTest, IdentityAndFolder) {
    EXPECT_EQ(window.GetWindowClassName(), L"_ProbeWnd");
    EXPECT_EQ(window.GetSkinFolder(), L"skin/");
}

// A right click over the label opens no menu; only the input has one.
TEST_F(DialogWndTest, RightClickOutsideTheInputOpensNoMenu) {
    rightClick(middleOf(L"label_top"));
    EXPECT_EQ(ui::CMenuWnd::GetActiveMenu(), nullptr);
}

// With no selection, cut and copy are disabled; select all is enabled either way. The menu opens
// with its top 106 pixels above the click point, both measured in screen coordinates.
TEST_F(DialogWndTest, InputMenuEnablesCutAndCopyOnlyWithASelection) {
    input()->SetText(L"hello");
    for (bool selected : {false, true}) {
        input()->SetSel(0, selected ? 3 : 0);
        rightClick(middleOf(L"edit_input"));
        ui::CMenuWnd* menu = ui::CMenuWnd::GetActiveMenu();
        ASSERT_NE(menu, nullptr) << selected;
        EXPECT_EQ(menu->FindMenuItem(L"_menu_chat_cut")->IsEnabled(), selected);
        EXPECT_EQ(menu->FindMenuItem(L"_menu_chat_copy")->IsEnabled(), selected);
        EXPECT_TRUE(menu->FindMenuItem(L"_menu_chat_selall")->IsEnabled());
        // 106 pixels above the click, on the screen.
        const ui::Point click = window.ClientToScreen(middleOf(L"edit_input"));
        EXPECT_EQ(menu->GetWindowRect().top, click.y - 106);
        ui::CMenuWnd::CloseAll();
        uitest::Pump();
    }
}

// Cutting the whole selection empties the input and sends one menuclick naming the input. Pasting
// brings the cut text back and calls onInputPasted once.
TEST_F(DialogWndTest, MenuCommandsActOnTheInputAndAPasteReachesTheHook) {
    input()->SetText(L"abc");
    input()->SetSel(0, 3);
    rightClick(middleOf(L"edit_input"));
    ui::CMenuWnd* menu = ui::CMenuWnd::GetActiveMenu();
    ASSERT_NE(menu, nullptr);
    menu->ItemClicked(menu->FindMenuItem(L"_menu_chat_cut"));
    uitest::Pump();
    EXPECT_EQ(input()->GetText(), L"");
    EXPECT_EQ(window.seen, std::vector<std::wstring>{L"edit_input"});
    rightClick(middleOf(L"edit_input"));
    menu = ui::CMenuWnd::GetActiveMenu();
    ASSERT_NE(menu, nullptr);
    menu->ItemClicked(menu->FindMenuItem(L"_menu_chat_paste"));
    uitest::Pump();
    EXPECT_EQ(input()->GetText(), L"abc");
    EXPECT_EQ(window.pasted, 1);
}

// (-20,-20) lies outside every control, so the menu click is dropped. Over label_top, the notify
// names that control.
TEST_F(DialogWndTest, MenuClickOverNoControlSendsNothing) {
    window.SendMessage(ui::WM_MOUSEMOVE, 0, ui::MAKELPARAM(-20, -20));
    window.SendMessage(CDialogWnd::WM_MENU_CLICK, 0, 0);
    EXPECT_TRUE(window.seen.empty());
    window.SendMessage(ui::WM_MOUSEMOVE, 0, ui::MAKELPARAM(middleOf(L"label_top").x, middleOf(L"label_top").y));
    window.SendMessage(CDialogWnd::WM_MENU_CLICK, 0, 0);
    EXPECT_EQ(window.seen, std::vector<std::wstring>{L"label_top"});
}

// Id 99 is not in EmotionConfig, so neither the text nor the hook changes. Id 1 becomes a single
// picture character that carries its id.
TEST_F(DialogWndTest, EmoticonsOfTheCatalogueGoIntoTheInput) {
    window.SendMessage(CDialogWnd::WM_EMOTION_SELECTED, 99);
    EXPECT_EQ(input()->GetTextLength(), 0);
    EXPECT_EQ(window.inserted, 0);
    window.SendMessage(CDialogWnd::WM_EMOTION_SELECTED, 1);
    ASSERT_EQ(input()->GetTextLength(), 1);
    ASSERT_NE(input()->GetPictureAt(0), nullptr);
    EXPECT_EQ(input()->GetPictureAt(0)->emotionId, 1);
    EXPECT_EQ(window.inserted, 1);
}

// Timer ids reach onTimer unchanged; onDeactivate fires only for WA_INACTIVE, once here.
TEST_F(DialogWndTest, TimerAndDeactivationHooks) {
    window.SendMessage(ui::WM_TIMER, 1009);
    window.SendMessage(ui::WM_ACTIVATE, ui::WA_ACTIVE);
    window.SendMessage(ui::WM_ACTIVATE, ui::WA_INACTIVE);
    EXPECT_EQ(window.timers, std::vector<ui::WPARAM>{1009});
    EXPECT_EQ(window.deactivated, 1);
}

// receive returns 1 for a skin change whether or not the layout has changeskin, as the bare dialog
// shows. With skinBackground false, the background stays empty.
TEST_F(DialogWndTest, SkinBackgroundAtInitAndOnABroadcast) {
    ui::CControlUI* changeskin = window.GetPaintManager().FindControl(L"changeskin");
    EXPECT_EQ(changeskin->GetBkImage(), context.m_pConfig->getSkinFrameAttr(context.m_pConfig->loadSkin()));
    EXPECT_EQ(window.receive(SkinChangedParam{3}), 1);
    EXPECT_EQ(changeskin->GetBkImage(), context.m_pConfig->getSkinFrameAttr(3));

    ProbeDialog plain(context, kLayout, false);
    ASSERT_TRUE(plain.createHidden({}));
    EXPECT_EQ(plain.GetPaintManager().FindControl(L"changeskin")->GetBkImage(), L"");
    plain.Close();

    ProbeDialog bare(context, L"<Window size='100,50'><VerticalLayout name='root'/></Window>");
    EXPECT_TRUE(bare.createHidden({}));
    EXPECT_EQ(bare.receive(SkinChangedParam{2}), 1);
    bare.Close();
    uitest::Pump();
}

// A second createPicker reuses the existing hidden window; Close followed by a pump leaves the
// dialog with no window.
TEST_F(DialogWndTest, APickerIsMadeOnce) {
    ProbeDialog picker(context, kLayout, false);
    EXPECT_FALSE(picker.hasWindow());
    ASSERT_TRUE(picker.createPicker({}));
    const win::HWND first = picker.GetHWND();
    ASSERT_TRUE(picker.createPicker({}));
    EXPECT_EQ(picker.GetHWND(), first);
    EXPECT_FALSE(picker.IsWindowVisible());
    picker.Close();
    uitest::Pump();
    EXPECT_FALSE(picker.hasWindow());
}

}  // namespace
