// The hall window itself: construction, binding its controls, the window
// messages, system commands, the resize rule and the floating toasts.
#include "frame/WndHall.h"

#include <initializer_list>

#include "chat/AppChatMessage.h"
#include "controls/ChatInputMenu.h"
#include "controls/ElementNames.h"
#include "controls/HtmlContainerUI.h"
#include "controls/DialogSkin.h"
#include "controls/ViewPropUI.h"
#include "controls/ViewRoomChildUI.h"
#include "controls/ViewRoomParentUI.h"
#include "controls/ViewSiegeUI.h"
#include "controls/ViewTrackUI.h"
#include "controls/ViewTreeUI.h"
#include "controls/VirtualItemsUI.h"
#include "config/AppConfig.h"
#include "core/AppContext.h"
#include "core/AppEncode.h"
#include "files/AppRoute.h"
#include "core/LaunchQueue.h"
#include "frame/AppPopupMgr.h"
#include "dialogs/WndShowMinute.h"
#include "dialogs/WndShowMoeny.h"
#include "dialogs/WndShowValue.h"
#include "platform/uikit/MenuWnd.h"
#include "platform/uikit/UIlib.h"
#include "platform/win/MessageLoop.h"

namespace {

// Looks a control up by its layout name and casts it to `Control`. The static_cast checks nothing,
// so the layout's element of that name must really be of that class.
template <class Control>
Control* Find(ui::CPaintManagerUI& manager, const wchar_t* name) {
    return static_cast<Control*>(manager.FindControl(name));
}

}  // namespace

// Delegates to the context overload with the process-wide context returned by
// `CAppContext::instance()`.
CWndHall::CWndHall() : CWndHall(CAppContext::instance()) {}

// Only a reference is kept, so the context must outlive the window.
CWndHall::CWndHall(CAppContext& context) : m_context(context) {}

// Stops the gift engine and unhooks the chat renderer and launch queue before anything else goes,
// so no callback reaches a half-destroyed window. The three toasts are owned here. They stay null
// when "windowinit" never came, and deleting null does nothing.
CWndHall::~CWndHall() {
    stopPageant();
    detachChatPanes();
    delete m_moneyToast;
    m_moneyToast = nullptr;
    delete m_valueToast;
    m_valueToast = nullptr;
    delete m_minuteToast;
    m_minuteToast = nullptr;
    m_trayIcon.RemoveTrayIcon();
    detachAll();
}

std::wstring CWndHall::GetWindowClassName() const { return L"_HallWnd"; }

std::wstring CWndHall::GetSkinFolder() { return L"skin/"; }

std::wstring CWndHall::GetSkinFile() { return L"WndHall.xml"; }

// Maps the custom element names of the skin XML to the hall's control classes. Any other name
// returns nullptr.
ui::CControlUI* CWndHall::CreateControl(const std::wstring& pstrClass) {
    if (SameElementName(pstrClass, L"ItemsTreeElement")) return new CViewTreeUI(m_PaintManager);
    if (SameElementName(pstrClass, L"ItemsChildElement")) return new CViewRoomChildUI(m_PaintManager, m_context);
    if (SameElementName(pstrClass, L"ItemsParentElement")) return new CViewRoomParentUI(m_PaintManager, m_context);
    if (SameElementName(pstrClass, L"ItemsPropElement")) return new CViewPropUI(m_PaintManager, m_context);
    // The track strip needs the level and prop paths of the route, so without a route this name
    // also yields nullptr.
    if (SameElementName(pstrClass, L"ItemsTracklement") && m_context.m_pRoute)
        return new CViewTrackUI(m_context.m_pRoute->getLevelPath(), m_context.m_pRoute->getPropPath());
    // The user lists build their rows themselves, without the hall's paint manager.
    if (SameElementName(pstrClass, L"VirtualUserElement")) return new CVirtualItemsUI(m_context);
    if (SameElementName(pstrClass, L"ItemsSiegelement")) return new CViewSiegeUI(m_PaintManager, m_context);
    return nullptr;
}

