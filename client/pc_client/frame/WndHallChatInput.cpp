// The room's chat input: sending what was typed, dice, flowers and the
// automatic reply, the chat and gift target combos, and the chat font.
#include "frame/WndHall.h"

#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <functional>

#include "chat/RoomLines.h"
#include "controls/ChatInputMenu.h"
#include "controls/HtmlContainerUI.h"
#include "config/AppConfig.h"
#include "config/ChatFontNames.h"
#include "core/AppContext.h"
#include "core/AppEncode.h"
#include "model/RoomObj.h"
#include "model/UserObj.h"
#include "facade/AppSendMsg.h"
#include "frame/AppPopupMgr.h"
#include "frame/HallActionHost.h"
#include "frame/RoomActions.h"
#include "platform/uikit/ComboUI.h"
#include "platform/uikit/ListUI.h"
#include "platform/uikit/MenuWnd.h"
#include "platform/uikit/OptionUI.h"
#include "platform/uikit/RichEditUI.h"

namespace {

// Kind 0 is the single font slot used here to load, save and convert chat text.
constexpr int kChatFontKind = 0;
constexpr int kTargetItemHeight = 20;
// rand() % 6 + 1 gives 1 to 6. The flower count in the same way gives 1 to 17.
constexpr int kDiceFaces = 6;
constexpr int kFlowerPhrases = 17;
const ui::Rect kItemMargins{1, 1, 1, 0};

// The user id is kept in the item's tag through unsigned, and ItemUserId reverses this. For
// example, -1 is stored as 0xFFFFFFFF and read back as -1. The fixed first item uses id 0.
ui::CControlUI* TargetItem(int userId, const std::wstring& label) {
    auto* item = new ui::CListLabelElementUI();
    item->SetText(label);
    item->SetTag(static_cast<uintptr_t>(static_cast<unsigned>(userId)));
    item->SetPadding(kItemMargins);
    item->SetFixedHeight(kTargetItemHeight);
    return item;
}

// A missing item reads as 0, the same as the fixed first item.
int ItemUserId(ui::CControlUI* item) { return item ? static_cast<int>(static_cast<unsigned>(item->GetTag())) : 0; }

// The user moves to the top of the list, below the fixed first item (or
// first, before the room has given the list its fixed item), and is chosen.
void PutTargetFirst(ui::CComboUI* combo, int userId, const std::wstring& label) {
    // Any existing entry for the user is removed first, so the user never appears twice.
    for (int i = 0; i < combo->GetCount(); ++i) {
        if (ItemUserId(combo->GetItemAt(i)) == userId) {
            combo->RemoveAt(i);
            break;
        }
    }
    // With the list [all, A, B], choosing B removes it, leaving a count of 2. B is then inserted
    // at 1, giving [all, B, A], and item 1 is selected. An empty list puts the user at 0.
    const int top = std::min(1, combo->GetCount());
    combo->AddAt(TargetItem(userId, label), top);
    combo->SelectItem(top);
}

void RemoveTarget(ui::CComboUI* combo, int userId) {
    if (!combo) return;
    // i advances only when nothing was removed, because RemoveAt shifts later items down. Every
    // entry of the user is removed.
    for (int i = 0; i < combo->GetCount();) {
        if (ItemUserId(combo->GetItemAt(i)) != userId) {
            ++i;
            continue;
        }
        const bool selected = combo->GetCurSel() == i;
        combo->RemoveAt(i);
        // When the removed entry was selected, the selection falls back to the fixed first item.
        if (selected) combo->SelectItem(0);
    }
}

// Leaves one item with id 0 and the given label, which reads "everyone" for chat and "please
// choose" for gifts.
void ResetTargets(ui::CComboUI* combo, const wchar_t* first) {
    if (!combo) return;
    combo->RemoveAll();
    combo->Add(TargetItem(0, first));
    combo->SelectItem(0);
}

}  // namespace

