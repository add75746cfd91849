/*
 * Turntable game window. InitWindow finds the three start buttons, the highlight mask, the record
 * tab and both win lists, then fetches everybody's wins. loadUserInfo fills the user card and
 * requests the prizes, which fill up to twelve cells with a name and a picture. startDraw disables
 * the buttons and sends the draw; its reply starts m_spin toward the prize, stores the new chance
 * count and the won items, and arms the spin timer. spinStep moves the mask one cell per tick
 * until the spin stops, then the stop timer's showResults lists the wins in the overlay and
 * refreshes the shown list.
 */
#include "dialogs/WndGameRotary.h"

#include "controls/ElementNames.h"
#include "config/AppConfig.h"
#include "controls/HeadPhotoUI.h"
#include "controls/PickerText.h"
#include "controls/ViewlotteryUI.h"
#include "core/AppContext.h"
#include "dialogs/WndGameTip.h"
#include "facade/AppSendMsg.h"
#include "files/AppRoute.h"
#include "model/UserObj.h"
#include "platform/uikit/ControlUI.h"
#include "platform/uikit/OptionUI.h"
#include "platform/uikit/PaintManagerUI.h"
#include "platform/uikit/TabLayoutUI.h"

namespace {

// Parallel to kStartNames: the button at index i asks for kDraws[i] draws.
constexpr int kDraws[] = {1, 10, 50};
constexpr const wchar_t* kStartNames[] = {L"btn_start_1", L"btn_start_10", L"btn_start_50"};

}  // namespace

CWndGameRotary::CWndGameRotary(CAppContext& context)
    : CSkinDialogWnd(context, {L"_GameRotaryWnd", L"WndGameRotary.xml", true}) {}

// The tips go before the window whose children and popups they are.
CWndGameRotary::~CWndGameRotary() {
    m_rotaryTip.reset();
    m_lotteryTip.reset();
}

ui::CControlUI* CWndGameRotary::CreateControl(const std::wstring& pstrClass) {
    if (SameElementName(pstrClass, L"ItemslotteryElement")) return new CViewlotteryUI(m_PaintManager, m_context);
    return nullptr;
}

void CWndGameRotary::InitWindow() {
    ui::CPaintManagerUI& pm = m_PaintManager;
    // m_start and kStartNames both hold three entries; a button missing from the skin stays null,
    // and every use checks for that.
    for (std::size_t i = 0; i < m_start.size(); ++i) m_start[i] = pm.FindControl(kStartNames[i]);
    m_mask = pm.FindControl(L"label_prop_mask");
    m_recordImages = pm.FindControl(L"label_record_images");
    m_lists = dynamic_cast<ui::CTabLayoutUI*>(pm.FindControl(L"btn_lottery_list"));
    m_allWins = dynamic_cast<CViewlotteryUI*>(pm.FindControl(L"view_lottery_all_items"));
    m_ownWins = dynamic_cast<CViewlotteryUI*>(pm.FindControl(L"view_lottery_mys_items"));
    // The window opens with everybody's list selected and fetched.
    showRecords(true, true);
}

// An empty handle from Create means the window was not made.
bool CWndGameRotary::create() { return Create({}, kCaption, kDialogStyle, 0) != win::HWND(); }

void CWndGameRotary::setText(const wchar_t* name, const std::wstring& text) {
    if (ui::CControlUI* control = m_PaintManager.FindControl(name)) control->SetText(text);
}

void CWndGameRotary::loadUserInfo() {
    const std::shared_ptr<CUserObj> self = m_context.getCurrentUser();
    if (!self) return;
    // The head photo control draws what it loaded, not its background text.
    if (auto* photo = dynamic_cast<ui::CHeadPhotoUI*>(m_PaintManager.FindControl(L"label_user_photo"));
        photo && m_context.m_pRoute)
        photo->setImage(m_context.m_pRoute->getPhotoPath() + std::to_wstring(self->getUserHeadId()) + L"_1.png");
    setText(L"label_user_id", std::to_wstring(self->getUserId()));
    setText(L"label_user_name", self->getUserName());
    setText(L"label_signature", self->getSignature());
    // The card is filled even without a sender; only the prize request needs one.
    if (!m_context.m_pSendMsg) return;
    m_context.m_pSendMsg->requestTurntableItems(self->getUserId(), self->getUserToken(),
                                                [this](_msg_turntable_items_resp*& reply) {
                                                    const auto owned = libWebsSockt::adopt(reply);
                                                    if (owned) onItemsReply(*owned);
                                                });
}

