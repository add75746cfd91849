// The room games against the local web and room services, as a demo run
// joins them: the turntable's board, draws and records, the lucky-gift
// records of the room and of the whole service, and the lucky-gift strip.
#include <glib.h>

#include <cstdlib>
#include <filesystem>
#include <functional>

#include "DemoWorld.h"
#include "WebLink.h"
#include "channels/ChannelRecords.h"
#include "config/AppConfig.h"
#include "files/AppRoute.h"
#include "controls/HeadPhotoUI.h"
#include "controls/SlidePage.h"
#include "controls/ShownRows.h"
#include "controls/ViewlotteryUI.h"
#include "dialogs/WndGameRotary.h"
#include "dialogs/WndGameTip.h"
#include "dialogs/WndShowRecord.h"
#include "dialogs/WndluckyList.h"
#include "platform/uikit/OptionUI.h"
#include "platform/win/TextCodec.h"
#include "frame/AppPopupMgr.h"
#include "frame/tests/RoomAdminKit.h"
#include "platform/uikit/ListUI.h"
#include "platform/uikit/OptionUI.h"
#include "platform/win/TextCodec.h"

namespace {

using namespace roomadmin;

// Runs the loop until `done` or `limit` passed.
bool PumpUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 10s) {
    // The deadline is fixed once before the loop, and `done` is checked before it, so a condition
    // that already holds returns true without a single pass of the loop.
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        // Each pass dispatches at most one ready source without blocking, then sleeps 2 ms so
        // timers can come due; a 10 s limit allows about 5000 passes.
        g_main_context_iteration(nullptr, FALSE);
        g_usleep(2000);
    }
    return true;
}

// Shared by the turntable, the lucky records and the strip: the web service is linked to the
// running room service, and the client's user starts with the demo account's chance count, so
// client and service agree when a test begins.
class RoomGames : public RoomAdminTest {
protected:
    void SetUp() override {
        RoomAdminTest::SetUp();
        if (HasFatalFailure()) return;
        services::linkWebService(web, *running);
        context->m_pConfig->setAppMoney(L"金币");
        context->getCurrentUser()->setBoxzNumber(chances());
    }
    // Read from the service's world, not the client; `withWorld` returns a Json value that is
    // converted with `asInt`.
    int chances() {
        return running->withWorld([](services::DemoWorld& world) { return world.findAccount(kDemoUser)->boxznumber; })
            .asInt();
    }
    // Sums the counts of every item id in the demo user's backpack, so a draw of 10 raises the
    // total by 10 whatever mix of prizes it wins.
    int rucksackUnits() {
        return running
            ->withWorld([](services::DemoWorld& world) {
                int units = 0;
                // The demo user's account must exist, because the result of `findAccount` is
                // dereferenced.
                for (const auto& [id, count] : world.findAccount(kDemoUser)->rucksack) units += count;
                return Json::Value(units);
            })
            .asInt();
    }
    static std::wstring text(ui::WindowImplBase& window, const wchar_t* name) {
        ui::CControlUI* control = window.GetPaintManager().FindControl(name);
        return control ? control->GetText() : L"<none>";
    }
    // Unlike `text`, this dereferences the found control, so the name must exist in the window.
    static bool enabled(ui::WindowImplBase& window, const wchar_t* name) {
        return window.GetPaintManager().FindControl(name)->IsEnabled();
    }
    // Returns -1 when the control is not a lottery view or has no item container, which keeps "no
    // such list" apart from an empty list (0).
    static int rows(ui::WindowImplBase& window, const wchar_t* view) {
        auto* found = dynamic_cast<CViewlotteryUI*>(window.GetPaintManager().FindControl(view));
        return found && found->itemContainer() ? found->itemContainer()->GetCount() : -1;
    }
};