// The order matters: `bindControls` fills the members that `showUserListPage`, `setUpChatPanes`
// and `showControl` rely on. The popup manager's windows are created with this window as owner,
// and only when a popup manager exists.
void CWndHall::InitWindow() {
    startPageant();
    bindControls();
    showUserListPage(0);
    setUpChatPanes();
    // The prop money label starts visible, while the two mic buttons and the three "show" labels
    // start hidden.
    showControl(L"label_min_prop_money", true);
    for (const wchar_t* name :
         {L"btn_lower_mic", L"btn_leave_mic", L"label_show_vte", L"label_show_search", L"label_show_prop"})
        showControl(name, false);
    attachVideoPanes();
    if (CAppPopupMgr* popups = m_context.m_pPopupMgr) {
        popups->createLuckyList(m_hWnd);
        popups->createRunButton(m_hWnd);
        popups->createGiftInfo(m_hWnd);
        popups->createLockScreenPub(m_hWnd);
        popups->createLockScreenPri(m_hWnd);
        popups->createLockScreenVte(m_hWnd);
        popups->createLockScreenHorn(m_hWnd);
        popups->createLockScreenProp(m_hWnd);
    }
}

// Every lookup goes by name. A name the layout lacks leaves its member null, which is why later
// code null-checks these pointers.
void CWndHall::bindControls() {
    ui::CPaintManagerUI& pm = m_PaintManager;
    m_windowName = Find<ui::CLabelUI>(pm, L"windwsName");
    m_roomId = Find<ui::CLabelUI>(pm, L"label_room_id");
    m_roomName = Find<ui::CLabelUI>(pm, L"label_room_name");
    m_hallPeople = Find<ui::CLabelUI>(pm, L"label_hall_people");
    m_userMoney = Find<ui::CLabelUI>(pm, L"label_min_user_money");
    m_propMoney = Find<ui::CLabelUI>(pm, L"label_min_prop_money");
    m_minuteMoney = Find<ui::CLabelUI>(pm, L"label_min_sfot_money");
    m_editRoom = Find<ui::CEditUI>(pm, L"btn_edit_room");
    m_editRoomLeft = Find<ui::CEditUI>(pm, L"btn_edit_room_left");
    m_tabPages = Find<ui::CTabLayoutUI>(pm, L"btn_tab_pages");
    m_tabChild = Find<ui::CTabLayoutUI>(pm, L"btn_tab_child");
    m_richSend = Find<ui::CRichEditUI>(pm, L"btn_rich_send");
    m_comboChatUser = Find<ui::CComboUI>(pm, L"btn_combo_chat_user");
    m_comboChatFont = Find<ui::CComboUI>(pm, L"room_combo_chat_font");
    m_comboSizeFont = Find<ui::CComboUI>(pm, L"room_combo_size_font");
    m_fontControl = pm.FindControl(L"btn_show_font_control");
    m_fontBold = Find<ui::COptionUI>(pm, L"btn_font_bold");
    m_fontItalic = Find<ui::COptionUI>(pm, L"btn_font_italic");
    m_fontUnderline = Find<ui::COptionUI>(pm, L"btn_font_underLine");
    m_showRoomFont = Find<ui::COptionUI>(pm, L"btn_show_room_font");
    m_sendDense = Find<ui::COptionUI>(pm, L"btn_send_dense");
    m_propHint = pm.FindControl(L"room_combox_min_prop_hint");
    m_userItems = pm.FindControl(L"btn_user_items");
    m_magrItems = pm.FindControl(L"btn_magr_items");
    m_micsItems = pm.FindControl(L"btn_mics_items");
    m_userListTabs = Find<ui::CTabLayoutUI>(pm, L"btn_user_list");
    m_roomUserList = pm.FindControl(L"room_user_list");
    m_roomMagrList = pm.FindControl(L"room_magr_list");
    m_roomMicsList = pm.FindControl(L"room_mics_list");
    m_closeInput = Find<ui::COptionUI>(pm, L"btn_min_close_input");
    m_closeOutput = Find<ui::COptionUI>(pm, L"btn_min_close_output");
    m_sliderInput = Find<ui::CSliderUI>(pm, L"btn_min_slider_input");
    m_sliderOutput = Find<ui::CSliderUI>(pm, L"btn_min_slider_output");
    // The volume sliders start from the saved input and output volumes. With no config they keep
    // the layout's values.
    if (m_context.m_pConfig) {
        if (m_sliderInput) m_sliderInput->SetValue(m_context.m_pConfig->loadInputVolume());
        if (m_sliderOutput) m_sliderOutput->SetValue(m_context.m_pConfig->loadOutputVolume());
    }
    m_viewTree = pm.FindControl(L"view_items_tree");
    m_viewChild = pm.FindControl(L"view_items_child");
    m_viewParent = pm.FindControl(L"view_items_parent");
    m_hallSwiper = pm.FindControl(L"hallSwiper");
    m_viewTrack = pm.FindControl(L"view_items_track");
    m_viewSiege = pm.FindControl(L"view_items_siege");
    m_viewProp = pm.FindControl(L"view_min_items_prop");
    m_hallHome = pm.FindControl(L"ie_HallHome");
    m_pubChat = Find<ui::CHtmlContainerUI>(pm, L"ie_pubChat");
    m_priChat = Find<ui::CHtmlContainerUI>(pm, L"ie_priChat");
    m_vteChat = Find<ui::CHtmlContainerUI>(pm, L"ie_vteChat");
    m_myiChat = Find<ui::CHtmlContainerUI>(pm, L"ie_myiChat");
    m_hornChat = Find<ui::CHtmlContainerUI>(pm, L"ie_min_horn_chat");
    m_propChat = Find<ui::CHtmlContainerUI>(pm, L"ie_propChat");
    m_menuUpper = pm.FindControl(L"btn_menu_upper");
    m_lowerMic = pm.FindControl(L"btn_lower_mic");
    m_leaveMic = pm.FindControl(L"btn_leave_mic");
    m_showVte = pm.FindControl(L"label_show_vte");
    m_showSearch = pm.FindControl(L"label_show_search");
    m_showProp = pm.FindControl(L"label_show_prop");
}

