/*
 * Builds the all-gifts window's class-wide layout text from the prop catalogue. buildLayout groups
 * gifts by class through giftclasses::byClass. For each shown class it appends a tab from ClassTab
 * and a page of cells from Cell, so tab i matches page i of "btn_gift_list". The text goes to
 * s_layout. The number of classes is capped, and one cell budget is shared by all pages, so a long
 * catalogue is cut in both classes and gifts. Notices report how many were left out.
 */
#include "controls/ViewMorePropUI.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "config/AppConfig.h"
#include "controls/GiftCellText.h"
#include "controls/GiftClasses.h"
#include "controls/PickerText.h"
#include "controls/ShownRows.h"
#include "core/AppContext.h"
#include "files/AppRoute.h"

namespace {

// The option is named by list index, so a click reports a position in the catalogue rather than a
// class id.
std::wstring ClassTab(int index, const _tagPropClass& propClass) {
    std::wstring tab = L"<Option name=\"btn_prop_class_" + std::to_wstring(index) +
                       L"\" width=\"90\" height=\"29\" text=\"" + itemview::escape(propClass.nClassName) +
                       L"\" group=\"show_prop_item\" textpadding=\"0,4,0,0\" selectedfont=\"1\" " +
                       pickertext::tabImages(giftcell::kSkinStrip, L"501,523,583,557", L"584,523,666,557",
                                             L"667,523,749,557", L"35,0,35,0");
    // Tabs after the first overlap their left neighbour's slanted edge.
    if (propClass.nClassId == CViewMorePropUI::kFirstShownClass)
        tab += L" selected=\"true\"";
    else
        tab += L" selected=\"false\" padding=\"-35,0,0,0\"";
    return tab + L"/>";
}

// Each cell is a 40-pixel menu button named by gift id, with the gift's picture drawn at 0,0 to
// 40,40, the pressed images, and the gift's badge beneath it.
std::wstring Cell(const std::wstring& folder, const _tagPropItems& gift) {
    return L"<VerticalLayout width=\"46\" height=\"46\"><HorizontalLayout height=\"40\"><Control/>"
           L"<VerticalLayout width=\"40\"><Button name=\"btn_send_prop_" +
           std::to_wstring(gift.nGiftId) + L"\" height=\"40\" menu=\"true\"" +
           giftcell::picture(folder, gift.nGiftIcon, L"0,0,40,40") + giftcell::pressedImages() + L"/><Control/>" +
           giftcell::badge(gift) + L"</VerticalLayout></HorizontalLayout></VerticalLayout>";
}

}  // namespace

CViewMorePropUI::CViewMorePropUI(ui::CPaintManagerUI& manager) : CItemViewUI(manager, L"", false) {}

std::wstring CViewMorePropUI::GetClass() const { return L"ViewMorePropUI"; }

void* CViewMorePropUI::GetInterface(std::wstring_view name) {
    if (name == L"ViewMoreProp") return this;
    return CItemViewUI::GetInterface(name);
}

void CViewMorePropUI::buildLayout(CAppContext& context) {
    std::vector<_tagPropClass> classes;
    if (context.m_pConfig) classes = context.m_pConfig->getPropClassList();
    const std::wstring folder = context.m_pRoute ? context.m_pRoute->getPropPath() : std::wstring();
    // A long catalogue shows its first classes and gifts; a page that left
    // gifts out says how many under its tiles.
    const std::size_t shownClasses = std::min(classes.size(), shownrows::kMaxRows);
    shownrows::Budget cells;
    std::unordered_map<int, std::vector<_tagPropItems>> giftsByClass;
    if (context.m_pConfig) giftsByClass = giftclasses::byClass(*context.m_pConfig);
    std::wstring tabs;
    std::wstring pages;
    for (std::size_t i = 0; i < shownClasses; ++i) {
        tabs += ClassTab(static_cast<int>(i), classes[i]);
        // operator[] gives an empty list for a class without gifts, so its tab still gets an
        // (empty) page and tabs and pages stay paired.
        const std::vector<_tagPropItems>& gifts = giftsByClass[classes[i].nClassId];
        // cells is a single budget across all classes, so a page late in a long catalogue can get
        // fewer cells than its class has. Its tiles are then wrapped with a notice of gifts.size()
        // - shown.
        const std::size_t shown = cells.take(gifts.size());
        std::wstring tiles = L"<TileLayout vscrollbar=\"true\" itemsize=\"46,46\" inset=\"2,2,2,2\">";
        for (std::size_t g = 0; g < shown; ++g) tiles += Cell(folder, gifts[g]);
        tiles += L"</TileLayout>";
        pages += shown == gifts.size() ? tiles
                                       : L"<VerticalLayout>" + tiles + shownrows::leftOutNotice(gifts.size() - shown) +
                                             L"</VerticalLayout>";
    }
    // The notice for classes beyond the cap goes after the tabs, counting classes.size() -
    // shownClasses.
    tabs += shownrows::leftOutNotice(classes.size() - shownClasses);
    s_layout =
        itemview::document(L"<VerticalLayout><HorizontalLayout height=\"39\"><VerticalLayout bkimage=\"" +
                           itemview::escape(L"file='skinicons/skin_image.png' source = '0,0,30,35'") +
                           L"\"><Control height=\"10\"/><HorizontalLayout>" + tabs +
                           L"</HorizontalLayout></VerticalLayout></HorizontalLayout><TabLayout name=\"btn_gift_list\" "
                           L"bkcolor=\"#FFFFFFFF\">" +
                           pages + L"</TabLayout></VerticalLayout>");
}
