// The mass gift: the room's users listed with a check box each (filtered by
// mic state, role or level kind), a gift chosen by class with its picture,
// name and price, a count, and what sending it to every chosen user costs.
// While it is shown the room window is in mass mode: its own gift target is
// off and every gift it sends goes to the users chosen here. Kept by the
// popup manager; closing it ends mass mode.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "controls/DialogWnd.h"

namespace ui {
class CComboUI;
class CControlUI;
class COptionUI;
}  // namespace ui

class CUserObj;
class CViewMassItemUI;
class IGiftWindowsHost;

class CWndShowMass : public CSkinDialogWnd {
public:
    // One listed user. The row's tag points at it, and the row view reads
    // the user id from its first member.
    struct Row {
        int userId = 0;
        int sortRank = 0;
        int levelSort = 0;
        int roleRank = 0;
    };

    // `host` must outlive the window.
    CWndShowMass(CAppContext& context, IGiftWindowsHost& host);
    ~CWndShowMass() override;

    ui::CControlUI* CreateControl(const std::wstring& pstrClass) override;
    void InitWindow() override;

    // Lists the room's users anew under the current filter; nobody is chosen.
    void refreshUsers();
    // Takes every row away and chooses nobody.
    void clearUsers();
    // The chosen users, ascending.
    std::vector<int> getUserList() const;
    // The count typed or chosen; 0 when it is no number.
    int getGiftCount() const;
    void chooseUser(int userId, bool chosen);
    void chooseAll(bool chosen);

    // What the window shows, for its tests.
    std::vector<int> listedUsers() const;
    int filter() const { return m_filter; }

protected:
    void onNotify(ui::TNotifyUI& msg) override;

private:
    bool listable(const std::shared_ptr<CUserObj>& user) const;
    void fillClasses();
    void fillGifts();
    void updateGiftInfo();
    void close();
    bool isRow(ui::CControlUI* control) const;
    ui::COptionUI* rowChoice(ui::CControlUI* row) const;
    static int rowUser(ui::CControlUI* row);

    IGiftWindowsHost& m_host;
    int m_filter = 0;
    std::set<int> m_chosen;
    // The listed users by (sort rank, user id), and their records by id.
    std::set<std::pair<int, int>> m_order;
    std::map<int, std::unique_ptr<Row>> m_rows;

    ui::COptionUI* m_allChoose = nullptr;
    CViewMassItemUI* m_list = nullptr;
    ui::CComboUI* m_gifts = nullptr;
    ui::CComboUI* m_classes = nullptr;
    ui::CComboUI* m_counts = nullptr;
    ui::CControlUI* m_name = nullptr;
    ui::CControlUI* m_price = nullptr;
    ui::CControlUI* m_total = nullptr;
    ui::CControlUI* m_picture = nullptr;
    ui::CControlUI* m_count = nullptr;
};
