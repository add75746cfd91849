// The hall's chat panes: the page skeletons, the lines the chat renderer
// appends, the links of the client's own schemes and the panes' menus.
#include "frame/WndHall.h"

#include <filesystem>
#include <string_view>

#include "chat/AppChatMessage.h"
#include "chat/ChatPages.h"
#include "chat/ChatText.h"
#include "controls/HtmlContainerUI.h"
#include "config/AppConfig.h"
#include "core/AppContext.h"
#include "files/AppRoute.h"
#include "model/RoomObj.h"
#include "model/UserObj.h"
#include "facade/AppSendMsg.h"
#include "frame/AppPopupMgr.h"
#include "platform/uikit/MenuWnd.h"
#include "platform/uikit/WindowWnd.h"

namespace {

// A link scheme of the chat panes and what it does with the text after it.
struct ChatLink {
    const wchar_t* scheme;
    void (*act)(CWndHall& hall, const std::wstring& argument);
};

// Only these five pane names reach the link table in BeforeNavigate2. The ie_min_horn_chat browser
// is handled by its own branch before this test.
bool IsChatPaneName(const std::wstring& name) {
    return name == L"ie_pubChat" || name == L"ie_priChat" || name == L"ie_vteChat" || name == L"ie_myiChat" ||
           name == L"ie_propChat";
}

}  // namespace

// Searches the six pane members in order and skips any that are not created yet. It returns the
// first pane whose name matches, or nullptr, so callers can pass any name and simply do nothing
// when it is unknown.
ui::CHtmlContainerUI* CWndHall::chatPane(const std::wstring& name) const {
    for (ui::CHtmlContainerUI* pane : {m_pubChat, m_priChat, m_vteChat, m_myiChat, m_hornChat, m_propChat}) {
        if (pane && pane->GetName() == name) return pane;
    }
    return nullptr;
}

// Html meant for an unknown pane, or a pane not created yet, is dropped without notice.
void CWndHall::appendChatHtml(const std::wstring& paneName, const std::wstring& html) {
    if (ui::CHtmlContainerUI* pane = chatPane(paneName)) pane->appendHtml(html);
}

// Returns 0 when no pane has this name. Otherwise it returns whatever the pane's own
// prepareAppends gives for the count.
int CWndHall::prepareAppends(const std::wstring& paneName, int count) {
    ui::CHtmlContainerUI* pane = chatPane(paneName);
    return pane ? pane->prepareAppends(count) : 0;
}

void CWndHall::flashChatWindow() { ui::FlashWindow(m_hWnd, true); }

// Runs when a container reports its document ready, and writes that container's page skeleton. The
// route is needed for the html folder. An empty result from ChatPageFor means this container has
// no page, and nothing is written.
void CWndHall::documentReady(ui::CHtmlContainerUI* container) {
    if (!container || !m_context.m_pRoute) return;
    const std::wstring page = ChatPageFor(container->GetName(), m_context.m_pRoute->getHtmlPath());
    if (!page.empty()) container->writeHtml(page);
}