void CWndHall::sendChat() {
    if (!m_richSend || !m_context.m_pEncode) return;
    // An empty conversion means nothing was typed, and the input is left as it was.
    const std::wstring text = m_context.m_pEncode->chatToHtml(2, kChatFontKind, m_richSend);
    if (text.empty()) return;
    // The text is selected and cleared only after conversion, so a failed send still loses the
    // typed text once conversion succeeded.
    m_richSend->SetSelAll();
    m_richSend->SetFocus();
    m_richSend->Clear();
    // The message type is 1 while the dense option is selected, and 0 otherwise.
    sendRoomChat(chatTargetUserId(), m_sendDense && m_sendDense->IsSelected() ? 1 : 0, text);
}

void CWndHall::sendDice() {
    // The context's interval check limits how fast dice and flowers can be sent. A click that
    // comes too early does nothing.
    if (!m_context.isIntervalElapsed()) return;
    // Dice always go to everyone (target 0) with type 6, and the text is the number.
    sendRoomChat(0, 6, std::to_wstring(std::rand() % kDiceFaces + 1));
}

void CWndHall::sendFlower() {
    if (!m_context.isIntervalElapsed()) return;
    sendRoomChat(chatTargetUserId(), 3, std::to_wstring(std::rand() % kFlowerPhrases + 1));
}

void CWndHall::sendRoomChat(int targetUserId, int msgType, const std::wstring& text) {
    CHallActionHost host(this, m_context);
    // A host adapter is built for each call and handed to the shared room-action code.
    SendRoomChat(host, targetUserId, msgType, text);
}

void CWndHall::sendAutoReply(int userId) {
    if (!m_context.m_pConfig) return;
    // An empty saved reply sends nothing. The reply goes out as type 0 through sendChatRequest,
    // without the interval check.
    const std::wstring text = m_context.m_pConfig->loadAutoReply();
    if (!text.empty()) sendChatRequest(userId, 0, text);
}

void CWndHall::sendChatRequest(int targetUserId, int msgType, const std::wstring& text) {
    const std::shared_ptr<CRoomObj> room = m_context.getCurrentRoom();
    const std::shared_ptr<CUserObj> self = m_context.getCurrentUser();
    // Without a room, a current user or a sender, the message is dropped.
    if (!room || !self || !m_context.m_pSendMsg) return;
    _msg_chat_msg_req request;
    request.roomid = room->getRoomId();
    request.fromid = self->getUserId();
    request.fromToken = self->getUserToken();
    request.toid = targetUserId;
    request.content = text;
    request.msgtype = msgType;
    m_context.m_pSendMsg->sendChatMsg(request);
}

void CWndHall::addChatTarget(int userId) {
    const std::shared_ptr<CRoomObj> room = m_context.getCurrentRoom();
    const std::shared_ptr<CUserObj> user = room ? room->findUser(userId) : nullptr;
    // Only users in the current room become targets. The label falls back to the id when the name
    // is empty.
    if (!user || !m_comboChatUser) return;
    const std::wstring name = user->getUserName();
    PutTargetFirst(m_comboChatUser, userId, name.empty() ? std::to_wstring(userId) : name);
}

// The open gift pickers take the user too, also while the mass-gift window
// holds the hall's own choice.
void CWndHall::addGiftTarget(int userId) {
    if (CAppPopupMgr* popups = m_context.m_pPopupMgr) {
        // The popups get the id before any room check, so they receive it even when the user is
        // not found below.
        popups->showBigProp(m_hWnd, userId, false);
        popups->showMoreProp(m_hWnd, userId, false);
    }
    auto* combo = static_cast<ui::CComboUI*>(m_PaintManager.FindControl(L"room_combo_min_prop_user"));
    // A disabled combo keeps its list as it is.
    if (!combo || !combo->IsEnabled()) return;
    const std::shared_ptr<CRoomObj> room = m_context.getCurrentRoom();
    const std::shared_ptr<CUserObj> user = room ? room->findUser(userId) : nullptr;
    if (!user) return;
    const std::wstring name = user->getUserName();
    PutTargetFirst(combo, userId, name.empty() ? std::to_wstring(userId) : name);
}

