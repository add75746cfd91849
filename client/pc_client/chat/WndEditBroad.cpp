/*
 * Runs the broadcast editor over the config's broadcast list. m_selectedId ties the editors to one
 * broadcast: show and newBroadcast set it, save writes the title and the content's HTML under it,
 * and remove either moves it to the first broadcast left or clears it. loadBroadList rebuilds the
 * rows after each change and marks the selected one again. The preview container receives its page
 * when its document is ready, and preview fills it with the content's HTML with the emoticon
 * folder put in.
 */
#include "chat/WndEditBroad.h"

#include <algorithm>
#include <memory>

#include "chat/ChatHtmlInput.h"
#include "chat/ChatPages.h"
#include "chat/MessageRows.h"
#include "controls/HtmlContainerUI.h"
#include "config/AppConfig.h"
#include "core/AppContext.h"
#include "core/AppEncode.h"
#include "files/AppRoute.h"
#include "core/IconSnippets.h"
#include "config/NextPhraseId.h"
#include "platform/uikit/EditUI.h"
#include "platform/uikit/ListUI.h"
#include "platform/uikit/RichEditUI.h"

namespace {

const wchar_t* const kNewTitle = L"新建广播";

}  // namespace

CWndEditBroad::CWndEditBroad(CAppContext& context) : CDialogWnd(context, {L"_EditBroadWnd", L"WndEditBroad.xml"}) {}

void CWndEditBroad::InitWindow() {
    m_list = dynamic_cast<ui::CListUI*>(m_PaintManager.FindControl(L"broad_items"));
    m_title = dynamic_cast<ui::CEditUI*>(m_PaintManager.FindControl(L"edit_broad_title"));
    m_content = dynamic_cast<ui::CRichEditUI*>(m_PaintManager.FindControl(L"rich_edit_broad"));
    ui::CControlUI* preview = m_PaintManager.FindControl(L"ie_preview");
    // A null interface leaves m_preview null, and every preview step checks for that.
    m_preview = preview ? static_cast<ui::CHtmlContainerUI*>(preview->GetInterface(L"HtmlContainer")) : nullptr;
    setChatInput(m_content);
    if (m_preview) {
        m_preview->SetWebBrowserEventHandler(this);
        m_preview->setAutoScroll(true);
        m_preview->setMaxBlockCount(kPreviewBlocks);
    }
}

void CWndEditBroad::documentReady(ui::CHtmlContainerUI* container) {
    if (!container || container != m_preview || !m_context.m_pRoute) return;
    // Only this window's preview gets a page, chosen by the container's name under the route's
    // HTML folder.
    container->writeHtml(ChatPageFor(container->GetName(), m_context.m_pRoute->getHtmlPath()));
}

void CWndEditBroad::loadBroadList(int showFirst) {
    if (!m_list || !m_context.m_pConfig) return;
    m_list->RemoveAll();
    for (const auto& broad : m_context.m_pConfig->m_broads) {
        // A row that fails to add ends the listing: later rows are not shown and showFirst is not
        // acted on.
        if (!m_rows.addRow(*m_list, m_PaintManager, broad->id, broad->title)) return;
        // Matching each new row against m_selectedId keeps the selection across reloads.
        if (broad->id == m_selectedId) m_list->SelectItem(m_list->GetCount() - 1, false, false);
    }
    // show(0) finds nothing when no broadcast has id 0, and the editors then stay as they were.
    if (showFirst == 1) show(0);
}

void CWndEditBroad::onNotify(ui::TNotifyUI& msg) {
    if (!msg.pSender) return;
    if (msg.sType == L"click")
        onClick(msg.pSender->GetName());
    else if (msg.sType == L"itemclick")
        onItemClick(msg.pSender);
}

void CWndEditBroad::onClick(const std::wstring& name) {
    if (name == L"btn_close")
        Close(kClosed);
    else if (name == L"btn_exit")
        Close(kChanged);
    else if (name == L"btn_save")
        save();
    else if (name == L"btn_new_built")
        newBroadcast();
    else if (name == L"btn_delete")
        remove();
    else if (name == L"btn_preview_html")
        preview();
}

void CWndEditBroad::onItemClick(ui::CControlUI* row) {
    if (CMessageRows::isRowOf(row, L"broad_items")) show(CMessageRows::idOf(*row));
}

