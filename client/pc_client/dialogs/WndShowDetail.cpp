/*
 * Lists the gifts received and sent, on two tab pages, as rows built from a row layout. Each row's
 * tag holds a raw pointer to its tally line. The shared pointers in m_receivedLines or m_sentLines
 * keep those lines alive while they are listed. Every path that drops the lines first empties the
 * matching list, so no tag ever points at a freed line.
 */
#include "dialogs/WndShowDetail.h"

#include "config/AppConfig.h"
#include "core/AppContext.h"
#include "dialogs/GiftWindowsHost.h"
#include "model/GiftTally.h"
#include "platform/uikit/UIlib.h"

namespace {

constexpr int kReceivedPage = 0;
constexpr int kSentPage = 1;
constexpr int kSentToManagers = 4;
// Index 0 is the received page's money column and index 1 the sent page's; fillRow shows only the
// one passed in.
constexpr const wchar_t* kMoneyLabels[] = {L"giftmoney", L"propmoney"};

// Gives null when the name is missing or the control does not expose that interface kind.
template <class Control>
Control* Find(ui::CPaintManagerUI& manager, const wchar_t* name, std::wstring_view kind) {
    ui::CControlUI* control = manager.FindControl(name);
    return control ? static_cast<Control*>(control->GetInterface(kind)) : nullptr;
}

}  // namespace

CWndShowDetail::CWndShowDetail(CAppContext& context, IGiftWindowsHost& host)
    : CDialogWnd(context, {L"_ShowDetailWnd", L"WndShowDetail.xml", false}), m_host(host) {}

// The rows point at the kept lines: the lists go first.
CWndShowDetail::~CWndShowDetail() {
    emptyList(m_received);
    emptyList(m_sent);
}

void CWndShowDetail::InitWindow() {
    ui::CPaintManagerUI& pm = m_PaintManager;
    m_pages = Find<ui::CTabLayoutUI>(pm, L"btn_page_switch", L"TabLayout");
    m_receivedTab = Find<ui::COptionUI>(pm, L"btn_prop_receive", L"Option");
    m_received = Find<ui::CListUI>(pm, L"prop_receive_items", L"List");
    m_sent = Find<ui::CListUI>(pm, L"prop_sendout_items", L"List");
}

void CWndShowDetail::showDetails() {
    if (m_pages) m_pages->SelectItem(kReceivedPage);
    if (m_receivedTab) m_receivedTab->Selected(true, false);
    // With no tally the page is still switched, but the list keeps whatever it showed before.
    if (!m_context.m_pGiftTally) return;
    fillList(m_received, m_context.m_pGiftTally->getReceivedList(), m_context.m_pGiftTally->getReceivedTotal(),
             kMoneyLabels[0]);
}

void CWndShowDetail::showSent() {
    if (!m_context.m_pGiftTally) return;
    fillList(m_sent, m_context.m_pGiftTally->getSentList(), m_context.m_pGiftTally->getSentTotal(), kMoneyLabels[1]);
}

void CWndShowDetail::emptyList(ui::CListUI* list) {
    if (list) list->RemoveAll();
}

// The total row is a line of its own: no peer, no gift, the whole value.
void CWndShowDetail::fillList(ui::CListUI* list, Lines lines, int64_t total, const wchar_t* moneyLabel) {
    // Emptying first removes rows that point into the old kept lines before the move below frees
    // them.
    emptyList(list);
    if (!list) return;
    // An empty tally gets no total row, so the list stays empty.
    if (!lines.empty()) {
        auto sum = std::make_shared<_tagGiftTallyItems>();
        sum->value = total;
        lines.push_back(sum);
    }
    // The kept vector follows the list it fills: any list other than m_received stores into
    // m_sentLines.
    Lines& kept = list == m_received ? m_receivedLines : m_sentLines;
    kept = std::move(lines);
    for (const std::shared_ptr<_tagGiftTallyItems>& line : kept) addRow(list, line, moneyLabel);
}

