/*
 * Builds the big gift view's tab layout text from the catalogue's prop list, with kGiftsPerPage
 * gifts to a page. It counts the pages it closes in m_lastPage. The text goes to this instance's
 * m_layout.
 */
#include "controls/ViewPropBigUI.h"

#include <fstream>
#include <string>
#include <vector>

#include "config/AppConfig.h"
#include "controls/GiftCellText.h"
#include "core/AppContext.h"
#include "files/AppRoute.h"
#include "platform/win/TextCodec.h"

namespace {

bool CanRead(const std::wstring& path) {
    std::ifstream file(win::WideToUtf8(path), std::ios::binary);
    return file.good();
}

std::wstring Cell(const std::wstring& folder, const _tagPropItems& gift) {
    return L"<VerticalLayout width=\"46\" height=\"46\"><HorizontalLayout height=\"42\"><Control/>"
           L"<VerticalLayout width=\"42\"><Button name=\"btn_send_prop_" +
           std::to_wstring(gift.nGiftId) + L"\" height=\"42\" menu=\"true\"" +
           giftcell::picture(folder, gift.nGiftIcon, L"2,2,40,40") + giftcell::pressedImages() + L"/>" +
           giftcell::badge(gift) + L"</VerticalLayout><Control/></HorizontalLayout></VerticalLayout>";
}

}  // namespace

CViewPropBigUI::CViewPropBigUI(ui::CPaintManagerUI& manager) : CItemViewUI(manager, L"", false) {}

std::wstring CViewPropBigUI::GetClass() const { return L"ViewPropBigUI"; }

void* CViewPropBigUI::GetInterface(std::wstring_view name) {
    if (name == L"ViewPropBig") return this;
    return CItemViewUI::GetInterface(name);
}

void CViewPropBigUI::buildLayout(CAppContext& context) {
    std::vector<_tagPropItems> gifts;
    if (context.m_pConfig) gifts = context.m_pConfig->getPropList(true);
    const std::wstring folder = context.m_pRoute ? context.m_pRoute->getPropPath() : std::wstring();
    std::wstring pages;
    int count = 0;
    for (std::size_t i = 0; i < gifts.size(); ++i) {
        const _tagPropItems& gift = gifts[i];
        // count runs over every listed gift, readable or not, so a page opens every kGiftsPerPage
        // entries. A page may therefore hold fewer cells when some gifts have no picture file.
        if (count % kGiftsPerPage == 0)
            pages += L"<VerticalLayout><Control height=\"10\"/><TileLayout itemsize=\"46, 46\">";
        // A gift gets a cell only when "<gift id>.png" opens in the prop folder.
        if (CanRead(folder + std::to_wstring(gift.nGiftId) + L".png")) pages += Cell(folder, gift);
        ++count;
        // The last entry by place, not by id: a repeated id must not close
        // a page twice.
        if (count % kGiftsPerPage == 0 || i + 1 == gifts.size()) {
            pages += L"</TileLayout></VerticalLayout>";
            // Example: if kGiftsPerPage were 8, 20 gifts would close pages after the 8th, 16th and
            // 20th, adding 3 to m_lastPage. An empty list adds none and leaves an empty tab
            // layout.
            ++m_lastPage;
        }
    }
    m_layout = itemview::document(L"<TabLayout name=\"tab_prop_items\">" + pages + L"</TabLayout>");
}
