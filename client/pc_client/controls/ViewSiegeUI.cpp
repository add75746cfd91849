/*
 * Shows one siege notice as a label inside a container and scrolls it leftward by changing the
 * container's left padding on a window timer. showNotice builds or reloads the row, sets the
 * offset to the strip's width and restarts the timer. Each tick moves the offset; once the text's
 * estimated width has passed the left edge, the offset goes back to the right. The layout text is
 * a static shared by all instances, and each instance's first notice rewrites it.
 */
#include "controls/ViewSiegeUI.h"

#include "channels/ChannelRecords.h"
#include "config/AppConfig.h"
#include "core/AppContext.h"
#include "platform/uikit/PaintManagerUI.h"
#include "platform/win/TextCodec.h"

namespace {

// Timer id of this view on its window; DoEvent takes only timer events that carry it.
constexpr uint32_t kSiegeTimer = 1;
constexpr unsigned kChineseCodePage = 936;

std::wstring Container(const std::wstring& row) {
    return L"<VerticalLayout><Control/><HorizontalLayout height=\"13\" name=\"view_container\">" + row +
           L"</HorizontalLayout><Control/></VerticalLayout>";
}

}  // namespace

CViewSiegeUI::CViewSiegeUI(ui::CPaintManagerUI& manager, CAppContext& context)
    : CItemViewUI(manager, L"view_container", false), m_context(context) {}

// The timer is the view's: it ends with it.
CViewSiegeUI::~CViewSiegeUI() {
    if (m_timerRunning && hasTimerHost()) stopTimer();
}

std::wstring CViewSiegeUI::GetClass() const { return L"ViewSiegeUI"; }

void* CViewSiegeUI::GetInterface(std::wstring_view name) {
    if (name == L"ViewSiege") return this;
    return CItemViewUI::GetInterface(name);
}

bool CViewSiegeUI::hasTimerHost() const { return GetManager() != nullptr; }

void CViewSiegeUI::startTimer(int period) { GetManager()->SetTimer(this, kSiegeTimer, static_cast<uint32_t>(period)); }

void CViewSiegeUI::stopTimer() { GetManager()->KillTimer(this, kSiegeTimer); }

std::wstring CViewSiegeUI::noticeRow(CAppContext& context, const _tagSiegeListResp& record) {
    if (!context.m_pConfig) return {};
    const _tagPropItems gift = context.m_pConfig->findProp(record.propid);
    // A lookup that comes back with another id means the gift is missing from the catalogue; prop
    // id 0 never gets a line.
    if (gift.nGiftId != record.propid || record.propid == 0) return {};
    const std::wstring text = record.fromname + L"(" + std::to_wstring(record.fromid) + L")用" +
                              std::to_wstring(record.propnum) + gift.nGiftUnit + gift.nGiftName + L"攻下了主城送给" +
                              record.toname + L"(" + std::to_wstring(record.toid) +
                              L")Ta们成为了城主与城主夫人[攻城时间:" + record.sendtime + L"]";
    // The whole line is escaped once, after joining, because it goes into an attribute value.
    return L"<Label name=\"view_text\" textcolor=\"#FFFFFFFF\" text=\"" + itemview::escape(text) + L"\"/>";
}

void CViewSiegeUI::showNotice(const _tagSiegeListResp& record, const itemview::Continuation& done) {
    const std::wstring row = noticeRow(m_context, record);
    if (!m_built) {
        s_layout = itemview::document(Container(row));
        m_built = true;
        loadLayout();
        // The first notice leaves the row hidden; the first tick shows it already padded to its
        // start offset.
        if (itemContainer()) itemContainer()->SetVisible(false);
        if (done) done(true);
    } else {
        reloadRows(row, done);
    }
    if (hasTimerHost()) {
        if (m_timerRunning) stopTimer();
        m_timerRunning = false;
        if (itemContainer()) itemContainer()->SetVisible(false);
    }
    // The strip's width becomes the starting offset, so the text enters from just past the right
    // edge.
    m_strip = GetPos();
    m_offset = m_strip.GetWidth();
    if (hasTimerHost()) {
        startTimer(kPeriod);
        m_timerRunning = true;
    }
}

void CViewSiegeUI::stop() {
    if (!hasTimerHost()) return;
    if (m_timerRunning) stopTimer();
    m_timerRunning = false;
    if (itemContainer()) itemContainer()->SetVisible(false);
}

void CViewSiegeUI::DoEvent(ui::TEventUI& event) {
    if (event.Type == ui::UIEVENT_TIMER && event.wParam == kSiegeTimer) {
        tick();
        return;
    }
    CItemViewUI::DoEvent(event);
}

void CViewSiegeUI::tick() {
    if (!hasTimerHost() || !IsVisible()) return;
    m_offset -= kStep;
    ui::CContainerUI* container = itemContainer();
    ui::CControlUI* label = container ? m_manager.FindSubControlByName(container, L"view_text") : nullptr;
    if (!container || !label) return;
    container->SetVisible(true);
    container->SetPaddingInParent({m_offset, 0, 0, 0});
    std::string bytes;
    win::WideToMultiByte(kChineseCodePage, label->GetText(), bytes);
    // Text width is estimated at 6 pixels per code-page-936 byte. A 40-byte line counts as 240
    // pixels, so the offset goes back to the strip width once it reaches -240. At 2 pixels every
    // 50 ms, a 600-pixel strip gives a cycle of 420 ticks, or 21 seconds.
    if (-kPixelsPerByte * static_cast<int>(bytes.size()) >= m_offset) m_offset = m_strip.GetWidth();
}