void CWndHall::removeChatTarget(int userId) { RemoveTarget(m_comboChatUser, userId); }

void CWndHall::removeGiftTarget(int userId) {
    RemoveTarget(static_cast<ui::CComboUI*>(m_PaintManager.FindControl(L"room_combo_min_prop_user")), userId);
}

void CWndHall::resetChatTargets() { ResetTargets(m_comboChatUser, L"所有人"); }

void CWndHall::resetGiftTargets() {
    ResetTargets(static_cast<ui::CComboUI*>(m_PaintManager.FindControl(L"room_combo_min_prop_user")), L"请选择！");
}

int CWndHall::chatTargetUserId() const {
    // Returns 0 when nothing is selected or "everyone" is chosen.
    return m_comboChatUser ? ItemUserId(m_comboChatUser->GetItemAt(m_comboChatUser->GetCurSel())) : 0;
}

void CWndHall::loadChatFaces() {
    if (!m_context.m_pFontNames) return;
    const std::vector<std::wstring> installed = installedFontNames();
    // The installed fonts are listed once and used for both the filter and the face check.
    FilterChatFontNames(installed, *m_context.m_pFontNames);
    if (!m_context.m_pConfig) return;
    CHARFORMATW font = m_context.m_pConfig->loadFont(kChatFontKind);
    const std::wstring saved = font.szFaceName;
    const std::wstring face = InstalledChatFace(saved, installed, *m_context.m_pFontNames);
    // A saved face that InstalledChatFace keeps unchanged needs no save.
    if (face == saved) return;
    // The name is zero-filled before copying at most size − 1 characters. copy() writes no
    // terminator, so the last slot stays zero.
    std::fill(std::begin(font.szFaceName), std::end(font.szFaceName), L'\0');
    face.copy(font.szFaceName, CHARFORMATW::kFaceNameSize - 1);
    m_context.m_pConfig->saveFont(kChatFontKind, font);
}

void CWndHall::applyChatFont() {
    if (!m_context.m_pConfig) return;
    if (m_comboChatFont) m_comboChatFont->RemoveAll();
    if (m_fontControl) m_fontControl->SetVisible(true);
    const CHARFORMATW font = m_context.m_pConfig->loadFont(kChatFontKind);
    if (m_richSend) m_richSend->SetDefaultCharFormat(font);
    const std::wstring face = font.szFaceName;
    if (m_comboChatFont) {
        // Stays 0, the first listed name, when the saved face is not in the list.
        int chosen = 0;
        if (m_context.m_pFontNames) {
            for (const std::wstring& name : *m_context.m_pFontNames) {
                auto* item = new ui::CListLabelElementUI();
                item->SetText(name);
                item->SetPadding(kItemMargins);
                if (name == face) chosen = m_comboChatFont->GetCount();
                m_comboChatFont->Add(item);
            }
        }
        m_comboChatFont->SelectItem(chosen, false, false);
    }
    if (m_comboSizeFont) {
        // Size items are matched by text. For example, cbSize 12 matches the item "12".
        // m_fontControl, shown above, is hidden only when such an item is found.
        const std::wstring size = std::to_wstring(font.cbSize);
        for (int i = 0; i < m_comboSizeFont->GetCount(); ++i) {
            ui::CControlUI* item = m_comboSizeFont->GetItemAt(i);
            if (!item || item->GetText() != size) continue;
            m_comboSizeFont->SelectItem(i, false, false);
            if (m_fontControl) m_fontControl->SetVisible(false);
            break;
        }
    }
    // Effect bits 1, 2 and 4 are mirrored to the bold, italic and underline options.
    // changeFontEffect toggles the same bits.
    if (m_fontBold) m_fontBold->Selected((font.dwEffects & 1) != 0);
    if (m_fontItalic) m_fontItalic->Selected((font.dwEffects & 2) != 0);
    if (m_fontUnderline) m_fontUnderline->Selected((font.dwEffects & 4) != 0);
}