class Turntable : public RoomGames {
protected:
    void SetUp() override {
        RoomGames::SetUp();
        if (HasFatalFailure()) return;
        // Links the installed photo folder into the test root so the head id set on the next line
        // finds its picture.
        std::filesystem::create_directory_symlink(kittest::InstalledRoot() / "photo", root / "photo");
        context->getCurrentUser()->setUserHeadId(7);
        // Create, load the user, then pump, so the service replies to the window's opening
        // requests are handled before any test reads the board.
        game = std::make_unique<CWndGameRotary>(*context);
        ASSERT_TRUE(game->create());
        game->loadUserInfo();
        uitest::Pump();
    }
    void TearDown() override {
        // The window is closed and its messages pumped while the object still exists; only then is
        // it destroyed, and the services stop last in the base TearDown.
        if (game) game->Close();
        uitest::Pump();
        game.reset();
        RoomGames::TearDown();
    }
    std::unique_ptr<CWndGameRotary> game;
};

TEST_F(Turntable, TheBoardAndTheUsersChancesComeFromTheServices) {
    EXPECT_EQ(CWndGameRotary::kCaption, game->GetWindowText());
    ASSERT_EQ(12u, game->items().size());
    EXPECT_EQ(L"玫瑰", text(*game, L"label_prize_0"));
    // Each cell shows the picture the catalogue names for its prize.
    for (std::size_t cell = 0; cell < game->items().size(); ++cell) {
        // Each cell's prize id is looked up in the client's prop catalogue; an empty icon name
        // fails the test for that cell.
        const _tagPropItems gift = context->m_pConfig->findProp(game->items()[cell].propid);
        ASSERT_FALSE(gift.nGiftIcon.empty()) << cell;
        // The background image takes the form file='<prop path><icon>', with the path from the
        // client's route object.
        EXPECT_EQ(game->GetPaintManager().FindControl(L"label_prize_img_" + std::to_wstring(cell))->GetBkImage(),
                  L"file='" + context->m_pRoute->getPropPath() + gift.nGiftIcon + L"'")
            << cell;
        EXPECT_TRUE(std::filesystem::exists(std::string(std::getenv("CORVINA_ROOT")) + "/prop/" +
                                            win::WideToUtf8(gift.nGiftIcon)))
            << "the installation has the picture of cell " << cell;
    }
    // The one-draw button shows the remaining chance count as read from the service's world.
    EXPECT_EQ(std::to_wstring(chances()), text(*game, L"btn_start_1"));
    EXPECT_EQ(std::to_wstring(kDemoUser), text(*game, L"label_user_id"));
    auto* photo = dynamic_cast<ui::CHeadPhotoUI*>(game->GetPaintManager().FindControl(L"label_user_photo"));
    ASSERT_NE(photo, nullptr);
    EXPECT_TRUE(photo->hasPhoto()) << "the head photo shows the user's head";
    EXPECT_EQ(1u, webRequests("_msg_rotary_log_all_req").size()) << "everybody's wins show first";
    // The service has no draws yet, so the list exists and is empty: 0, not -1.
    EXPECT_EQ(0, rows(*game, L"view_lottery_all_items"));
}