// The home pane gets this window as browser event handler only when its control exposes the
// "WebBrowser" interface. Each chat pane that exists auto-scrolls and keeps at most
// `kChatPaneBlockLimit` (350) blocks.
void CWndHall::setUpChatPanes() {
    if (auto* home = static_cast<ui::CWebBrowserUI*>(m_hallHome ? m_hallHome->GetInterface(L"WebBrowser") : nullptr))
        home->SetWebBrowserEventHandler(this);
    for (ui::CHtmlContainerUI* pane : {m_pubChat, m_priChat, m_vteChat, m_myiChat, m_hornChat, m_propChat}) {
        if (!pane) continue;
        pane->SetWebBrowserEventHandler(this);
        pane->setAutoScroll(true);
        pane->setMaxBlockCount(kChatPaneBlockLimit);
    }
    // The "myi" pane starts hidden although it was set up like the others.
    if (m_myiChat) m_myiChat->SetVisible(false);
    if (m_context.m_pChatMessage) {
        m_context.m_pChatMessage->setPaneSink(this);
        m_context.m_pChatMessage->setGiftViews(this);
    }
    // The push handler captures `this` raw. `detachChatPanes` clears it again, which is why it
    // must run before the window is gone.
    if (m_context.m_pLaunchQueue) m_context.m_pLaunchQueue->setPushHandler([this] { wakeGiftTimer(); });
}

