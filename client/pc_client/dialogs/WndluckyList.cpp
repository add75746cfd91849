/*
 * Runs the lucky-gift strip with window timers. addWinner turns a result into entries. Until a
 * first row has gone in they are added straight to the view; after that they are queued. Every 50
 * ms kNextTimer calls showNext, which builds the queue's head into the view when the view sits on
 * its last row, then marks it waiting and starts kScrollTimer. scrollToLast slides to the newest
 * row and pops the waiting entry. An empty queue arms the 20-second hide timer. A shake chains
 * four timers that nudge the window and finally put it back at m_place.
 */
#include "dialogs/WndluckyList.h"

#include "channels/ChannelRecords.h"
#include "config/AppConfig.h"
#include "controls/SlidePage.h"
#include "core/AppContext.h"
#include "files/AppRoute.h"
#include "platform/uikit/DialogBuilder.h"
#include "platform/uikit/PaintManagerUI.h"

CWndluckyList::CWndluckyList(CAppContext& context)
    : CDialogWnd(context, {L"_luckyListWnd", L"WndluckyList.xml", false}) {}

CWndluckyList::~CWndluckyList() {
    // Rows and timers are cleared only when the window was actually made.
    if (hasWindow()) stopScroll();
}

void CWndluckyList::InitWindow() {
    m_view = dynamic_cast<ui::CVerSlidePageUI*>(m_PaintManager.FindControl(L"show_lucky_view"));
}

bool CWndluckyList::createIn(win::HWND hall) {
    // Made as a kWidth by kHeight child at the origin and hidden at once; placeAt moves it later.
    if (!Create(hall, L"", ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_CLIPSIBLINGS | ui::WS_CLIPCHILDREN, 0, 0, 0, kWidth,
                kHeight))
        return false;
    ShowWindow(false, false);
    return true;
}

void CWndluckyList::addWinner(const _tagLuckyPropResp& record) {
    // Re-arming kNextTimer on each result keeps showNext polling the queue every step period.
    SetTimer(kNextTimer, kStepPeriod);
    for (lucky::Entry& entry : lucky::MakeEntries(record, m_sequence)) {
        const bool shakes = lucky::ShakesTheStrip(entry.multiple);
        // Until a row has gone in, each entry goes straight to the view. The callback records the
        // outcome, so a failed add lets the next entry try again.
        if (!m_firstRowAdded) {
            addRow(entry, [this, shakes](bool added) {
                m_firstRowAdded = added;
                if (added && shakes) startShake();
            });
            continue;
        }
        m_queue.push_back(std::move(entry));
        // A queued entry starts the shake when it is queued, not when its row shows.
        if (shakes) startShake();
    }
}

void CWndluckyList::stopScroll() {
    m_sequence = 0;
    m_queue.clear();
    m_rowWaiting = false;
    if (m_view) m_view->RemoveAll();
    for (ui::WPARAM timer : {kHideTimer, kNextTimer, kScrollTimer}) KillTimer(timer);
}

void CWndluckyList::removeFirst() {
    if (m_view && m_view->GetCount() > 0) m_view->RemoveAt(0);
}

void CWndluckyList::addRow(const lucky::Entry& entry, const std::function<void(bool)>& added) {
    // An entry that can never show leaves the queue, which would else stall
    // on it.
    const auto dropEntry = [this, &entry] {
        // Pops only when the entry heads the queue, matched by sequence. An entry added straight
        // from addWinner was never queued and pops nothing.
        if (!m_queue.empty() && m_queue.front().sequence == entry.sequence) m_queue.pop_front();
    };
    // Without a config, nothing is built, no entry is dropped and added is never called.
    if (!m_context.m_pConfig) return;
    const _tagPropItems gift = m_context.m_pConfig->findProp(entry.propid);
    if (gift.nGiftId != entry.propid || entry.propid == 0) {
        dropEntry();
        return;
    }
    const std::wstring folder = m_context.m_pRoute ? m_context.m_pRoute->getPropPath() : std::wstring();
    ui::CDialogBuilder builder;
    ui::CControlUI* row = builder.Create(lucky::RowText(entry, gift, folder, m_context.m_pConfig->getAppMoney()),
                                         nullptr, &m_PaintManager);
    // A row the builder cannot make is dropped and the scroll timer started, so the strip moves
    // on. m_rowWaiting stays false, so scrollToLast pops nothing.
    if (!row) {
        dropEntry();
        KillTimer(kHideTimer);
        SetTimer(kScrollTimer, kStepPeriod);
        return;
    }
    row->SetTag(static_cast<uintptr_t>(entry.sequence));
    const bool went = m_view && m_view->Add(row);
    if (!went) delete row;
    // added learns false when there is no view or the view refuses the row, which is deleted
    // first.
    if (added) added(went);
}

