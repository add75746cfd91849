// The message box and the popup manager's kept windows, offscreen: results
// by button, the owner disabled meanwhile, a layout without the text label,
// one instance per window class, and the skin broadcaster's registrations.
#include "frame/AppPopupMgr.h"

#include <gtest/gtest.h>

#include <glib.h>

#include <string>
#include <vector>

#include "controls/ClientKit.h"
#include "frame/WndToolTip.h"
#include "platform/uikit/tests/TestWindow.h"
#include "platform/win/TextCodec.h"
#include "platform/win/Window.h"
#include "controls/tests/OffscreenClientKit.h"

namespace {

using uitest::Click;
using uitest::TestWindow;

class AppPopupMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(kittest::SetUpOffscreenClientKit()) << "CORVINA_ROOT is not set";
        ASSERT_TRUE(owner.Create({}, L"owner"));
        owner.ShowWindow();
    }
    // The hook is global. Clearing it keeps later boxes from being answered by this test's
    // callbacks.
    void TearDown() override { SetToolTipHook({}); }

public:
    // Answers the next boxes by clicking `button` once their loop runs,
    // noting their text and whether the owner could take input meanwhile.
    void answerWith(const std::wstring& button) {
        // The hook is given each box with its text. It queues an idle callback on the GLib main
        // context, and that callback clicks or closes the box from inside the modal loop, so the
        // owner state it reads is the state during the modal run.
        SetToolTipHook([this, button](CWndToolTip& box) {
            texts.push_back(box.getText());
            pending = &box;
            pendingButton = button;
            g_idle_add(
                [](gpointer self) -> gboolean {
                    auto* test = static_cast<AppPopupMgrTest*>(self);
                    test->ownerEnabledMeanwhile = test->owner.IsWindowEnabled();
                    // An empty button name closes the box through the system menu. The box then
                    // ends as Dismissed, 0.
                    if (test->pendingButton.empty())
                        test->pending->SendMessage(ui::WM_SYSCOMMAND, ui::SC_CLOSE, 0);
                    else
                        Click(*test->pending, test->pendingButton);
                    // Removing the source makes the callback run only once per box.
                    return G_SOURCE_REMOVE;
                },
                this);
        });
    }

    TestWindow owner{L"<Window size='400,300'><VerticalLayout name='root'/></Window>"};
    std::vector<std::wstring> texts;
    CWndToolTip* pending = nullptr;
    std::wstring pendingButton;
    // Starts true, so a callback that never ran leaves the "disabled meanwhile" check failing.
    bool ownerEnabledMeanwhile = true;
};

TEST_F(AppPopupMgrTest, ShowToolTipReturnsWhichWayTheBoxWasAnswered) {
    struct Case {
        const wchar_t* button;
        int result;
    } cases[] = {{L"btn_confirm", 1}, {L"btn_close", 2}, {L"", 0}};
    for (const Case& c : cases) {
        answerWith(c.button);
        // Reset before each round, so each case must show on its own that the owner was disabled.
        ownerEnabledMeanwhile = true;
        EXPECT_EQ(ShowToolTip(owner.GetHWND(), L"确定要删除吗？"), c.result) << c.button;
        // The owner could not take input while the box ran, and it can take input again once
        // ShowToolTip returns.
        EXPECT_FALSE(ownerEnabledMeanwhile) << c.button;
        EXPECT_TRUE(owner.IsWindowEnabled()) << c.button;
    }
    // Every one of the three boxes showed the text it was given.
    EXPECT_EQ(texts, std::vector<std::wstring>(3, L"确定要删除吗？"));
}

TEST_F(AppPopupMgrTest, BoxWithoutOwnerStillRuns) {
    answerWith(L"btn_confirm");
    // With no owner the box still opens, and answering it still gives Confirmed.
    EXPECT_EQ(ShowToolTip({}, L"无主窗口"), 1);
}

// Supplies, as markup in place of a file name, a layout that has both buttons but no text_title.
class BareToolTip : public CWndToolTip {
public:
    std::wstring GetSkinFile() override {
        return L"<Window size='200,100'><HorizontalLayout><Button name='btn_confirm'/><Button "
               L"name='btn_close'/></HorizontalLayout></Window>";
    }
};