// Sets cancel only when a link of a known scheme is found, so any other address keeps the cancel
// value the caller passed in. Schemes are found anywhere in the url with find, not only at its
// start.
void CWndHall::BeforeNavigate2(ui::CWebBrowserUI* browser, const std::wstring& url, bool& cancel) {
    if (!browser) return;
    const std::wstring name = browser->GetName();
    if (name == L"ie_min_horn_chat") {
        const std::wstring scheme = L"tryroom://";
        const size_t at = url.find(scheme);
        if (at == std::wstring::npos) return;
        // Cancel is set before the number is read, so a tryroom link without a usable number is
        // still blocked but enters no room.
        cancel = true;
        if (const int roomId = ChatNumber(url.substr(at + scheme.size()))) enterRoom(roomId, false);
        return;
    }
    // Browsers other than the named chat panes navigate normally.
    if (!IsChatPaneName(name)) return;
    // The first entry whose scheme occurs in the url wins, so the order of the table decides when
    // a url contains more than one scheme. Each lambda captures nothing and so converts to the
    // ChatLink function pointer.
    static const ChatLink kLinks[] = {
        {L"chatid://", [](CWndHall& h, const std::wstring& a) { h.chooseChatUser(ChatNumber(a), false); }},
        {L"helloid://", [](CWndHall& h, const std::wstring& a) { h.chooseChatUser(ChatNumber(a), true); }},
        {L"btnphoto://", [](CWndHall& h, const std::wstring& a) { h.openChatPhoto(a); }},
        {L"opencar://",
         [](CWndHall& h, const std::wstring&) {
             if (h.m_context.m_pPopupMgr) h.m_context.m_pPopupMgr->showPersonal(h.m_hWnd, 6);
         }},
        {L"thankyouuser://",
         [](CWndHall& h, const std::wstring& a) {
             if (h.m_context.m_pChatMessage) h.m_context.m_pChatMessage->sendThankYou(a);
         }},
        {L"forwarduser://",
         [](CWndHall& h, const std::wstring& a) {
             if (h.m_context.m_pChatMessage) h.m_context.m_pChatMessage->sendForward(a);
         }},
        {L"agreeid://",
         [](CWndHall& h, const std::wstring& a) {
             // A zero id is ignored here and in the other queue and video entries below, so a link
             // with a broken number sends nothing.
             if (const int id = ChatNumber(a)) h.applyMicQueue(7, false, id);
         }},
        {L"refuseid://",
         [](CWndHall& h, const std::wstring& a) {
             if (const int id = ChatNumber(a)) h.applyMicQueue(6, true, id);
         }},
        {L"connectvideo://",
         [](CWndHall& h, const std::wstring& a) {
             if (const int id = ChatNumber(a)) h.connectPrivateMic(id);
         }},
        {L"refusedrequestid://",
         [](CWndHall& h, const std::wstring& a) {
             if (const int id = ChatNumber(a)) h.applyMicQueue(3, true, id);
         }},
        {L"onsentrequestid://",
         [](CWndHall& h, const std::wstring& a) {
             if (const int id = ChatNumber(a)) h.applyMicQueue(8, false, id);
         }},
        {L"immchatredpager://", [](CWndHall& h, const std::wstring& a) { h.grabRedEnvelope(ChatNumber(a)); }},
        {L"gameid://",
         [](CWndHall& h, const std::wstring& a) {
             // Unlike the envelope link above, this entry checks for a zero id itself.
             // grabRedEnvelope makes that check on its own.
             const int id = ChatNumber(a);
             if (id != 0 && h.m_context.m_pPopupMgr) h.m_context.m_pPopupMgr->showRedPager(h.m_hWnd, 3, id);
         }},
    };
    for (const ChatLink& link : kLinks) {
        const std::wstring_view scheme(link.scheme);
        const size_t at = url.find(scheme);
        if (at == std::wstring::npos) continue;
        cancel = true;
        link.act(*this, url.substr(at + scheme.size()));
        return;
    }
}

// A user chosen by a link: he becomes the chat and gift target; a greeting
// link also opens the broadcast editor with a welcome for him.
void CWndHall::chooseChatUser(int userId, bool greet) {
    const std::shared_ptr<CRoomObj> room = m_context.getCurrentRoom();
    const std::shared_ptr<CUserObj> self = m_context.getCurrentUser();
    // The user must be in the current room, and a zero id skips the lookup.
    const std::shared_ptr<CUserObj> user = room && userId != 0 ? room->findUser(userId) : nullptr;
    // A chat link to oneself is ignored, but a greeting link to oneself is still handled. When the
    // current user is unknown, the self test is skipped.
    if (!user || (!greet && self && self->getUserId() == userId)) return;
    addChatTarget(userId);
    addGiftTarget(userId);
    if (!greet) {
        // Only a chat link moves the selection in the user list. A greeting link opens the
        // broadcast editor instead.
        selectUserRow(userId);
        return;
    }
    if (m_context.m_pPopupMgr) {
        m_context.m_pPopupMgr->showRoomBroad(
            m_hWnd, L"欢迎 " + user->getUserName() + L"(" + std::to_wstring(userId) + L") 进入房间");
    }
}

// Pictures in chat lines open in the desktop's viewer: web addresses, and
// files of the installation; nothing else is handed over.
void CWndHall::openChatPhoto(const std::wstring& target) {
    const std::wstring lower = [&] {
        std::wstring text = target.substr(0, 8);
        for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c)));
        return text;
    }();
    if (lower.starts_with(L"http://") || lower.starts_with(L"https://")) {
        openAddress(target);
        return;
    }
    std::error_code error;
    // weakly_canonical resolves ".." and links in the part of the path that exists. A path that
    // climbs out of the installation folder therefore cannot pass the prefix test below.
    const std::filesystem::path root = std::filesystem::weakly_canonical(m_context.getInstallPath(), error);
    const std::filesystem::path file = std::filesystem::weakly_canonical(target, error);
    // A target that is still relative after resolution is refused, as is an empty installation
    // root.
    if (error || root.empty() || !file.is_absolute()) return;
    // Paths are compared component by component, not as text. With root C:\App, the file
    // C:\App\skin\a.png matches, because root.end() is reached. C:\AppX\a.png fails, because
    // "AppX" differs from "App".
    const auto rest = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
    // The file must also exist as a regular file, so folders are refused.
    if (rest.first != root.end() || !std::filesystem::is_regular_file(file, error)) return;
    openAddress(L"file://" + file.wstring());
}

