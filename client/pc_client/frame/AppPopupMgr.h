// The one place where the client opens its secondary windows, and the modal
// message box that nearly every window uses.
//
// Modal dialogs are made, run and destroyed by one call. Kept popups live in
// slots, one instance per window class at most, created on first use and
// destroyed with the manager; a kept window that follows skin changes is
// registered with the application's skin broadcaster while it lives.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <type_traits>
#include <utility>
#include <vector>

#include "controls/DialogSkin.h"
#include "core/SkinObserver.h"
#include "frame/AccountFrameImpl.h"
#include "frame/ChatFrameImpl.h"
#include "frame/RedCarFrameImpl.h"
#include "frame/PersonalFrameImpl.h"
#include "frame/HallGiftWindows.h"
#include "frame/GiftPickerFrame.h"
#include "platform/uikit/WindowImplBase.h"
#include "platform/win/WindowTypes.h"

class CAppConfig;
struct _tagLuckyPropResp;
class CAppContext;
class CWndEmotion;
class CWndPersonal;
class CWndToolTip;
class CWndUserPay;

namespace ui {
class CRichEditUI;
}

class CAppPopupMgr {
public:
    // `skinObserver` and `context`, when given, must outlive the manager;
    // without a context the windows use the process's one.
    explicit CAppPopupMgr(SkinObserver* skinObserver = nullptr, CAppContext* context = nullptr);
    virtual ~CAppPopupMgr();
    CAppPopupMgr(const CAppPopupMgr&) = delete;
    CAppPopupMgr& operator=(const CAppPopupMgr&) = delete;

    // The exit window over the hall window, run modally.
    virtual void showExitApp(win::HWND owner);
    // The room ranking of the current room, run modally; its result (2 when
    // closed by its button).
    virtual int showRoomList(win::HWND owner);
    // The live chat page of the current room in the user's browser.
    virtual void openWebPage();
    // The live chat page for the user web address `userUrl` and a room:
    // "/index/hall" taken out once, "/index/index/live_chat?id=" + room
    // appended.
    static std::wstring liveChatUrl(std::wstring userUrl, int roomId);

    // The joining hint over `owner`, its stages started anew.
    virtual void showRoomHint(win::HWND owner);
    // Stops and hides the joining hint; nothing when it was never shown.
    virtual void closeRoomHint();
    // Asks modally for a room's password into `password`: 1 when confirmed,
    // 2 when closed (the text then stays as it was).
    virtual int showRoomPasswd(win::HWND owner, std::wstring& password);
    // The room's users on private mics, listed anew.
    virtual void showPrivateMics(win::HWND owner);
    // Shows the room's popups with the room page, hides them with the hall.
    virtual void showHallPopups(bool show);
    // The chat panes' toolbars over the hall window `owner`, made once and
    // hidden; from then on each follows the pointer over its pane. The
    // private pane's toolbar also brings back the lucky-gift pane when the
    // saved setting shows it.
    virtual void createLockScreenPub(win::HWND owner);
    virtual void createLockScreenPri(win::HWND owner);
    virtual void createLockScreenVte(win::HWND owner);
    virtual void createLockScreenHorn(win::HWND owner);
    virtual void createLockScreenProp(win::HWND owner);