// Each change reads the saved font, changes one thing, shows it in the
// input and saves it.
void CWndHall::changeChatFont(const std::function<bool(CHARFORMATW&)>& change) {
    if (!m_context.m_pConfig) return;
    CHARFORMATW font = m_context.m_pConfig->loadFont(kChatFontKind);
    // When change returns false, the input and the saved font both stay as they were.
    if (!change(font)) return;
    if (m_richSend) m_richSend->SetDefaultCharFormat(font);
    m_context.m_pConfig->saveFont(kChatFontKind, font);
}

// The option still shows its state from before the click, which it is
// about to give up.
void CWndHall::changeFontEffect(const std::wstring& button) {
    const struct {
        const wchar_t* name;
        ui::COptionUI* option;
        uint32_t bit;
    } kEffects[] = {{L"btn_font_bold", m_fontBold, 1},
                    {L"btn_font_italic", m_fontItalic, 2},
                    {L"btn_font_underLine", m_fontUnderline, 4}};
    // The loop does not break, but the names are distinct, so at most one effect changes.
    for (const auto& effect : kEffects) {
        if (button != effect.name) continue;
        // For example, bold shown selected gives wasSelected true, and bit 1 is cleared.
        const bool wasSelected = effect.option && effect.option->IsSelected();
        changeChatFont([&](CHARFORMATW& font) {
            font.dwEffects = wasSelected ? font.dwEffects & ~effect.bit : font.dwEffects | effect.bit;
            return true;
        });
    }
}

bool CWndHall::onChatFontSelect(ui::TNotifyUI& msg) {
    auto* combo = static_cast<ui::CComboUI*>(msg.pSender);
    // Returns false for any other combo, so the caller can hand the notification on.
    if (!combo || (combo != m_comboChatFont && combo != m_comboSizeFont)) return false;
    ui::CControlUI* item = combo->GetItemAt(combo->GetCurSel());
    // Without a current item, the notification counts as handled but nothing changes.
    if (!item) return true;
    const std::wstring text = item->GetText();
    if (combo == m_comboChatFont) {
        changeChatFont([&](CHARFORMATW& font) {
            // A name equal to the current face changes nothing. So does a name that would leave no
            // room for the terminator.
            if (text == font.szFaceName || text.size() >= CHARFORMATW::kFaceNameSize) return false;
            std::fill(std::begin(font.szFaceName), std::end(font.szFaceName), L'\0');
            text.copy(font.szFaceName, text.size());
            return true;
        });
    } else {
        // Text that is not a number reads as 0, which the size check below rejects.
        const int size = std::wcstol(text.c_str(), nullptr, 10);
        changeChatFont([&](CHARFORMATW& font) {
            if (size <= 0 || static_cast<uint32_t>(size) == font.cbSize) return false;
            font.cbSize = static_cast<uint32_t>(size);
            return true;
        });
    }
    return true;
}

// The colour picker answers red × 65536 + green × 256 + blue; the font keeps
// blue, green, red from the top.
void CWndHall::onFontColor(ui::LPARAM colour) {
    // For example, red 0x11, green 0x22, blue 0x33 arrive as 0x112233, and the font gets 0x332211.
    const uint32_t bgr = RgbToColorRef(static_cast<uint32_t>(colour));
    changeChatFont([&](CHARFORMATW& font) {
        if (font.crTextColor == bgr) return false;
        font.crTextColor = bgr;
        return true;
    });
}

void CWndHall::showChatInputMenu(ui::Point clientPt) { ShowChatInputMenu(*this, m_PaintManager, m_richSend, clientPt); }