void CWndGameRotary::onItemsReply(const _msg_turntable_items_resp& reply) {
    // The chance count shown comes from the current user, not from this reply.
    if (const std::shared_ptr<CUserObj> self = m_context.getCurrentUser()) showChances(self->getBoxzNumber());
    // The board names its prizes and shows the picture the catalogue gives
    // each; a thirteenth and later have no cell, and are not kept.
    for (const _tagTurntableItems& item : reply.items) {
        if (m_items.size() == kCells.size()) break;
        m_items.push_back(item);
    }
    // Cell i is filled through the controls label_prize_i and label_prize_img_i.
    for (std::size_t cell = 0; cell < m_items.size() && cell < kCells.size(); ++cell) {
        setText((L"label_prize_" + std::to_wstring(cell)).c_str(), m_items[cell].propname);
        showPrizePicture(cell, m_items[cell].propid);
    }
}

// A picture name that would leave the prop folder shows nothing.
void CWndGameRotary::showPrizePicture(std::size_t cell, int propid) {
    ui::CControlUI* picture = m_PaintManager.FindControl(L"label_prize_img_" + std::to_wstring(cell));
    if (!picture || !m_context.m_pConfig || !m_context.m_pRoute) return;
    const _tagPropItems gift = m_context.m_pConfig->findProp(propid);
    // A lookup that returns another id counts as not found, and the cell keeps its current
    // picture.
    if (gift.nGiftId != propid || !pickertext::isBareFileName(gift.nGiftIcon)) return;
    // With prop folder P and icon a.png the background becomes file='Pa.png'.
    picture->SetBkImage(L"file='" + m_context.m_pRoute->getPropPath() + gift.nGiftIcon + L"'");
}

void CWndGameRotary::showChances(int chances) {
    // Only the first start button shows the number of chances left, as its text.
    if (m_start[0]) m_start[0]->SetText(std::to_wstring(chances));
}

void CWndGameRotary::enableStart(bool enable) {
    for (ui::CControlUI* button : m_start) {
        if (button) button->SetEnabled(enable);
    }
}

// The request answers before it returns: a draw that brought no answer
// leaves the buttons as they were before it.
void CWndGameRotary::startDraw(int times) {
    const std::shared_ptr<CUserObj> self = m_context.getCurrentUser();
    if (!self) return;
    // Ten draws need at least ten chances; with fewer, the refusal tip shows and nothing is sent.
    if (self->getBoxzNumber() < times) {
        showRotaryTip(kTooFewChances);
        return;
    }
    // A disabled first button means a draw or spin is in progress, so a second click is dropped.
    if (m_start[0] && !m_start[0]->IsEnabled()) return;
    enableStart(false);
    bool answered = false;
    if (m_context.m_pSendMsg) {
        m_context.m_pSendMsg->requestStartRotary(self->getUserId(), self->getUserToken(), times,
                                                 [this, &answered](_msg_turntable_luck_resp*& reply) {
                                                     const auto owned = libWebsSockt::adopt(reply);
                                                     if (!owned) return;
                                                     answered = true;
                                                     onDrawReply(*owned);
                                                 });
    }
    // With no sender, no reply or a null reply the buttons come back at once; an answered draw
    // keeps them off until spinStep sees the spin stop.
    if (!answered) enableStart(true);
}

void CWndGameRotary::onDrawReply(const _msg_turntable_luck_resp& reply) {
    m_spin.start(findItemPosition(reply.propid));
    // The reply's chance count replaces the user's, so the next startDraw check uses it.
    if (const std::shared_ptr<CUserObj> self = m_context.getCurrentUser()) self->setBoxzNumber(reply.number);
    showChances(reply.number);
    // Won items pile up here until showResults empties them.
    for (const _tagLuckPropItems& item : reply.items) m_won.push_back({item.propid, item.number, item.propname});
    // The first tick waits the spin's own period; from then on each step sets the delay before the
    // next.
    SetTimer(kSpinTimer, m_spin.period());
}

int CWndGameRotary::findItemPosition(int propid) const {
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i].propid == propid) return static_cast<int>(i) + 1;
    }
    return static_cast<int>(m_items.size());
}

void CWndGameRotary::lightCell(int cell) {
    // Cells outside 0 to kCells - 1 are ignored, so kCells is never indexed past its end.
    if (!m_mask || cell < 0 || cell >= CRotarySpin::kCells) return;
    const ui::Point at = kCells[static_cast<std::size_t>(cell)];
    // The mask moves to the cell's top-left corner and takes one cell's size; NeedParentUpdate
    // lets the parent lay it out again.
    m_mask->SetFixedXY(at);
    m_mask->SetFixedWidth(kCellWidth);
    m_mask->SetFixedHeight(kCellHeight);
    m_mask->SetVisible(true);
    m_mask->NeedParentUpdate();
}

