/*
 * Runs a floating toast that queues amounts and slides each one down its label, one step per timer
 * tick. showAmount queues an entry as "+N" and restarts the timer. Each tick moves the front entry
 * down, drops it once it is past kLastMargin, and hides the window when the queue is empty.
 */
#include "dialogs/WndShowAmount.h"

#include "platform/uikit/LabelUI.h"
#include "platform/uikit/LayeredUpdate.h"
#include "platform/uikit/PaintManagerUI.h"

CWndShowAmount::CWndShowAmount(CAppContext& context)
    : CDialogWnd(context, {L"_DrawMoneyWnd", L"WndDrawMoney.xml", false}) {}

void CWndShowAmount::InitWindow() {
    m_label = dynamic_cast<ui::CLabelUI*>(m_PaintManager.FindControl(L"user_money_draw"));
    // A layered window with a colour key draws every kKeyColour pixel as see-through, so only the
    // text shows.
    SetExStyle(GetExStyle() | ui::WS_EX_LAYERED);
    ui::SetLayeredWindowAttributes(m_hWnd, kKeyColour, 0, ui::LWA_COLORKEY);
}

bool CWndShowAmount::createToast(win::HWND owner) {
    if (!createHidden(owner)) return false;
    ShowWindow(false, false);
    return true;
}

void CWndShowAmount::clear() { m_entries.clear(); }

void CWndShowAmount::showAmount(std::int64_t amount) {
    ShowWindow(true, false);
    m_shown = true;
    Entry entry;
    entry.text = L"+" + std::to_wstring(amount);
    entry.colour = amount < kBigAmount ? kRed : kPurple;
    entry.font = fontFor(amount);
    const std::size_t kept = keptEntries();
    while (kept != 0 && m_entries.size() >= kept) m_entries.pop_front();
    m_entries.push_back(entry);
    restartTimer();
}

void CWndShowAmount::onAmountTimer() {
    if (m_entries.empty()) {
        ShowWindow(false, false);
        m_shown = false;
        KillTimer(kTimer);
        m_step = 0;
        return;
    }
    const Entry& first = m_entries.front();
    // Without the label the entry is dropped unshown, so the queue still drains and the window
    // still hides.
    if (!m_label) {
        m_entries.pop_front();
        restartTimer();
        return;
    }
    ui::Rect margins = m_label->GetPadding();
    margins.top += kMarginStep;
    m_label->SetPadding(margins);
    m_label->SetFont(first.font);
    m_label->SetTextColor(first.colour);
    m_label->SetText(first.text);
    // If the padding top starts at 0, it reaches 2, 4 … 38 and the entry stays; at 40 the entry
    // ends, after 20 ticks.
    if (margins.top <= kLastMargin) return;
    m_label->SetText(L"");
    m_label->SetPadding(first.margins);
    m_entries.pop_front();
    restartTimer();
}

void CWndShowAmount::onTimer(ui::WPARAM timerId, ui::LPARAM, bool& handled) {
    if (timerId != kTimer) {
        handled = false;
        return;
    }
    onAmountTimer();
}

// Slow for the last one, fast while others wait behind it. With none left
// the timer runs once more, to hide the toast.
void CWndShowAmount::restartTimer() {
    m_step = m_entries.size() == 1 ? kSlowStep : kFastStep;
    SetTimer(kTimer, m_step);
}
