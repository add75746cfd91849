/*
 * Builds the room window's gift panel as one layout text shared by every panel of the class: a tab
 * per shown gift class with a page of gift cells, then a backpack tab whose page comes from the
 * user's backpack reply. buildLayout reads the class and gift lists from the config, spreads one
 * cell budget over the classes, takes the backpack rows from buildRucksackCells and stores the
 * whole text in s_layout. Once a panel is loaded, refreshRucksack starts a fetch kept in m_fetch,
 * and showRucksack swaps in the backpack rows when its reply arrives.
 */
#include "controls/ViewPropUI.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "controls/GiftCellText.h"
#include "controls/PickerText.h"
#include "controls/ShownRows.h"
#include "config/AppConfig.h"
#include "core/AppContext.h"
#include "facade/AppSendMsg.h"
#include "files/AppRoute.h"
#include "model/UserObj.h"
#include "webapi/WebsRecordsRoomGames.h"

namespace {

using giftcell::kSkinStrip;
// Gift names longer than five characters are cut to five; substr leaves shorter names whole.
constexpr std::size_t kNameChars = 5;
// The tile grid shared by the class pages and the backpack page; its 60 by 76 cells match the
// width and height of the cell layout below.
constexpr const wchar_t* kTiles = L"<TileLayout vscrollbar=\"true\" itemsize=\"60, 76\" inset=\"2,5,2,2\">";

// Tab i is named btn_min_prop_class_i, and all tabs share the group show_min_prop_item, so only
// one of them is selected at a time.
std::wstring ClassTab(int index, const std::wstring& name, bool selected) {
    return L"<Option name=\"btn_min_prop_class_" + std::to_wstring(index) + L"\" text=\"" + itemview::escape(name) +
           L"\" group=\"show_min_prop_item\" textpadding=\"0,0,0,0\" selectedfont=\"1\" " +
           pickertext::tabImages(kSkinStrip, L"691,281,721,305", L"722,281,752,305", L"753,281,783,305", L"5,1,5,1") +
           L" selected=\"" + (selected ? L"true" : L"false") + L"\"/>";
}

// One gift cell; `overlay` lies over the picture (the backpack's count).
std::wstring Cell(const std::wstring& folder, const _tagPropItems& gift, bool rucksack, const std::wstring& overlay) {
    // Empty controls on both sides of the 50-wide column share the rest of the 60-wide cell, so
    // the picture sits centred; the badge and then the overlay are added inside that same column.
    return L"<VerticalLayout width=\"60\" height=\"76\"><HorizontalLayout height=\"50\"><Control/>"
           L"<VerticalLayout width=\"50\"><Button name=\"btn_send_prop_" +
           std::to_wstring(gift.nGiftId) + L"\" height=\"50\" menu=\"true\"" +
           giftcell::picture(folder, gift.nGiftIcon, L"0,0,50,50") + L" userdata=\"" + (rucksack ? L"1" : L"0") +
           L"\"" + giftcell::pressedImages() + L"/>" + giftcell::badge(gift) + overlay +
           L"</VerticalLayout><Control/></HorizontalLayout><Control/><HorizontalLayout height=\"14\"><Label text=\"" +
           itemview::escape(gift.nGiftName.substr(0, kNameChars)) +
           L"\" font=\"5\" align=\"center\"/></HorizontalLayout><Control height=\"8\"/></VerticalLayout>";
}

// The backpack page's rows: the cells' tiles, then what was left out.
std::wstring RucksackRows(const std::wstring& cells, std::size_t leftOut) {
    return kTiles + cells + L"</TileLayout>" + shownrows::leftOutNotice(leftOut);
}

// Without a route the folder is an empty string rather than an error.
std::wstring PropFolder(CAppContext& context) { return context.m_pRoute ? context.m_pRoute->getPropPath() : L""; }

}  // namespace

CViewPropUI::CViewPropUI(ui::CPaintManagerUI& manager, CAppContext& context)
    : CItemViewUI(manager, L"layout_rucksack", false), m_context(context) {}

std::wstring CViewPropUI::GetClass() const { return L"ViewPropUI"; }

void* CViewPropUI::GetInterface(std::wstring_view name) {
    if (name == L"ViewProp") return this;
    return CItemViewUI::GetInterface(name);
}