// The chat renderer appends nothing once the panes are gone.
void CWndHall::detachChatPanes() {
    // This runs from both `OnFinalMessage` and the destructor. It only sets null sinks, so running
    // it twice is harmless.
    if (m_context.m_pChatMessage) {
        m_context.m_pChatMessage->setPaneSink(nullptr);
        m_context.m_pChatMessage->setGiftViews(nullptr);
    }
    if (m_context.m_pLaunchQueue) m_context.m_pLaunchQueue->setPushHandler(nullptr);
}

// Applies the saved skin to the frame and the video panes. Each toast is created only while its
// pointer is null, so a repeated "windowinit" creates no second toast.
void CWndHall::onWindowInit(ui::TNotifyUI&) {
    if (m_context.m_pConfig) {
        const int skin = m_context.m_pConfig->loadSkin();
        applySkinFrame(skin);
        applyVideoPaneSkin(skin);
    }
    if (!m_moneyToast) {
        m_moneyToast = new CWndShowMoeny(m_context);
        m_moneyToast->createToast(m_hWnd);
    }
    if (!m_valueToast) {
        m_valueToast = new CWndShowValue(m_context);
        m_valueToast->createToast(m_hWnd);
    }
    if (!m_minuteToast) {
        m_minuteToast = new CWndShowMinute(m_context);
        m_minuteToast->createToast(m_hWnd);
    }
}

void CWndHall::applySkinFrame(int skin) {
    if (m_context.m_pConfig) ApplySkinFrame(m_PaintManager, *m_context.m_pConfig, skin);
}

// Each of the three video panes gets the skin's bar attribute as background image and is
// repainted. Panes missing from the layout are skipped.
void CWndHall::applyVideoPaneSkin(int skin) {
    if (!m_context.m_pConfig) return;
    for (const wchar_t* name : {L"video_pub1", L"video_pub2", L"video_pub3"}) {
        ui::CControlUI* pane = m_PaintManager.FindControl(name);
        if (!pane) continue;
        pane->SetBkImage(m_context.m_pConfig->getSkinBarAttr(skin));
        pane->Invalidate();
    }
}

// The skin change is applied only when the layout has a "changeskin" control. The return value is
// 1 either way.
int CWndHall::receive(SkinChangedParam param) {
    if (m_PaintManager.FindControl(L"changeskin")) {
        applySkinFrame(param.skin);
        applyVideoPaneSkin(param.skin);
    }
    return 1;
}

ui::CControlUI* CWndHall::getVideoPane(int index) {
    // Index 0 gives "video_pub1" and 1 gives "video_pub2". Every other value, for example 2 or -1,
    // gives "video_pub3".
    const wchar_t* name = index == 0 ? L"video_pub1" : index == 1 ? L"video_pub2" : L"video_pub3";
    return m_PaintManager.FindControl(name);
}

ui::LRESULT CWndHall::HandleMessage(ui::UINT uMsg, ui::WPARAM wParam, ui::LPARAM lParam) {
    switch (uMsg) {
        // A move only re-places the toasts and the gift engine, then falls through to the base
        // handler.
        case ui::WM_MOVE:
            placeToasts();
            followPageant();
            break;
        case WM_MENU_CLICK:
            forwardMenuClick(wParam, lParam);
            break;
        case WM_FONT_COLOR_SELECTED:
            onFontColor(lParam);
            break;
        case ui::WM_RBUTTONDOWN:
            // The right-click position is in client coordinates, taken from the low and high words
            // of lParam.
            showChatInputMenu({ui::GET_X_LPARAM(lParam), ui::GET_Y_LPARAM(lParam)});
            break;
        case WM_EMOTION_SELECTED: {
            // The base handler runs first and its result is returned here, so it is not called a
            // second time at the bottom. wParam is handed on as the emoticon's index.
            ui::LRESULT result = WindowImplBase::HandleMessage(uMsg, wParam, lParam);
            if (m_context.m_pEncode && m_richSend)
                m_context.m_pEncode->insertEmotion(m_richSend, static_cast<int>(wParam));
            return result;
        }
        default:
            break;
    }
    return WindowImplBase::HandleMessage(uMsg, wParam, lParam);
}

