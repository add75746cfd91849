// Gifts in the hall window, offscreen: what a gift of the room hands to the
// animation engine or queues for the mp4 player, and what the gift panel
// sends and shows for each answer of the send checks.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "anim_engine/pageant/Pageant.h"
#include "channels/ChannelRecords.h"
#include "chat/AppChatMessage.h"
#include "config/AppConfig.h"
#include "config/CatalogueReplies.h"
#include "core/AppContext.h"
#include "core/LaunchQueue.h"
#include "files/AppRoute.h"
#include "files/tests/TestFolderName.h"
#include "frame/tests/FrameTestIds.h"
#include "model/RoomObj.h"
#include "model/UserObj.h"
#include "dialogs/WndGiftInfo.h"
#include "dialogs/WndRunButton.h"
#include "dialogs/WndShowMass.h"
#include "frame/AppPopupMgr.h"
#include "frame/WndHall.h"
#include "frame/tests/RoomSeams.h"
#include "frame/tests/RoomTestWorld.h"
#include "platform/uikit/UIlib.h"
#include "platform/uikit/tests/TestWindow.h"
#include "platform/win/TextCodec.h"
#include "controls/tests/InstalledFolderCopy.h"

namespace {

// Room users the tests send between. kHidden is added as invisible in SetUp.
constexpr int kSender = 20001;
constexpr int kReceiver = 20002;
constexpr int kHidden = 20003;
// Gift ids that match the catalogue entries built in SetUp.
constexpr int kZipGift = 1;
constexpr int kBigZipGift = 3;
constexpr int kMp4Gift = 6;
constexpr int kSvgaGift = 7;
constexpr int kUnsafeGift = 8;
constexpr int kUnsafeMp4Gift = 9;
constexpr int kNoEffectGift = 10;
constexpr int kFireworkGift = 11;

// Calls to the animation engine, message boxes and hall timers are recorded instead of run.
class GiftHall : public CWndHall {
public:
    using CWndHall::addGiftTarget;
    using CWndHall::CWndHall;
    using CWndHall::sendGiftChecked;

    std::vector<_msg_play_prop> played;
    std::vector<std::wstring> messages;
    std::vector<std::string> timers;

protected:
    void playOnEngine(const _msg_play_prop& request) override { played.push_back(request); }
    void showMessage(const std::wstring& text) override { messages.push_back(text); }
    // Entries read "start id ms" or "stop id".
    void startHallTimer(ui::WPARAM id, ui::UINT ms) override {
        timers.push_back("start " + std::to_string(id) + " " + std::to_string(ms));
    }
    void stopHallTimer(ui::WPARAM id) override { timers.push_back("stop " + std::to_string(id)); }
};

_tagPropItems EffectGift(int id, const std::wstring& effect, int big = 0, int attr = 0) {
    // A catalogue entry of class 1 priced 10, with the given effect file, big flag and attribute.
    _tagPropItems gift;
    gift.nGiftId = id;
    gift.nClassId = 1;
    gift.nGiftName = L"礼物" + std::to_wstring(id);
    gift.nGiftUnit = L"个";
    gift.nGiftPrice = 10;
    gift.nGiftSvga = effect;
    gift.nGiftIsBig = big;
    gift.nGiftAttr = attr;
    return gift;
}

class HallGifts : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(kittest::SetUpOffscreenClientKit()) << "CORVINA_ROOT is not set";
        // The folder name combines the test name and the process id. It is removed first so a
        // leftover folder from an earlier run cannot affect the test.
        installRoot = std::filesystem::temp_directory_path() /
                      ("hallgifts_" + TestFolderName() + "_" + std::to_string(::getpid()));
        std::filesystem::remove_all(installRoot);
        // The installed permissions and settings, in a copy the test may change.
        std::filesystem::create_directories(installRoot);
        kittest::CopyInstalledFolder(kittest::InstalledRoot() / "config", installRoot / "config");
        layers = std::make_unique<roomtest::RecordingLayers>(context);
        // The context takes the copied root with a trailing slash, and the recording layers.
        context.init(win::Utf8ToWide(installRoot.string() + "/"), layers.get());
        launches = std::make_unique<CLaunchQueue>(
            [this](const std::wstring& program, const std::vector<std::wstring>& arguments) {
                // Each launch is recorded as "program firstArgument" and reported as started.
                started.push_back(program + L" " + (arguments.empty() ? L"" : arguments[0]));
                return true;
            });
        // The context's own queue is kept so TearDown can put it back.
        ownQueue = std::exchange(context.m_pLaunchQueue, launches.get());
        // mp4 gifts are fetched from this base address; the mp4 test's expected URL is built on
        // it.
        context.m_pConfig->setAppDown(L"http://127.0.0.1:9/down/");

