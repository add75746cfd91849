// The turntable's winners, one row each: the winner's head in a small frame,
// his name and the time, and what he won. The first list builds the view's
// frame; each later list replaces its rows.
#pragma once

#include <vector>
#include <string>

#include "controls/ItemView.h"
#include "webapi/WebsRecordsRoomGames.h"

class CAppContext;

class CViewlotteryUI : public CItemViewUI {
public:
    CViewlotteryUI(ui::CPaintManagerUI& manager, CAppContext& context);

    std::wstring GetClass() const override;
    void* GetInterface(std::wstring_view name) override;

    void showItems(std::vector<_tagRotaryLogItems> entries);
    // The rows text of `entries`, head pictures from `photoFolder`.
    static std::wstring rows(const std::vector<_tagRotaryLogItems>& entries, const std::wstring& photoFolder);

    bool built() const { return m_built; }

protected:
    const std::wstring& classText() const override { return s_layout; }

private:
    CAppContext& m_context;
    bool m_built = false;
    static inline std::wstring s_layout;
};
