// The small gift windows against the local room service: the gift tip's
// texts, picture and placement, the mass confirmation, the gift details, the
// run button, automatic gifts and the seal gallery.
#include "config/AppConfig.h"
#include "dialogs/WndAddSeal.h"
#include "dialogs/WndAutoProp.h"
#include "dialogs/WndGiftInfo.h"
#include "dialogs/WndRunButton.h"
#include "dialogs/WndShowDetail.h"
#include "dialogs/WndShowPrompt.h"
#include "frame/AppPopupMgr.h"
#include "frame/tests/GiftWindowsKit.h"
#include "model/GiftTally.h"
#include "platform/uikit/OffscreenSurface.h"
#include "platform/uikit/UIlib.h"
#include "platform/uikit/WindowSurface.h"
#include "platform/uikit/tests/TestWindow.h"

namespace {

using namespace giftwindows;

// Shorthand for the text of the control named `name` in `window`.
std::wstring TextOf(ui::WindowImplBase& window, const wchar_t* name) {
    return Find<ui::CControlUI>(window, name)->GetText();
}

// The fixture comes from the gift windows kit. It supplies context, root, host, kDemoUser and the
// gift ids used below.
class GiftInfoWindows : public GiftWindowsTest {};

TEST_F(GiftInfoWindows, TheTipTellsPriceGainAndWhatTheUserCanAfford) {
    CWndGiftInfo tip(*context);
    ASSERT_TRUE(tip.createPicker({}));
    // The currency name is set first, because the tip texts end with it.
    context->m_pConfig->setAppMoney(L"金币");
    const struct {
        int gift;
        const wchar_t* tips;
        ui::Color colour;
        const wchar_t* gain;
    } cases[] = {
        {kNoted, L"玫瑰，100金币/朵", CWndGiftInfo::kNoticeColour, nullptr},
        {kCheap, L"还可以赠送2朵", CWndGiftInfo::kAffordableColour, nullptr},
        {kDear, L"买不起，请充值", CWndGiftInfo::kNoticeColour, nullptr},
        {kFree, L"", 0, nullptr},
        {kForAll, L"还可以赠送25朵", CWndGiftInfo::kAffordableColour, L"烟花-平均分配给所有用户"},
        {kForManagers, L"还可以赠送25朵", CWndGiftInfo::kAffordableColour, L"礼炮-平均分配给所有管理"},
        {kCharm, L"还可以赠送2朵", CWndGiftInfo::kAffordableColour, nullptr},
    };
    // Each case checks the tips text. The colour is checked only when the case gives a non-zero
    // one, so kFree's colour is not checked. The gain line is checked only when the case names it.
    for (const auto& c : cases) {
        tip.showGift(c.gift);
        auto* tips = Find<ui::CLabelUI>(tip, L"prop_send_tips");
        EXPECT_EQ(c.tips, tips->GetText()) << c.gift;
        if (c.colour) {
            EXPECT_EQ(c.colour, tips->GetTextColor()) << c.gift;
        }
        if (c.gain) {
            EXPECT_EQ(c.gain, TextOf(tip, L"prop_haves_info")) << c.gift;
        }
    }
    tip.showGift(kCheap);
    EXPECT_EQ(L"名称：蛋糕", TextOf(tip, L"prop_name_info"));
    // The price is wrapped in the tip's own bold and colour markup, with the currency name after
    // it.
    EXPECT_EQ(L"价格：{b}{c #00FD332F}100{/c}{/b} 金币", TextOf(tip, L"prop_moeny_info"));
    // The gain line reads the configuration's value name, whatever it is set to.
    EXPECT_EQ(L"蛋糕-对方获得50" + context->m_pConfig->getAppValue(), TextOf(tip, L"prop_haves_info"));
    // A currency name never adds markup of its own; a gift the catalogue
    // lacks leaves the tip as it was.
    context->m_pConfig->setAppMoney(L"{b}币");
    tip.showGift(kCheap);
    // The markup sign in the currency name comes out doubled: "{b}币" shows as "{{b}币". The price's
    // own markup is unchanged.
    EXPECT_EQ(L"价格：{b}{c #00FD332F}100{/c}{/b} {{b}币", TextOf(tip, L"prop_moeny_info"));
    // Gift 4242 is not in the catalogue, so the name from the kCheap tip stays.
    tip.showGift(4242);
    EXPECT_EQ(L"名称：蛋糕", TextOf(tip, L"prop_name_info"));
    tip.Close();
    uitest::Pump();
}

// The demo's catalogue keeps notes for its lucky gifts only, so that the tip
// of any other gift tells how many the user can still afford.
TEST_F(GiftInfoWindows, TheDemoCataloguesGiftsTellWhatTheUserCanAfford) {
    // The installed catalogue replaces the fixture's, then is reloaded, so the demo's gifts are in
    // the list.
    std::filesystem::copy_file(kittest::InstalledRoot() / "config" / "Prop.xml", root / "config" / "Prop.xml",
                               std::filesystem::copy_options::overwrite_existing);
    context->m_pConfig->loadPropXml();
    CWndGiftInfo tip(*context);
    ASSERT_TRUE(tip.createPicker({}));
    int ordinary = 0;
    for (const _tagPropItems& gift : context->m_pConfig->getPropList(false)) {
        // The fixture's own gifts come before the demo's.
        if (gift.nGiftId >= kNoted) continue;
        tip.showGift(gift.nGiftId);
        const std::wstring tips = TextOf(tip, L"prop_send_tips");
        // A lucky gift's tip is its catalogue note, whatever the user holds.
        if (gift.nGiftIsluck == 1) {
            EXPECT_EQ(tips, gift.nGiftNotes) << gift.nGiftId;
            continue;
        }
        ++ordinary;
        // Integer division by price gives the count the test expects from 250. For example, a
        // price of 100 gives 2, as in kCheap's tip. Any price above 250 gives 0, which shows the
        // recharge text.
        const int64_t affordable = 250 / gift.nGiftPrice;
        EXPECT_EQ(tips,
                  affordable > 0 ? L"还可以赠送" + std::to_wstring(affordable) + gift.nGiftUnit : L"买不起，请充值")
            << gift.nGiftId;
    }
    // More than a hundred ordinary gifts must have been checked, so the loop cannot pass on an
    // empty or short catalogue.
    EXPECT_GT(ordinary, 100);
    tip.Close();
    uitest::Pump();
}

// Under any skin the tip's texts stand on white: the skin shows only as a
// strip along its top.
TEST_F(GiftInfoWindows, TheTipsTextsStayOnWhiteUnderAnySkin) {
    // The installed skins are linked into the test's root, and skin 2 is saved as the chosen skin
    // before the tip is built.
    std::filesystem::create_directory_symlink(kittest::InstalledRoot() / "skin", root / "skin");
    context->m_pConfig->saveSkin(2);
    CWndGiftInfo tip(*context);
    ASSERT_TRUE(tip.createPicker({}));
    tip.showGift(kCheap);
    // Layout is brought up to date so the control positions read below match the rendered picture.
    tip.GetPaintManager().UpdateLayout();
    auto* surface = dynamic_cast<ui::OffscreenSurface*>(tip.GetSurface());
    ASSERT_NE(surface, nullptr);
    cairo_surface_t* image = surface->Render();
    for (const wchar_t* name : {L"prop_name_info", L"prop_moeny_info", L"prop_haves_info", L"prop_send_tips"}) {
        const ui::Rect& rc = Find<ui::CControlUI>(tip, name)->GetPos();
        // A point 2 pixels in from the right and 1 pixel down from the top of each text control
        // must be opaque white.
        EXPECT_EQ(uitest::PixelAt(image, rc.right - 2, rc.top + 1), 0xFFFFFFFFu) << win::WideToUtf8(name);
    }
    // The strip shows the skin's colour.
    const ui::Rect strip = Find<ui::CControlUI>(tip, L"changeskin")->GetPos();
    cairo_surface_t* band = cairo_image_surface_create_from_png((root / "skin" / "backpanel" / "pf2.png").c_str());
    // The strip's pixel at offset 20,1 must equal the same pixel in the skin's own band picture.
    // The band is destroyed once compared.
    EXPECT_EQ(uitest::PixelAt(image, strip.left + 20, strip.top + 1), uitest::PixelAt(band, 20, 1));
    cairo_surface_destroy(band);
    tip.Close();
    uitest::Pump();
}

TEST_F(GiftInfoWindows, PicturesAreBoxedAndAMissingOneGetsTheEmptyBox) {
    CWndGiftInfo tip(*context);
    ASSERT_TRUE(tip.createPicker({}));
    const struct {
        int gift;
        int width, height;
        bool file;
    } cases[] = {{kCheap, 68, 68, true}, {kTall, 17, 68, true}, {kDear, 68, 68, false}, {kHuge, 68, 68, false}};
    for (const auto& c : cases) {
        tip.showGift(c.gift);
        EXPECT_EQ(c.height, Find<ui::CControlUI>(tip, L"prop_img_height")->GetFixedHeight()) << c.gift;
        auto* gif = Find<ui::CControlUI>(tip, L"prop_img_width");
        EXPECT_EQ(c.width, gif->GetFixedWidth()) << c.gift;
    }
    tip.Close();
    uitest::Pump();

    CWndShowPrompt prompt(*context);
    ASSERT_TRUE(prompt.createHidden({}));
    prompt.setPrompt(kCheap, 10, 3);
    // The mass confirmation uses a smaller box, 58 by 58.
    EXPECT_EQ(58, Find<ui::CControlUI>(prompt, L"prop_img_height")->GetFixedHeight());
    EXPECT_EQ(58, Find<ui::CControlUI>(prompt, L"prop_img_width")->GetFixedWidth());
    prompt.Close();
    uitest::Pump();
}

TEST_F(GiftInfoWindows, ThePromptShowsTheWholeTotalAndAnswersItsButtons) {
    context->m_pConfig->setAppMoney(L"金币");
    const struct {
        int gift, count, persons;
        const wchar_t* total;
    } cases[] = {{kCheap, 10, 3, L"3000"}, {kHuge, 9999, 3, L"59994000000000"}};
    for (const auto& c : cases) {
        CWndShowPrompt prompt(*context);
        std::wstring number, total;
        // The lambda works the window while it runs modally. The button it presses decides the
        // returned value: 1 for confirm, 2 for cancel.
        const ui::UINT result = RunModalWith<CWndShowPrompt>(prompt, [&](CWndShowPrompt& w) {
            w.setPrompt(c.gift, c.count, c.persons);
            number = TextOf(w, L"prop_number_info");
            total = TextOf(w, L"prop_moeny_total");
            Notify(w, L"btn_confirm");
        });
        EXPECT_EQ(1u, result);
        EXPECT_EQ(L"数量：" + std::to_wstring(c.count) + L"个*" + std::to_wstring(c.persons) + L"人", number);
        EXPECT_EQ(std::wstring(L"总额：{c #00FD332F}") + c.total + L"{/c} 金币", total);
    }
    CWndShowPrompt cancelled(*context);
    EXPECT_EQ(2u, RunModalWith<CWndShowPrompt>(cancelled, [](CWndShowPrompt& w) { Notify(w, L"btn_cancel"); }));
}

TEST_F(GiftInfoWindows, DetailsListTheTallyWithItsTotalsAndChooseAPeer) {
    roomUser(20001, 0, 5);
    roomUser(20002, 0, 5);
    CWndShowDetail details(*context, host);
    ASSERT_TRUE(details.createHidden({}));
    auto* received = Find<ui::CListUI>(details, L"prop_receive_items");
    auto* sent = Find<ui::CListUI>(details, L"prop_sendout_items");
    details.showDetails();
    // An empty tally shows no rows at all, not even the total row.
    EXPECT_EQ(0, received->GetCount()) << "no total row while the tally is empty";

    CGiftTally& tally = *context->m_pGiftTally;
    // The kHuge entry lands in the received list and the kCheap entry in the sent list.
    tally.addProp(kHuge, 9999, 2000000000, kDemoUser, 20001, 0);
    tally.addProp(kCheap, 3, 100, 20002, kDemoUser, 0);
    details.showDetails();
    ASSERT_EQ(2, received->GetCount());
    // A row without the named label gives "?", so the comparison fails instead of dereferencing
    // null.
    auto cell = [&](ui::CListUI* list, int row, const wchar_t* name) {
        ui::CControlUI* label = details.GetPaintManager().FindSubControlByName(list->GetItemAt(row), name);
        return label ? label->GetText() : std::wstring(L"?");
    };
    EXPECT_EQ(L"宫殿", cell(received, 0, L"propname"));
    EXPECT_EQ(L"9999", cell(received, 0, L"propcount"));
    EXPECT_EQ(L"用户20001(20001)", cell(received, 0, L"username"));
    EXPECT_EQ(std::to_wstring(tally.getReceivedTotal()), cell(received, 0, L"giftmoney"));
    EXPECT_EQ(L"总计", cell(received, 1, L"propname"));
    EXPECT_EQ(std::to_wstring(tally.getReceivedTotal()), cell(received, 1, L"giftmoney"));
    EXPECT_GT(tally.getReceivedTotal(), int64_t{INT32_MAX});
    // Received gifts count the receiver's share, sent ones their price: each
    // list's header says which.
    EXPECT_EQ(L"我的收益", Find<ui::CControlUI>(details, L"label_receive_value")->GetText());
    EXPECT_EQ(L"价值", Find<ui::CControlUI>(details, L"label_sendout_value")->GetText());

    Notify(details, L"btn_prop_sendout");
    ASSERT_EQ(2, sent->GetCount());
    EXPECT_EQ(L"蛋糕", cell(sent, 0, L"propname"));
    // The sent row's money is 3 × 100.
    EXPECT_EQ(L"300", cell(sent, 0, L"propmoney"));

    // Both received rows are clicked. Only the gift row reaches the host, as a peer choice for
    // 20001.
    details.GetPaintManager().SendNotify(received->GetItemAt(0), L"itemclick");
    details.GetPaintManager().SendNotify(received->GetItemAt(1), L"itemclick");
    EXPECT_EQ((std::vector<std::wstring>{L"peer 20001"}), host.calls) << "the total row names nobody";

    // Clearing empties both lists and the tally itself.
    Notify(details, L"btn_show_clear");
    EXPECT_EQ(0, received->GetCount());
    EXPECT_EQ(0, sent->GetCount());
    EXPECT_TRUE(tally.getReceivedList().empty());
    details.Close();
    uitest::Pump();
}

// The tally's largest figures show whole in its rows.
TEST_F(GiftInfoWindows, DetailsShowTheLargestFiguresWhole) {
    roomUser(20001, 0, 5);
    CWndShowDetail details(*context, host);
    ASSERT_TRUE(details.createHidden({}));
    // Eight additions of INT32_MAX each. The expected total is the largest 64-bit value, so the
    // sum must not come out wrapped or cut.
    for (int i = 0; i < 8; ++i) context->m_pGiftTally->addProp(kHuge, INT32_MAX, 0, kDemoUser, 20001, 0);
    details.showDetails();
    auto* received = Find<ui::CListUI>(details, L"prop_receive_items");
    ASSERT_EQ(2, received->GetCount());
    ui::CControlUI* money = details.GetPaintManager().FindSubControlByName(received->GetItemAt(1), L"giftmoney");
    ASSERT_NE(money, nullptr);
    EXPECT_EQ(money->GetText(), L"9223372036854775807");
    details.GetPaintManager().UpdateLayout();
    // After layout, Cuts lists cut-off texts. Neither the count nor the money cells may be among
    // them.
    for (const std::string& cut : uitest::Cuts(details)) {
        EXPECT_EQ(cut.find("propcount"), std::string::npos) << cut;
        EXPECT_EQ(cut.find("giftmoney"), std::string::npos) << cut;
    }
    details.Close();
    uitest::Pump();
}

TEST_F(GiftInfoWindows, TheTipIsPlacedBesideItsButtonAndPulledBackAtTheScreensEdge) {
    uitest::TestWindow owner(L"<Window size='1200,800'><VerticalLayout name='root'/></Window>");
    ASSERT_TRUE(owner.Create({}, L"", ui::WS_POPUP, 0, 0, 0, 1200, 800));
    CAppPopupMgr popups(nullptr, context.get());
    // The tip is moved before it exists. Once created, it must start hidden all the same.
    popups.moveGiftInfo(owner.GetHWND(), {10, 10, 50, 50}, kCheap, true);
    popups.createGiftInfo(owner.GetHWND());
    auto* tip = popups.findKept<CWndGiftInfo>();
    ASSERT_TRUE(tip);
    EXPECT_FALSE(tip->IsWindowVisible());

    const int screenRight = tip->GetSurface()->GetWorkArea().right;
    const ui::Point origin = owner.ClientToScreen({0, 0});
    const struct {
        ui::Rect button;
        int x;
    } cases[] = {{{100, 200, 140, 240}, origin.x + 140},
                 {{screenRight - origin.x - 300, 200, screenRight - origin.x - 224, 240}, screenRight - 229},
                 {{screenRight - origin.x - 300, 200, screenRight - origin.x - 225, 240}, screenRight - 225}};
    for (const auto& c : cases) {
        popups.moveGiftInfo(owner.GetHWND(), c.button, kCheap, true);
        EXPECT_TRUE(tip->IsWindowVisible());
        const ui::Rect at = tip->GetWindowRect();
        EXPECT_EQ(c.x, at.left);
        // The tip's top is always 42 pixels below the button's top, in screen coordinates.
        EXPECT_EQ(origin.y + c.button.top + 42, at.top);
        EXPECT_EQ(224, at.right - at.left);
        EXPECT_EQ(110, at.bottom - at.top);
    }
    // Passing false hides the tip. Gift id -1 hides it even when showing is asked for.
    popups.moveGiftInfo(owner.GetHWND(), {}, kCheap, false);
    EXPECT_FALSE(tip->IsWindowVisible());
    popups.moveGiftInfo(owner.GetHWND(), {100, 200, 140, 240}, -1, true);
    EXPECT_FALSE(tip->IsWindowVisible()) << "id -1 shows nothing";
    owner.Close();
    uitest::Pump();
}

TEST_F(GiftInfoWindows, TheRunButtonSitsInTheButtonsCornerAndOpensTheBigPanelForItsUser) {
    uitest::TestWindow owner(L"<Window size='1200,800'><VerticalLayout name='root'/></Window>");
    ASSERT_TRUE(owner.Create({}, L"", ui::WS_POPUP, 0, 0, 0, 1200, 800));
    CAppPopupMgr popups(nullptr, context.get());
    popups.showRunButtonAt({0, 0, 200, 100}, 20001, true);
    popups.createRunButton(owner.GetHWND());
    auto* run = popups.findKept<CWndRunButton>();
    ASSERT_TRUE(run);
    popups.showRunButtonAt({300, 100, 700, 160}, 20001, true);
    EXPECT_TRUE(run->IsWindowVisible());
    const ui::Point corner = owner.ClientToScreen({700, 160});
    // The run button is 86 by 26, and its bottom-right corner sits on the given rectangle's
    // bottom-right corner, in screen coordinates.
    EXPECT_EQ((ui::Rect{corner.x - 86, corner.y - 26, corner.x, corner.y}), run->GetWindowRect());
    EXPECT_EQ(20001, run->userId());
    popups.showRunButtonAt({}, 0, false);
    EXPECT_FALSE(run->IsWindowVisible());
    owner.Close();
    uitest::Pump();

    CWndRunButton button(*context, host);
    ASSERT_TRUE(button.createPicker({}));
    button.setUserId(20002);
    Notify(button, L"btn_show_big_prop");
    // The button tells the host to open the big panel for the user it was last given.
    EXPECT_EQ((std::vector<std::wstring>{L"big 20002"}), host.calls);
    button.Close();
    uitest::Pump();
}

TEST_F(GiftInfoWindows, OneAutomaticGiftWindowAtATimeAndItOnlyCloses) {
    CAppPopupMgr popups(nullptr, context.get());
    // The idle callback waits until the first window is kept. It then asks for a second one, which
    // must not open, and presses the button that closes the window, after which it removes itself.
    g_idle_add(
        [](gpointer data) -> gboolean {
            auto* popups = static_cast<CAppPopupMgr*>(data);
            auto* open = popups->findKept<CWndAutoProp>();
            if (!open) return G_SOURCE_CONTINUE;
            popups->showAutoProp({});
            Notify(*open, L"btn_new_plan");
            return G_SOURCE_REMOVE;
        },
        &popups);
    // This call returns only after the window closes, so the check below sees the slot after the
    // close.
    popups.showAutoProp({});
    EXPECT_EQ(nullptr, popups.findKept<CWndAutoProp>()) << "the slot empties once the window closed";
}

TEST_F(GiftInfoWindows, SealTabsShowThePageOfTheirClassId) {
    CWndAddSeal seals(*context);
    std::vector<int> pages;
    const ui::UINT result = RunModalWith<CWndAddSeal>(seals, [&](CWndAddSeal& w) {
        w.loadSeals();
        for (const wchar_t* tab : {L"btn_seal_class_2", L"btn_seal_class_x", L"btn_seal_class_9", L"btn_seal_class_1",
                                   L"btn_seal_class_2"}) {
            // When the window has no control by that name, a control is made here with the name
            // and its click is sent all the same.
            if (ui::CControlUI* control = w.GetPaintManager().FindControl(tab)) {
                w.GetPaintManager().SendNotify(control, L"click");
            } else {
                ui::CControlUI fake;
                fake.SetName(tab);
                w.GetPaintManager().SendNotify(&fake, L"click");
            }
            pages.push_back(w.shownPage());
        }
        Notify(w, L"btn_close");
    });
    EXPECT_EQ(1u, result);
    // Class 2 shows page 1 and class 1 shows page 0. The names "x" and "9" leave the shown page as
    // it was.
    EXPECT_EQ((std::vector<int>{1, 1, 1, 0, 1}), pages);
}

TEST_F(GiftInfoWindows, TheRoomsPopupsFollowTheRoomPage) {
    CAppPopupMgr popups(nullptr, context.get());
    popups.showHallPopups(true);
    // showDetail makes the kept details window and shows it, since the hall popups are shown at
    // that moment.
    popups.showDetail({});
    auto* details = popups.findKept<CWndShowDetail>();
    ASSERT_TRUE(details);
    EXPECT_TRUE(details->IsWindowVisible());
    popups.showHallPopups(false);
    EXPECT_FALSE(details->IsWindowVisible());
    popups.showHallPopups(true);
    EXPECT_TRUE(details->IsWindowVisible());
    Notify(*details, L"btn_close");
    popups.showHallPopups(false);
    popups.showHallPopups(true);
    // Closing by button takes the window out of those that follow the room page, so showing the
    // popups again leaves it hidden.
    EXPECT_FALSE(details->IsWindowVisible()) << "closed by the user, it stays closed";
}

}  // namespace
