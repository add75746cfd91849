/*
 * Builds the class-wide layout text for the recharge grid. Each offer becomes an option in a tile
 * layout, with its normal, hot and selected images cut from one skin strip. A notice about offers
 * left out follows the grid. buildLayout only stores the text in s_layout and then reports true to
 * `done`.
 */
#include "controls/ViewUserPayUI.h"

#include <string>

#include "config/AppConfig.h"
#include "controls/PickerText.h"
#include "controls/ShownRows.h"
#include "core/AppContext.h"

namespace {

std::wstring Offer(const _tagAppPayItems& offer, const std::wstring& moneyName) {
    static const std::wstring kStrip = L"skinicons/app_new_skin.png";
    static const std::wstring kCorner = L"21,2,21,32";
    // The option's text is the amount bought, followed by the money's name in a coloured span,
    // then two line breaks and the price with the yuan sign.
    return L"<HorizontalLayout height=\"74\" padding=\"2,2,2,2\"><Option name=\"btn_pay_id_" +
           std::to_wstring(offer.id) + L"\" group=\"user_pay_items\" text=\"{c 0x00FF6B31}" +
           std::to_wstring(offer.androidmoney) + itemview::escape(moneyName) + L"{/c}{n} {n}" +
           std::to_wstring(offer.price) + L"元\" normalimage=\"" +
           pickertext::image(kStrip, L"228,433,271,468", kCorner) + L"\" hotimage=\"" +
           pickertext::image(kStrip, L"271,433,314,468", kCorner) + L"\" selectedimage=\"" +
           pickertext::image(kStrip, L"314,433,357,468", kCorner) + L"\" selected=\"" +
           (offer.id == 1 ? L"true" : L"false") + L"\" multiline=\"true\" showhtml=\"true\"/></HorizontalLayout>";
}

}  // namespace

CViewUserPayUI::CViewUserPayUI(ui::CPaintManagerUI& manager) : CClassLayoutViewUI(manager) {}

std::wstring CViewUserPayUI::GetClass() const { return L"ViewUserPayUI"; }

void* CViewUserPayUI::GetInterface(std::wstring_view name) {
    if (name == L"ViewUserPay") return this;
    return CClassLayoutViewUI::GetInterface(name);
}

void CViewUserPayUI::buildLayout(CAppContext& context, const std::list<_tagAppPayItems>& entries,
                                 const itemview::Continuation& done) {
    // Without a configuration the money's name is empty, and the amounts appear bare.
    const std::wstring moneyName = context.m_pConfig ? context.m_pConfig->getAppMoney() : std::wstring();
    std::wstring offers;
    std::size_t shown = 0;
    for (const _tagAppPayItems& offer : entries) {
        // The count is compared before it is incremented. With a limit of 2 and five entries, the
        // first and second offers pass with counts 0 and 1, and the third stops at 2. The notice
        // counts the full list size, so it covers the three offers left out.
        if (shown++ == shownrows::kMaxRows) break;
        offers += Offer(offer, moneyName);
    }
    s_layout = itemview::document(
        L"<VerticalLayout name=\"view_container\"><TileLayout itemsize=\"90,74\" vscrollbar=\"true\">" + offers +
        L"</TileLayout>" + shownrows::leftOutNotice(shownrows::leftOut(entries.size())) + L"</VerticalLayout>");
    if (done) done(true);
}
