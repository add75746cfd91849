// What the room actions and the user menu need of the windows around them:
// the chat's tip line, the video panes, the mass-gift choice, the gift
// confirmation and the gift track's run button. The hall gives the real
// ones; tests give their own.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/uikit/UIBase.h"

class CAppContext;
class CUserObj;
struct _tagPropItems;

class IRoomActionHost {
public:
    virtual ~IRoomActionHost() = default;
    virtual CAppContext& context() = 0;
    // A refusal, as a tip line of the private chat pane.
    virtual void showLimitsTip(const std::wstring& text) = 0;
    // The user id mic window n (0-2 the public mics, 3-5 their linked mics)
    // shows: 0 when free, -1 when there is no such window.
    virtual int micWindowUser(int window) const = 0;
    // The user id shown by the mic window that belongs to the user's mic
    // index; -1 when there is no such window.
    virtual int micWindowUserOf(int userId) const = 0;
    // True when a private-mic grid window shows the user.
    virtual bool gridWindowShows(int userId) const = 0;
    virtual void openGridWindow(std::shared_ptr<CUserObj> user) = 0;
    // The users chosen in the mass-gift window.
    virtual std::vector<int> getMassSelection() const = 0;
    // The gift confirmation; 1 when the user confirmed.
    virtual int showGiftPrompt(const _tagPropItems& gift, int count, int persons) = 0;
    // The cursor in the hall window's client coordinates.
    virtual ui::Point cursorInHall() const = 0;
    virtual void showRunButtonAt(const ui::Rect& button, uintptr_t tag) = 0;
    virtual void hideRunButton() = 0;
};
