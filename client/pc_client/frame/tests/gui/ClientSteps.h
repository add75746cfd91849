// Driver steps and checks that several real-window tests share: the login
// form, signing in by typing, the hall and its room cards, closing a window.
#pragma once

#include "ClientHarness.h"

#include <string>
#include <vector>

class CWndHall;

namespace clienttest {

inline constexpr const wchar_t* kHallClass = L"_HallWnd";
inline constexpr const wchar_t* kToolTipClass = L"_ToolTipWnd";

// True when an X11 or Wayland display is named in the environment.
bool DisplayAvailable();

// The login form is shown once the login service has greeted.
Step WaitForLoginForm();
// One edit per step: what the window does about a changed account id has
// happened before the password goes in.
Step TypeInto(std::wstring name, std::wstring text);
Step ClickInLogin(std::wstring name);
// Clicks the named control of the visible window of that class.
Step ClickIn(const wchar_t* className, std::wstring name);
Step SystemCloseOf(std::wstring className);
// The program goes on after the login window is gone: the sign-in succeeded.
Step WaitForLoginClosed();
Step WaitForHall();
// Waits for the form, types the account and password and clicks to sign in.
std::vector<Step> SignInSteps(const std::wstring& account, const std::wstring& password);
// Signs in, waits for the hall, runs `inHall` and closes the hall.
std::vector<Step> HallSession(const std::wstring& account, const std::wstring& password, std::vector<Step> inHall);

// The hall once the main frame made it, or nullptr.
CWndHall* Hall();
// The hall's control of that name, or nullptr while there is none.
ui::CControlUI* HallControl(const wchar_t* name);
// Clicks the hall's named control once the hall is there.
Step ClickInHall(std::wstring name);
// Clicks a room's card once the hall shows it.
Step ClickRoomCard(int room);
// The room page shows `room`; reports "in room <room>".
Step WaitForRoom(int room);
// Reports the message box's text ("tip <text>") and confirms it.
Step AnswerToolTip();
// The room's user list has arrived with these users (windows such as the
// mass gift list the room's users as they open).
Step WaitForRoomUsers(std::vector<int> users);
// Clicks a button of the exit window once it shows; reports "exit window".
Step ClickInExitWindow(std::wstring name);
// The hall is back on its hall view; reports "hall view".
Step WaitForHallView();
// Opens the menu of a room card, as a right click on its picture does.
Step OpenCardMenu(int room);
// Clicks the item of the open menu.
Step ChooseInMenu(std::wstring item);
// Right-clicks the middle of the visible text of the all-users list that
// starts with the user's name; false while there is none.
bool RightClickUserName(const std::wstring& userName);

// The child's report lines for failure messages.
std::string Shown(const ChildResult& result);

}  // namespace clienttest