// The editors show the broadcast of that id, which becomes the selected
// one; nothing changes when there is none.
void CWndEditBroad::show(int id) {
    if (!m_context.m_pConfig) return;
    const auto& broads = m_context.m_pConfig->m_broads;
    const auto found = std::find_if(broads.begin(), broads.end(), [id](const auto& broad) { return broad->id == id; });
    if (found == broads.end()) return;
    // Set only after the id was found, so an unknown id never replaces the current choice.
    m_selectedId = id;
    if (m_title) m_title->SetText((*found)->title);
    if (m_content) PutChatHtml(*m_content, (*found)->content, m_context.m_pConfig, m_context.m_pEncode);
    if (!m_list) return;
    // Rows are matched by id, not position, and every row carrying this id is selected.
    for (int i = 0; i < m_list->GetCount(); ++i) {
        if (CMessageRows::idOf(*m_list->GetItemAt(i)) == id) m_list->SelectItem(i, false, false);
    }
}

void CWndEditBroad::save() {
    // Nothing is written while no broadcast is selected, so the text on screen has no broadcast to
    // overwrite.
    if (!m_context.m_pConfig || !m_context.m_pEncode || !m_title || m_selectedId == kNone) return;
    m_context.m_pConfig->updateBroad(m_title->GetText(), m_context.m_pEncode->chatToHtml(1, 0, m_content),
                                     m_selectedId);
    // Reloading with 0 leaves the editors as typed and marks the saved row again.
    loadBroadList(0);
}

void CWndEditBroad::newBroadcast() {
    if (!m_context.m_pConfig) return;
    CommonBroadList& broads = m_context.m_pConfig->m_broads;
    auto broad = std::make_unique<_tagCommonBroad>();
    broad->id = NextPhraseId(broads);
    broad->title = kNewTitle;
    // The content also starts as the title text, while the content editor is emptied, so a save
    // writes what the editor holds.
    broad->content = kNewTitle;
    m_selectedId = broad->id;
    // The id is copied into m_selectedId before the pointer is moved into the list.
    broads.push_back(std::move(broad));
    if (m_title) m_title->SetText(kNewTitle);
    if (m_content) m_content->SetText(L"");
    loadBroadList(0);
}

// After a deletion the editors and the selected id go together: the first
// broadcast left, or none, so that the next save cannot overwrite another
// broadcast with the text on screen.
void CWndEditBroad::remove() {
    if (!m_context.m_pConfig || m_selectedId == kNone) return;
    const auto& broads = m_context.m_pConfig->m_broads;
    const int id = m_selectedId;
    // An id already gone from the list returns here, so removeBroad is asked only about existing
    // broadcasts.
    if (std::none_of(broads.begin(), broads.end(), [id](const auto& broad) { return broad->id == id; })) return;
    const size_t before = broads.size();
    m_context.m_pConfig->removeBroad(id);
    loadBroadList(0);
    // Not written, so not removed: the editors keep what they show.
    if (broads.size() == before) return;
    if (!broads.empty()) {
        show(broads.front()->id);
        return;
    }
    m_selectedId = kNone;
    if (m_title) {
        m_title->SetText(L"");
        m_title->SetToolTip(L"输入广播标题");
    }
    if (m_content) m_content->SetText(L"");
    if (m_preview) m_preview->clearContent();
}

void CWndEditBroad::preview() {
    if (!m_preview || !m_context.m_pEncode) return;
    m_preview->clearContent();
    std::wstring html = m_context.m_pEncode->chatToHtml(1, 0, m_content);
    if (m_context.m_pRoute) {
        // The folder is escaped for an HTML attribute before it replaces each {FACE} placeholder.
        const std::wstring folder = CIconSnippets::escapeAttribute(m_context.m_pRoute->getEmotionPath());
        const std::wstring face = L"{FACE}";
        // The search resumes past the inserted folder, so a folder containing {FACE} is not
        // replaced again. For example, a 5-character folder put at 10 resumes the search at 15.
        for (size_t at = html.find(face); at != std::wstring::npos; at = html.find(face, at + folder.size()))
            html.replace(at, face.size(), folder);
    }
    m_preview->appendHtml(html);
}