        _msg_prop_data_resp catalogue;
        catalogue.classitems.push_back({1, L"热门"});
        // The entries cover a plain package, a big one, an mp4 with a space in its name, an svga,
        // two paths that leave their folder, an empty effect, and the firework with attribute 4.
        catalogue.childitems = {EffectGift(kZipGift, L"rose.zip"),
                                EffectGift(kBigZipGift, L"car.zip", 1, 1),
                                EffectGift(kMp4Gift, L"烟花 1.mp4"),
                                EffectGift(kSvgaGift, L"star.svga"),
                                EffectGift(kUnsafeGift, L"../../evil.zip"),
                                EffectGift(kUnsafeMp4Gift, L"a/b.mp4"),
                                EffectGift(kNoEffectGift, L""),
                                EffectGift(kFireworkGift, L"", 0, 4)};
        context.m_pConfig->savePropXml(catalogue, 1);

        const auto self = context.getCurrentUser();
        self->setUserId(kSelf);
        self->setUserName(L"小明");
        self->setUserToken(L"tok");
        self->setUserLevel(1);
        room().setRoomId(kRoom);
        room().addUser(kSelf, self);
        addUser(kSender, L"甲", false);
        addUser(kReceiver, L"乙", false);
        addUser(kHidden, L"隐身", true);
        ASSERT_TRUE(hall.Create(ui::HWND(), CWndHall::kCaption, ui::WS_VISIBLE | ui::WS_OVERLAPPEDWINDOW, 0));
        uitest::Pump();
        // Switches to the room view, where gifts play. The hall page plays nothing, as the second
        // test shows.
        hall.switchView(true);
        hall.resetGiftTargets();
    }

    void TearDown() override {
        hall.Close();
        uitest::Pump();
        // The context's queue is restored before the folder is removed.
        context.m_pLaunchQueue = ownQueue;
        std::filesystem::remove_all(installRoot);
    }

    void addUser(int id, const std::wstring& name, bool invisible) {
        auto user = std::make_shared<CUserObj>();
        user->setUserId(id);
        user->setUserName(name);
        // The invisible flag is what makes kHidden appear as "神秘人" in played gifts.
        user->setOnlineStatus(invisible);
        user->setUserLevel(1);
        room().addUser(id, user);
    }

    CRoomObj& room() { return *context.getCurrentRoom(); }
    roomtest::RecordingSendMsg& sent() { return static_cast<roomtest::RecordingSendMsg&>(*context.m_pSendMsg); }
    ui::CControlUI* find(const wchar_t* name) { return hall.GetPaintManager().FindControl(name); }

    std::filesystem::path installRoot;
    std::unique_ptr<roomtest::RecordingLayers> layers;
    int64_t now = 1000;
    // The context's clock reads `now`, so tests move time forward by setting it between sends.
    CAppContext context{[this] { return now; }};
    std::unique_ptr<CLaunchQueue> launches;
    CLaunchQueue* ownQueue = nullptr;
    std::vector<std::wstring> started;
    GiftHall hall{context};
};

// Builds a room gift reply with send type 0 and a count of 3 unless the caller says otherwise.
_tagSendPropResp Sent(int giftId, int from, int to, int sendtype = 0, int count = 3) {
    _tagSendPropResp gift;
    gift.roomid = kRoom;
    gift.propid = giftId;
    gift.propnum = count;
    gift.fromid = from;
    gift.toid = to;
    gift.sendtype = sendtype;
    gift.propname = L"玫瑰";
    gift.propunit = L"朵";
    return gift;
}

struct PlayCase {
    const char* what;
    _tagSendPropResp gift;
    bool plays;
    int proptype;
    std::wstring fromname;
    std::wstring toname;
    std::wstring package;
};