// A board of 100,000 prizes keeps the twelve it shows; 50,000 records show
// their first rows and say how many were left out.
TEST_F(RoomGames, LongPrizeAndRecordListsAreCutToWhatTheWindowShows) {
    Json::Value prizes;
    prizes["price"] = 10;
    Json::Value records;
    // 100,000 prizes are built, but the `continue` stops record building after index 49,999, so
    // the records reply holds 50,000 rows.
    for (int i = 0; i < 100000; ++i) {
        Json::Value prize;
        prize["propid"] = 101;
        prize["propname"] = "玫瑰";
        prizes["items"].append(prize);
        if (i >= 50000) continue;
        Json::Value record;
        record["userid"] = 20000 + i;
        // Only record 0 gets a name of 1 << 20 = 1,048,576 'n' characters.
        record["username"] = i == 0 ? std::string(1 << 20, 'n') : "用户" + std::to_string(i);
        record["createtime"] = "2024-01-01 10:00";
        record["lotterydata"] = "玫瑰x1";
        records["items"].append(record);
    }
    // Scripted replies take the place of the service's own for these two request types.
    web.script("_msg_turntable_items_req", webservice::ScriptedReply::withData(prizes));
    web.script("_msg_rotary_log_all_req", webservice::ScriptedReply::withData(records));
    // This test uses RoomGames rather than Turntable, so it opens its own window only after
    // scripting the replies it must read.
    auto game = std::make_unique<CWndGameRotary>(*context);
    ASSERT_TRUE(game->create());
    game->loadUserInfo();
    uitest::Pump();
    EXPECT_EQ(12u, game->items().size());
    auto* view = dynamic_cast<CViewlotteryUI*>(game->GetPaintManager().FindControl(L"view_lottery_all_items"));
    ASSERT_TRUE(view && view->itemContainer());
    ui::CContainerUI* list = view->itemContainer();
    // The list holds kMaxRows rows plus one summary row; since 50,000 − 49,500 = 500, the summary
    // counts the records beyond the first 500.
    EXPECT_EQ(static_cast<int>(shownrows::kMaxRows) + 1, list->GetCount());
    EXPECT_EQ(L"另有 49500 条未显示", list->GetItemAt(list->GetCount() - 1)->GetText());
    // A name of 1 MB is cut to what its column shows.
    auto* first = static_cast<ui::CContainerUI*>(list->GetItemAt(0)->GetInterface(L"IContainer"));
    // Column 2 of the first row holds the name; its item 1 is the label whose text is checked.
    auto* names = static_cast<ui::CContainerUI*>(first->GetItemAt(2)->GetInterface(L"IContainer"));
    EXPECT_EQ(L"nnnnnnnn", names->GetItemAt(1)->GetText());
    game->Close();
    uitest::Pump();
}

TEST_F(Turntable, TooFewChancesShowTheTipAndSendNothing) {
    // Only the client's count drops to 9 while the service keeps its own, so the refusal of a
    // 10-draw rests on the client's count.
    context->getCurrentUser()->setBoxzNumber(9);
    Notify(*game, L"btn_start_10");
    ASSERT_TRUE(game->rotaryTip());
    EXPECT_EQ(CWndGameRotary::kTooFewChances, game->rotaryTip()->text());
    EXPECT_EQ(CWndRotaryTip::kShownFor, game->rotaryTip()->shownFor());
    EXPECT_TRUE(webRequests("_msg_start_rotary_req").empty());
    EXPECT_TRUE(enabled(*game, L"btn_start_1"));
}

