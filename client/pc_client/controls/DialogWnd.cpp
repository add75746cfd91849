/*
 * Implements the shared dialog base. Notify runs the skin and menu steps, then gives every
 * notification to onNotify. HandleMessage wraps right clicks, menu clicks and emoticon messages
 * around the base handler. runModal, createHidden and createPicker create the native window, and
 * the virtual hooks are empty defaults. After a base call, several steps compare FromHandle of the
 * saved handle with this, so the object is not used once that call has detached or destroyed its
 * window.
 */
#include "controls/DialogWnd.h"

#include <utility>

#include "controls/ChatInputMenu.h"
#include "controls/DialogSkin.h"
#include "core/AppContext.h"
#include "core/AppEncode.h"
#include "platform/uikit/RichEditUI.h"

CDialogWnd::CDialogWnd(CAppContext& context, Identity identity) : m_context(context), m_identity(std::move(identity)) {}

std::wstring CDialogWnd::GetWindowClassName() const { return m_identity.className; }

std::wstring CDialogWnd::GetSkinFolder() { return L"skin/"; }

std::wstring CDialogWnd::GetSkinFile() { return m_identity.skinFile; }

void CDialogWnd::Notify(ui::TNotifyUI& msg) {
    if (msg.sType == L"windowinit" && m_identity.skinBackground) applyChangeSkin();
    // Every menuclick is offered to the input menu, but only a paste triggers onInputPasted;
    // onNotify still sees the notification either way.
    if (msg.sType == L"menuclick" &&
        RunChatInputCommand(m_chatInput, ClickedMenuItem(*this)) == ChatInputCommand::Paste)
        onInputPasted();
    onNotify(msg);
}

ui::LRESULT CDialogWnd::HandleMessage(ui::UINT uMsg, ui::WPARAM wParam, ui::LPARAM lParam) {
    const win::HWND self = GetHWND();
    switch (uMsg) {
        case ui::WM_RBUTTONDOWN: {
            // The base handles the click first; the menu opens only if the window still belongs to
            // this object afterwards.
            const ui::LRESULT result = WindowImplBase::HandleMessage(uMsg, wParam, lParam);
            if (ui::CWindowWnd::FromHandle(self) == this)
                ShowChatInputMenu(*this, m_PaintManager, m_chatInput,
                                  {ui::GET_X_LPARAM(lParam), ui::GET_Y_LPARAM(lParam)});
            return result;
        }
        case WM_MENU_CLICK:
            // Forwarding runs before the base handler. If that notification ends the window, the
            // message stops here with 0 instead of reaching the base.
            ForwardMenuClick(*this, m_PaintManager, wParam, lParam);
            if (ui::CWindowWnd::FromHandle(self) != this) return 0;
            break;
        case WM_EMOTION_SELECTED: {
            const ui::LRESULT result = WindowImplBase::HandleMessage(uMsg, wParam, lParam);
            // wParam carries the emoticon id, narrowed to int.
            if (ui::CWindowWnd::FromHandle(self) == this) insertEmotion(static_cast<int>(wParam));
            return result;
        }
        default:
            break;
    }
    return WindowImplBase::HandleMessage(uMsg, wParam, lParam);
}

ui::LRESULT CDialogWnd::HandleCustomMessage(ui::UINT uMsg, ui::WPARAM wParam, ui::LPARAM lParam, bool& bHandled) {
    // Only WM_TIMER starts out handled; deactivation is observed but left to the kit.
    bHandled = false;
    if (uMsg == ui::WM_TIMER) {
        bHandled = true;
        onTimer(wParam, lParam, bHandled);
    } else if (uMsg == ui::WM_ACTIVATE && wParam == ui::WA_INACTIVE) {
        onDeactivate();
    }
    return 0;
}

ui::UINT CDialogWnd::runModal(win::HWND owner, const std::function<void()>& beforeCentre,
                              const std::function<void()>& afterCentre) {
    // A failed Create returns 0 without calling either callback.
    if (!Create(owner, L"", kDialogStyle, kDialogExStyle)) return 0;
    if (beforeCentre) beforeCentre();
    // The callbacks bracket the centring, so whatever beforeCentre sets up is in place when the
    // window is centred.
    CenterWindow();
    if (afterCentre) afterCentre();
    return ShowModal();
}

bool CDialogWnd::createHidden(win::HWND owner) {
    // The modal dialog styles minus WS_VISIBLE, so the window starts hidden.
    return Create(owner, L"", kDialogStyle & ~ui::WS_VISIBLE, kDialogExStyle) != win::HWND();
}

bool CDialogWnd::createPicker(win::HWND owner) {
    // A window that already exists is kept, so a second call creates nothing and reports true.
    if (hasWindow()) return true;
    return Create(owner, L"", kPickerStyle, kDialogExStyle) != win::HWND();
}

// True only while the native handle maps back to this object.
bool CDialogWnd::hasWindow() const { return ui::CWindowWnd::FromHandle(GetHWND()) == this; }

void CDialogWnd::showWithFocus() { ShowWindow(true, true); }

void CDialogWnd::onNotify(ui::TNotifyUI&) {}

void CDialogWnd::onTimer(ui::WPARAM, ui::LPARAM, bool& handled) { handled = false; }

void CDialogWnd::onDeactivate() {}

void CDialogWnd::onInputPasted() {}

void CDialogWnd::onEmotionInserted() {}

void CDialogWnd::applyChangeSkin() {
    if (m_context.m_pConfig) ApplyChangeSkin(m_PaintManager, *m_context.m_pConfig);
}

// An id the catalogue lacks inserts nothing, and the counter stays.
void CDialogWnd::insertEmotion(int emotionId) {
    // Without an input box or an encoder in the context, the emoticon is dropped.
    if (!m_chatInput || !m_context.m_pEncode) return;
    // onEmotionInserted runs only when the encoder reports that it inserted something.
    if (m_context.m_pEncode->insertEmotion(m_chatInput, emotionId)) onEmotionInserted();
}

int CSkinDialogWnd::receive(SkinChangedParam param) {
    if (m_context.m_pConfig) ApplySkinFrame(m_PaintManager, *m_context.m_pConfig, param.skin);
    // Answers 1 even when there is no config and nothing was restyled.
    return 1;
}