void CWndHall::grabRedEnvelope(int envelopeId) {
    const std::shared_ptr<CRoomObj> room = m_context.getCurrentRoom();
    const std::shared_ptr<CUserObj> self = m_context.getCurrentUser();
    // A zero id, no room, no current user or no sender leaves the grab unsent.
    if (envelopeId == 0 || !room || !self || !m_context.m_pSendMsg) return;
    _msg_red_envelope_grab_req request;
    request.roomid = room->getRoomId();
    request.userid = self->getUserId();
    request.usertoken = self->getUserToken();
    request.respid = envelopeId;
    m_context.m_pSendMsg->sendRedEnvelopeGrab(request);
}

// For a chat container this always returns true, even when no menu is shown, so panes outside the
// table below get no menu at all.
bool CWndHall::ShowContextMenu(ui::CWebBrowserUI* browser, ui::Point pt) {
    // Pages of other browsers keep the browser's own menu.
    auto* pane = browser ? static_cast<ui::CHtmlContainerUI*>(browser->GetInterface(L"HtmlContainer")) : nullptr;
    if (!pane) return false;
    const std::wstring name = pane->GetName();
    const bool textSelected = !pane->getSelectedText().empty();
    const std::wstring link = pane->getLinkAt(pt);
    // The menu opens at the cursor, not at pt. pt is only used to find the link.
    const ui::Point at = ClientToScreen(GetClientCursorPos());
    struct EditMenu {
        const wchar_t* pane;
        const wchar_t* file;
        const wchar_t* cut;
        const wchar_t* copy;
        const wchar_t* paste;
    };
    static const EditMenu kMenus[] = {
        {L"ie_pubChat", L"MenuClearScreenPub.xml", L"MenuPubCut", L"MenuPubCopy", L"MenuPubPaste"},
        {L"ie_priChat", L"MenuClearScreenPri.xml", L"MenuPriCut", L"MenuPriCopy", L"MenuPriPaste"},
        {L"ie_min_horn_chat", L"MenuClearScreenHorn.xml", L"MenuHronCut", L"MenuHronCopy", L"MenuHronPaste"},
    };
    const EditMenu* menu = nullptr;
    for (const EditMenu& candidate : kMenus) {
        // The names in the table are distinct, so at most one entry matches.
        if (name == candidate.pane) menu = &candidate;
    }
    if (!menu) return true;
    // A selection takes precedence over a link, so text that covers a link can still be copied
    // from the edit menu.
    if (!link.empty() && !textSelected) {
        if (name == L"ie_min_horn_chat") return true;
        const std::wstring scheme = L"chatid://";
        const size_t found = link.find(scheme);
        // Only chatid links open a user menu. Any other link, or a number that reads as 0, shows
        // nothing.
        const int userId = found == std::wstring::npos ? 0 : ChatNumber(link.substr(found + scheme.size()));
        const std::shared_ptr<CRoomObj> room = m_context.getCurrentRoom();
        // The user must still be in the current room, because he may have left since the line was
        // written.
        if (userId == 0 || !room || !room->findUser(userId)) return true;
        addChatTarget(userId);
        addGiftTarget(userId);
        showUserMenu(userId);
        return true;
    }
    ui::CMenuWnd* shown =
        ui::CMenuWnd::CreateMenu(menu->file, at, &m_PaintManager, ui::eMenuAlignment_Left | ui::eMenuAlignment_Top);
    if (shown) {
        // Cut and paste are always disabled. Copy is enabled only while text is selected.
        shown->SetItemEnabled(menu->cut, false);
        shown->SetItemEnabled(menu->paste, false);
        shown->SetItemEnabled(menu->copy, textSelected);
    }
    return true;
}

void CWndHall::applyChatPaneOptions() {
    const std::shared_ptr<CRoomObj> room = m_context.getCurrentRoom();
    const std::shared_ptr<CUserObj> self = m_context.getCurrentUser();
    if (!room || !self) return;
    // Each bit of the user's attribute word is tested through the user object. A set bit 0 or bit
    // 1 stops auto-scroll in the public or private pane, and a clear bit 3 gives the public pane
    // the room's background picture, not fixed.
    const int attr = self->getUserAttr();
    if (self->testBit0(attr) && m_pubChat) m_pubChat->setAutoScroll(false);
    if (self->testBit1(attr) && m_priChat) m_priChat->setAutoScroll(false);
    if (!self->testBit3(attr) && m_pubChat) m_pubChat->setBodyBackground(room->getRoomPubs(), false);
}

void CWndHall::setChatAutoScroll(bool publicPane, bool on) {
    if (ui::CHtmlContainerUI* pane = publicPane ? m_pubChat : m_priChat) pane->setAutoScroll(on);
}

void CWndHall::setPublicChatBackground(const std::wstring& picture, bool fixed) {
    if (m_pubChat) m_pubChat->setBodyBackground(picture, fixed);
}