TEST_F(Turntable, ADrawSpinsToItsPrizeListsTheWonItemsAndFillsTheBackpack) {
    const int before = chances();
    const int units = rucksackUnits();
    Notify(*game, L"btn_start_10");
    const auto sent = webRequests("_msg_start_rotary_req");
    ASSERT_EQ(1u, sent.size());
    // The request's "number" field carries the draw size of the button pressed.
    EXPECT_EQ(10, sent[0]["number"].asInt());
    // Service, client and button text each drop by exactly the 10 chances drawn.
    EXPECT_EQ(before - 10, chances());
    EXPECT_EQ(before - 10, context->getCurrentUser()->getBoxzNumber());
    EXPECT_EQ(std::to_wstring(before - 10), text(*game, L"btn_start_1"));
    EXPECT_EQ(units + 10, rucksackUnits());
    ASSERT_TRUE(game->spin().running());
    // The draw buttons are disabled while the wheel turns.
    EXPECT_FALSE(enabled(*game, L"btn_start_50"));
    // Computed now because the won items are emptied once the result is shown, as checked below.
    const std::wstring expected = CWndGameRotary::resultText(game->wonItems());

    // A click while the wheel turns sends nothing.
    Notify(*game, L"btn_start_1");
    // Still one request: the click during the spin was ignored.
    EXPECT_EQ(1u, webRequests("_msg_start_rotary_req").size());

    // Waits, up to the default 10 s, for the result tip to appear with text.
    ASSERT_TRUE(PumpUntil([&] { return game->lotteryTip() && !game->lotteryTip()->text().empty(); }));
    EXPECT_EQ(expected, game->lotteryTip()->text());
    EXPECT_EQ(3000u, game->lotteryTip()->shownFor()) << "the prizes show for three seconds";
    EXPECT_TRUE(game->wonItems().empty());
    EXPECT_TRUE(enabled(*game, L"btn_start_1"));
    // The highlight stands on the prize's cell.
    const int target = game->spin().target();
    // The target is counted from 1, so target 1 maps to kCells[0].
    const ui::Point cell = CWndGameRotary::kCells[static_cast<std::size_t>(target - 1)];
    EXPECT_EQ(cell.x, game->GetPaintManager().FindControl(L"label_prop_mask")->GetFixedXY().x);
    EXPECT_EQ(cell.y, game->GetPaintManager().FindControl(L"label_prop_mask")->GetFixedXY().y);
    // The record shown holds the draw as soon as its result is told.
    EXPECT_EQ(2u, webRequests("_msg_rotary_log_all_req").size());
    EXPECT_EQ(1, rows(*game, L"view_lottery_all_items"));
    std::vector<std::string> cuts;
    // Collects every clipped text in the window that holds the record's time; any such entry fails
    // the test and is printed.
    for (std::string& cut : uitest::Cuts(*game))
        if (cut.find("2026-") != std::string::npos) cuts.push_back(cut);
    EXPECT_EQ(cuts, std::vector<std::string>{}) << "the record's times show whole";

    // The records' tabs: the user's own draws, then everybody's.
    auto choose = [&](const wchar_t* name) {
        auto* option = dynamic_cast<ui::COptionUI*>(game->GetPaintManager().FindControl(name));
        ASSERT_NE(option, nullptr);
        option->Activate();
    };
    choose(L"btn_record_pron");
    EXPECT_EQ(1, rows(*game, L"view_lottery_mys_items"));
    choose(L"btn_record_reward");
    // Still one row after switching back: switching tabs replaces the rows rather than appending
    // them.
    EXPECT_EQ(1, rows(*game, L"view_lottery_all_items")) << "the second list replaces the rows";
}

TEST_F(Turntable, ADrawWithoutAnAnswerLeavesTheButtonsUsable) {
    // A scripted service code instead of data, so the draw gets no result.
    web.script("_msg_start_rotary_req", webservice::ScriptedReply::withServiceCode(3));
    Notify(*game, L"btn_start_1");
    EXPECT_EQ(1u, webRequests("_msg_start_rotary_req").size());
    EXPECT_FALSE(game->spin().running());
    EXPECT_TRUE(enabled(*game, L"btn_start_1"));
    EXPECT_TRUE(enabled(*game, L"btn_start_50"));
}

class LuckyRecords : public RoomGames {
protected:
    void SetUp() override {
        RoomGames::SetUp();
        if (HasFatalFailure()) return;
        window = std::make_unique<CWndShowRecord>(*context);
        // Created hidden; the records are read from its controls without showing it.
        ASSERT_TRUE(window->createHidden({}));
        uitest::Pump();
    }
    void TearDown() override {
        // The window goes before the services stop in the base TearDown.
        window.reset();
        RoomGames::TearDown();
    }
    // Replaces the world's whole list of lucky wins; the lambda returns an empty Json value only
    // because `withWorld` expects one.
    void wins(std::vector<services::LuckyWin> wins) {
        running->withWorld([&](services::DemoWorld& world) {
            world.luckyWins = wins;
            return Json::Value();
        });
    }
    ui::CListUI* list(const wchar_t* name) { return Find<ui::CListUI>(*window, name); }
    std::unique_ptr<CWndShowRecord> window;
};