void CWndShowDetail::addRow(ui::CListUI* list, const std::shared_ptr<_tagGiftTallyItems>& line,
                            const wchar_t* moneyLabel) {
    // The first row loads the row layout file; later rows reuse the document the builder already
    // holds.
    ui::CControlUI* built = m_rowBuilder.HasDocument()
                                ? m_rowBuilder.Create(nullptr, &m_PaintManager)
                                : m_rowBuilder.Create(L"WndViewDetail.xml", nullptr, &m_PaintManager);
    auto* row = dynamic_cast<ui::CListContainerElementUI*>(built);
    if (!row) {
        delete built;
        return;
    }
    row->SetFixedHeight(kRowHeight);
    // Row clicks read this pointer back in onNotify; it stays valid only while the kept vector
    // holds the line.
    row->SetTag(reinterpret_cast<uintptr_t>(line.get()));
    fillRow(row, *line, moneyLabel);
    // A row the list refuses is freed here, so it never leaks.
    if (!list->Add(row)) delete row;
}

void CWndShowDetail::fillRow(ui::CControlUI* row, const _tagGiftTallyItems& line, const wchar_t* moneyLabel) {
    auto set = [&](const wchar_t* name, const std::wstring& text) {
        if (ui::CControlUI* label = m_PaintManager.FindSubControlByName(row, name)) label->SetText(text);
    };
    // This matches the total row added by fillList.
    if (line.peerId == 0 && line.propId == 0) {
        set(L"propname", L"总计");
    } else if (m_context.m_pConfig) {
        const _tagPropItems gift = m_context.m_pConfig->findProp(line.propId);
        // findProp is judged by id: on a mismatch the gift is treated as unknown and the row shows
        // only its value.
        if (gift.nGiftId == line.propId) {
            set(L"propname", gift.nGiftName);
            set(L"propcount", line.count == 0 ? std::wstring() : std::to_wstring(line.count));
            if (!line.peerName.empty())
                set(L"username", line.sendType == kSentToManagers
                                     ? line.peerName
                                     : line.peerName + L"(" + std::to_wstring(line.peerId) + L")");
        }
    }
    // Each row has both money labels; the one for the other page is hidden.
    for (const wchar_t* name : kMoneyLabels) {
        ui::CControlUI* money = m_PaintManager.FindSubControlByName(row, name);
        if (!money) continue;
        const bool used = std::wstring_view(name) == moneyLabel;
        money->SetVisible(used);
        if (used) money->SetText(std::to_wstring(line.value));
    }
}

void CWndShowDetail::onNotify(ui::TNotifyUI& msg) {
    if (!msg.pSender) return;
    const std::wstring& name = msg.pSender->GetName();
    if (msg.sType == L"click") {
        if (name == L"btn_close") {
            ShowWindow(false, false);
            m_shown = false;
        } else if (name == L"btn_show_clear") {
            // The lists are emptied before the kept lines are cleared, for the same pointer reason
            // as in fillList.
            if (m_context.m_pGiftTally) m_context.m_pGiftTally->clear();
            emptyList(m_received);
            emptyList(m_sent);
            m_receivedLines.clear();
            m_sentLines.clear();
        } else if (name == L"btn_prop_receive") {
            showDetails();
        } else if (name == L"btn_prop_sendout") {
            if (m_pages) m_pages->SelectItem(kSentPage);
            showSent();
        }
    } else if (msg.sType == L"itemclick") {
        const ui::CListElement* element = ui::AsListElement(msg.pSender);
        // Only items owned by one of the two lists are trusted to carry a tally line pointer in
        // their tag.
        const bool ours = element && (element->GetOwner() == static_cast<ui::IListOwnerUI*>(m_received) ||
                                      element->GetOwner() == static_cast<ui::IListOwnerUI*>(m_sent));
        const auto* line = ours ? reinterpret_cast<const _tagGiftTallyItems*>(msg.pSender->GetTag()) : nullptr;
        // The total row has peer 0 and is ignored, so a click on it changes nothing.
        if (line && line->peerId != 0) m_host.chooseGiftPeer(line->peerId);
    }
}
