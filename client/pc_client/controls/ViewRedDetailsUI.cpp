/*
 * Lays out one red envelope's grabs as a tile per grab: the grabber's name with id, the amount
 * grabbed in the configured money name, the time, then a separator. The base list view holds the
 * entries and the context; rows only returns the text.
 */
#include "controls/ViewRedDetailsUI.h"

#include "controls/RedEnvelopeRows.h"

CViewRedDetailsUI::CViewRedDetailsUI(ui::CPaintManagerUI& manager, CAppContext& context)
    : CEntryListViewUI(manager, context) {}

std::wstring CViewRedDetailsUI::GetClass() const { return L"ViewRedDetailsUI"; }

void* CViewRedDetailsUI::GetInterface(std::wstring_view name) {
    if (name == L"ViewRedDetails") return this;
    return CEntryListViewUI::GetInterface(name);
}

std::wstring CViewRedDetailsUI::rows(const std::vector<_tagRedGrabItems>& entries) const {
    // The money name is escaped once and reused in every row.
    const std::wstring money = itemview::escape(redrows::moneyName(m_context));
    // The grab's time is shown whole: its column takes what the name's gives
    // up.
    std::wstring rows = L"<TileLayout itemsize=\"418,50\" vscrollbar=\"true\">";
    for (const _tagRedGrabItems& entry : entries) {
        // The name column is 170 wide and the time column 135; the amount column in between takes
        // the rest and shrinks its text to fit.
        rows +=
            L"<VerticalLayout><HorizontalLayout height=\"49\"><VerticalLayout width=\"170\">"
            L"<Label height=\"49\" text=\"" +
            itemview::escape(entry.username + L"(" + std::to_wstring(entry.userid) + L")") +
            L"\"/></VerticalLayout><VerticalLayout><Label height=\"49\" shrinktofit=\"true\" text=\"领取" +
            std::to_wstring(entry.robprice) + money +
            L"\"/></VerticalLayout><VerticalLayout width=\"135\">"
            L"<Label height=\"49\" textcolor=\"#FF666666\" text=\"" +
            itemview::escape(entry.createtime) + L"\"/></VerticalLayout></HorizontalLayout>" + redrows::separator() +
            L"</VerticalLayout>";
    }
    return rows + L"</TileLayout>";
}