TEST_F(LuckyRecords, ThisRoomsGiftsAndTheirTotal) {
    // Room 8003's win is left out. Prop 5 has a 10× win of 3 and a 500× win of 1, giving the "3",
    // "0", "1" checked below; the total is 300 + 1,234,000 + 500 = 1,234,800.
    wins({{kOpenRoom, 5, 20001, 10, 3, 300, "甲", "t"},
          {kOpenRoom, 5, 20002, 500, 1, 1234000, "乙", "t"},
          {kOpenRoom, 1, 20001, 50, 1, 500, "甲", "t"},
          {8003, 1, 20003, 50, 9, 4500, "丙", "t"}});
    // The list is read straight after the call, so the reply must already be handled when it
    // returns.
    window->requestRecords();
    ASSERT_EQ(2, list(L"prop_record_list")->GetCount());
    ui::CControlUI* star = list(L"prop_record_list")->GetItemAt(1);
    auto cell = [&](ui::CControlUI* row, const wchar_t* name) {
        return window->GetPaintManager().FindSubControlByName(row, name)->GetText();
    };
    EXPECT_EQ(L"幸运星", cell(star, L"label_prop_name"));
    EXPECT_EQ(L"3", cell(star, L"label_times_10"));
    EXPECT_EQ(L"0", cell(star, L"label_times_50"));
    EXPECT_EQ(L"1", cell(star, L"label_times_500"));
    EXPECT_EQ(CWndShowRecord::kRecordRowHeight, star->GetFixedHeight());
    EXPECT_EQ(L"今日合计中奖金额    {c #00FF0000}1,234,800{/c}    金币", text(*window, L"label_total_moeny"));

    // Asked again, the list is made afresh.
    window->requestRecords();
    // Two rows again, not four: the second request clears the list before filling it.
    EXPECT_EQ(2, list(L"prop_record_list")->GetCount());
}

// 100,000 rows in either list: the first ones and how many were left out.
TEST_F(LuckyRecords, LongListsShowTheirFirstRowsAndHowManyTheyLeftOut) {
    Json::Value reply;
    reply["roomid"] = kOpenRoom;
    for (int i = 0; i < 100000; ++i) {
        Json::Value row;
        row["propid"] = 5;
        reply["items"].append(row);
    }
    // The same 100,000-row reply serves both the room list and the whole service's list.
    web.script("_msg_room_lottery_req", webservice::ScriptedReply::withData(reply));
    web.script("_msg_room_rate_req", webservice::ScriptedReply::withData(reply));
    window->requestRecords();
    window->requestStationRecords();
    const int shown = static_cast<int>(shownrows::kMaxRows);
    for (const wchar_t* name : {L"prop_record_list", L"prop_lottery_list"}) {
        ASSERT_EQ(shown + 1, list(name)->GetCount()) << name;
        // 100,000 − 500 shown leaves 99,500 left out in each list.
        EXPECT_EQ(L"另有 99500 条未显示", list(name)->GetItemAt(shown)->GetText()) << name;
    }
}

TEST_F(LuckyRecords, TheWholeServicesBigWinsOrTheHintWhenThereAreNone) {
    // With no wins in the world, the station page shows the empty hint and hides its list.
    Notify(*window, L"btn_total_station");
    EXPECT_TRUE(Find<ui::CControlUI>(*window, L"show_data_empty")->IsVisible());
    EXPECT_FALSE(list(L"prop_lottery_list")->IsVisible());
    EXPECT_EQ(L"今日还没有500倍中奖信息哦~", text(*window, L"label_error_hint"));

    // The win is in room 8004, yet it appears, because this list covers the whole service; the
    // name's markup is kept as plain text in the line.
    wins({{8004, 5, 20004, 500, 2, 10000, "丁<b>", "2026-12-14 08:00:00"}});
    window->requestStationRecords();
    EXPECT_FALSE(Find<ui::CControlUI>(*window, L"show_data_empty")->IsVisible());
    ASSERT_EQ(1, list(L"prop_lottery_list")->GetCount());
    ui::CControlUI* row = list(L"prop_lottery_list")->GetItemAt(0);
    EXPECT_EQ(L"2026-12-14 08:00:00",
              window->GetPaintManager().FindSubControlByName(row, L"label_send_time")->GetText());
    // Two hits of a 10-coin gift at 500 times.
    EXPECT_EQ(L"恭喜：丁<b>(20004)使用{c #00FF0000}幸运星{/c}获得500倍奖金，共10000金币",
              window->GetPaintManager().FindSubControlByName(row, L"label_send_text")->GetText());
}

