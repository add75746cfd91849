// The room's users on private mics, for the signed-in user to watch: one
// of them, the chosen ones, or to close the panes that show them. Kept by the
// popup manager and filled anew each time it is shown.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/SkinObserver.h"
#include "platform/uikit/WindowImplBase.h"

namespace ui {
class CControlUI;
class CLabelUI;
class COptionUI;
}  // namespace ui

class CAppContext;
class CViewPriItemUI;

class CWndShowPri : public ui::WindowImplBase, public SkinReceiver {
public:
    explicit CWndShowPri(CAppContext& context);
    ~CWndShowPri() override;

    std::wstring GetWindowClassName() const override;
    std::wstring GetSkinFolder() override;
    std::wstring GetSkinFile() override;
    ui::CControlUI* CreateControl(const std::wstring& pstrClass) override;
    void InitWindow() override;
    void Notify(ui::TNotifyUI& msg) override;
    int receive(SkinChangedParam param) override;

    // Lists the room's users on a private mic anew.
    void refresh();
    // The user ids of the rows, in row order.
    std::vector<int> listedUsers() const;
    const std::set<int>& chosenUsers() const { return m_chosen; }

protected:
    // Watches the user's private mic.
    virtual void connectPrivateMic(int userId);

private:
    void clear();
    void connectAll();
    void disconnectAll();
    void setChosen(int userId, bool chosen);
    void chooseAll(bool chosen);
    bool isRow(ui::CControlUI* control) const;
    int rowUser(ui::CControlUI* row) const;
    ui::COptionUI* rowOption(ui::CControlUI* row) const;

    CAppContext& m_context;
    CViewPriItemUI* m_list = nullptr;
    ui::COptionUI* m_allChoose = nullptr;
    ui::CLabelUI* m_count = nullptr;
    std::set<int> m_chosen;
    // The listed users by list-order key, then id; the rows' tags point at
    // the ids kept here.
    std::set<std::pair<int, int>> m_order;
    std::map<int, std::unique_ptr<int>> m_ids;
};
