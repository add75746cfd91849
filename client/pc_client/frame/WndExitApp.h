// The small window that asks how the user wants to leave: the current room,
// the program, or the account (log-out starts a fresh copy of the client at
// its login window).
#pragma once

#include <string>

#include "platform/uikit/WindowImplBase.h"

namespace ui {
class CControlUI;
}

class CWndExitApp : public ui::WindowImplBase {
public:
    CWndExitApp();

    std::wstring GetWindowClassName() const override;
    std::wstring GetSkinFolder() override;
    std::wstring GetSkinFile() override;
    void InitWindow() override;
    void Notify(ui::TNotifyUI& msg) override;

protected:
    // The page of the hall window's "btn_tab_pages": 0 the hall, any other
    // the room; 0 when there is no hall window.
    virtual int hallPage() const;
    // The hall window leaves the room and shows the hall.
    virtual void exitRoom();
    // The hall window resets its room view.
    virtual void leaveRoom();
    // The hall window closes itself and both channels; the program then ends
    // normally.
    virtual void closeHall();
    // Closes the hall window only.
    virtual void closeHallWindow();
    virtual void closeChannels();
    // Ends the process at once with exit code 0.
    virtual void endProcess();
    // Starts `program` without arguments; false when it could not start.
    virtual bool startProgram(const std::wstring& program);
    // This program's full path.
    virtual std::wstring programPath() const;
    // Tells the user that a fresh copy could not be started.
    virtual void reportStartFailure();

private:
    void exitProgram();
    void logOut();

    ui::CControlUI* m_btnExitRoom = nullptr;
    ui::CControlUI* m_btnExitHall = nullptr;
    ui::CControlUI* m_btnExitLogin = nullptr;
};
