// The room's gift panel composed from small catalogues: a tab per gift class
// and the backpack tab, gift cells with their names and badges, hostile
// catalogue texts kept out of the layout, and the backpack as the web
// service tells it.
#include <gtest/gtest.h>

#include <glib.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "WebService.h"
#include "config/AppConfig.h"
#include "config/CatalogueReplies.h"
#include "controls/ShownRows.h"
#include "controls/ViewMorePropUI.h"
#include "controls/ViewPropUI.h"
#include "controls/tests/OffscreenClientKit.h"
#include "core/AppContext.h"
#include "facade/AppSendMsg.h"
#include "frame/ContextHost.h"
#include "model/UserObj.h"
#include "platform/uikit/UIlib.h"
#include "platform/uikit/tests/TestWindow.h"
#include "platform/win/TextCodec.h"

namespace {

namespace fs = std::filesystem;

// Markup-like text: if catalogue strings were pasted into the layout XML unescaped, it would close
// the attribute and add a Button named "evil". The hostile test checks that no such control
// appears and that the tab shows the string as it was given.
constexpr const wchar_t* kHostile = L"a\"/><Button name=\"evil\"/><Label text=\"&";

// Builds a catalogue entry whose icon is "<id>.png" and whose unit is fixed. A non-empty effect is
// what gives the cell its badge, as gifts 13 and 11 show in the first test.
_tagPropItems PanelGift(int id, int classId, std::wstring name, std::wstring effect = L"") {
    _tagPropItems gift;
    gift.nGiftId = id;
    gift.nClassId = classId;
    gift.nGiftName = std::move(name);
    gift.nGiftUnit = L"朵";
    gift.nGiftIcon = std::to_wstring(id) + L".png";
    gift.nGiftSvga = std::move(effect);
    return gift;
}

// Each test gets an offscreen window, a fresh config folder and a local demo web service. The
// panel reads its catalogue from disk and its backpack from the service.
class GiftPanel : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(kittest::SetUpOffscreenClientKit()) << "CORVINA_ROOT is not set";
        // The folder name carries the process id, so separate test processes never share a
        // catalogue. TearDown removes the folder.
        root = fs::temp_directory_path() / ("gift-panel-" + std::to_string(::getpid()));
        fs::create_directories(root / "config");
        // The context root is a wide string ending in a slash. The config subfolder must exist
        // before savePropXml writes into it.
        context.init(win::Utf8ToWide(root.string()) + L"/");
        // The service is started before its url is copied into the config, because the panel sends
        // its backpack requests to that url.
        web.start();
        context.m_pConfig->setAppUrl(win::Utf8ToWide(web.url()));
        // The context's sender is swapped for one built over this fixture's host. TearDown puts
        // the previous one back, so the context never keeps a pointer to this fixture's member
        // once the fixture is gone.
        previousSendMsg = context.m_pSendMsg;
        context.m_pSendMsg = &sendMsg;
        context.getCurrentUser()->setUserId(10001);
        context.getCurrentUser()->setUserToken(L"tok");
        ASSERT_TRUE(window.Create(ui::HWND(), L"gifts", ui::WS_VISIBLE, 0));
        // The panel's views are added under the window's "root" layout, reached through its
        // container interface.
        host = static_cast<ui::CContainerUI*>(window.Find(L"root")->GetInterface(L"IContainer"));
    }
    void TearDown() override {
        context.m_pSendMsg = previousSendMsg;
        web.stop();
        fs::remove_all(root);
    }

    // Saves the classes and gifts through savePropXml. The panel builds from what was saved, so
    // every test calls this before place().
    void saveCatalogue(std::vector<_tagPropClass> classes, std::vector<_tagPropItems> gifts) {
        _msg_prop_data_resp reply;
        reply.classitems = std::move(classes);
        reply.childitems = std::move(gifts);
        ASSERT_TRUE(context.m_pConfig->savePropXml(reply, 1));
    }
    // Saves a catalogue of 100,000 gifts in 1,000 classes and returns its gifts.
    std::vector<_tagPropItems> saveLongCatalogue() {
        std::vector<_tagPropClass> classes;
        std::vector<_tagPropItems> gifts;
        // Gift ids are c*100+g. Class 1 holds 100..199 and class 1000 holds 100000..100099, so no
        // id repeats across classes.
        for (int c = 1; c <= 1000; ++c) {
            classes.push_back({c, L"类" + std::to_wstring(c)});
            for (int g = 0; g < 100; ++g) gifts.push_back(PanelGift(c * 100 + g, c, L"礼物"));
        }
        saveCatalogue(classes, gifts);
        return gifts;
    }
    // buildLayout must report success through its callback before it returns, which the EXPECT
    // checks. Only then is the view made, added to the host and given its layout.
    CViewPropUI* place() {
        bool done = false;
        CViewPropUI::buildLayout(context, [&done](bool ok) { done = ok; });
        EXPECT_TRUE(done);
        auto* view = new CViewPropUI(window.GetPaintManager(), context);
        host->Add(view);
        view->loadLayout();
        return view;
    }
    ui::CControlUI* find(const std::wstring& name) { return window.Find(name); }
    // Runs the UI thread's loop until `done` or the hang guard.
    template <class Predicate>
    bool pumpUntil(Predicate done) {
        // The 60-second deadline keeps a stuck refresh from hanging the run. A false return means
        // the condition never came true.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!done()) {
            if (std::chrono::steady_clock::now() > giveUp) return false;
            // A non-blocking pass over the default GLib context runs whatever was posted back to
            // the UI thread. The 1 ms sleep keeps the loop from spinning.
            g_main_context_iteration(nullptr, FALSE);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // The count over a backpack cell's picture.
    std::wstring countOn(const std::wstring& button) {
        // The search stays inside the backpack page, because catalogue pages hold buttons with the
        // same name. The button's parent has the overlay as its second child, and the overlay's
        // first child holds the count. Returns empty when the button or the overlay is missing.
        ui::CControlUI* found = window.GetPaintManager().FindSubControlByName(container(L"layout_rucksack"), button);
        if (!found) return L"";
        auto* overlay = static_cast<ui::CContainerUI*>(
            static_cast<ui::CContainerUI*>(found->GetParent())->GetItemAt(1)->GetInterface(L"IContainer"));
        return overlay ? overlay->GetItemAt(0)->GetText() : L"";
    }
    ui::CContainerUI* container(const std::wstring& name) {
        ui::CControlUI* found = find(name);
        return found ? static_cast<ui::CContainerUI*>(found->GetInterface(L"IContainer")) : nullptr;
    }

    fs::path root;
    CAppContext context;
    CContextHost contextHost{context};
    CAppSendMsg sendMsg{contextHost, contextHost};
    CAppSendMsg* previousSendMsg = nullptr;
    // The demo file supplies the stock replies; setHandler replaces them for one request type.
    webservice::WebService web{webservice::WebServiceOptions{CORVINA_WEB_DEMO_FILE, {}, 0, false}};
    uitest::TestWindow window{L"<Window size=\"600,400\"><VerticalLayout name=\"root\"/></Window>"};
    ui::CContainerUI* host = nullptr;
};