// The menu window posts its click to the hall; the command goes to the
// control under the pointer, whose tag and data some commands read. A menu
// opened away from the window (the tray's) has no control under the pointer:
// its command goes to the window's root so that it still runs.
void CWndHall::forwardMenuClick(ui::WPARAM wParam, ui::LPARAM lParam) {
    // When the shared forwarder finds no control to take the click, the window's root gets
    // "menuclick".
    if (ForwardMenuClick(*this, m_PaintManager, wParam, lParam)) return;
    if (ui::CControlUI* root = m_PaintManager.GetRoot()) m_PaintManager.SendNotify(root, L"menuclick", wParam, lParam);
}

ui::LRESULT CWndHall::HandleCustomMessage(ui::UINT uMsg, ui::WPARAM wParam, ui::LPARAM lParam, bool& bHandled) {
    // `onTimer` decides `bHandled` itself. The other custom messages mark themselves handled, and
    // anything unknown is left unhandled for the base class.
    if (uMsg == ui::WM_TIMER) {
        onTimer(wParam, bHandled);
        return 0;
    }
    if (uMsg == WM_ROOM_JOIN_ABANDONED) {
        bHandled = true;
        abandonJoin();
        return 0;
    }
    if (uMsg == WM_TRAY_NOTIFY) {
        bHandled = true;
        // Tray events are all consumed, but only a right-button-up, carried in the low word of
        // lParam, on this icon's id opens the menu.
        if (wParam == _tagTrayIcon::kIconId && ui::LOWORD(lParam) == ui::WM_RBUTTONUP) showTrayMenu();
        return 0;
    }
    bHandled = false;
    return 0;
}

ui::LRESULT CWndHall::OnSysCommand(ui::UINT uMsg, ui::WPARAM wParam, ui::LPARAM lParam, bool& bHandled) {
    // The exit goes out for the room still entered before its page is reset.
    if ((wParam & 0xFFF0) == ui::SC_CLOSE) {
        exitRoom();
        leaveRoom();
        closeHall();
        bHandled = true;
        return 0;
    }
    // The maximise state is compared before and after the base handler, and the buttons change
    // only when it really changed.
    const bool wasMaximized = IsZoomed();
    ui::LRESULT result = WindowImplBase::OnSysCommand(uMsg, wParam, lParam, bHandled);
    if (IsZoomed() != wasMaximized) updateMaximizeButtons(IsZoomed());
    return result;
}

// Maximise buttons show while the window is not maximised, and restore buttons while it is. This
// holds on both the hall bar and the room bar.
void CWndHall::updateMaximizeButtons(bool maximized) {
    showControl(L"btn_hall_maximize", !maximized);
    showControl(L"btn_room_maximize", !maximized);
    showControl(L"btn_hall_restore", maximized);
    showControl(L"btn_room_restore", maximized);
}

int CWndHall::roomColumnWidth(int height) {
    // Example: height 716 gives (716-116)/3 = 200, and (200-22)/0.75 = 237.33, truncated to 237.
    // At 182 the result is 0. At 170 it is 18, then -4/0.75, truncated toward zero to -5.
    const int paneHeight = (height - 116) / 3;
    return static_cast<int>((paneHeight - 22) / 0.75);
}

ui::LRESULT CWndHall::OnSize(ui::UINT uMsg, ui::WPARAM wParam, ui::LPARAM lParam, bool& bHandled) {
    // Before `bindControls` has found the page tabs, resizing only reaches the base handler. The
    // width comes from the outer window rectangle, not from lParam's client size.
    if (m_tabPages) {
        const int width = roomColumnWidth(GetWindowRect().GetHeight());
        for (const wchar_t* name : {L"room_video_width", L"room_tools_width"}) {
            if (ui::CControlUI* column = m_PaintManager.FindControl(name)) column->SetFixedWidth(width);
        }
        // The window manager maximises and restores windows on its own too
        // (a shortcut, a drag away from the top); the buttons follow.
        if (wParam == ui::SIZE_MAXIMIZED || wParam == ui::SIZE_RESTORED)
            updateMaximizeButtons(wParam == ui::SIZE_MAXIMIZED);
    }
    return WindowImplBase::OnSize(uMsg, wParam, lParam, bHandled);
}