TEST_F(HallGifts, APackageGiftHandsTheEngineItsPlayRequest) {
    const std::wstring props = context.m_pRoute->getPropPath();
    // A secret send (type 1) names the sender "神秘人" and drops the receiver; so does an invisible
    // sender. A receiver not in the room, or send type 2, leaves toname empty. A missing sender,
    // an unknown gift, an empty or svga effect, a path leaving the prop folder, or a count of 0
    // plays nothing.
    const PlayCase cases[] = {
        {"plain gift", Sent(kZipGift, kSender, kReceiver), true, 0, L"甲", L"乙", L"rose.zip"},
        {"big gift", Sent(kBigZipGift, kSender, kReceiver), true, 1, L"甲", L"乙", L"car.zip"},
        {"secret gift", Sent(kZipGift, kSender, kReceiver, 1), true, 0, L"神秘人", L"", L"rose.zip"},
        {"invisible sender", Sent(kZipGift, kHidden, kReceiver), true, 0, L"神秘人", L"乙", L"rose.zip"},
        {"receiver gone", Sent(kZipGift, kSender, 55555), true, 0, L"甲", L"", L"rose.zip"},
        {"other send type", Sent(kZipGift, kSender, kReceiver, 2), true, 0, L"甲", L"", L"rose.zip"},
        {"sender gone", Sent(kZipGift, 55555, kReceiver), false, 0, L"", L"", L""},
        {"unknown gift", Sent(4242, kSender, kReceiver), false, 0, L"", L"", L""},
        {"no effect", Sent(kNoEffectGift, kSender, kReceiver), false, 0, L"", L"", L""},
        {"svga effect", Sent(kSvgaGift, kSender, kReceiver), false, 0, L"", L"", L""},
        {"effect outside the prop folder", Sent(kUnsafeGift, kSender, kReceiver), false, 0, L"", L"", L""},
        {"count below one", Sent(kZipGift, kSender, kReceiver, 0, 0), false, 0, L"", L"", L""},
    };
    for (const PlayCase& c : cases) {
        SCOPED_TRACE(c.what);
        hall.played.clear();
        hall.playGift(c.gift);
        if (!c.plays) {
            EXPECT_TRUE(hall.played.empty());
            continue;
        }
        ASSERT_EQ(hall.played.size(), 1u);
        const _msg_play_prop& request = hall.played[0];
        EXPECT_EQ(request.propnum, c.gift.propnum);
        EXPECT_EQ(request.proptype, c.proptype);
        EXPECT_EQ(request.fromname, c.fromname);
        EXPECT_EQ(request.toname, c.toname);
        EXPECT_EQ(request.content, L"");
        EXPECT_EQ(request.propunit, L"朵");
        EXPECT_EQ(request.propname, L"玫瑰");
        // The package is looked up under the prop folder, for example props + "rose.zip".
        EXPECT_EQ(request.respath, props + c.package);
    }
    // Package gifts never go through the launch queue.
    EXPECT_TRUE(started.empty());
    EXPECT_EQ(launches->size(), 0u);
}

TEST_F(HallGifts, NothingPlaysOnTheHallPageOrWithGiftEffectsOff) {
    hall.switchView(false);
    hall.playGift(Sent(kZipGift, kSender, kReceiver));
    hall.playGift(Sent(kMp4Gift, kSender, kReceiver));
    hall.switchView(true);
    // With user attribute 1 << 8 set, neither a package gift nor an mp4 gift plays.
    context.getCurrentUser()->setUserAttr(1 << 8);
    hall.playGift(Sent(kZipGift, kSender, kReceiver));
    hall.playGift(Sent(kMp4Gift, kSender, kReceiver));
    EXPECT_TRUE(hall.played.empty());
    EXPECT_EQ(launches->size(), 0u);
}

TEST_F(HallGifts, Mp4GiftsStartThePlayerOnePerGiftTimerTick) {
    for (int i = 0; i < 3; ++i) hall.playGift(Sent(kMp4Gift, kSender, kReceiver));
    // Three mp4 gifts are queued. The one whose path has a folder in it is dropped, and nothing
    // starts before the first tick.
    hall.playGift(Sent(kUnsafeMp4Gift, kSender, kReceiver));
    EXPECT_TRUE(hall.played.empty());
    EXPECT_TRUE(started.empty());
    const std::wstring expected =
        context.m_pRoute->getKinettaExePath() + L" http://127.0.0.1:9/down/%E7%83%9F%E8%8A%B1%201.mp4?a=1";
    for (size_t tick = 1; tick <= 4; ++tick) {
        // Each tick of the gift queue timer starts one queued gift, so the fourth tick finds the
        // queue empty and the count stays at 3.
        hall.SendMessage(ui::WM_TIMER, CWndHall::TIMER_HALL_GIFT_QUEUE);
        EXPECT_EQ(started.size(), std::min<size_t>(tick, 3));
    }
    EXPECT_EQ(started, (std::vector<std::wstring>(3, expected)));
}

