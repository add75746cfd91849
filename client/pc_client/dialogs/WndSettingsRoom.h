// Where a room's owner or manager edits the room: its basic properties (name,
// password, owner and vice owners, VIP flag, gift scrolling, background and
// theme), its notice, and the list of its managers with paging and removal.
// The values come from the current room when it opens; the changes go to the
// room service, whose answer updates the room. Run modally; always 1.
#pragma once

#include <functional>
#include <list>
#include <string>
#include <vector>

#include "controls/DialogWnd.h"
#include "platform/uikit/DialogBuilder.h"
#include "webapi/WebsRecordsRoomGames.h"

namespace ui {
class CControlUI;
class CListUI;
class COptionUI;
class CTabLayoutUI;
}  // namespace ui

class CWndSettingsRoom : public CDialogWnd {
public:
    // The modal message box over a window: what a refused save shows.
    using MessageBox = std::function<int(win::HWND owner, const std::wstring& text)>;

    // Pages of "btn_tab_items".
    enum Page { kBasic = 0, kNotice = 1, kWelcome = 2, kManagers = 3 };
    static constexpr int kViceCount = 8;
    // The attribute bits this window edits; the others stay as they are.
    static constexpr int kVipBit = 1 << 0;
    static constexpr int kScrollNoneBit = 1 << 3;
    static constexpr int kScrollOneBit = 1 << 4;
    static constexpr int kScrollTenBit = 1 << 5;
    static constexpr int kScrollFiftyBit = 1 << 6;

    CWndSettingsRoom(CAppContext& context, MessageBox messageBox);

    void InitWindow() override;
    // Fills the form from the current room; called before the window runs.
    void loadRoomSettings();

    // The managers' page state, for the window's tests.
    int pageIndex() const { return m_pageIndex; }
    int pageCount() const { return m_pageCount; }
    int selectedManager() const { return m_selectedManager; }
    const std::vector<int>& shownManagers() const { return m_shownIds; }

protected:
    void onNotify(ui::TNotifyUI& msg) override;

private:
    void selectPage(int page);
    void save();
    void saveBasic();
    void saveNotice();
    int editedAttribute(int current) const;

    void requestManagers(int page);
    void fillManagers(const std::list<_tagRoomManageItems>& entries, int pageCount);
    void addManagerRow(const _tagRoomManageItems& entry);
    void selectManager(ui::CControlUI* row);
    void removeManager();

    std::wstring textOf(const wchar_t* name) const;
    void setTextOf(const wchar_t* name, const std::wstring& text);
    bool isSelected(const wchar_t* name) const;

    MessageBox m_messageBox;
    ui::CTabLayoutUI* m_tabs = nullptr;
    ui::CListUI* m_managers = nullptr;
    ui::CDialogBuilder m_rowBuilder;
    int m_pageIndex = 0;
    int m_pageCount = 0;
    int m_selectedManager = 0;
    std::vector<int> m_shownIds;
};