TEST_F(GiftPanel, EveryClassHasATabAndThePagesEndWithTheBackpack) {
    saveCatalogue(
        {{3, L"热门"}, {1, L"豪华"}, {7, L"幸运"}, {2, L"守护"}, {9, L"特权"}},
        {PanelGift(11, 3, L"玫瑰"), PanelGift(12, 3, L"七个字的名字啊"), PanelGift(13, 9, L"跑车", L"car.zip")});
    place();
    // Five classes plus the backpack make six tabs, numbered 0 to 5, and no seventh. Tabs follow
    // the saved class order, so class 1, given second, is tab 1.
    for (int i = 0; i < 6; ++i) ASSERT_NE(find(L"btn_min_prop_class_" + std::to_wstring(i)), nullptr) << i;
    EXPECT_EQ(find(L"btn_min_prop_class_6"), nullptr);
    EXPECT_EQ(find(L"btn_min_prop_class_5")->GetText(), L"背包");
    EXPECT_EQ(find(L"btn_min_prop_class_1")->GetText(), L"豪华");
    auto* first = static_cast<ui::COptionUI*>(find(L"btn_min_prop_class_0")->GetInterface(L"Option"));
    EXPECT_TRUE(first->IsSelected());
    ui::CContainerUI* pages = container(L"btn_min_gift_list");
    ASSERT_NE(pages, nullptr);
    // There is one page per tab, and the backpack page comes last.
    ASSERT_EQ(pages->GetCount(), 6);
    EXPECT_EQ(pages->GetItemAt(5)->GetName(), L"layout_rucksack");
    ASSERT_NE(find(L"btn_send_prop_12"), nullptr);
    // User data "0" marks a catalogue cell; backpack cells carry "1".
    EXPECT_EQ(find(L"btn_send_prop_12")->GetUserData(), L"0");
    // The name under the picture: its first five characters.
    ui::CContainerUI* cell = static_cast<ui::CContainerUI*>(
        find(L"btn_send_prop_12")->GetParent()->GetParent()->GetParent()->GetInterface(L"IContainer"));
    ASSERT_NE(cell, nullptr);
    auto* nameRow = static_cast<ui::CContainerUI*>(cell->GetItemAt(2)->GetInterface(L"IContainer"));
    EXPECT_EQ(nameRow->GetItemAt(0)->GetText(), L"七个字的名");
    // A gift with an effect carries the badge beside its button.
    EXPECT_EQ(static_cast<ui::CContainerUI*>(find(L"btn_send_prop_13")->GetParent())->GetCount(), 2);
    EXPECT_EQ(static_cast<ui::CContainerUI*>(find(L"btn_send_prop_11")->GetParent())->GetCount(), 1);
}