TEST_F(HallGifts, TheSendChecksAnswerIsShown) {
    hall.addGiftTarget(kReceiver);
    ASSERT_EQ(hall.giftTargetUserId(), kReceiver);
    // The count edit sets propnum, so 66 here is sent as 66.
    find(L"room_edit_min_prop_size")->SetText(L"66");

    hall.sendGiftChecked(kZipGift, false, false);
    ASSERT_EQ(sent().gifts.size(), 1u);
    EXPECT_EQ(sent().gifts[0].propid, kZipGift);
    EXPECT_EQ(sent().gifts[0].propnum, 66);
    EXPECT_EQ(sent().gifts[0].toid, kReceiver);
    EXPECT_EQ(sent().gifts[0].sendtype, 0);
    // The count starts from the first preset again.
    EXPECT_EQ(find(L"room_edit_min_prop_size")->GetText(), L"1");

    // Gone from the room: the panel asks for a receiver for a while (answer 0).
    hall.removeGiftTarget(kReceiver);
    hall.addGiftTarget(kSender);
    room().removeUser(kSender);
    now += 60000;
    // The target user has left the room, so no gift is sent.
    hall.sendGiftChecked(kZipGift, true, false);
    EXPECT_EQ(sent().gifts.size(), 1u);
    EXPECT_TRUE(find(L"room_combox_min_prop_hint")->IsVisible());
    EXPECT_EQ(find(L"room_combox_min_prop_hint")->GetText(), L"请选择礼物的赠送对象！");
    // Timer 1003 is stopped before it is restarted for 3000 ms, so a repeated hint does not stack
    // timers.
    EXPECT_EQ(hall.timers, (std::vector<std::string>{"stop 1003", "start 1003 3000"}));

    // Nobody chosen (answer 1): the mass gift is tried, and nobody is
    // chosen there either.
    hall.removeGiftTarget(kSender);
    // The disabled combo sends the gift down the mass path. With no users chosen there, only the
    // message appears and no mass gift is sent.
    find(L"room_combo_min_prop_user")->SetEnabled(false);
    now += 60000;
    hall.sendGiftChecked(kZipGift, false, false);
    EXPECT_EQ(hall.messages, (std::vector<std::wstring>{L"请选择赠送礼物的用户"}));
    EXPECT_TRUE(sent().masses.empty());
}

