// What every dialog of the client shares: its identity (window class name,
// layout file under "skin/"), the skin background at "windowinit", the
// context menu of its rich-edit input box and the menu clicks that reach the
// control under the pointer, emoticons arriving from the picker, the timer
// and deactivation hooks, and the ways a dialog comes to be: run modally,
// kept hidden between shows by the popup manager, or made on demand as a
// picker.
//
// A dialog derives from CDialogWnd (or CSkinDialogWnd when it follows skin
// changes), names its identity in its constructor, looks its controls up in
// InitWindow, and answers notifications in onNotify.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/SkinObserver.h"
#include "platform/uikit/MenuWnd.h"
#include "platform/uikit/WindowImplBase.h"

namespace ui {
class CRichEditUI;
}

class CAppContext;

class CDialogWnd : public ui::WindowImplBase {
public:
    // Messages between the dialogs: an emoticon was picked (wParam its id),
    // a colour was picked (lParam 0x00RRGGBB), a kit menu item was clicked.
    static constexpr ui::UINT WM_EMOTION_SELECTED = 1125;
    static constexpr ui::UINT WM_FONT_COLOR_SELECTED = 1126;
    static constexpr ui::UINT WM_MENU_CLICK = ui::WM_MENUCLICK;

    // Modal results by convention: something was changed or sent, or the
    // user closed the window.
    static constexpr ui::UINT kChanged = 1;
    static constexpr ui::UINT kClosed = 2;

    // How dialogs are created; the layout gives the size.
    static constexpr uint32_t kDialogStyle =
        ui::WS_POPUPWINDOW | ui::WS_VISIBLE | ui::WS_CLIPSIBLINGS | ui::WS_CLIPCHILDREN | ui::WS_DLGFRAME;
    static constexpr uint32_t kDialogExStyle = ui::WS_EX_TOOLWINDOW;
    // Pickers: no frame, hidden until placed.
    static constexpr uint32_t kPickerStyle = ui::WS_POPUP;

    struct Identity {
        std::wstring className;
        std::wstring skinFile;
        // Whether "windowinit" applies the skin background.
        bool skinBackground = true;
    };

    // `context` must outlive the window.
    CDialogWnd(CAppContext& context, Identity identity);

    std::wstring GetWindowClassName() const override;
    std::wstring GetSkinFolder() override;
    std::wstring GetSkinFile() override;
    // The shared steps, then onNotify.
    void Notify(ui::TNotifyUI& msg) override;
    ui::LRESULT HandleMessage(ui::UINT uMsg, ui::WPARAM wParam, ui::LPARAM lParam) override;
    ui::LRESULT HandleCustomMessage(ui::UINT uMsg, ui::WPARAM wParam, ui::LPARAM lParam, bool& bHandled) override;

    // Modal: created over `owner` with the dialog styles, `beforeCentre`,
    // centred, `afterCentre`, run. The code the window closed with; 0 when
    // it could not be created or ended otherwise.
    ui::UINT runModal(win::HWND owner, const std::function<void()>& beforeCentre = {},
                      const std::function<void()>& afterCentre = {});
    // Kept: created hidden over `owner` with the dialog styles. False when
    // the window could not be made.
    bool createHidden(win::HWND owner);
    // Picker: created hidden over `owner`, without a frame, when it has no
    // window yet. False when it could not be made.
    bool createPicker(win::HWND owner);
    // Whether the native window exists.
    bool hasWindow() const;
    // Shown and given the focus.
    void showWithFocus();

    // The input box whose menu and emoticons the window handles; null when
    // it has none.
    ui::CRichEditUI* chatInput() const { return m_chatInput; }

protected:
    // The window's own notifications, after the shared steps.
    virtual void onNotify(ui::TNotifyUI& msg);
    // WM_TIMER: `handled` starts true; clear it to leave the message to the
    // kit.
    virtual void onTimer(ui::WPARAM timerId, ui::LPARAM lParam, bool& handled);
    // The window lost the activation (WM_ACTIVATE with WA_INACTIVE).
    virtual void onDeactivate();
    // After the input's menu pasted, and after an emoticon went into the
    // input: where a window refreshes its length counter.
    virtual void onInputPasted();
    virtual void onEmotionInserted();

    // Makes `input` the box of the context menu and the emoticons.
    void setChatInput(ui::CRichEditUI* input) { m_chatInput = input; }
    // The "changeskin" control shows the saved skin.
    void applyChangeSkin();

    CAppContext& m_context;

private:
    void insertEmotion(int emotionId);

    Identity m_identity;
    ui::CRichEditUI* m_chatInput = nullptr;
};

// A dialog that follows skin changes: a broadcast skin number restyles its
// "changeskin" control. Whoever creates it registers it with the skin
// broadcaster.
class CSkinDialogWnd : public CDialogWnd, public SkinReceiver {
public:
    using CDialogWnd::CDialogWnd;
    int receive(SkinChangedParam param) override;
};
