/*
 * Builds popup menu windows from markup, places them on the work area and chains them into
 * submenus. Every open menu is listed in a shared registry, so `CloseAll` can end them all. A
 * submenu is a separate window that borrows the child items of the hovered item into its own
 * "submenu" column and gives them back when it closes. A click on a leaf item posts
 * `WM_MENUCLICK`, with a `MenuCmd` payload, to the owner window and closes all menus. Each window
 * deletes itself in `OnFinalMessage`.
 */
#include "platform/uikit/MenuWnd.h"

#include <algorithm>
#include <vector>

#include "platform/uikit/MenuUI.h"
#include "platform/uikit/WindowSurface.h"

namespace ui {
namespace {

// Holds the menus in the order they were created. `InitWindow` adds a menu and `OnFinalMessage`
// removes it.
std::vector<CMenuWnd*>& OpenMenus() {
    static std::vector<CMenuWnd*> menus;
    return menus;
}

std::wstring& LastClicked() {
    static std::wstring name;
    return name;
}

// Where a menu of `size` starts on one axis of the work area [low, high):
// at `start` when it fits there, else at `flipped` (the other side of the
// point or anchor), else pushed inside.
int FitOnAxis(int start, int flipped, int size, int low, int high) {
    // Example: a menu 200 wide at x=1500 in a work area [0,1600) would end at 1700. The flipped
    // start, 1300, fits, so it is used. A menu 1200 high in [0,1000) fits neither way and is
    // clamped to 0, since max(0, 1000-1200) is 0.
    if (start >= low && start + size <= high) return start;
    if (flipped >= low && flipped + size <= high) return flipped;
    return std::clamp(start, low, std::max(low, high - size));
}

constexpr const wchar_t* kSubMenuSkin = L"<Window><Menu name=\"submenu\"/></Window>";

}  // namespace

CMenuWnd::CMenuWnd() = default;

CMenuWnd::CMenuWnd(CMenuWnd& parent, CMenuElementUI& item)
    : m_xml(kSubMenuSkin), m_ownerManager(parent.m_ownerManager), m_parentMenu(&parent), m_lentFrom(&item) {}

CMenuWnd* CMenuWnd::CreateMenu(const std::wstring& xml, Point point, CPaintManagerUI* ownerManager, unsigned align,
                               std::optional<Rect> anchor) {
    // Only one menu tree is open at a time, so opening a menu first ends any open one.
    CloseAll();
    auto* menu = new CMenuWnd;
    menu->m_xml = xml;
    menu->m_ownerManager = ownerManager;
    HWND owner = ownerManager ? ownerManager->GetPaintWindow() : HWND{};
    // The window starts at 1x1 at the point. `Place` gives it its real size once the layout is
    // built.
    if (!menu->Create(owner, L"", WS_POPUP, WS_EX_TOOLWINDOW, point.x, point.y, 1, 1)) {
        delete menu;
        return nullptr;
    }
    menu->Place(point, align, anchor);
    menu->ShowWindow(true, true);
    return menu;
}

void CMenuWnd::CloseAll() {
    for (CMenuWnd* menu : OpenMenus()) menu->Close(IDCANCEL);
}

CMenuWnd* CMenuWnd::GetActiveMenu() {
    for (auto it = OpenMenus().rbegin(); it != OpenMenus().rend(); ++it) {
        // Returns the newest top-level menu; submenus are passed over.
        if (!(*it)->m_parentMenu) return *it;
    }
    return nullptr;
}

const std::wstring& CMenuWnd::GetLastClickedName() { return LastClicked(); }

const MenuCmd* CMenuWnd::ClickedItem(const CWindowWnd& owner) {
    win::Payload* payload = owner.GetCurrentPayload();
    return payload ? payload->Get<MenuCmd>() : nullptr;
}

std::wstring CMenuWnd::GetSkinFolder() { return CPaintManagerUI::GetResourcePath(); }

void CMenuWnd::InitWindow() {
    OpenMenus().push_back(this);
    // Only a submenu borrows items. A top-level menu has its items in its own markup.
    if (!m_lentFrom) return;
    auto* menu = static_cast<CContainerUI*>(m_PaintManager.FindControl(L"submenu"));
    std::vector<CControlUI*> items;
    // Takes only the children that are menu items, and collects them all before `Add` moves them
    // into the submenu's column.
    for (int i = 0; i < m_lentFrom->GetCount(); ++i) {
        if (m_lentFrom->GetItemAt(i)->GetInterface(L"MenuElement")) items.push_back(m_lentFrom->GetItemAt(i));
    }
    for (CControlUI* item : items) menu->Add(item);
}

void CMenuWnd::ReturnLentItems() {
    if (!m_lentFrom) return;
    auto* menu = static_cast<CContainerUI*>(m_PaintManager.FindControl(L"submenu"));
    while (menu && menu->GetCount() > 0) menu->RemoveAt(menu->GetCount() - 1, true);
    for (int i = 0; i < m_lentFrom->GetCount(); ++i) {
        m_lentFrom->GetItemAt(i)->SetManager(m_lentFrom->GetManager(), m_lentFrom, false);
    }
    m_lentFrom = nullptr;
}

void CMenuWnd::Place(Point point, unsigned align, std::optional<Rect> anchor) {
    m_PaintManager.UpdateLayout();
    int width = 0;
    int height = 0;
    CControlUI* root = m_PaintManager.GetRoot();
    auto* column = root ? static_cast<CContainerUI*>(root->GetInterface(L"IContainer")) : nullptr;
    if (column) {
        Rect inset = column->GetInset();
        for (int i = 0; i < column->GetCount(); ++i) {
            CControlUI* item = column->GetItemAt(i);
            if (!item->IsVisible()) continue;
            if (auto* element = static_cast<CMenuElementUI*>(item->GetInterface(L"MenuElement"))) {
                width = std::max(width, element->MeasureWidth());
            }
            // Height is the sum of each visible item's estimated height, so a separator adds 7 and
            // an item 26.
            height += item->EstimateSize({0, 0}).cy;
        }
        // A fixed width in the markup is a lower bound, and no menu is narrower than 120.
        width = std::max(root->GetFixedWidth() > 0 ? root->GetFixedWidth() : 0, width + inset.left + inset.right);
        width = std::max(width, 120);
        height += inset.top + inset.bottom;
    }
    // With no anchor, the anchor is the point itself, so the flipped side is simply the other side
    // of the point.
    const Rect beside = anchor.value_or(Rect{point.x, point.y, point.x, point.y});
    // Right alignment puts the menu's right edge at the point, so it first opens leftwards. Bottom
    // alignment first opens it upwards.
    const bool towardsLeft = align & eMenuAlignment_Right;
    const bool upwards = align & eMenuAlignment_Bottom;
    const Rect work = m_surface->GetWorkArea();
    const int left = FitOnAxis(towardsLeft ? point.x - width : point.x,
                               towardsLeft ? beside.right : beside.left - width, width, work.left, work.right);
    const int top = FitOnAxis(upwards ? point.y - height : point.y, upwards ? beside.bottom : beside.top - height,
                              height, work.top, work.bottom);
    MoveWindow({left, top, left + width, top + height}, true);
}

CMenuElementUI* CMenuWnd::FindMenuItem(const std::wstring& name) {
    CControlUI* control = m_PaintManager.FindControl(name);
    return control ? static_cast<CMenuElementUI*>(control->GetInterface(L"MenuElement")) : nullptr;
}

bool CMenuWnd::SetItemEnabled(const std::wstring& name, bool enabled) {
    CMenuElementUI* item = FindMenuItem(name);
    if (item) item->SetEnabled(enabled);
    return item != nullptr;
}

bool CMenuWnd::SetItemChecked(const std::wstring& name, bool checked) {
    CMenuElementUI* item = FindMenuItem(name);
    if (item) item->SetChecked(checked);
    return item != nullptr;
}

void CMenuWnd::OpenSubMenu(CMenuElementUI* item) {
    if (m_subMenu) {
        // Hovering the item whose submenu is already open keeps it. Any other item closes that
        // submenu first.
        if (m_subMenu->m_lentFrom == item) return;
        m_subMenu->Close(IDCANCEL);
        m_subMenu = nullptr;
    }
    // Only an enabled item with menu-item children opens a submenu. Hovering a plain item just
    // closes a sibling's submenu.
    if (!item || !item->HasSubMenu() || !item->IsEnabled()) return;
    auto* sub = new CMenuWnd(*this, *item);
    Rect rc = item->GetPos();
    // The submenu's top-left corner goes at the item's top-right corner, in screen coordinates.
    Point at = ClientToScreen({rc.right, rc.top});
    if (!sub->Create(GetHWND(), L"", WS_POPUP, WS_EX_TOOLWINDOW, at.x, at.y, 1, 1)) {
        delete sub;
        return;
    }
    m_subMenu = sub;
    // Flipped, a submenu opens left of its menu, its foot level with the item's.
    const Point foot = ClientToScreen({rc.left, rc.bottom});
    sub->Place(at, eMenuAlignment_Left | eMenuAlignment_Top, Rect{foot.x, foot.y, at.x, foot.y});
    // Shown without activation.
    sub->ShowWindow(true, false);
}

void CMenuWnd::ItemHovered(CMenuElementUI* item) { OpenSubMenu(item); }

void CMenuWnd::ItemClicked(CMenuElementUI* item) {
    // A click on an item that has a submenu opens the submenu and keeps every menu open.
    if (item->HasSubMenu()) {
        OpenSubMenu(item);
        return;
    }
    // The name is kept for `GetLastClickedName`, and the command is moved into the posted
    // message's payload for `ClickedItem`.
    LastClicked() = item->GetName();
    auto cmd = std::make_unique<MenuCmd>();
    cmd->name = item->GetName();
    cmd->text = item->GetText();
    cmd->userData = item->GetUserData();
    cmd->tag = item->GetTag();
    if (m_ownerManager) {
        if (CWindowWnd* owner = CWindowWnd::FromHandle(m_ownerManager->GetPaintWindow())) {
            owner->PostMessage(WM_MENUCLICK, 0, 0, win::Payload(std::move(cmd)));
        }
    }
    // Every menu closes after a click, whether or not an owner received the message.
    CloseAll();
}

LRESULT CMenuWnd::HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) {
    // Escape closes only this menu, and its `OnFinalMessage` also closes its submenu.
    if (uMsg == WM_KEYDOWN && wParam == VK_ESCAPE) {
        bHandled = true;
        Close(IDCANCEL);
        return 0;
    }
    if (uMsg == WM_KILLFOCUS) {
        // Focus went elsewhere: a click outside the menus ends them.
        bHandled = true;
        CloseAll();
        return 0;
    }
    return WindowImplBase::HandleCustomMessage(uMsg, wParam, lParam, bHandled);
}

void CMenuWnd::OnFinalMessage(HWND hWnd) {
    auto& menus = OpenMenus();
    // Removes this menu from the registry first, so `CloseAll` and `GetActiveMenu` no longer see
    // it.
    menus.erase(std::remove(menus.begin(), menus.end(), this), menus.end());
    if (m_subMenu) {
        CMenuWnd* sub = m_subMenu;
        m_subMenu = nullptr;
        // The submenu is cut loose and returns its borrowed items before this window and the
        // lending item go away, and it will not touch this menu when its own final message comes.
        sub->m_parentMenu = nullptr;
        sub->ReturnLentItems();
        sub->Close(IDCANCEL);
    }
    // The parent's pointer is cleared, so the parent never reaches this menu after the delete.
    if (m_parentMenu && m_parentMenu->m_subMenu == this) m_parentMenu->m_subMenu = nullptr;
    ReturnLentItems();
    WindowImplBase::OnFinalMessage(hWnd);
    // The menu owns itself; callers must not use the pointer after it closes.
    delete this;
}

}  // namespace ui
