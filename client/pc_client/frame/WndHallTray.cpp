// The hall window's tray icon and its menu.
#include "frame/WndHall.h"

#include <memory>

#include "core/AppContext.h"
#include "model/UserObj.h"
#include "platform/uikit/MenuWnd.h"

namespace {

constexpr const wchar_t* kCompanyName = L"Corvina";
// The tray menu opens this far above the pointer.
constexpr int kTrayMenuRaise = 150;

}  // namespace

std::wstring CWndHall::trayTipFor(int userId, const std::wstring& nickName) {
    return std::wstring(kCompanyName) + L"-" + L"直播系统\r\n帐号:" + std::to_wstring(userId) + L"　昵称:" + nickName +
           L"\r\n会话消息:任务栏闪动";
}

// Called again whenever the user's data changed: the icon is shown afresh
// with the new tip.
void CWndHall::setupTrayIcon() {
    std::shared_ptr<CUserObj> user = m_context.getCurrentUser();
    m_trayTip = trayTipFor(user ? user->getUserId() : 0, user ? user->getUserName() : std::wstring());
    const std::wstring icon = m_context.getInstallPath() + L"skin/hall/app_icon.png";
    m_trayIcon.RemoveTrayIcon();
    m_trayIcon.AddTrayIcon(m_hWnd, m_trayTip, icon);
}

void CWndHall::showTrayMenu() {
    ui::Point at = ClientToScreen(GetClientCursorPos());
    at.y -= kTrayMenuRaise;
    ui::CMenuWnd::CreateMenu(L"MenuShowTray.xml", at, &m_PaintManager,
                             ui::eMenuAlignment_Left | ui::eMenuAlignment_Top);
}
