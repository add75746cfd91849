// The room broadcast window: a broadcast written in the room font, a saved
// broadcast sent with one click, or a common message sent as chat. Kept by
// the popup manager; closing only hides it.
#pragma once

#include <string>

#include "controls/DialogWnd.h"

class IChatFrame;

namespace ui {
class CComboUI;
}

class CWndRoomBroad : public CSkinDialogWnd {
public:
    static constexpr int kBroadcast = 2;

    CWndRoomBroad(CAppContext& context, IChatFrame& frame);

    void InitWindow() override;
    ui::LRESULT HandleMessage(ui::UINT uMsg, ui::WPARAM wParam, ui::LPARAM lParam) override;

    // The room font in the input and its size chosen; the saved broadcasts
    // listed anew, the first chosen.
    void loadFontSettings();
    // The common messages listed anew, the first chosen.
    void loadMessageList();
    // Replaces the input's text.
    void setInputText(const std::wstring& text);
    bool isShown() const { return m_shown; }
    void setShown(bool shown) { m_shown = shown; }

protected:
    void onNotify(ui::TNotifyUI& msg) override;

private:
    void onClick(const std::wstring& name);
    void sendWritten();
    // False when nothing went out (an empty text, a ban, no room).
    bool sendBroadcast(const std::wstring& text);
    void sendMessage();
    void changeSize();
    void applyColour(unsigned rgb);

    IChatFrame& m_frame;
    bool m_shown = false;
    ui::CComboUI* m_fontSize = nullptr;
    ui::CComboUI* m_broads = nullptr;
    ui::CComboUI* m_messages = nullptr;
    ui::CRichEditUI* m_input = nullptr;
};
