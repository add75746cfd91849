/*
 * Renders the red envelopes the user received, one tile per entry. On the left go the sender's
 * name with id, the envelope kind's icon and the time; beside them come the amount grabbed in red
 * and a details link button named by the envelope id. The sender label's width comes from
 * redrows::labelWidth, so the fixed "的红包" label follows close after the name.
 */
#include "controls/ViewRedReceiveUI.h"

#include "controls/RedEnvelopeRows.h"

CViewRedReceiveUI::CViewRedReceiveUI(ui::CPaintManagerUI& manager, CAppContext& context)
    : CEntryListViewUI(manager, context) {}

std::wstring CViewRedReceiveUI::GetClass() const { return L"ViewRedReceiveUI"; }

void* CViewRedReceiveUI::GetInterface(std::wstring_view name) {
    if (name == L"ViewRedReceive") return this;
    return CEntryListViewUI::GetInterface(name);
}

std::wstring CViewRedReceiveUI::rows(const std::vector<_tagRedReceiveItems>& entries) const {
    const std::wstring money = itemview::escape(redrows::moneyName(m_context));
    std::wstring rows = L"<TileLayout itemsize=\"418,51\" vscrollbar=\"true\">";
    for (const _tagRedReceiveItems& entry : entries) {
        // The sender text is built once, so the width estimate and the shown label use the same
        // string; it is escaped only for display, not for measuring.
        const std::wstring sender = entry.username + L"(" + std::to_wstring(entry.userid) + L")";
        // The amount column is 124 wide and shrinks long amounts instead of cutting them off; the
        // details column is 24 wide and holds only the link button.
        rows +=
            L"<VerticalLayout><HorizontalLayout height=\"50\"><VerticalLayout width=\"270\">"
            L"<Control height=\"5\"/><HorizontalLayout>"
            L"<Label font=\"3\" width=\"" +
            std::to_wstring(redrows::labelWidth(sender, 15)) + L"\" text=\"" + itemview::escape(sender) +
            L"\"/><Label width=\"40\" text=\"的红包\"/>" + redrows::kindIcon(entry.robtype) +
            L"</HorizontalLayout><HorizontalLayout><Label textcolor=\"#FF666666\" text=\"" +
            itemview::escape(entry.createtime) +
            L"\"/></HorizontalLayout></VerticalLayout>"
            L"<VerticalLayout width=\"124\"><Label textcolor=\"#FFE7282D\" padding=\"0,6,0,0\" shrinktofit=\"true\" text=\"领取" +
            std::to_wstring(entry.robprice) + money +
            L"\"/></VerticalLayout><VerticalLayout width=\"24\"><Button name=\"" +
            redrows::detailsButtonName(entry.respid) +
            L"\" padding=\"0,3,0,0\" text=\"{a}{c #0096531D}详情{/c}{/a}\" showhtml=\"true\"" + redrows::kLinkLook +
            L"/></VerticalLayout>"
            L"</HorizontalLayout>" +
            redrows::separator() + L"</VerticalLayout>";
    }
    return rows + L"</TileLayout>";
}
