// The popup manager's room games: the turntable, the lucky-gift strip over
// the public chat and the lucky-gift records.
#include "frame/AppPopupMgr.h"

#include <memory>

#include "dialogs/WndGameRotary.h"
#include "dialogs/WndShowRecord.h"
#include "dialogs/WndluckyList.h"
#include "platform/uikit/PaintManagerUI.h"
#include "platform/uikit/TabLayoutUI.h"

namespace {

// Whether the hall `hall` shows a room (its pages past the first).
bool ShowsRoom(win::HWND hall) {
    // Each step can yield null: no window for the handle, a window that is not a WindowImplBase,
    // or no control with that name. Any null makes the answer false.
    auto* window = dynamic_cast<ui::WindowImplBase*>(ui::CWindowWnd::FromHandle(hall));
    auto* pages =
        window ? dynamic_cast<ui::CTabLayoutUI*>(window->GetPaintManager().FindControl(L"btn_tab_pages")) : nullptr;
    // Any selected page other than index 0 counts as a room. A missing tab layout counts as no
    // room.
    return pages && pages->GetCurSel() != 0;
}

}  // namespace

// Runs the turntable modally in a window on the stack. The window is added to the skin observer
// only while it runs, and removed before it is destroyed at scope end, so the observer is not left
// with the address of a dead window.
void CAppPopupMgr::showGameRotary() {
    CWndGameRotary window(context());
    // A failed create returns before the skin observer is touched, so there is nothing to remove.
    if (!window.create()) return;
    if (m_skinObserver) m_skinObserver->addReceiver(&window);
    window.loadUserInfo();
    window.CenterWindow();
    window.ShowModal();
    if (m_skinObserver) m_skinObserver->removeReceiver(&window);
}

void CAppPopupMgr::createLuckyList(win::HWND owner) {
    CAppContext& ctx = context();
    // The factory returns null when the strip cannot be created inside owner.
    keep<CWndluckyList>([&]() -> std::unique_ptr<CWndluckyList> {
        auto made = std::make_unique<CWndluckyList>(ctx);
        if (!made->createIn(owner)) return nullptr;
        return made;
    });
}

void CAppPopupMgr::addLuckyEntry(const _tagLuckyPropResp& record) {
    CWndluckyList* list = findKept<CWndluckyList>();
    // A record that arrives while the strip's owner hall shows its first page, or before any strip
    // is kept, is dropped and not added.
    if (!list || !ShowsRoom(list->GetOwner())) return;
    list->addWinner(record);
    list->ShowWindow(true, false);
    // The shown flag set here is what moveLuckyList and showLuckyListWithHall read back when they
    // redisplay the strip.
    list->setShown(true);
}

void CAppPopupMgr::moveLuckyList(win::HWND, const ui::Rect& pane) {
    CWndluckyList* list = findKept<CWndluckyList>();
    if (!list) return;
    // Centres the strip horizontally over the pane and pins it to the pane's top. For example, a
    // pane at left 100 and 600 wide with a 400-wide strip gives 100 + (600 - 400) / 2 = 300. A
    // pane narrower than the strip gives a left edge before the pane's.
    const int left = pane.left + (pane.GetWidth() - CWndluckyList::kWidth) / 2;
    list->placeAt({left, pane.top, left + CWndluckyList::kWidth, pane.top + CWndluckyList::kHeight});
    // Moving keeps the visibility that setShown last recorded, and shows without taking the focus.
    list->ShowWindow(list->isShown(), false);
}

void CAppPopupMgr::showLuckyListWithHall(bool show) {
    CWndluckyList* list = findKept<CWndluckyList>();
    if (!list) return;
    if (show) {
        // A strip the user had shown comes back and takes the focus; one recorded as hidden stays
        // hidden.
        list->ShowWindow(list->isShown(), list->isShown());
        return;
    }
    // Scrolling stops whenever the hall hides, even for a strip already hidden. Hiding also clears
    // the shown flag, so the strip does not return with the hall; it reappears only with the next
    // addLuckyEntry.
    list->stopScroll();
    if (!list->isShown()) return;
    list->ShowWindow(false, false);
    list->setShown(false);
}

void CAppPopupMgr::showRecord(win::HWND owner) {
    CAppContext& ctx = context();
    auto* window = keep<CWndShowRecord>([&]() -> std::unique_ptr<CWndShowRecord> {
        auto made = std::make_unique<CWndShowRecord>(ctx);
        if (!made->createHidden(owner)) return nullptr;
        made->CenterWindow();
        return made;
    });
    // The window is made hidden and centred only by the factory. Every call fetches the records
    // again before showing the window with the focus.
    if (!window) return;
    window->requestRecords();
    window->showWithFocus();
}