TEST_F(GiftPanel, HostileCatalogueTextsStayText) {
    _tagPropItems hostile = PanelGift(21, 1, kHostile);
    // The icon path climbs out of its folder and carries a quote. The cell must show no background
    // image at all rather than load it.
    hostile.nGiftIcon = L"../../etc/passwd' corner='1";
    saveCatalogue({{1, kHostile}}, {hostile});
    place();
    EXPECT_EQ(find(L"evil"), nullptr);
    EXPECT_EQ(find(L"btn_min_prop_class_0")->GetText(), kHostile);
    ASSERT_NE(find(L"btn_send_prop_21"), nullptr);
    EXPECT_EQ(find(L"btn_send_prop_21")->GetBkImage(), L"");
}

TEST_F(GiftPanel, TheBackpackShowsTheServicesEntriesOfKnownGifts) {
    // The demo web service answers gifts 101 (10) and 201 (1).
    saveCatalogue({{1, L"热门"}}, {PanelGift(101, 1, L"玫瑰"), PanelGift(5, 1, L"星星")});
    CViewPropUI* view = place();
    ui::CContainerUI* backpack = container(L"layout_rucksack");
    ASSERT_NE(backpack, nullptr);
    // Gift 101 is in the catalogue, so its backpack entry gets a cell. Gift 201 is not, so its
    // entry is dropped.
    ui::CControlUI* button = window.GetPaintManager().FindSubControlByName(backpack, L"btn_send_prop_101");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetUserData(), L"1");
    EXPECT_EQ(window.GetPaintManager().FindSubControlByName(backpack, L"btn_send_prop_201"), nullptr);
    auto* overlay = static_cast<ui::CContainerUI*>(
        static_cast<ui::CContainerUI*>(button->GetParent())->GetItemAt(1)->GetInterface(L"IContainer"));
    ASSERT_NE(overlay, nullptr);
    // The count is the service's number, 10, followed by the unit that PanelGift sets.
    EXPECT_EQ(overlay->GetItemAt(0)->GetText(), L"10朵");

    // Refreshed with the service gone: the page empties, the panel stays.
    web.stop();
    // With the service stopped, the refresh fails. The page empties asynchronously, so the loop is
    // pumped until the cell is gone. The catalogue cell for gift 5 must survive.
    view->refreshRucksack();
    EXPECT_TRUE(pumpUntil([&] {
        return window.GetPaintManager().FindSubControlByName(container(L"layout_rucksack"), L"btn_send_prop_101") ==
               nullptr;
    }));
    EXPECT_NE(find(L"btn_send_prop_5"), nullptr);
}

// Entries adding up past what one entry holds: the cell's count shows the
// whole total, drawn smaller over the picture rather than cut.
TEST_F(GiftPanel, ABackpackTotalTooWideForItsCellShowsWhole) {
    saveCatalogue({{1, L"热门"}}, {PanelGift(101, 1, L"玫瑰")});
    Json::Value backpack;
    backpack["serviceCode"] = 0;
    for (int i = 0; i < 5; ++i) {
        Json::Value entry;
        entry["propid"] = 101;
        // Each entry holds INT32_MAX, and five of them sum to 10737418235. That total does not fit
        // in 32 bits, so the sum has to be kept wider.
        entry["number"] = 2147483647;
        backpack["items"].append(entry);
    }
    web.setHandler("_msg_user_rucksack_req",
                   [backpack](const Json::Value&) -> std::optional<Json::Value> { return backpack; });
    place();
    // The count shows the whole sum with its unit, neither wrapped nor shortened.
    EXPECT_EQ(countOn(L"btn_send_prop_101"), L"10737418235朵");
    auto* pages = static_cast<ui::CTabLayoutUI*>(find(L"btn_min_gift_list")->GetInterface(L"TabLayout"));
    ASSERT_NE(pages, nullptr);
    // The backpack tab is selected and laid out so its cells get measured. Cuts lists the texts
    // drawn clipped, and none may contain the total.
    pages->SelectItem(pages->GetCount() - 1);
    window.GetPaintManager().UpdateLayout();
    for (const std::string& cut : uitest::Cuts(window)) EXPECT_EQ(cut.find("10737418235"), std::string::npos) << cut;
}

