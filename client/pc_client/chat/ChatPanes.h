// The six chat panes of the room window, and what the renderer needs of the
// window that holds them. The renderer sits below the window: the window
// hands itself over while it exists.
#pragma once

#include <string>

enum EChatPane {
    CHAT_PANE_PUBLIC = 1,
    CHAT_PANE_PRIVATE = 2,
    CHAT_PANE_MINE = 3,
    CHAT_PANE_VTE = 4,
    CHAT_PANE_HORN = 5,
    CHAT_PANE_PROP = 6,
};

// The control name of a pane; null for a value outside the six.
const wchar_t* ChatPaneName(int pane);

class IChatPaneSink {
public:
    // Appends one fragment as a new block of the pane of that control name;
    // nothing when the window has no such pane or its page is not written.
    virtual void appendChatHtml(const std::wstring& paneName, const std::wstring& html) = 0;
    // Before `count` fragments are appended to the pane one after another: how
    // many of the last ones it would still show after the last. The window may
    // drop the others at once; appending only those then shows the same.
    virtual int prepareAppends(const std::wstring& /*paneName*/, int count) { return count; }
    // A gift waits in the rolling display: the window ticks it until none does.
    virtual void giftQueued() {}
    // Draws the user's attention to the window once.
    virtual void flashChatWindow() = 0;
    // Sends the saved automatic reply to that user.
    virtual void sendAutoReply(int userId) = 0;

protected:
    ~IChatPaneSink() = default;
};