void CViewPropUI::buildLayout(CAppContext& context, const itemview::Continuation& done) {
    std::vector<_tagPropClass> classes;
    // Without a config both lists stay empty, and the panel then has only the backpack tab, at
    // index 0 and not selected.
    if (context.m_pConfig) classes = context.m_pConfig->getPropClassList();
    const std::wstring folder = PropFolder(context);
    // A long catalogue shows its first classes and gifts; each page says how
    // many of its gifts it left out.
    const std::size_t shownClasses = std::min(classes.size(), shownrows::kMaxRows);
    // The gifts of each class are counted; only those shown are picked out,
    // in catalogue order.
    std::vector<_tagPropItems> catalogue;
    if (context.m_pConfig) catalogue = context.m_pConfig->getPropList(false);
    std::unordered_map<int, std::size_t> counts;
    // counts covers every gift of the catalogue, including gifts of classes that are not shown; a
    // class id with no gifts reads as 0 through operator[].
    for (const _tagPropItems& gift : catalogue) ++counts[gift.nClassId];
    shownrows::Budget cells;
    std::vector<std::size_t> shown(shownClasses);
    std::unordered_map<int, std::vector<const _tagPropItems*>> picked;
    std::unordered_map<int, std::size_t> wanted;
    // shown[i] is what the budget grants for the class's gift count. wanted keeps the largest
    // grant per class id, because two shown classes may share an id while picked holds only one
    // list per id.
    for (std::size_t i = 0; i < shownClasses; ++i) {
        shown[i] = cells.take(counts[classes[i].nClassId]);
        std::size_t& want = wanted[classes[i].nClassId];
        want = std::max(want, shown[i]);
    }
    // One pass in catalogue order fills each id's list up to its largest grant; gifts of classes
    // that are not shown are skipped.
    for (const _tagPropItems& gift : catalogue) {
        const auto want = wanted.find(gift.nClassId);
        if (want == wanted.end()) continue;
        std::vector<const _tagPropItems*>& gifts = picked[gift.nClassId];
        if (gifts.size() < want->second) gifts.push_back(&gift);
    }
    std::wstring tabs;
    std::wstring pages;
    for (std::size_t i = 0; i < shownClasses; ++i) {
        tabs += ClassTab(static_cast<int>(i), classes[i].nClassName, i == 0);
        const std::vector<const _tagPropItems*>& gifts = picked[classes[i].nClassId];
        pages += L"<VerticalLayout>" + std::wstring(kTiles);
        // Each page reads the first shown[i] picked gifts of its class id, so a class id listed
        // twice shows the same leading gifts again.
        for (std::size_t g = 0; g < shown[i]; ++g) pages += Cell(folder, *gifts[g], false, {});
        // The notice gets the count of the class's gifts minus those shown; for example, 30 gifts
        // with 24 shown give 6.
        pages +=
            L"</TileLayout>" + shownrows::leftOutNotice(counts[classes[i].nClassId] - shown[i]) + L"</VerticalLayout>";
    }
    // The backpack tab's index follows the last class tab, for example 3 after tabs 0 to 2. The
    // notice after it counts the classes beyond the shown ones.
    tabs += ClassTab(static_cast<int>(shownClasses), L"背包", false) +
            shownrows::leftOutNotice(classes.size() - shownClasses);
    std::wstring rucksack;
    // rucksack stays empty when there is no user, message facade or config, or when the reply
    // never filled the rows; the page then falls back to empty tiles with a zero notice.
    buildRucksackCells(context, [&rucksack](const std::wstring& rows) { rucksack += rows; });
    const std::wstring edge = L"<Control width=\"5\" bkcolor=\"#FFF2F2F2\"/>";
    // s_layout is static, so every panel of this class loads the text composed last.
    s_layout = itemview::document(
        L"<VerticalLayout><HorizontalLayout height=\"26\">" + tabs + edge +
        L"<VerticalLayout width=\"12\" inset=\"0,7,0,7\" bkcolor=\"#FFF2F2F2\"><Option name=\"btn_show_prop_items\" "
        L"height=\"12\" normalimage=\"" +
        pickertext::image(kSkinStrip, L"751,347,763,359") + L"\" hotimage=\"" +
        pickertext::image(kSkinStrip, L"751,347,763,359") + L"\" selectedimage=\"" +
        pickertext::image(kSkinStrip, L"751,359,763,371") + L"\"/></VerticalLayout>" + edge +
        L"</HorizontalLayout><TabLayout name=\"btn_min_gift_list\" bkcolor=\"#FFFFFFFF\">" + pages +
        L"<VerticalLayout name=\"layout_rucksack\">" + (rucksack.empty() ? RucksackRows({}, 0) : rucksack) +
        L"</VerticalLayout></TabLayout></VerticalLayout>");
    if (done) done(true);
}

