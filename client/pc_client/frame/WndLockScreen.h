// The small floating toolbar of a chat pane of the room page. It shows at
// the pane's top-right corner while the pointer is over the pane, following
// the pointer on a 100 ms timer, and clears the pane or locks it (stops it
// scrolling to the newest line). The timer runs only from a pointer move in
// the hall until the toolbar is hidden again, so an idle client does not
// ask for the pointer ten times a second. It is a layered window: painted into an
// image whose transparency shows on the screen.
//
// The toolbar reads and changes the hall window's controls; it keeps the
// hall's handle, not the object, so a tick after the hall is gone finds
// nothing and hides the toolbar.
#pragma once

#include <string>

#include "platform/uikit/WindowImplBase.h"

namespace ui {
class CControlUI;
class COptionUI;
class CHtmlContainerUI;
}  // namespace ui

class CWndLockScreen : public ui::WindowImplBase {
public:
    ~CWndLockScreen() override;

    static constexpr ui::WPARAM TIMER_LOCK_SCREEN = 1011;
    static constexpr unsigned kTrackPeriod = 100;
    static constexpr int kHeight = 26;

    std::wstring GetWindowClassName() const override;
    std::wstring GetSkinFolder() override;
    std::wstring GetSkinFile() override;
    void InitWindow() override;
    void Notify(ui::TNotifyUI& msg) override;
    ui::LRESULT HandleMessage(ui::UINT uMsg, ui::WPARAM wParam, ui::LPARAM lParam) override;
    // Timer 1011 runs the tracking while it is wanted; it ends with the
    // window.
    ui::LRESULT HandleCustomMessage(ui::UINT uMsg, ui::WPARAM wParam, ui::LPARAM lParam, bool& bHandled) override;

    // One tick of the tracking: the toolbar shows at its pane while the
    // pointer is over the pane on the room page, and hides otherwise. The
    // timer stops once the toolbar is hidden.
    void track();
    // The pointer moved in the hall: tracks now and keeps the timer running.
    void wake();
    bool isTracking() const { return m_tracking; }
    // The toolbar's option of that name; nullptr when its skin has none.
    ui::COptionUI* option(const wchar_t* name);

protected:
    // What sets one toolbar apart.
    struct Setup {
        const wchar_t* className;
        const wchar_t* skinFile;
        // The hall's chat pane it serves.
        const wchar_t* pane;
        // The hall's label without which the tracking leaves the toolbar as
        // it is; nullptr: always tracked.
        const wchar_t* shownWhile;
        const wchar_t* clearButton;
        const wchar_t* lockOption;
        // The toolbar's width at its pane; 0: its own width.
        int width;
    };

    CWndLockScreen(ui::HWND hall, const Setup& setup);

    // The hall window's control of that name; nullptr when the hall is gone
    // or has none.
    ui::CControlUI* hallControl(const wchar_t* name) const;
    // Options beyond the lock; the default does nothing.
    virtual void onOptionChanged(ui::COptionUI& option);

private:
    ui::WindowImplBase* hall() const;
    ui::CHtmlContainerUI* pane() const;
    void hide();
    // Shows the toolbar at its pane, or hides it, for where the pointer is.
    void follow();
    // Draws the skin into an image of the client size and presents it.
    void paintLayered();

    // Sees the hall's pointer moves.
    class HallPointer : public ui::IMessageFilterUI {
    public:
        explicit HallPointer(CWndLockScreen& toolbar) : m_toolbar(toolbar) {}
        ui::LRESULT MessageHandler(ui::UINT uMsg, ui::WPARAM wParam, ui::LPARAM lParam, bool& handled) override;

    private:
        CWndLockScreen& m_toolbar;
    };

    ui::HWND m_hall;
    Setup m_setup;
    HallPointer m_hallPointer{*this};
    bool m_tracking = false;
};