void CWndluckyList::showNext() {
    if (m_queue.empty()) {
        KillTimer(kNextTimer);
        KillTimer(kScrollTimer);
        SetTimer(kHideTimer, kHideAfter);
        return;
    }
    if (!m_view) return;
    int rows = m_view->GetCount();
    // Every kRowsPerRun rows the view is emptied. For example, with 20 rows shown, 20 % 20 == 0
    // clears it, and the next row starts a new run at index 0.
    if (rows % kRowsPerRun == 0) {
        m_view->RemoveAll();
        rows = 0;
    }
    // A row waiting for its scroll still heads the queue: adding again
    // before the scroll took it would show it twice.
    if (m_rowWaiting || m_view->GetItemAt(rows) || rows != m_view->getCurSel() + 1) return;
    addRow(m_queue.front(), [this](bool went) {
        if (!went) return;
        m_rowWaiting = true;
        // The hide countdown is cancelled so the strip stays up while the new row slides in.
        KillTimer(kHideTimer);
        SetTimer(kScrollTimer, kStepPeriod);
    });
}

// Only the row just added leaves the queue: a scroll asked for by the
// pointer leaving the buttons, or after a row that could not be built, takes
// no entry that was never shown.
void CWndluckyList::scrollToLast() {
    if (m_view && m_view->GetCount() > 0) m_view->selectPage(m_view->GetCount() - 1);
    KillTimer(kScrollTimer);
    if (m_rowWaiting && !m_queue.empty())
        m_queue.pop_front();
    else if (m_queue.empty())
        SetTimer(kHideTimer, kHideAfter);
    m_rowWaiting = false;
}

void CWndluckyList::placeAt(const ui::Rect& place) {
    m_place = place;
    MoveWindow(place);
}

void CWndluckyList::moveBy(int dx, int dy) {
    ui::Rect at = GetWindowRect();
    MoveWindow({at.left + dx, at.top + dy, at.right + dx, at.bottom + dy});
}

// A shake asked for while one runs lengthens it instead of starting a second.
void CWndluckyList::startShake() {
    m_shakeCycles = 0;
    if (m_shaking) return;
    m_shaking = true;
    m_place = GetWindowRect();
    SetTimer(kShakeLeft, kShakeStart);
}

void CWndluckyList::shakeStep(ui::WPARAM timerId) {
    KillTimer(timerId);
    // Each step kills its own timer and arms the next. The moves are (-3,0), (+3,-3), (+3,+3) and
    // (-3,0), which sum to (0,0). Thirteen cycles of four steps take roughly 10 + 51 × 15 = 775
    // ms.
    switch (timerId) {
        case kShakeLeft:
            moveBy(-kShakeStep, 0);
            SetTimer(kShakeRightUp, kShakePeriod);
            break;
        case kShakeRightUp:
            moveBy(kShakeStep, -kShakeStep);
            SetTimer(kShakeRightDown, kShakePeriod);
            break;
        case kShakeRightDown:
            moveBy(kShakeStep, kShakeStep);
            SetTimer(kShakeBack, kShakePeriod);
            break;
        default:
            moveBy(-kShakeStep, 0);
            if (++m_shakeCycles < kShakeCycles) {
                SetTimer(kShakeLeft, kShakePeriod);
                break;
            }
            // After the 13th cycle the strip is put back exactly at m_place, undoing any drift
            // from moves made during the shake.
            m_shakeCycles = 0;
            m_shaking = false;
            MoveWindow(m_place);
            break;
    }
}

void CWndluckyList::onNotify(ui::TNotifyUI& msg) {
    if (!msg.pSender || !m_view) return;
    const std::wstring& name = msg.pSender->GetName();
    if (name != L"btn_next" && name != L"btn_pre") return;
    if (msg.sType == L"click") {
        const int current = m_view->getCurSel();
        // Paging stays within rows 0 to count - 1. A click at either end is ignored.
        if (name == L"btn_next" && current + 1 < m_view->GetCount())
            m_view->selectPage(current + 1);
        else if (name == L"btn_pre" && current > 0)
            m_view->selectPage(current - 1);
    } else if (msg.sType == L"mouseleave") {
        // Leaving either button brings the strip back to its newest row after one step period.
        SetTimer(kScrollTimer, kStepPeriod);
    }
}

void CWndluckyList::onTimer(ui::WPARAM timerId, ui::LPARAM, bool& handled) {
    switch (timerId) {
        case kScrollTimer:
            scrollToLast();
            break;
        case kNextTimer:
            showNext();
            break;
        case kShakeLeft:
        case kShakeRightUp:
        case kShakeRightDown:
        case kShakeBack:
            shakeStep(timerId);
            break;
        case kHideTimer:
            KillTimer(kHideTimer);
            // m_shown is cleared with the hide, so isShown reports the strip as hidden.
            m_shown = false;
            ShowWindow(false, false);
            break;
        default:
            // Any other timer id is marked as not handled here.
            handled = false;
    }
}