void CViewPropUI::buildRucksackCells(CAppContext& context, const itemview::Sink& sink) {
    const std::shared_ptr<CUserObj> user = context.getCurrentUser();
    // If any of these is missing, the sink is never called, and buildLayout then shows an empty
    // backpack.
    if (!user || !context.m_pSendMsg || !context.m_pConfig) return;
    std::wstring rows;
    context.m_pSendMsg->requestUserRucksack(
        user->getUserId(), user->getUserToken(), [&](_msg_user_rucksack_resp*& reply) {
            // exchange sets the caller's pointer to null, so ownership passes to owned, and the
            // reply is deleted when the callback returns.
            const std::unique_ptr<_msg_user_rucksack_resp> owned(std::exchange(reply, nullptr));
            if (owned) rows = rucksackRows(context, *owned);
        });
    // The sink gets rows as they stand here; they are still empty if the callback has not filled
    // them.
    if (sink) sink(rows);
}

std::wstring CViewPropUI::rucksackRows(CAppContext& context, const _msg_user_rucksack_resp& reply) {
    if (!context.m_pConfig) return RucksackRows({}, 0);
    const std::vector<_tagPropItems> gifts = context.m_pConfig->getPropList(false);
    // Where each gift id first comes in the catalogue.
    std::unordered_map<int, std::size_t> catalogue;
    catalogue.reserve(gifts.size());
    // try_emplace keeps the first index, so a gift id listed twice resolves to its first catalogue
    // entry.
    for (std::size_t i = 0; i < gifts.size(); ++i) catalogue.try_emplace(gifts[i].nGiftId, i);
    // Entries of one gift add up, in the order the gifts first appear;
    // gifts the catalogue does not know are not shown.
    std::vector<const _tagPropItems*> order;
    std::unordered_map<int, std::int64_t> totals;
    for (const _tagRucksackItems& entry : reply.items) {
        const auto gift = catalogue.find(entry.propid);
        // Id 0 and ids the catalogue lacks are dropped before they can take a place in the order.
        if (entry.propid == 0 || gift == catalogue.end()) continue;
        // Repeated entries add up: entries of one gift with 2 and 3 give a single cell showing 5.
        const auto [total, added] = totals.try_emplace(entry.propid, 0);
        if (added) order.push_back(&gifts[gift->second]);
        total->second += entry.number;
    }
    const std::wstring folder = PropFolder(context);
    std::wstring cells;
    // Cells stop at kMaxRows, but the gifts beyond that limit still count in order.size(), which
    // feeds the left-out notice.
    for (std::size_t i = 0; i < order.size() && i < shownrows::kMaxRows; ++i) {
        const _tagPropItems& gift = *order[i];
        // A count too wide for the strip is drawn smaller, whole.
        const std::wstring count =
            L"<HorizontalLayout bkcolor=\"#80000000\" float=\"true\" pos=\"0,35,50,50\"><Label align=\"center\" "
            L"textcolor=\"#FFFF6600\" font=\"2\" shrinktofit=\"true\" text=\"" +
            std::to_wstring(totals[gift.nGiftId]) + itemview::escape(gift.nGiftUnit) + L"\"/></HorizontalLayout>";
        cells += Cell(folder, gift, true, count);
    }
    return RucksackRows(cells, shownrows::leftOut(order.size()));
}

CViewPropUI::~CViewPropUI() = default;

void CViewPropUI::refreshRucksack() {
    if (!itemContainer()) return;
    // The fetch is created on first use and then reused. Its callback captures this, and m_fetch
    // is owned by the panel, so the fetch is destroyed together with it.
    if (!m_fetch) {
        m_fetch = std::make_unique<CRucksackFetch>(
            m_context, [this](std::unique_ptr<_msg_user_rucksack_resp> reply) { showRucksack(std::move(reply)); });
    }
    m_fetch->request();
}

void CViewPropUI::showRucksack(std::unique_ptr<_msg_user_rucksack_resp> reply) {
    // A null reply shows an empty backpack page with a zero notice instead of the previous rows.
    reloadRows(reply ? rucksackRows(m_context, *reply) : RucksackRows({}, 0), nullptr);
}
