/*
 * Turns the turntable's log entries into rows of markup and puts them in the view. Each row shows
 * the winner's head picture from the photo folder, a cut-down name, the time and the prize. Only
 * the first rows from shownrows are placed, followed by a notice of how many were left out.
 * showItems loads the whole layout the first time and afterwards only replaces the rows.
 */
#include "controls/ViewlotteryUI.h"

#include "controls/ShownRows.h"
#include "core/AppContext.h"
#include "files/AppRoute.h"

namespace {

const std::wstring kText = L"textcolor=\"#FF966538\"";
// What the name's column (88 pixels) can show; a longer name from the
// service would only cost its layout.
constexpr std::size_t kShownNameChars = 8;

std::wstring Row(const _tagRotaryLogItems& entry, const std::wstring& photoFolder) {
    // The head picture is the folder followed by the head id and "_3.png". With the folder "/p/"
    // and head id 7, this gives "/p/7_3.png".
    const std::wstring head = itemview::escape(photoFolder + std::to_wstring(entry.headid) + L"_3.png");
    std::wstring row =
        L"<HorizontalLayout height=\"50\">"
        L"<VerticalLayout width=\"50\" bkimage=\"skingame/skin_head_min.png\">"
        L"<HeadPhoto height=\"37\" width=\"37\" padding=\"6,5,0,0\" bkimage=\"";
    // The name and time column holds a whole "2026-12-14 19:12:30".
    row += head + L"\"/></VerticalLayout><Control width=\"10\"/><VerticalLayout width=\"124\"><Control/>";
    // The name is cut to its first eight characters; a shorter name stays whole.
    row += L"<Label font=\"1\" " + kText + L" text=\"" + itemview::escape(entry.username.substr(0, kShownNameChars)) +
           L"\"/>";
    row += L"<Label font=\"2\" " + kText + L" text=\"" + itemview::escape(entry.createtime) + L"\"/>";
    row += L"<Control/></VerticalLayout>";
    row += L"<Label " + kText + L" text=\"" + itemview::escape(entry.lotterydata) + L"\"/></HorizontalLayout>";
    return row;
}

}  // namespace

CViewlotteryUI::CViewlotteryUI(ui::CPaintManagerUI& manager, CAppContext& context)
    : CItemViewUI(manager, L"view_container", false), m_context(context) {}

std::wstring CViewlotteryUI::GetClass() const { return L"ViewlotteryUI"; }

void* CViewlotteryUI::GetInterface(std::wstring_view name) {
    if (name == L"Viewlottery") return this;
    return CItemViewUI::GetInterface(name);
}

std::wstring CViewlotteryUI::rows(const std::vector<_tagRotaryLogItems>& entries, const std::wstring& photoFolder) {
    std::wstring text;
    for (const _tagRotaryLogItems& entry : entries) text += Row(entry, photoFolder);
    return text;
}

void CViewlotteryUI::showItems(std::vector<_tagRotaryLogItems> entries) {
    const std::size_t total = entries.size();
    // The total is read before the entries are moved into shownrows::first, so the notice counts
    // the whole list. Without a route the folder is empty.
    const std::wstring rowsText = rows(shownrows::first(std::move(entries)),
                                       m_context.m_pRoute ? m_context.m_pRoute->getPhotoPath() : std::wstring()) +
                                  shownrows::leftOutNotice(shownrows::leftOut(total));
    // Once built, each later list only replaces the rows, with no continuation.
    if (m_built) {
        reloadRows(rowsText, {});
        return;
    }
    // The first list becomes the class-wide text, holding the container whose name the base was
    // given. It is loaded once.
    s_layout = L"<Window><VerticalLayout name=\"view_container\" vscrollbar=\"true\">" + rowsText +
               L"</VerticalLayout></Window>";
    loadLayout();
    m_built = true;
}