TEST_F(AppPopupMgrTest, LayoutWithoutTextLabelStillOpensAndAnswers) {
    for (auto [button, result] : {std::pair{L"btn_confirm", 1}, std::pair{L"btn_close", 2}}) {
        BareToolTip box;
        // open still succeeds without the label, and the text is then not readable back.
        ASSERT_TRUE(box.open(owner.GetHWND(), L"看不见的文字"));
        EXPECT_EQ(box.getText(), L"");
        pending = &box;
        pendingButton = button;
        g_idle_add(
            [](gpointer self) -> gboolean {
                auto* test = static_cast<AppPopupMgrTest*>(self);
                Click(*test->pending, test->pendingButton);
                return G_SOURCE_REMOVE;
            },
            this);
        // The test runs the modal loop itself here. The clicked button decides the loop's result.
        EXPECT_EQ(static_cast<int>(box.ShowModal()), result);
    }
}

// A kept popup that follows skin changes and notes what happens to it.
class KeptPopup : public TestWindow, public SkinReceiver {
public:
    // Every instance writes its destruction and each skin it receives into the shared journal
    // under its name.
    explicit KeptPopup(std::vector<std::string>& journal, std::string name)
        : TestWindow(L"<Window size='100,50'><VerticalLayout/></Window>"),
          m_journal(journal),
          m_name(std::move(name)) {}
    ~KeptPopup() override { m_journal.push_back("destroy " + m_name); }
    int receive(SkinChangedParam param) override {
        m_journal.push_back(m_name + " skin " + std::to_string(param.skin));
        return 1;
    }

private:
    std::vector<std::string>& m_journal;
    std::string m_name;
};

// A distinct type, so the manager gives it a slot of its own.
class OtherPopup : public KeptPopup {
public:
    using KeptPopup::KeptPopup;
};

TEST_F(AppPopupMgrTest, KeptWindowIsMadeOnceAndFollowsSkinsWhileItLives) {
    std::vector<std::string> journal;
    SkinObserver skins;
    {
        CAppPopupMgr popups(&skins);
        EXPECT_EQ(popups.findKept<KeptPopup>(), nullptr);
        int made = 0;
        auto make = [&]() {
            ++made;
            auto window = std::make_unique<KeptPopup>(journal, "kept");
            window->Create(owner.GetHWND(), L"");
            return window;
        };
        // The second keep finds the kept window and does not call make again, so made stays 1.
        KeptPopup* first = popups.keep<KeptPopup>(make, true);
        KeptPopup* again = popups.keep<KeptPopup>(make, true);
        EXPECT_EQ(first, again);
        EXPECT_EQ(made, 1);
        EXPECT_EQ(popups.findKept<KeptPopup>(), first);
        // Kept with false, so it is not registered with the broadcaster and the skin broadcast
        // reaches only the first window.
        popups.keep<OtherPopup>([&] { return std::make_unique<OtherPopup>(journal, "other"); }, false);
        skins.broadcast(SkinChangedParam{2});
        EXPECT_EQ(journal, std::vector<std::string>{"kept skin 2"});
        journal.clear();
    }
    // Destroying the manager destroys its kept windows, "other" before "kept", as the journal
    // shows.
    EXPECT_EQ(journal, (std::vector<std::string>{"destroy other", "destroy kept"}));
    journal.clear();
    // No registration outlives the manager, so this broadcast reaches nobody.
    skins.broadcast(SkinChangedParam{3});
    EXPECT_TRUE(journal.empty());
}

TEST_F(AppPopupMgrTest, ReleasedSlotIsEmptyAndMadeAfreshNextTime) {
    std::vector<std::string> journal;
    SkinObserver skins;
    CAppPopupMgr popups(&skins);
    auto make = [&] { return std::make_unique<KeptPopup>(journal, "kept"); };
    popups.keep<KeptPopup>(make, true);
    // Releasing the window destroys it and empties its slot. The broadcast that follows must not
    // reach it.
    popups.release<KeptPopup>();
    EXPECT_EQ(journal, std::vector<std::string>{"destroy kept"});
    EXPECT_EQ(popups.findKept<KeptPopup>(), nullptr);
    skins.broadcast(SkinChangedParam{1});
    EXPECT_EQ(journal.size(), 1u);
    // Releasing an empty slot does nothing.
    popups.release<KeptPopup>();
    EXPECT_NE(popups.keep<KeptPopup>(make, true), nullptr);
    // When make yields null, keep returns null and leaves the slot empty.
    EXPECT_EQ(popups.keep<OtherPopup>([] { return std::unique_ptr<OtherPopup>(); }), nullptr);
    EXPECT_EQ(popups.findKept<OtherPopup>(), nullptr);
}

}  // namespace
