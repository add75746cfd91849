// The gift views of the all-gifts and track-gift windows composed from small
// catalogues: the chosen class tab, the pages of twelve track gifts with and
// without their pictures, and hostile catalogue texts kept out of the layout.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "config/AppConfig.h"
#include "config/CatalogueReplies.h"
#include "controls/ViewMorePropUI.h"
#include "controls/ViewPropBigUI.h"
#include "core/AppContext.h"
#include "files/AppRoute.h"
#include "platform/uikit/UIlib.h"
#include "platform/uikit/tests/TestWindow.h"
#include "platform/win/TextCodec.h"

namespace {

namespace fs = std::filesystem;

// Contains quote, tag and ampersand characters that would end an attribute and add a Button named
// evil if placed unescaped into layout markup.
constexpr const wchar_t* kHostileGiftText = L"a\"/><Button name=\"evil\"/><Label text=\"&";

// A gift of class classId whose name and icon come from the id; for example, id 7 gets the icon
// 7.png.
_tagPropItems Gift(int id, int classId, bool track = false) {
    _tagPropItems gift;
    gift.nGiftId = id;
    gift.nClassId = classId;
    gift.nGiftName = L"礼物" + std::to_wstring(id);
    gift.nGiftIcon = std::to_wstring(id) + L".png";
    gift.nGiftIsTrack = track ? 1 : 0;
    return gift;
}

class GiftWindowViews : public ::testing::Test {
protected:
    // Uses an offscreen host. The catalogue and config live under a per-process temp root, and the
    // prop folder is created wherever the context's route places it.
    void SetUp() override {
        ui::CWindowWnd::SetHostKind(ui::HostKind::Offscreen);
        root = fs::path(::testing::TempDir()) / ("gift-window-views-" + std::to_string(::getpid()));
        fs::create_directories(root / "config");
        context.init(win::Utf8ToWide(root.string()) + L"/");
        propFolder = fs::path(win::WideToUtf8(context.m_pRoute->getPropPath()));
        fs::create_directories(propFolder);
        ASSERT_TRUE(window.Create(ui::HWND(), L"gift views", ui::WS_VISIBLE, 0));
        host = static_cast<ui::CContainerUI*>(window.Find(L"root")->GetInterface(L"IContainer"));
    }
    void TearDown() override { fs::remove_all(root); }

    // Saves both lists through the config as the catalogue the views read; the ASSERT ends the
    // test if saving fails.
    void saveCatalogue(std::vector<_tagPropClass> classes, std::vector<_tagPropItems> gifts) {
        _msg_prop_data_resp reply;
        reply.classitems = std::move(classes);
        reply.childitems = std::move(gifts);
        ASSERT_TRUE(context.m_pConfig->savePropXml(reply, 1));
    }
    // Track gifts 1..count; those in `withPicture` get their big picture.
    void saveTrackGifts(int count, const std::vector<int>& withPicture) {
        std::vector<_tagPropItems> gifts;
        for (int id = 1; id <= count; ++id) gifts.push_back(Gift(id, 1, true));
        // Gift 99 is a non-track gift in the same class, so the views must leave it out. Pictures
        // are written to the prop folder as <id>.png.
        gifts.push_back(Gift(99, 1, false));
        saveCatalogue({{1, L"热门"}}, gifts);
        for (int id : withPicture) std::ofstream(propFolder / (std::to_string(id) + ".png")) << "png";
    }
    // The big view builds its layout from the context before it joins the host, and loads that
    // layout afterwards.
    CViewPropBigUI* placeBig() {
        auto* view = new CViewPropBigUI(window.GetPaintManager());
        view->buildLayout(context);
        host->Add(view);
        view->loadLayout();
        return view;
    }
    // The more view builds its layout statically, before the view itself exists.
    void placeMore() {
        CViewMorePropUI::buildLayout(context);
        auto* view = new CViewMorePropUI(window.GetPaintManager());
        host->Add(view);
        view->loadLayout();
    }
    ui::CControlUI* find(const std::wstring& name) { return window.Find(name); }
    // Returns the number of children of the named container, or -1 when it is missing.
    int count(const std::wstring& name) {
        ui::CControlUI* found = find(name);
        return found ? static_cast<ui::CContainerUI*>(found->GetInterface(L"IContainer"))->GetCount() : -1;
    }
    bool selected(const std::wstring& name) {
        ui::CControlUI* found = find(name);
        return found && static_cast<ui::COptionUI*>(found->GetInterface(L"Option"))->IsSelected();
    }