// Tab 0 is the hall page, and any other selection counts as the room page. Without the tab layout
// the answer is false.
bool CWndHall::isRoomPageShown() const { return m_tabPages && m_tabPages->GetCurSel() != 0; }

void CWndHall::placeToasts() {
    placeToast(m_moneyToast, m_userMoney);
    placeToast(m_valueToast, m_propMoney);
    placeToast(m_minuteToast, m_minuteMoney);
}

// The toast floats over its label, 20 pixels higher, as wide as the label,
// on top of the other windows; whether it shows is not changed here.
void CWndHall::placeToast(CWndShowAmount* toast, ui::CControlUI* label) {
    // Toasts are placed only while the room page shows. Missing toasts or labels are skipped.
    if (!toast || !label || !isRoomPageShown()) return;
    const ui::Rect& at = label->GetPos();
    // Example: a label at client (100, 300) that is 80 wide puts the toast's top-left at the
    // screen point of (100, 280). The toast is then 80 by `kToastHeight` (40).
    ui::Point topLeft = ClientToScreen({at.left, at.top - 20});
    toast->MoveWindow({topLeft.x, topLeft.y, topLeft.x + at.GetWidth(), topLeft.y + kToastHeight}, true);
}

void CWndHall::hideToasts() {
    // The three pointers have different types, so a plain braced list could not deduce one element
    // type. The explicit base-type list makes them one.
    for (CWndShowAmount* toast : std::initializer_list<CWndShowAmount*>{m_moneyToast, m_valueToast, m_minuteToast}) {
        if (toast) toast->ShowWindow(false, false);
    }
}

// Picks what to lay out by the sender's name. A money label re-places its own toast, the public
// chat pane moves the lucky list, and any other sender goes to the video pane layout with its
// name.
void CWndHall::layoutRoom(ui::TNotifyUI& msg) {
    if (!msg.pSender) return;
    const std::wstring& name = msg.pSender->GetName();
    if (name == L"label_min_user_money")
        placeToast(m_moneyToast, m_userMoney);
    else if (name == L"label_min_prop_money")
        placeToast(m_valueToast, m_propMoney);
    else if (name == L"label_min_sfot_money")
        placeToast(m_minuteToast, m_minuteMoney);
    else if (name == L"ie_pubChat" && m_context.m_pPopupMgr)
        m_context.m_pPopupMgr->moveLuckyList(m_hWnd, msg.pSender->GetPos());
    else
        layoutVideoPane(name, msg.pSender);
}

void CWndHall::showControl(const wchar_t* name, bool show) {
    // Names the layout lacks are ignored.
    if (ui::CControlUI* control = m_PaintManager.FindControl(name)) control->SetVisible(show);
}

void CWndHall::toggleParentHeight(const wchar_t* childName, int openHeight, int closedHeight) {
    ui::CControlUI* child = m_PaintManager.FindControl(childName);
    ui::CControlUI* parent = child ? child->GetParent() : nullptr;
    if (!parent) return;
    // Any height other than `openHeight` switches to `openHeight`. Example: with open 200 and
    // closed 30, a parent at 200 becomes 30, and one at 30 or 120 becomes 200.
    parent->SetFixedHeight(parent->GetHeight() == openHeight ? closedHeight : openHeight);
}

void CWndHall::OnFinalMessage(ui::HWND hWnd) {
    // Unhooks the chat renderer before the base class finishes the window. The quit message then
    // ends the message loop, so closing this window ends the program.
    detachChatPanes();
    WindowImplBase::OnFinalMessage(hWnd);
    win::PostQuitMessage(0);
}