    // The skin picker over the hall, run modally.
    virtual void showSkinManager(win::HWND owner);
    // The personal data window on that page, run modally; the head picker
    // over it.
    virtual void showPersonal(win::HWND owner, int page);
    virtual void showSettingsHead(CWndPersonal& owner);
    // What the personal data windows reach of the frame.
    CPersonalFrame& personalFrame() { return m_personalFrame; }
    // The recharge window. While it runs, a call only hands it the paid
    // amounts; otherwise, with an owner, it opens over the owner, asks for
    // the recharge offers and runs modally; without one, nothing happens.
    virtual void showUserPay(win::HWND owner, int payPrice, std::int64_t userMoney);
    // The account windows, run modally. Registration hands the new account
    // to its owner when that is the login window.
    virtual void showUserRegister(win::HWND owner);
    virtual void showFindPasswd(win::HWND owner);
    // Mode 0 binds a first security number, any other changes it.
    virtual void showSettingsPhone(win::HWND owner, int mode);
    virtual void showSettingsPasswd(win::HWND owner);
    // What the account windows reach of the hall.
    CAccountFrame& accountFrame() { return m_accountFrame; }
    // The colour dialog owned by the hidden colour window; the chosen
    // colour is posted to `owner` as WM_FONT_COLOR_SELECTED (0x00RRGGBB).
    // Cancelling posts nothing. `anchor` is not used.
    virtual void chooseColor(win::HWND owner, const ui::Rect& anchor);
    // The font dialog on the room font; the chosen font goes into `input`
    // and is saved as the room font. Cancelling changes nothing.
    virtual void chooseFont(win::HWND owner, ui::CRichEditUI* input);
    // The emoticon picker above a button (`anchor`, owner client
    // coordinates): 390 x 280, left at the anchor's left, top 284 pixels
    // above its top; nothing while the picker is open. A pick reaches
    // `owner` as WM_EMOTION_SELECTED.
    virtual void showEmotion(win::HWND owner, const ui::Rect& anchor);
    // The quick-send list, kept: reloaded, placed with its top-left corner
    // 100 pixels left of and 400 above the anchor's top-left corner (owner
    // client coordinates), 200 x 400, shown with the focus.
    virtual void showShortcut(win::HWND owner, const ui::Rect& anchor);
    // The common messages' editor, run modally; its result (1 confirmed).
    virtual int showEditMsg(win::HWND owner);
    // One common message's editor, run modally (add flag 1 adds, 0 edits
    // the message of that id); 1 after saving, 2 when closed.
    virtual int showAddMsg(win::HWND owner, int addFlag, int messageId);
    // The automatic reply's editor, run modally; 1 after saving.
    virtual int showAutoReply(win::HWND owner);
    // What the chat input windows reach of the hall and of this manager.
    CChatFrame& chatFrame() { return m_chatFrame; }
    // The horn window, kept: the room font in its input when made; centred
    // and shown on every call.
    virtual void showSendHorn(win::HWND owner);
    // The mass-gift window, kept: its users listed anew, shown, and the room
    // window put in mass mode until it closes.
    virtual void showMass(win::HWND owner);
    // The count of the mass-gift window while it is shown; 0 without it.
    virtual int massGiftCount();
    // The gift's tip over the rectangle of its button (the room window's
    // client coordinates), or hidden.
    virtual void moveGiftInfo(const ui::Rect& button, int giftId, bool show);
    // Room games: the turntable, the lucky-gift strip and records.
    // The turntable, a new window run modally without an owner.
    virtual void showGameRotary();
    // The lucky-gift strip: made once, hidden, as a child window of the
    // hall `owner`.
    virtual void createLuckyList(win::HWND owner);
    // A lucky win for the strip, shown only while the hall shows a room;
    // else it is dropped.
    virtual void addLuckyEntry(const _tagLuckyPropResp& record);
    // The strip centred over `pane` (owner client coordinates) at its top,
    // shown when it has something to show.
    virtual void moveLuckyList(win::HWND owner, const ui::Rect& pane);
    // The lucky-gift records, kept: this room's asked anew on every call.
    virtual void showRecord(win::HWND owner);
    // The gifts received and sent, kept: listed anew and shown.
    virtual void showDetail(win::HWND owner);
    virtual void showMoreProp(win::HWND owner, int userId, bool show);
    // Automatic gifts, run modally; nothing while it runs.
    virtual void showAutoProp(win::HWND owner);
    // The audio settings window, kept; its input choices read anew.
    virtual void showSettingsAudio(win::HWND owner);
    // The camera settings window, run modally.
    virtual void showSettingsVideo(win::HWND owner);
    // The room broadcast window, kept: on every call its font, broadcasts and
    // common messages are read anew and `text` replaces its input.
    virtual void showRoomBroad(win::HWND owner, const std::wstring& text);
    // The saved broadcasts' editor, run modally; 1 when left with its exit
    // button, 2 when closed.
    virtual int showEditBroad(win::HWND owner);
    // The room settings, run modally over `owner`: the current room's
    // values read when it opens.
    virtual void showSettingsRoom(win::HWND owner);
    // A manager's sanctions on a user of the room, each confirmed in a
    // window run modally over `owner`; the caller checked the permission.
    virtual void showBlacklist(win::HWND owner, int userId);
    virtual void showForzenUser(win::HWND owner, int userId);
    virtual void showKickedUser(win::HWND owner, int userId);
    // The payouts of the room's owners and staff, kept: each shown centred
    // with the focus and its figures asked anew (the wages before showing,
    // the others after).
    virtual void showRoomConsume(win::HWND owner);
    virtual void showRoomReward(win::HWND owner);
    virtual void showRoomWages(win::HWND owner);
    // Red envelopes and cars: the envelope window, kept and centred when
    // made, on `page` (the details page once the envelope's grabs arrive);
    // the car shop and the refuelling of one car, run modally (the
    // refuelling's result: 1 refuelled, 2 closed).
    virtual void showRedPager(win::HWND owner, int page, int envelopeId);
    virtual void showCarMall(win::HWND owner);
    virtual int showCarRefuel(win::HWND owner, int carId);
    CRedCarFrame& redCarFrame() { return m_redCarFrame; }

    // The account, the exchange and the user card. The account and the
    // exchange run modally over `owner`; the card is kept, made over the
    // first owner that asks for it, and shows the room's user `userId` with
    // the focus on every call.
    virtual void showUserAccount(win::HWND owner);
    virtual void showExchange(win::HWND owner);
    virtual void showUserInfo(win::HWND owner, int userId);

