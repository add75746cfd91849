/*
 * Builds the ranking page address from the configured user web address, the current room, the
 * current user and a clock reading. InitWindow then sends the skin's embedded browser there once.
 * The clock is injectable, with the system clock's seconds as the default. The skin's mass-item
 * element is created by this window.
 */
#include "frame/WndRoomList.h"

#include <chrono>

#include "controls/ElementNames.h"
#include "controls/ViewMassItemUI.h"
#include "controls/WebBrowserUI.h"
#include "config/AppConfig.h"
#include "core/AppContext.h"
#include "model/RoomObj.h"
#include "model/UserObj.h"
#include "frame/AppPopupMgr.h"
#include "platform/uikit/UIlib.h"

namespace {

int64_t SecondsNow() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

CWndRoomList::CWndRoomList() : CWndRoomList(CAppContext::instance()) {}

CWndRoomList::CWndRoomList(CAppContext& context, Clock clock)
    : m_context(context), m_clock(clock ? std::move(clock) : Clock(SecondsNow)) {}

std::wstring CWndRoomList::GetWindowClassName() const { return L"_ShowRoomListWnd"; }

std::wstring CWndRoomList::GetSkinFolder() { return L"skin/"; }

std::wstring CWndRoomList::GetSkinFile() { return L"WndRoomList.xml"; }

ui::CControlUI* CWndRoomList::CreateControl(const std::wstring& pstrClass) {
    // Only this element name is built here; returning null for others leaves them to the builder's
    // defaults.
    if (SameElementName(pstrClass, L"ItemsMassElement")) return new CViewMassItemUI(m_PaintManager, m_context);
    return nullptr;
}

std::wstring CWndRoomList::pageUrl(const std::wstring& userUrl, int roomId, int userId, int64_t now) {
    // The time only varies the query, as its low 32 bits read as signed. For example, "u", room 5,
    // user 9 and time 100 give "u/roomlist?t=0&r=5&uid=9&rand=100".
    return userUrl + L"/roomlist?t=0&r=" + std::to_wstring(roomId) + L"&uid=" + std::to_wstring(userId) + L"&rand=" +
           std::to_wstring(static_cast<int32_t>(static_cast<uint32_t>(now)));
}

void CWndRoomList::InitWindow() {
    ui::CControlUI* found = m_PaintManager.FindControl(L"ie_HallRoomList");
    auto* browser = found ? static_cast<ui::CWebBrowserUI*>(found->GetInterface(L"WebBrowser")) : nullptr;
    m_browser = browser;
    if (browser) browser->SetWebBrowserEventHandler(this);
    std::shared_ptr<CRoomObj> room = m_context.getCurrentRoom();
    std::shared_ptr<CUserObj> user = m_context.getCurrentUser();
    const std::wstring userUrl = m_context.m_pConfig ? m_context.m_pConfig->getAppUserUrl() : std::wstring();
    // With no current room or user, 0 goes into the query. Without a config the address starts at
    // "/roomlist".
    m_address = pageUrl(userUrl, room ? room->getRoomId() : 0, user ? user->getUserId() : 0, m_clock());
    if (browser) browser->Navigate(m_address);
}

void CWndRoomList::Notify(ui::TNotifyUI& msg) {
    if (msg.sType == L"windowinit") {
        if (m_context.m_pConfig) ApplyChangeSkin(m_PaintManager, *m_context.m_pConfig);
    } else if (msg.sType == L"click" && msg.pSender && msg.pSender->GetName() == L"btn_close") {
        Close(2);
    }
}
