/*
 * Drives one CMainDlg on the test thread through HostTest: requests are sent as the exported
 * member posts them, the clock is advanced by hand and the timeline is ticked. A FrameWatch
 * records what the frame sink receives. The tests cover scenes and slots, refused requests,
 * placement over a followed window, close, system commands, freeing the image and closing idle
 * packages.
 */
#include <glib.h>
#include <gtest/gtest.h>

#include <vector>

#include "anim_engine/pageant/tests/HostFixture.h"
#include "platform/layered/FramePresenter.h"
#include "platform/layered/OverlayWindow.h"
#include "platform/sui/Position.h"
#include "platform/sui/Static.h"
#include "platform/win/ScreenRect.h"

namespace pageant::test {
namespace {

// Ids of a scene's animation windows in child order, which the tests compare with slot ids.
std::vector<int> ChildIds(sui::SWindow* scene) {
    std::vector<int> ids;
    for (const auto& child : scene->GetChildren()) ids.push_back(child->GetID());
    return ids;
}

// Whether the frames the host presents have drawn pixels.
struct FrameWatch {
    std::vector<bool> drawn;
    // Set when the sink was last given no image at all, rather than an empty one.
    bool lastWasNothing = false;
    layered::FramePresenter presenter{[this](cairo_surface_t* frame, int, int) {
        drawn.push_back(frame && layered::HasDrawnPixels(frame));
        lastWasNothing = !frame;
    }};

