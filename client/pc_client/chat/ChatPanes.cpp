/*
 * Maps each EChatPane value to the control name of its pane in the room window; any other value,
 * such as 0, gives null.
 */
#include "chat/ChatPanes.h"

const wchar_t* ChatPaneName(int pane) {
    switch (pane) {
        case CHAT_PANE_PUBLIC:
            return L"ie_pubChat";
        case CHAT_PANE_PRIVATE:
            return L"ie_priChat";
        case CHAT_PANE_MINE:
            return L"ie_myiChat";
        case CHAT_PANE_VTE:
            return L"ie_vteChat";
        case CHAT_PANE_HORN:
            return L"ie_min_horn_chat";
        case CHAT_PANE_PROP:
            return L"ie_propChat";
        default:
            return nullptr;
    }
}
