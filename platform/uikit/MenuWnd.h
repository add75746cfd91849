// A popup menu window built from menu layout XML (a file of the skin folder,
// or text starting with '<'): a `Menu` of `MenuElement` items. Shown at a
// screen point with an alignment; a click on an enabled item closes every
// open menu and posts the menu message to the owner window, carrying the
// item (CMenuWnd::ClickedItem from the message's payload, or
// CMenuWnd::GetLastClickedName).
#pragma once

#include <optional>
#include <string>

#include "platform/uikit/WindowImplBase.h"

namespace ui {

class CMenuElementUI;

// The message a menu posts to its owner when an item is clicked.
constexpr UINT WM_MENUCLICK = 2032;

// Which corner of the menu sits at the point: left or right edge, top or
// bottom edge (left-top when nothing is given).
enum : unsigned {
    eMenuAlignment_Left = 1 << 1,
    eMenuAlignment_Top = 1 << 2,
    eMenuAlignment_Right = 1 << 3,
    eMenuAlignment_Bottom = 1 << 4,
};

// The clicked item, as the menu message's payload carries it.
struct MenuCmd {
    std::wstring name;
    std::wstring text;
    std::wstring userData;
    uintptr_t tag = 0;
};

class CMenuWnd : public WindowImplBase {
public:
    CMenuWnd();

    // Builds the menu and shows it. The menu deletes itself when it closes.
    // nullptr when the layout cannot be built. A menu that does not fit on
    // its side of the point opens on the other side; given the screen
    // rectangle of the control it belongs to, it opens beyond that control
    // rather than over it.
    static CMenuWnd* CreateMenu(const std::wstring& xml, Point point, CPaintManagerUI* ownerManager,
                                unsigned align = eMenuAlignment_Left | eMenuAlignment_Top,
                                std::optional<Rect> anchor = std::nullopt);
    // Closes every open menu.
    static void CloseAll();
    // The menu shown last that is still open, or nullptr.
    static CMenuWnd* GetActiveMenu();
    static const std::wstring& GetLastClickedName();
    // The item carried by the menu message being handled, or nullptr.
    static const MenuCmd* ClickedItem(const CWindowWnd& owner);

    CMenuElementUI* FindMenuItem(const std::wstring& name);
    // False when the menu has no item of that name.
    bool SetItemEnabled(const std::wstring& name, bool enabled);
    bool SetItemChecked(const std::wstring& name, bool checked);
    // The open submenu, or nullptr.
    CMenuWnd* GetSubMenu() const { return m_subMenu; }

    std::wstring GetWindowClassName() const override { return L"MenuWnd"; }
    std::wstring GetSkinFolder() override;
    std::wstring GetSkinFile() override { return m_xml; }
    void InitWindow() override;
    LRESULT HandleCustomMessage(UINT uMsg, WPARAM wParam, LPARAM lParam, bool& bHandled) override;
    void OnFinalMessage(HWND hWnd) override;

    // Called by the items.
    void ItemHovered(CMenuElementUI* item);
    void ItemClicked(CMenuElementUI* item);

private:
    // A submenu: shows the items of `item`, lent to it while it is open.
    CMenuWnd(CMenuWnd& parent, CMenuElementUI& item);
    void OpenSubMenu(CMenuElementUI* item);
    void Place(Point point, unsigned align, std::optional<Rect> anchor);
    void ReturnLentItems();

    std::wstring m_xml;
    CPaintManagerUI* m_ownerManager = nullptr;
    CMenuWnd* m_parentMenu = nullptr;
    CMenuElementUI* m_lentFrom = nullptr;
    CMenuWnd* m_subMenu = nullptr;
};

}  // namespace ui
