// What the two gift pickers share: a gift view made for the layout element
// "ItemsPropElement", the receiver combo "room_combo_prop_user" (entry 0
// "请选择！", then the receivers, each tagged with its user id), the count
// edit "room_edit_prop_size" with its presets "room_combo_prop_size", the
// send menu of a gift button, the gift tooltip on hover, and the shown flag
// that the popup manager sets and the close button clears. Kept by the popup
// manager and hidden on close.
#pragma once

#include <cstdint>
#include <string>

#include "controls/DialogWnd.h"

namespace ui {
class CComboUI;
class CControlUI;
}  // namespace ui

class IGiftPickerHost;
struct _tagPropItems;

class CWndGiftPanel : public CSkinDialogWnd {
public:
    static constexpr int kSecretSend = 1;

    // `host` must outlive the window.
    CWndGiftPanel(CAppContext& context, IGiftPickerHost& host, Identity identity);

    ui::CControlUI* CreateControl(const std::wstring& pstrClass) override;

    bool isShown() const { return m_shown; }
    void setShown(bool shown) { m_shown = shown; }

    // The user becomes the chosen receiver, below "请选择！" (his nick name,
    // or his id without one); nothing is added for a user not in the room.
    void setReceiver(int userId);
    void resetReceivers();
    // The chosen entry's user id; 0 without one.
    int getReceiverId() const;
    // The count edit as a decimal number (0 when it is none); the count then
    // goes back to the first preset.
    int readCount();

    virtual void sendGift(int giftId, bool secret) = 0;

protected:
    void onNotify(ui::TNotifyUI& msg) override;
    // The gift view for "ItemsPropElement", built; the window loads it.
    virtual ui::CControlUI* makeGiftView() = 0;
    // Whether the send menu offers the secret send for a catalogue gift.
    virtual bool offersSecretSend(const _tagPropItems& gift) const = 0;
    // Clicks of the window's own buttons.
    virtual void onClick(ui::CControlUI* sender) { (void)sender; }

    // Binds the receiver and count controls, puts the chosen preset into the
    // count edit and resets the receivers.
    void bindGiftControls();
    void loadGiftView();
    void setCountLimit(int characters, bool presetsEnabled);

    IGiftPickerHost& m_host;

private:
    void showSendMenu(ui::CControlUI* button, ui::Point point);
    void copyPresetToCount();

    bool m_shown = false;
    ui::CComboUI* m_receivers = nullptr;
    ui::CComboUI* m_presets = nullptr;
    ui::CControlUI* m_countEdit = nullptr;
    // The gift whose button the send menu was opened on.
    int m_menuGiftId = 0;
};