// A gift button's menu sends that button's gift: a backpack gift from the
// backpack (the button says which it is), openly or secretly; the secret
// row is offered only for gifts that allow it.
TEST_F(HallGifts, TheGiftMenuSendsTheButtonsGiftFromWhereTheButtonTakesIt) {
    hall.addGiftTarget(kReceiver);
    const struct {
        int gift;
        const wchar_t* backpack;
        const wchar_t* item;
        bool secretOffered;
        int sendtype;
    } cases[] = {
        {kZipGift, L"1", L"_menu_gitfs_normal", true, 0},
        {kZipGift, L"0", L"_menu_gitfs_secret", true, 1},
        {kBigZipGift, L"1", L"_menu_gitfs_normal", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(win::WideToUtf8(c.backpack) + " " + win::WideToUtf8(c.item));
        ui::CButtonUI button;
        // The name carries the gift id and the user data says where the gift is taken from: "1" is
        // the backpack, matching rucksack. The menu opens on the "menu" notify.
        button.SetName(L"btn_send_prop_" + std::to_wstring(c.gift));
        button.SetUserData(c.backpack);
        hall.GetPaintManager().SendNotify(&button, L"menu");
        ui::CMenuWnd* menu = ui::CMenuWnd::GetActiveMenu();
        ASSERT_NE(menu, nullptr);
        // The secret row is enabled for kZipGift but not for kBigZipGift.
        EXPECT_EQ(menu->FindMenuItem(L"_menu_gitfs_secret")->IsEnabled(), c.secretOffered);
        const size_t before = sent().gifts.size();
        ASSERT_TRUE(uitest::Click(*menu, c.item));
        uitest::Pump();
        ASSERT_EQ(sent().gifts.size(), before + 1);
        EXPECT_EQ(sent().gifts.back().propid, c.gift);
        EXPECT_EQ(sent().gifts.back().rucksack, std::wstring(c.backpack) == L"1");
        EXPECT_EQ(sent().gifts.back().sendtype, c.sendtype);
        // The clock moves on before the next case's send.
        now += 60000;
    }
}

// Refusals the chat tells: a user who may not send gifts, and a mass send
// of the firework, which goes to the whole room by itself.
TEST_F(HallGifts, RefusedSendsAreToldInTheChat) {
    roomtest::Journal journal;
    roomtest::RecordingChat chat(context, journal);
    // The recording chat replaces the context's own and is swapped back at the end.
    CAppChatMessage* own = std::exchange(context.m_pChatMessage, &chat);
    hall.addGiftTarget(kReceiver);
    // Level 0 is refused with the permissions tip. The level is restored to 1 for the mass case.
    context.getCurrentUser()->setUserLevel(0);
    hall.sendGiftChecked(kZipGift, false, false);
    context.getCurrentUser()->setUserLevel(1);
    EXPECT_EQ(roomtest::Only(journal, {"chat.showLimitsTip"}),
              roomtest::Journal{"chat.showLimitsTip 对不起，你的操作权限不够！"});

    journal.clear();
    find(L"room_combo_min_prop_user")->SetEnabled(false);
    now += 60000;
    // With the combo disabled, this is a mass send, and the firework is refused before anything is
    // sent.
    hall.sendGiftChecked(kFireworkGift, false, false);
    EXPECT_EQ(roomtest::Only(journal, {"chat.showLimitsTip"}),
              roomtest::Journal{"chat.showLimitsTip 对不起，群刷不能赠送大烟花！"});
    EXPECT_TRUE(sent().gifts.empty());
    EXPECT_TRUE(sent().masses.empty());
    context.m_pChatMessage = own;
}

TEST_F(HallGifts, TheGiftTargetCanBeLockedByTheGiftWindows) {
    hall.addGiftTarget(kReceiver);
    // Locking disables the combo, and later gift targets leave the chosen receiver unchanged until
    // it is unlocked.
    hall.setGiftTargetEnabled(false);
    auto* combo = find(L"room_combo_min_prop_user");
    EXPECT_FALSE(combo->IsEnabled());
    hall.addGiftTarget(kSender);
    EXPECT_EQ(hall.giftTargetUserId(), kReceiver);
    hall.setGiftTargetEnabled(true);
    EXPECT_TRUE(combo->IsEnabled());
}

// The mass window puts the room window in mass mode while it is open: the
// gift target cannot be changed, and closing the window gives it back.
TEST_F(HallGifts, TheMassWindowLocksTheGiftTargetUntilItCloses) {
    CAppPopupMgr& popups = *context.m_pPopupMgr;
    hall.addGiftTarget(kReceiver);
    popups.showMass(hall.GetHWND());
    auto* combo = find(L"room_combo_min_prop_user");
    EXPECT_FALSE(combo->IsEnabled());
    auto* mass = popups.findKept<CWndShowMass>();
    ASSERT_TRUE(mass);
    // The mass window lists kSender and kReceiver only; the user's own id and kHidden are not
    // listed.
    EXPECT_EQ(mass->listedUsers(), (std::vector<int>{kSender, kReceiver}));
    mass->chooseUser(kSender, true);
    EXPECT_EQ(popups.getMassSelection(), (std::vector<int>{kSender}));
    // Closing through btn_close re-enables the combo, keeps the hall's target, and clears the mass
    // selection.
    mass->GetPaintManager().SendNotify(mass->GetPaintManager().FindControl(L"btn_close"), L"click");
    EXPECT_TRUE(combo->IsEnabled());
    EXPECT_EQ(hall.giftTargetUserId(), kReceiver);
    EXPECT_TRUE(popups.getMassSelection().empty());
}

// The room window makes the run button and the gift tip hidden; the track's
// hover test and a gift button's hover reach them.
TEST_F(HallGifts, TheRunButtonAndTheGiftTipFollowThePointer) {
    CAppPopupMgr& popups = *context.m_pPopupMgr;
    auto* run = popups.findKept<CWndRunButton>();
    auto* tip = popups.findKept<CWndGiftInfo>();
    ASSERT_TRUE(run && tip);
    EXPECT_FALSE(run->IsWindowVisible());
    EXPECT_FALSE(tip->IsWindowVisible());
    // The last argument shows or hides the tip. Hiding it ignores the rectangle, which is empty
    // here.
    popups.moveGiftInfo({10, 10, 50, 50}, kZipGift, true);
    EXPECT_TRUE(tip->IsWindowVisible());
    popups.moveGiftInfo({}, kZipGift, false);
    EXPECT_FALSE(tip->IsWindowVisible());
    // Showing the run button stores the user it is for, which userId reports.
    popups.showRunButtonAt({0, 0, 300, 40}, kReceiver, true);
    EXPECT_TRUE(run->IsWindowVisible());
    EXPECT_EQ(run->userId(), kReceiver);
}

}  // namespace