    // Gift windows (mass gift, confirmation, tip, details, run button, seals).
    // The users chosen in the mass-gift window, ascending; none without it.
    virtual std::vector<int> getMassSelection();
    // The mass gift's confirmation over `owner`: 1 confirmed, 2 cancelled.
    virtual int showGiftPrompt(win::HWND owner, int giftId, int count, int persons);
    // The gift tip, made hidden over the room window.
    virtual void createGiftInfo(win::HWND owner);
    // The tip beside a gift button of `owner` (its client coordinates):
    // 42 pixels below the button's top at its right edge, pulled back when
    // it would pass the screen's right edge; or hidden. Nothing for a
    // negative gift id or before the tip was made.
    virtual void moveGiftInfo(win::HWND owner, const ui::Rect& button, int giftId, bool show);
    // The run button of the gift track, made hidden over the room window.
    virtual void createRunButton(win::HWND owner);
    // The run button with its bottom-right corner at that of `button` (the
    // room window's client coordinates), for the user; or hidden.
    virtual void showRunButtonAt(const ui::Rect& button, int userId, bool show);
    // The seal gallery, run modally.
    virtual void showAddSeal(win::HWND owner);

    // The gift pickers (all gifts with showMoreProp above, track gifts),
    // kept: with `show` each is centred, given `userId` as its receiver and
    // shown with the focus; without, a shown one only takes the receiver.
    virtual void showBigProp(win::HWND owner, int userId, bool show);

    // The kept instance of a window class, or nullptr when it was never made.
    template <class Window>
    Window* findKept() const {
        auto slot = m_kept.find(std::type_index(typeid(Window)));
        return slot == m_kept.end() ? nullptr : static_cast<Window*>(slot->second.window.get());
    }

    // The kept instance of a window class, made by `make` on the first call
    // (nothing is kept when `make` gives nullptr). When `followsSkin`, the
    // new window is registered with the skin broadcaster until it goes.
    template <class Window>
    Window* keep(const std::function<std::unique_ptr<Window>()>& make, bool followsSkin = false) {
        if (Window* window = findKept<Window>()) return window;
        std::unique_ptr<Window> made = make();
        if (!made) return nullptr;
        Window* window = made.get();
        SkinReceiver* receiver = nullptr;
        if constexpr (std::is_base_of_v<SkinReceiver, Window>) {
            if (followsSkin) receiver = window;
        }
        adopt(std::type_index(typeid(Window)), std::move(made), receiver);
        return window;
    }

    // Destroys the kept instance of a window class and empties its slot;
    // nothing when there is none.
    template <class Window>
    void release() {
        releaseSlot(std::type_index(typeid(Window)));
    }

private:
    struct Slot {
        std::unique_ptr<ui::WindowImplBase> window;
        SkinReceiver* receiver = nullptr;
    };

    void adopt(std::type_index type, std::unique_ptr<ui::WindowImplBase> window, SkinReceiver* receiver);
    void releaseSlot(std::type_index type);

    CAppContext& context() const;
    // The lucky-gift strip's part of showHallPopups.
    void showLuckyListWithHall(bool show);

    SkinObserver* m_skinObserver;
    CAppContext* m_context;
    std::map<std::type_index, Slot> m_kept;
    // Creation order: windows are destroyed newest first.
    std::vector<std::type_index> m_order;

    // Chat input windows.
    CChatFrame m_chatFrame{*this, m_context};
    // Account windows; the recharge window while it runs.
    CAccountFrame m_accountFrame{m_context};
    CWndUserPay* m_userPay = nullptr;
    // Red envelope window, car shop and refuelling.
    CRedCarFrame m_redCarFrame{m_context};
    // Personal data, head and skin windows.
    CPersonalFrame m_personalFrame{*this, m_context};

    // Gift windows: what they reach of the room window.
    CHallGiftWindows m_giftWindows{*this};

    // Gift pickers: what CWndMoreProp and CWndShowProp reach of the hall.
    CGiftPickerFrame m_giftPickerFrame{*this, m_context};

    // Emoticon picker.
    std::shared_ptr<CWndEmotion> makeEmotionPicker();
    std::shared_ptr<CWndEmotion> m_emotion = makeEmotionPicker();
};

// The modal message box over `owner` (which is disabled meanwhile): 1 when
// the user confirmed, 2 when he pressed the close button, 0 when the box
// ended any other way.
int ShowToolTip(win::HWND owner, const std::wstring& text);

// Called with every message box once it exists and holds its text, before
// its modal loop starts; an empty function removes the hook. Lets tests and
// automation answer the box.
void SetToolTipHook(std::function<void(CWndToolTip&)> hook);