    fs::path root;
    fs::path propFolder;
    CAppContext context;
    uitest::TestWindow window{L"<Window size=\"600,400\"><VerticalLayout name=\"root\"/></Window>"};
    ui::CContainerUI* host = nullptr;
};

// Pages are counted from track gifts alone, twelve per page, so thirteen gifts give last page 1
// whether or not pictures exist. Buttons appear only for gifts that have a picture. Twelve gifts
// give one page; no gifts give last page -1 and no pages.
TEST_F(GiftWindowViews, TrackGiftsFillPagesOfTwelveWithOrWithoutTheirPictures) {
    struct Case {
        const char* what;
        int gifts;
        std::vector<int> withPicture;
        int lastPage;
        int buttons;
    };
    const std::vector<Case> cases = {
        {"thirteen with pictures", 13, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, 1, 13},
        {"thirteen, some without", 13, {1, 13}, 1, 2},
        {"thirteen without any", 13, {}, 1, 0},
        {"twelve", 12, {12}, 0, 1},
        {"none", 0, {}, -1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts with an empty prop folder and an empty host, so pictures and views from
        // earlier cases don't count.
        fs::remove_all(propFolder);
        fs::create_directories(propFolder);
        host->RemoveAll();
        saveTrackGifts(c.gifts, c.withPicture);
        CViewPropBigUI* view = placeBig();
        EXPECT_EQ(view->lastPage(), c.lastPage);
        EXPECT_EQ(count(L"tab_prop_items"), c.lastPage + 1);
        int buttons = 0;
        for (int id = 1; id <= c.gifts; ++id) buttons += find(L"btn_send_prop_" + std::to_wstring(id)) ? 1 : 0;
        EXPECT_EQ(buttons, c.buttons);
        EXPECT_EQ(find(L"btn_send_prop_99"), nullptr) << "not a track gift";
    }
}

TEST_F(GiftWindowViews, TheThirteenthTrackGiftIsOnTheSecondPage) {
    saveTrackGifts(13, {12, 13});
    placeBig();
    ui::CControlUI* thirteenth = find(L"btn_send_prop_13");
    ui::CControlUI* twelfth = find(L"btn_send_prop_12");
    ASSERT_NE(thirteenth, nullptr);
    ASSERT_NE(twelfth, nullptr);
    // Climbs to the ancestor whose parent is tab_prop_items, which is the page that holds the
    // control.
    auto pageOf = [](ui::CControlUI* control) {
        while (control->GetParent() && control->GetParent()->GetName() != L"tab_prop_items")
            control = control->GetParent();
        return control;
    };
    auto* pages = static_cast<ui::CContainerUI*>(find(L"tab_prop_items")->GetInterface(L"IContainer"));
    EXPECT_EQ(pages->GetItemIndex(pageOf(twelfth)), 0);
    EXPECT_EQ(pages->GetItemIndex(pageOf(thirteenth)), 1);
}

// Gifts 5, 6 and 5 make three entries, which fill a single page with last page 0. Only 6 has a
// picture, so only 6 gets a button.
TEST_F(GiftWindowViews, ARepeatedLastIdClosesOnePageOnly) {
    saveCatalogue({{1, L"热门"}}, {Gift(5, 1, true), Gift(6, 1, true), Gift(5, 1, true)});
    std::ofstream(propFolder / "6.png") << "png";
    CViewPropBigUI* view = placeBig();
    EXPECT_EQ(view->lastPage(), 0);
    EXPECT_EQ(count(L"tab_prop_items"), 1);
    EXPECT_NE(find(L"btn_send_prop_6"), nullptr);
}

// Class tabs keep the catalogue order, so id 1, listed second, selects btn_prop_class_1 and the
// other tabs stay off. The gift list holds all three gifts across the classes.
TEST_F(GiftWindowViews, TheClassWithIdOneIsChosenWhereverItIsListed) {
    saveCatalogue({{3, L"豪华"}, {1, L"热门"}, {2, L"浪漫"}}, {Gift(11, 3), Gift(12, 1), Gift(13, 2)});
    placeMore();
    EXPECT_FALSE(selected(L"btn_prop_class_0"));
    EXPECT_TRUE(selected(L"btn_prop_class_1"));
    EXPECT_FALSE(selected(L"btn_prop_class_2"));
    EXPECT_EQ(find(L"btn_prop_class_1")->GetText(), L"热门");
    EXPECT_EQ(count(L"btn_gift_list"), 3);
    EXPECT_NE(find(L"btn_send_prop_13"), nullptr);
}

// The hostile text ends up as the class tab's literal text, and no evil control is built. The gift
// still gets its button, but its icon text, with a quote and parent-folder steps, does not become
// the button's background.
TEST_F(GiftWindowViews, HostileCatalogueTextsStayText) {
    _tagPropItems hostile = Gift(21, 1, true);
    hostile.nGiftName = kHostileGiftText;
    hostile.nGiftIcon = L"../../etc/passwd' corner='1";
    hostile.nGiftSvga = kHostileGiftText;
    saveCatalogue({{1, kHostileGiftText}}, {hostile});
    std::ofstream(propFolder / "21.png") << "png";
    placeMore();
    placeBig();
    EXPECT_EQ(find(L"evil"), nullptr);
    EXPECT_EQ(find(L"btn_prop_class_0")->GetText(), kHostileGiftText);
    ASSERT_NE(find(L"btn_send_prop_21"), nullptr);
    EXPECT_EQ(find(L"btn_send_prop_21")->GetBkImage(), L"");
}

}  // namespace