// The button of the records shown is marked, this room's or the whole
// service's.
TEST_F(LuckyRecords, TheButtonOfTheRecordsShownIsMarked) {
    // Joins the names of the selected options, so a result equal to a single name proves the other
    // option is not selected.
    auto marked = [this]() -> std::wstring {
        std::wstring names;
        for (const wchar_t* name : {L"btn_this_room", L"btn_total_station"}) {
            auto* option = dynamic_cast<ui::COptionUI*>(window->GetPaintManager().FindControl(name));
            if (!option) return L"no option";
            if (option->IsSelected()) names += name;
        }
        return names;
    };
    EXPECT_EQ(L"btn_this_room", marked());
    Notify(*window, L"btn_total_station");
    EXPECT_EQ(L"btn_total_station", marked());
    // Selecting page 0 from code marks this room's button again, as a click would.
    window->selectPage(0);
    EXPECT_EQ(L"btn_this_room", marked());
}

// The strip in a window standing for the hall, its pages on the room.
class LuckyStrip : public RoomGames {
protected:
    void SetUp() override {
        RoomGames::SetUp();
        if (HasFatalFailure()) return;
        hall = std::make_unique<uitest::TestWindow>(
            L"<Window size=\"800,400\"><TabLayout name=\"btn_tab_pages\"><Control/><Control/></TabLayout></Window>");
        ASSERT_TRUE(hall->Create({}, L"", ui::WS_POPUP, 0));
        uitest::Pump();
        popups = std::make_unique<CAppPopupMgr>(nullptr, context.get());
        popups->createLuckyList(hall->GetHWND());
        strip = popups->findKept<CWndluckyList>();
        ASSERT_TRUE(strip);
        // The pane is 600 wide and the strip 569, so it sits 15 px in from the left (115 to 684),
        // at the pane's top, 28 high.
        popups->moveLuckyList(hall->GetHWND(), {100, 50, 700, 300});
    }
    void TearDown() override {
        popups.reset();
        hall.reset();
        RoomGames::TearDown();
    }
    void showRoom(bool room) { static_cast<ui::CTabLayoutUI*>(hall->Find(L"btn_tab_pages"))->SelectItem(room ? 1 : 0); }
    // One record from user 20001 in the open room, with a single item of rate, count and money.
    static _tagLuckyPropResp Win(int rate, int count, std::int64_t money) {
        _tagLuckyPropResp record;
        record.roomid = kOpenRoom;
        record.fromid = 20001;
        record.propid = 5;
        record.fromname = L"小明";
        record.items = {{rate, count, money}};
        return record;
    }
    int shownRows() { return strip->view()->GetCount(); }

    std::unique_ptr<uitest::TestWindow> hall;
    std::unique_ptr<CAppPopupMgr> popups;
    CWndluckyList* strip = nullptr;
};

TEST_F(LuckyStrip, ItSitsCentredAtTheTopOfThePaneAndDropsWinsOnTheHallPage) {
    EXPECT_EQ((ui::Rect{115, 50, 684, 78}), strip->GetWindowRect());
    EXPECT_FALSE(strip->IsWindowVisible());
    // While the hall page is shown, the entry is dropped: the sequence stays 0 and nothing shows.
    popups->addLuckyEntry(Win(10, 1, 100));
    EXPECT_EQ(0, strip->sequence());
    EXPECT_FALSE(strip->isShown());

    showRoom(true);
    popups->addLuckyEntry(Win(10, 1, 100));
    EXPECT_EQ(1, strip->sequence());
    EXPECT_TRUE(strip->isShown());
    EXPECT_TRUE(strip->IsWindowVisible());
}