// A catalogue of 100,000 gifts in 1,000 classes and a backpack of 100,000
// entries: the panel builds its first classes and 500 cells of each kind,
// and says under each list how many it left out.
TEST_F(GiftPanel, LongCataloguesAndBackpacksShowTheirFirstCellsAndHowManyWereLeftOut) {
    const std::vector<_tagPropItems> gifts = saveLongCatalogue();
    Json::Value backpack;
    backpack["serviceCode"] = 0;
    // One backpack entry per catalogue gift gives 100,000 entries, each at INT32_MAX.
    for (const _tagPropItems& gift : gifts) {
        Json::Value entry;
        entry["propid"] = gift.nGiftId;
        entry["number"] = 2147483647;
        backpack["items"].append(entry);
    }
    web.setHandler("_msg_user_rucksack_req",
                   [backpack](const Json::Value&) -> std::optional<Json::Value> { return backpack; });
    place();
    // kMaxRows caps both the tabs and the cells. The checks below show it is 500: 100,000 entries
    // less the 99,500 reported left out.
    const std::size_t shown = shownrows::kMaxRows;
    // Tabs 0 to kMaxRows-1 are classes and tab kMaxRows is the backpack. Of the 1,000 classes,
    // only the first kMaxRows get tabs.
    EXPECT_NE(find(L"btn_min_prop_class_" + std::to_wstring(shown)), nullptr);
    EXPECT_EQ(find(L"btn_min_prop_class_" + std::to_wstring(shown))->GetText(), L"背包");
    EXPECT_EQ(find(L"btn_min_prop_class_" + std::to_wstring(shown + 1)), nullptr);
    ui::CContainerUI* pages = container(L"btn_min_gift_list");
    ASSERT_EQ(pages->GetCount(), static_cast<int>(shown) + 1);
    int catalogueCells = 0;
    pages->FindControl(
        [&](ui::CControlUI* control) -> ui::CControlUI* {
            // Counts only catalogue cells, by name prefix and user data "0". The callback always
            // returns null, so UIFIND_ALL visits every control.
            catalogueCells += control->GetName().rfind(L"btn_send_prop_", 0) == 0 && control->GetUserData() == L"0";
            return nullptr;
        },
        ui::UIFIND_ALL);
    // The cell cap is shared across pages rather than applied per page. The first pages take all
    // kMaxRows cells, page 0 leaves nothing out, and page 5, the sixth class, reports all of its
    // 100 gifts left out.
    EXPECT_EQ(catalogueCells, static_cast<int>(shown));
    auto leftOut = [&](int page) {
        auto* notice = window.GetPaintManager().FindSubControlByName(pages->GetItemAt(page), L"label_rows_left_out");
        return notice ? notice->GetText() : L"";
    };
    EXPECT_EQ(leftOut(0), L"");
    EXPECT_EQ(leftOut(5), L"另有 100 条未显示");
    ui::CContainerUI* backpackPage = container(L"layout_rucksack");
    // The backpack page's first child holds the tiles, capped at kMaxRows. Its notice reports the
    // other 99,500 entries.
    auto* tiles = static_cast<ui::CContainerUI*>(backpackPage->GetItemAt(0)->GetInterface(L"IContainer"));
    EXPECT_EQ(tiles->GetCount(), static_cast<int>(shown));
    EXPECT_EQ(leftOut(static_cast<int>(shown)), L"另有 99500 条未显示");
    // Gift 100 is class 1's first gift and the first backpack entry. A single entry shows
    // INT32_MAX unchanged.
    EXPECT_EQ(countOn(L"btn_send_prop_100"), L"2147483647朵");
}