    // Whether the latest frame, once pending messages ran, shows anything.
    bool shown() {
        // Pending engine messages run first, then the GLib sources that deliver frames.
        PlayHost::pumpMessages();
        while (g_main_context_iteration(nullptr, FALSE)) {
        }
        return !drawn.empty() && drawn.back();
    }
};

TEST_F(HostTest, DefaultPackageGivesTheFourScenesAndThePool) {
    // The default package gives the host a size of 1024x738 and one animator pool.
    EXPECT_EQ(host->GetWindowRect().Width(), 1024);
    EXPECT_EQ(host->GetWindowRect().Height(), 738);
    EXPECT_NE(host->sceneFor(0), nullptr);
    EXPECT_NE(host->sceneFor(1), nullptr);
    EXPECT_NE(host->sceneFor(2), nullptr);
    EXPECT_NE(host->FindChildByName(L"Anim_Lower"), nullptr);
    EXPECT_EQ(animatorPools->size(), 1u);
}

TEST_F(HostTest, ElevenSmallGiftsTakeTheTenSlotsInOrderAndTheEleventhIsDropped) {
    // Eleven small requests: the first ten take 6000-6009 in order, and the eleventh finds no free
    // small slot.
    for (int i = 0; i < 11; ++i) Play(0, L"prop_1.zip");
    std::vector<int> expected;
    for (int id = 6000; id <= 6009; ++id) expected.push_back(id);
    EXPECT_EQ(ChildIds(host->sceneFor(0)), expected);
    for (const auto& child : host->sceneFor(0)->GetChildren()) {
        sui::SPosition pos;
        ASSERT_TRUE(sui::ParsePos(SlotTable::posText(child->GetID()), pos));
        // Each window gets the first two items of its slot's position text.
        EXPECT_EQ(child->GetPosition().items[0], pos.items[0]) << child->GetID();
        EXPECT_EQ(child->GetPosition().items[1], pos.items[1]) << child->GetID();
    }
    ASSERT_TRUE(RunToEnd());
    for (int id = 6000; id <= 6009; ++id) EXPECT_FALSE(host->slots().inUse(id)) << id;
    Play(0, L"prop_1.zip");
    // With all slots back, the next gift takes the lowest one, 6000.
    EXPECT_EQ(ChildIds(host->sceneFor(0)), std::vector<int>{6000});
}

TEST_F(HostTest, BigGiftsWaitForAFreeSlotAndShowTheirTextsLiterally) {
    Play(1, L"prop_4.zip", L"Castle", 2);
    // Only two big slots exist, so the third request makes no window here.
    Play(1, L"prop_4.zip");
    Play(1, L"prop_4.zip");
    EXPECT_EQ(ChildIds(host->sceneFor(1)), (std::vector<int>{20000, 20001}));
    sui::SWindow* gift = host->sceneFor(1)->GetChildren().front().get();
    // Texts are shown as given, with no string lookup and no markup.
    EXPECT_EQ(gift->FindChildByName(L"UserNickName_Lab")->GetWindowText(), L"@string/engine_title");
    EXPECT_EQ(gift->FindChildByName(L"UserNickName_2_Lab")->GetWindowText(), L"<b>to</b>");
    // The unit label joins propnum and propunit: 2 and 朵 give "2 朵".
    EXPECT_EQ(gift->FindChildByName(L"unit_Lab")->GetWindowText(), L"2 朵");
    EXPECT_EQ(gift->FindChildByName(L"GiftName_Lab")->GetWindowText(), L"Castle");
    ASSERT_TRUE(RunToEnd());
    Play(1, L"prop_4.zip");
    // After the end, a new big gift takes 20000 and is the scene's only window.
    EXPECT_EQ(ChildIds(host->sceneFor(1)), std::vector<int>{20000});
}

TEST_F(HostTest, BannerIsPlacedByItsPropnameInTheTopScene) {
    // A banner's propname sets its position; the slot's own position text is not used for it.
    Play(2, L"prop_1.zip", L"]%50,%10");
    ASSERT_EQ(ChildIds(host->sceneFor(2)), std::vector<int>{12000});
    sui::SPosition pos;
    ASSERT_TRUE(sui::ParsePos(L"]%50,%10", pos));
    EXPECT_EQ(host->sceneFor(2)->GetChildren().front()->GetPosition().items[1], pos.items[1]);
}

TEST_F(HostTest, RequestsThatMakeNoWindowGiveTheirSlotBack) {
    WriteFile(root.path / "prop" / "damaged.zip", "PK\x03\x04 not a zip");
    WriteFile(root.path / "prop" / "plain.txt", "text");
    fs::copy_file(BuiltRoot() / "prop" / "prop_1.zip", root.path / "outside.zip");
    // Missing, damaged and non-zip packages, a path outside the folder, an empty path, unknown
    // classes and a name with no file. Two of them repeat, to show that a failure frees its slot
    // each time.
    const std::vector<std::pair<int, std::wstring>> bad = {
        {0, L"missing.zip"}, {0, L"damaged.zip"}, {0, L"plain.txt"}, {0, L"../outside.zip"}, {0, L""},
        {3, L"prop_1.zip"},  {-1, L"prop_1.zip"}, {0, L"prop_1"},    {0, L"missing.zip"},    {0, L"damaged.zip"},
    };
    for (const auto& [type, package] : bad) Play(type, package);
    Play(0, L"prop_1.zip", L"gift", -5);
    // Counts of -5 and 2^30 fall outside 0-99999, the banner position is unreadable, and a
    // 5000-character propname exceeds the text limit.
    Play(0, L"prop_1.zip", L"gift", 1 << 30);
    Play(2, L"prop_1.zip", L"not a pos");
    Play(1, L"prop_4.zip", std::wstring(5000, L'x'));
    EXPECT_TRUE(host->sceneFor(0)->GetChildren().empty());
    EXPECT_TRUE(host->sceneFor(1)->GetChildren().empty());
    EXPECT_TRUE(host->sceneFor(2)->GetChildren().empty());
    Play(0, L"prop_1.zip");
    // If any refused request had kept its slot, this gift would not get 6000.
    EXPECT_EQ(ChildIds(host->sceneFor(0)), std::vector<int>{6000});
}

TEST_F(HostTest, FollowsTheRecordedPlaceOfTheWindow) {
    struct Case {
        win::RECT owner;
        int x, y;
    };
    // Example: 1920x1040 at 0,0 gives x 0+90+(1920-1024)/2=538 and y 0+50+(1040-786)/2=177. The
    // 1024x780 case gives y 50-3=47.
    const Case cases[] = {
        {{100, 80, 1124, 848}, 190, 130}, {{0, 0, 1920, 1040}, 538, 177},  {{0, 0, 1024, 780}, 90, 47},
        {{10, 20, 810, 620}, 100, 70},    {{-50, -40, 1000, 800}, 53, 37},
    };
    win::HWND followed = win::CreateWindow([](win::Message&) { return win::LRESULT(0); });
    for (const auto& c : cases) {
        ASSERT_TRUE(win::SetWindowScreenRect(followed, c.owner));
        win::SendMessage(host->GetHwnd(), WM_ANIM_SETPOS, followed.id());
        EXPECT_EQ(host->GetScreenOrigin(), std::make_pair(c.x, c.y)) << c.owner.width() << "x" << c.owner.height();
    }
    win::DestroyWindow(followed);
    // A window that is gone leaves the host where it was.
    win::SendMessage(host->GetHwnd(), WM_ANIM_SETPOS, followed.id());
    EXPECT_EQ(host->GetScreenOrigin(), std::make_pair(53, 37));
}

TEST_F(HostTest, ClosingWhilePlayingDestroysEachWindowOnceAndTouchesNoSlot) {
    Play(0, L"prop_1.zip");
    Play(1, L"prop_4.zip");
    // Close runs the closed callback once and destroys the window, and the slots of the playing
    // gifts stay marked.
    win::SendMessage(host->GetHwnd(), sui::WM_CLOSE);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(win::IsWindow(host->GetHwnd()));
    EXPECT_TRUE(host->slots().inUse(6000));
    EXPECT_TRUE(host->slots().inUse(20000));
}

TEST_F(HostTest, CloseButtonClosesTheHost) {
    auto* button = dynamic_cast<sui::SButton*>(host->FindChildByName(L"btn_close"));
    ASSERT_NE(button, nullptr);
    button->Click();
    EXPECT_EQ(closed, 1);
}

// Minimising hides the host's image while its gifts play on, restoring
// shows it again, and closing closes the host as WM_CLOSE does.
TEST_F(HostTest, SystemCommandsMinimiseRestoreAndClose) {
    FrameWatch frames;
    host->setFrameSink(frames.presenter.sink());
    auto tick = [&] {
        clock->Advance(100);
        host->TickTimeline();
    };
    Play(0, L"prop_1.zip");
    for (int i = 0; i < 5; ++i) tick();
    ASSERT_TRUE(frames.shown());

    // Minimising stops the image from showing, while the gift window stays in its scene and keeps
    // ticking.
    win::SendMessage(host->GetHwnd(), WM_SYSCOMMAND, sui::SC_MINIMIZE);
    EXPECT_TRUE(host->IsMinimized());
    EXPECT_FALSE(frames.shown());
    for (int i = 0; i < 3; ++i) {
        tick();
        EXPECT_FALSE(frames.shown()) << i;
    }
    ASSERT_FALSE(host->sceneFor(0)->GetChildren().empty());

    win::SendMessage(host->GetHwnd(), WM_SYSCOMMAND, sui::SC_RESTORE);
    EXPECT_FALSE(host->IsMinimized());
    // Restore shows the current image again without another tick.
    EXPECT_TRUE(frames.shown());

    win::SendMessage(host->GetHwnd(), WM_SYSCOMMAND, sui::SC_CLOSE);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(win::IsWindow(host->GetHwnd()));
}

// Between gifts the host holds no image; the next gift draws into a new one.
TEST_F(HostTest, TheImageIsFreedAfterTheLastGiftAndMadeAgainForTheNext) {
    FrameWatch frames;
    host->setFrameSink(frames.presenter.sink());
    for (int gift = 0; gift < 2; ++gift) {
        Play(0, L"prop_1.zip");
        for (int i = 0; i < 5; ++i) {
            clock->Advance(100);
            host->TickTimeline();
        }
        // While a gift plays, the host holds a surface.
        ASSERT_NE(host->GetSurface(), nullptr) << gift;
        EXPECT_TRUE(frames.shown()) << gift;
        ASSERT_TRUE(RunToEnd());
        // After the last gift ends the surface is gone, and the sink's last frame is null rather
        // than a cleared copy.
        EXPECT_EQ(host->GetSurface(), nullptr) << gift;
        EXPECT_FALSE(frames.shown()) << gift;
        EXPECT_TRUE(frames.lastWasNothing) << "not a clear copy of the whole image";
    }
}

// With no gift shown for a while the packages close and their skins leave
// the lookup; a timer that finds a gift playing keeps them; the next gift
// opens its package again and shows.
TEST_F(HostTest, PackagesCloseWhenNoGiftShowsAndOpenAgainForTheNext) {
    const size_t pools = app.GetSkinPoolMgr().GetPoolCount();
    // The idle timer is fired by hand with its id, instead of waiting kPackagesIdleMs.
    auto idle = [&] { win::SendMessage(host->GetHwnd(), win::WM_TIMER, CMainDlg::kClosePackagesTimer); };
    FrameWatch watch;
    host->setFrameSink(watch.presenter.sink());
    for (int gift = 0; gift < 2; ++gift) {
        Play(0, L"prop_1.zip");
        ASSERT_EQ(packages->size(), 1u) << gift;
        EXPECT_GT(app.GetSkinPoolMgr().GetPoolCount(), pools) << gift;
        // A timer that finds a gift playing keeps its package open.
        idle();
        EXPECT_EQ(packages->size(), 1u) << "a gift is playing; " << gift;
        for (int i = 0; i < 5; ++i) {
            clock->Advance(100);
            host->TickTimeline();
        }
        EXPECT_TRUE(watch.shown()) << gift;
        ASSERT_TRUE(RunToEnd());
        EXPECT_EQ(packages->size(), 1u) << "kept until the timer; " << gift;
        // After the end the package stays open until the timer fires; the timer closes it and
        // brings the skin pool count back to its start.
        idle();
        EXPECT_EQ(packages->size(), 0u) << gift;
        EXPECT_EQ(app.GetSkinPoolMgr().GetPoolCount(), pools) << gift;
    }
}

}  // namespace
}  // namespace pageant::test