void CWndGameRotary::spinStep() {
    // A tick with no running spin only stops the timer.
    if (!m_spin.running()) {
        KillTimer(kSpinTimer);
        return;
    }
    const CRotarySpin::Step step = m_spin.step();
    lightCell(step.cell);
    // On the stopping step the highlight stays on its cell, the buttons come back, and kStopDelay
    // (500 ms) later the stop timer shows the results.
    if (step.stopped) {
        enableStart(true);
        KillTimer(kSpinTimer);
        SetTimer(kStopTimer, kStopDelay);
        return;
    }
    SetTimer(kSpinTimer, step.period);
}

std::wstring CWndGameRotary::resultText(const std::vector<WonItem>& items) {
    std::wstring text;
    // Items {A, 2} and {B, 1} give "Ax2 Bx1 " with a trailing space; no items give an empty text.
    for (const WonItem& item : items) text += item.propname + L"x" + std::to_wstring(item.count) + L" ";
    return text;
}

// The record list shown is fetched again, so that it holds the draw just
// made.
void CWndGameRotary::showResults() {
    // Killed first, so the results show once per stop.
    KillTimer(kStopTimer);
    showLotteryTip(resultText(m_won));
    m_won.clear();
    // Tab 1 is the user's own list; any other selection fetches everybody's wins again.
    if (m_lists) showRecords(m_lists->GetCurSel() != 1, true);
}

void CWndGameRotary::showRecords(bool all, bool selected) {
    // The option being deselected also sends a notice; ignoring it means only the newly selected
    // list is fetched.
    if (!selected) return;
    if (m_recordImages) {
        m_recordImages->SetBkImage(all ? L"file='skingame/skin_option_item_1.png' corner='30,5,230,5'"
                                       : L"file='skingame/skin_option_item_2.png' corner='230,5,30,5'");
    }
    if (m_lists) m_lists->SelectItem(all ? 0 : 1);
    const std::shared_ptr<CUserObj> self = m_context.getCurrentUser();
    if (!self || !m_context.m_pSendMsg) return;
    // The callback keeps the view chosen now, so the reply fills the list that was asked for even
    // if the tab changes meanwhile.
    CViewlotteryUI* view = all ? m_allWins : m_ownWins;
    auto show = [view](_msg_turntable_lottery_log_resp*& reply) {
        const auto owned = libWebsSockt::adopt(reply);
        if (owned && view) view->showItems(owned->items);
    };
    if (all)
        m_context.m_pSendMsg->requestRotaryLogAll(self->getUserId(), self->getUserToken(), show);
    else
        m_context.m_pSendMsg->requestRotaryLogMys(self->getUserId(), self->getUserToken(), show);
}

void CWndGameRotary::showRotaryTip(const std::wstring& text) {
    // Each tip is made on first use and then reused; if creating it fails, it stays null, the text
    // is not shown, and the next call tries again.
    if (!m_rotaryTip) {
        auto tip = std::make_unique<CWndRotaryTip>(m_context);
        if (!tip->createOver(GetHWND())) return;
        m_rotaryTip = std::move(tip);
    }
    m_rotaryTip->setText(text);
    m_rotaryTip->ShowWindow(true, false);
}

void CWndGameRotary::showLotteryTip(const std::wstring& text) {
    if (!m_lotteryTip) {
        auto tip = std::make_unique<CWndLotteryTip>(m_context);
        if (!tip->createIn(GetHWND())) return;
        m_lotteryTip = std::move(tip);
    }
    m_lotteryTip->setText(text);
    m_lotteryTip->ShowWindow(true, false);
}

void CWndGameRotary::onNotify(ui::TNotifyUI& msg) {
    if (!msg.pSender) return;
    const std::wstring& name = msg.pSender->GetName();
    if (msg.sType == L"click") {
        if (name == L"btn_close") {
            Close(kChanged);
        } else if (name == L"btn_minimize") {
            // The minimize goes through WM_SYSCOMMAND, as a click in the system menu would.
            SendMessage(ui::WM_SYSCOMMAND, ui::SC_MINIMIZE, 0);
        } else {
            for (std::size_t i = 0; i < m_start.size(); ++i) {
                if (name == kStartNames[i]) startDraw(kDraws[i]);
            }
        }
    } else if (msg.sType == L"selectchanged") {
        // Only an option control can report itself selected; any other sender counts as
        // deselected.
        auto* option = dynamic_cast<ui::COptionUI*>(msg.pSender);
        const bool selected = option && option->IsSelected();
        if (name == L"btn_record_reward")
            showRecords(true, selected);
        else if (name == L"btn_record_pron")
            showRecords(false, selected);
    }
}

void CWndGameRotary::onTimer(ui::WPARAM timerId, ui::LPARAM, bool& handled) {
    // Timers not its own are handed back by clearing handled.
    if (timerId == kSpinTimer)
        spinStep();
    else if (timerId == kStopTimer)
        showResults();
    else
        handled = false;
}
