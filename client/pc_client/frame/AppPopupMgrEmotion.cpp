// The emoticon picker of the chat inputs: made with the manager, its window
// made on demand above the emoticon button and gone once the user picked,
// closed it or clicked elsewhere.
#include "frame/AppPopupMgr.h"

#include "chat/WndEmotion.h"

namespace {

constexpr int kPickerWidth = 390;
constexpr int kPickerHeight = 280;
// The picker's top lies this far above the button's top.
constexpr int kPickerRaise = 284;

}  // namespace

std::shared_ptr<CWndEmotion> CAppPopupMgr::makeEmotionPicker() { return std::make_shared<CWndEmotion>(context()); }

void CAppPopupMgr::showEmotion(win::HWND owner, const ui::Rect& anchor) {
    if (!m_emotion || m_emotion->hasWindow()) return;
    const ui::CWindowWnd* ownerWindow = ui::CWindowWnd::FromHandle(owner);
    const ui::Point corner =
        ownerWindow ? ownerWindow->ClientToScreen({anchor.left, anchor.top}) : ui::Point{anchor.left, anchor.top};
    if (!m_emotion->createPicker(owner)) return;
    const int top = corner.y - kPickerRaise;
    m_emotion->MoveWindow({corner.x, top, corner.x + kPickerWidth, top + kPickerHeight}, true);
    m_emotion->showWithFocus();
}
