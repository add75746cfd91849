/*
 * Renders the red envelopes the user sent, one tile per entry. Each tile shows the amount in units
 * of ten thousand, the kind's icon, the time, the parts grabbed out of all parts, the target group
 * text derived from the status, a details link named by the envelope id, and a mark saying whether
 * the envelope is used up. Only rows does real work; the base list view holds the entries and the
 * context.
 */
#include "controls/ViewRedSendoutUI.h"

#include <algorithm>

#include "controls/RedEnvelopeRows.h"

namespace {

constexpr std::int64_t kTenThousand = 10000;
// What the amount's column leaves beside the kind's icon: a wider amount is
// drawn smaller.
constexpr int kAmountWidth = 116;

}  // namespace

CViewRedSendoutUI::CViewRedSendoutUI(ui::CPaintManagerUI& manager, CAppContext& context)
    : CEntryListViewUI(manager, context) {}

std::wstring CViewRedSendoutUI::GetClass() const { return L"ViewRedSendoutUI"; }

void* CViewRedSendoutUI::GetInterface(std::wstring_view name) {
    if (name == L"ViewRedSendout") return this;
    return CEntryListViewUI::GetInterface(name);
}

std::wstring CViewRedSendoutUI::rows(const std::vector<_tagRedSendoutItems>& entries) const {
    // Unlike the other red envelope views, the money name is escaped later together with the whole
    // amount string, not on its own.
    const std::wstring money = redrows::moneyName(m_context);
    std::wstring rows = L"<TileLayout itemsize=\"418,51\" vscrollbar=\"true\">";
    for (const _tagRedSendoutItems& entry : entries) {
        // Integer division drops the remainder: 125000 shows as 12万 and 9999 as 0万; a negative
        // price rounds toward zero.
        const std::wstring amount = std::to_wstring(entry.price / kTenThousand) + L"万" + money;
        // The amount label is as wide as labelWidth reckons for the text, but never wider than
        // 116; an estimate of 150 becomes 116, and the label then shrinks its text. "已领完" appears
        // only when robnum equals number; any other pair, including robnum above number, shows
        // "未领完".
        rows +=
            L"<VerticalLayout><HorizontalLayout height=\"50\"><VerticalLayout width=\"130\">"
            L"<Control height=\"5\"/><HorizontalLayout>"
            L"<Label font=\"3\" shrinktofit=\"true\" width=\"" +
            std::to_wstring(std::min(redrows::labelWidth(amount, 10), kAmountWidth)) + L"\" text=\"" +
            itemview::escape(amount) + L"\"/>" + redrows::kindIcon(entry.type) +
            L"</HorizontalLayout><HorizontalLayout><Label textcolor=\"#FF666666\" text=\"" +
            itemview::escape(entry.createtime) +
            L"\"/></HorizontalLayout></VerticalLayout>"
            L"<VerticalLayout width=\"120\"><Label padding=\"0,6,0,0\" shrinktofit=\"true\" text=\"已领取" +
            std::to_wstring(entry.robnum) + L"/" + std::to_wstring(entry.number) +
            L"\"/></VerticalLayout><VerticalLayout width=\"132\"><Label padding=\"0,6,0,0\" text=\"" +
            redrows::targetGroup(entry.status) +
            L"\"/></VerticalLayout><VerticalLayout width=\"36\"><Control height=\"7\"/>"
            L"<HorizontalLayout height=\"15\"><Button name=\"" +
            redrows::detailsButtonName(entry.respid) +
            L"\" align=\"right\" text=\"{a}{c #0096531D}详情{/c}{/a}\" showhtml=\"true\"" + redrows::kLinkLook +
            L"/></HorizontalLayout>"
            L"<Control height=\"7\"/><HorizontalLayout height=\"15\">"
            L"<Label align=\"right\" textcolor=\"#FF666666\" text=\"" +
            (entry.number == entry.robnum ? L"已领完" : L"未领完") +
            L"\"/></HorizontalLayout></VerticalLayout></HorizontalLayout>" + redrows::separator() +
            L"</VerticalLayout>";
    }
    return rows + L"</TileLayout>";
}