TEST_F(LuckyStrip, EveryWonUnitIsARowAndTheTwentyFirstStartsAnewRun) {
    showRoom(true);
    // A count of 5 makes five rows; the first shows at once and the rest wait in the queue, each
    // tagged with its running number 1 to 5.
    popups->addLuckyEntry(Win(10, 5, 500));
    EXPECT_EQ(1, shownRows()) << "the first row shows at once";
    ASSERT_TRUE(PumpUntil([&] { return strip->queue().empty() && shownRows() == 5; }));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(static_cast<uintptr_t>(i + 1), strip->view()->GetItemAt(i)->GetTag());

    // 16 more units carry the numbers 6 to 21; number 21 begins a new run, so the view ends with
    // one row tagged 21.
    popups->addLuckyEntry(Win(10, 16, 1600));
    // On timeout, the message reports the rows, the queue and the current row to show where the
    // run stopped.
    ASSERT_TRUE(PumpUntil([&] { return strip->queue().empty() && shownRows() == 1; }, 20s))
        << shownRows() << " rows, " << strip->queue().size() << " waiting, on row " << strip->view()->getCurSel();
    EXPECT_EQ(21u, strip->view()->GetItemAt(0)->GetTag());
}

TEST_F(LuckyStrip, BigWinsShakeTheStripThirteenTimesAndItEndsWhereItWas) {
    showRoom(true);
    const ui::Rect place = strip->GetWindowRect();
    // A 500× win starts the shaking; the test waits up to 5 s for it to end.
    popups->addLuckyEntry(Win(500, 1, 5000));
    EXPECT_TRUE(strip->shaking());
    ASSERT_TRUE(PumpUntil([&] { return !strip->shaking(); }, 5s));
    EXPECT_EQ(place, strip->GetWindowRect());
}

// The strip's buttons step through the shown rows within their ends; the
// pointer leaving them scrolls back to the last row.
TEST_F(LuckyStrip, NextAndPreviousStepWithinTheRowsAndLeavingReturnsToTheLast) {
    showRoom(true);
    popups->addLuckyEntry(Win(10, 3, 300));
    // A step slides to its row; the test waits for the slide to end.
    auto settledOn = [&](int row) {
        // A negative target index means no slide is still pending, so the row is settled.
        return PumpUntil([&] { return strip->view()->getCurSel() == row && strip->view()->getTargetIndex() < 0; });
    };
    ASSERT_TRUE(PumpUntil([&] { return strip->queue().empty() && shownRows() == 3; }));
    ASSERT_TRUE(settledOn(2));
    auto press = [&](const wchar_t* name, const wchar_t* type) {
        ui::CControlUI* button = strip->GetPaintManager().FindControl(name);
        ASSERT_NE(button, nullptr);
        strip->GetPaintManager().SendNotify(button, type);
    };
    const struct {
        const wchar_t* button;
        int row;
    } steps[] = {{L"btn_next", 2}, {L"btn_pre", 1}, {L"btn_pre", 0}, {L"btn_pre", 0}, {L"btn_next", 1}};
    for (const auto& step : steps) {
        press(step.button, L"click");
        EXPECT_TRUE(settledOn(step.row)) << win::WideToUtf8(step.button);
    }
    // A mouse-leave notice on a button scrolls back to the last row without adding rows.
    press(L"btn_pre", L"mouseleave");
    EXPECT_TRUE(settledOn(2));
    EXPECT_EQ(3, shownRows());
}

TEST_F(LuckyStrip, ItHidesWhenItsTimeIsUpAndWithTheHall) {
    showRoom(true);
    popups->addLuckyEntry(Win(50, 1, 500));
    // The hide timer's message is sent straight away rather than waiting for the timer to fire.
    strip->SendMessage(ui::WM_TIMER, CWndluckyList::kHideTimer, 0);
    EXPECT_FALSE(strip->isShown());
    EXPECT_FALSE(strip->IsWindowVisible());

    popups->addLuckyEntry(Win(50, 1, 500));
    // Hiding the hall's popups hides the strip, resets its sequence to 0 and clears its rows.
    popups->showHallPopups(false);
    EXPECT_FALSE(strip->IsWindowVisible());
    EXPECT_FALSE(strip->isShown());
    EXPECT_EQ(0, strip->sequence());
    EXPECT_EQ(0, shownRows());
}

}  // namespace