// The all-gifts view over the same long catalogue: its first 500 classes
// and 500 gifts, and each page says how many of its gifts it left out.
TEST_F(GiftPanel, TheAllGiftsViewOfALongCatalogueShowsItsFirstCellsAndHowManyWereLeftOut) {
    saveLongCatalogue();
    // The all-gifts view builds without a callback, and its constructor takes no context.
    CViewMorePropUI::buildLayout(context);
    auto* view = new CViewMorePropUI(window.GetPaintManager());
    host->Add(view);
    view->loadLayout();
    const int shown = static_cast<int>(shownrows::kMaxRows);
    // There is no backpack tab here. Classes 0 to kMaxRows-1 get tabs, and the page count equals
    // kMaxRows.
    EXPECT_NE(find(L"btn_prop_class_" + std::to_wstring(shown - 1)), nullptr);
    EXPECT_EQ(find(L"btn_prop_class_" + std::to_wstring(shown)), nullptr);
    ui::CContainerUI* pages = container(L"btn_gift_list");
    ASSERT_EQ(pages->GetCount(), shown);
    int cells = 0;
    pages->FindControl(
        [&](ui::CControlUI* control) -> ui::CControlUI* {
            cells += control->GetName().rfind(L"btn_send_prop_", 0) == 0;
            return nullptr;
        },
        ui::UIFIND_ALL);
    // The same shared cap applies over all pages, and the sixth page again reports its 100 gifts
    // left out.
    EXPECT_EQ(cells, shown);
    auto* notice = window.GetPaintManager().FindSubControlByName(pages->GetItemAt(5), L"label_rows_left_out");
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->GetText(), L"另有 100 条未显示");
}

// Twenty pushes while the web service is slow: the UI thread never waits
// for it, one request is out and one more follows, and the page shows the
// last reply with one cell per gift holding the total of its entries.
TEST_F(GiftPanel, RefreshesWhileARequestIsOutMakeOneMoreAndShowTotalsPerGift) {
    saveCatalogue({{1, L"热门"}}, {PanelGift(101, 1, L"玫瑰"), PanelGift(5, 1, L"星星")});
    CViewPropUI* view = place();
    web.clearRequests();
    // The gate holds every reply until all twenty refreshes are queued. The promise and the
    // counter are shared pointers, so the handler's copies stay valid on the service threads.
    auto gate = std::make_shared<std::promise<void>>();
    std::shared_future<void> opened = gate->get_future().share();
    auto answers = std::make_shared<std::atomic<int>>(0);
    web.setHandler("_msg_user_rucksack_req", [opened, answers](const Json::Value&) -> std::optional<Json::Value> {
        // The 60-second bound means an unreleased gate delays the service but never blocks it for
        // good.
        opened.wait_for(std::chrono::seconds(60));
        Json::Value reply = Json::objectValue;
        reply["serviceCode"] = 0;
        // The answer count is the round: the first reply adds 0 to each number and the second adds
        // 100.
        const int round = (*answers)++;
        // Gift 101 appears twice in each reply, which shows that entries of one gift are summed
        // into one cell.
        const int entries[][2] = {{101, 3}, {5, 2}, {101, 4}};
        for (const auto& entry : entries) {
            Json::Value item;
            item["propid"] = entry[0];
            item["number"] = entry[1] + 100 * round;
            reply["items"].append(item);
        }
        return reply;
    });
    // Twenty refreshes go in while the first request is still out. The panel must queue just one
    // more behind it, so the service sees exactly two.
    for (int push = 0; push < 20; ++push) view->refreshRucksack();
    gate->set_value();

    // The second reply: 103 + 104 roses, 102 stars.
    EXPECT_TRUE(pumpUntil([&] { return countOn(L"btn_send_prop_101") == L"207朵"; }));
    EXPECT_EQ(countOn(L"btn_send_prop_5"), L"102朵");
    ui::CContainerUI* tiles =
        static_cast<ui::CContainerUI*>(container(L"layout_rucksack")->GetItemAt(0)->GetInterface(L"IContainer"));
    ASSERT_NE(tiles, nullptr);
    // There are two tiles, one per gift, even though the reply has three entries.
    EXPECT_EQ(tiles->GetCount(), 2);
    std::size_t asked = 0;
    for (const webservice::WebRequest& request : web.requests()) asked += request.type == "_msg_user_rucksack_req";
    // Only backpack requests are counted. clearRequests earlier dropped those made while placing
    // the panel.
    EXPECT_EQ(asked, 2u);
}

}  // namespace
